// The report as a gate in CI: fingerprints, accepted changes, --fail-on, --check-version, the
// places of entries in the files, and the forms github, sarif, junit, markdown and JSON format 1.
// Each check is [name, problems]; the command runs in this process (run()), in a folder of its
// own, except the SARIF validator, a program of its own.
import { spawnSync } from "node:child_process";
import { chmodSync, copyFileSync, existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { stringify as yamlText } from "yaml";
import { run } from "../api-changes.mjs";
import { compare } from "../compare.mjs";
import { canonical, fingerprintOf } from "../fingerprints.mjs";
import { entryFields, Places } from "../places.mjs";
import { escapeData, escapeProperty } from "../github.mjs";
import { xmlText } from "../junit.mjs";
import { RULES } from "../rules.mjs";
import { checkVersion, compareVersions, parseVersion } from "../versions.mjs";
import { operationLines, safeText, Verdict } from "../gate.mjs";
import { ACCEPTED_SIZE_LIMIT, acceptancesOf, readAccepted, today } from "../accepted.mjs";
import { withWebhook } from "./fixtures.mjs";
import { SMALL_ACCEPTED_JSON_FORMAT, SMALL_SARIF } from "./gate-expected.mjs";

const here = dirname(dirname(fileURLToPath(import.meta.url)));

// The rules the version check finds on small documents (each version check case below).
export function versionRulesSeen(petstore) {
  const next = structuredClone(petstore);
  delete next.paths["/pets/{petId}"].get;
  const cx = compare(petstore, next);
  checkVersion(cx);
  return cx.entries.map((entry) => entry.rule);
}

const json = (value) => JSON.stringify(value, null, 2);
const same = (got, want) =>
  JSON.stringify(got) === JSON.stringify(want)
    ? []
    : [`got:      ${JSON.stringify(got)}`, `expected: ${JSON.stringify(want)}`];

// The same value with every object's keys in reverse order.
function reversed(value) {
  if (Array.isArray(value)) return value.map(reversed);
  if (value === null || typeof value !== "object") return value;
  const out = {};
  for (const key of Object.keys(value).reverse()) out[key] = reversed(value[key]);
  return out;
}

// The command in `cwd`, in this process: { status, out, err }.
async function command(cwd, args, env = {}) {
  const before = process.cwd();
  process.chdir(cwd);
  try {
    return await run(args, { env });
  } finally {
    process.chdir(before);
  }
}

// Files laid in a fresh folder under `scratch`.
let folders = 0;
function lay(scratch, files) {
  const dir = join(scratch, `gate-${(folders += 1)}`);
  for (const [path, text] of Object.entries(files)) {
    mkdirSync(dirname(join(dir, path)), { recursive: true });
    writeFileSync(join(dir, path), text);
  }
  mkdirSync(dir, { recursive: true });
  return dir;
}

const fingerprints = (out) =>
  out.map((line) => /\[([0-9a-f]{8})\]/.exec(line)?.[1]).filter(Boolean).sort();

// Two documents that differ at a place of every kind: a path item's and an operation's
// parameters, a response header, properties named with "/", "~" and a quote, items, map values,
// allOf and oneOf parts (one written by its name, where the walk stops), a reference, callbacks, webhooks of both lists, the document's servers
// and tags (after items full of brackets, quotes and backslashes), and a component of each kind.
function placesPair() {
  const body = (schema) => ({ content: { "application/json": { schema } } });
  const ok = { 204: { description: "ok" } };
  const object = (properties) => ({ type: "object", properties });
  const string = { type: "string" };
  const hook = (properties) => ({ post: { requestBody: body(object(properties)), responses: ok } });
  const base = {
    openapi: "3.1.0",
    info: { title: "t", version: "1.0.0" },
    servers: [{ url: "https://a.test", "x-n": [1, -2.5e3, true, null, "]"] }, { url: "https://b.test", description: "b" }],
    tags: [{ name: "a", description: 'say "hi" \\ to {[ ]} \\" it', "x-folder": "C:\\" }, { name: "b", description: "b" }],
    paths: {
      "/a/{id}": {
        summary: "a",
        parameters: [
          { name: "id", in: "path", required: true, schema: string },
          { name: "r", in: "query", schema: string },
        ],
        get: {
          parameters: [
            { name: "q", in: "header", schema: string },
            { name: "q", in: "query", schema: string },
          ],
          responses: {
            200: {
              description: "ok",
              headers: { "X-Rate": { schema: { type: "integer", minimum: 0 } } },
              ...body({
                minProperties: 0,
                "x-flag": true,
                "x-none": null,
                ...object({
                  "a/b~c": string,
                  'q"uote': string,
                  list: { type: "array", items: object({ n: string }) },
                  map: { type: "object", additionalProperties: string },
                  both: { allOf: [{ type: "object" }, object({ p: string })] },
                  one: { oneOf: [object({ z: string }), object({ y: string })] },
                  named: { oneOf: [{ $ref: "#/components/schemas/Cat" }, string] },
                  pet: { $ref: "#/components/schemas/Pet" },
                }),
              }),
            },
          },
        },
        post: {
          requestBody: { description: "d", ...body({ type: "array", items: string }) },
          callbacks: { cb: { "{$request.body#/url}": { parameters: [{ name: "r", in: "query", schema: string }], ...hook({ c: string }) } } },
          responses: ok,
        },
      },
      "/b": { summary: "b", servers: [{ url: "https://s.test", description: "s" }] },
    },
    webhooks: { gone: hook({}), ping: { parameters: [{ name: "w", in: "query", schema: string }], ...hook({ x: string }) }, moved: hook({}) },
    "x-webhooks": { old: hook({ x: string }) },
    components: {
      securitySchemes: { key: { type: "apiKey", in: "header", name: "X-Key" } },
      schemas: { Pet: object({ name: string }), Cat: object({ c: string }), S: string },
      parameters: { P: { name: "p", in: "query", schema: string } },
      requestBodies: { R: body(string) },
      responses: { Q: { description: "q" } },
      headers: { H: { schema: string } },
      examples: { E: { value: 1 } },
      links: { L: { operationId: "x" } },
      callbacks: { C: { "{$url}": hook({ c: string }) } },
      pathItems: { I: { summary: "i" } },
    },
  };
  const next = structuredClone(base);
  const integer = { type: "integer" };
  next.info.version = "1.1.0";
  next.servers[1].description = "b2";
  next.tags[1].description = "b2";
  const item = next.paths["/a/{id}"];
  item.summary = "a2";
  item.parameters[1].schema = integer;
  item.get.parameters[1].required = true;
  const response = item.get.responses[200];
  response.headers["X-Rate"].schema.type = "string";
  const properties = response.content["application/json"].schema.properties;
  properties["a/b~c"] = integer;
  properties['q"uote'] = integer;
  properties.list.items.properties.n = integer;
  properties.map.additionalProperties = integer;
  properties.both.allOf[1].properties.p = integer;
  properties.one.oneOf[1].properties.y = integer;
  item.post.requestBody.description = "d2";
  item.post.requestBody.content["application/json"].schema.items = integer;
  item.post.callbacks.cb["{$request.body#/url}"].post.requestBody.content["application/json"].schema.properties.c = integer;
  item.post.callbacks.cb["{$request.body#/url}"].parameters[0].schema = integer;
  next.webhooks.ping.parameters[0].schema = integer;
  next.paths["/b"].servers[0].description = "s2";
  delete next.webhooks.gone;
  next.webhooks.ping.post.requestBody.content["application/json"].schema.properties.x = integer;
  next["x-webhooks"].old.post.requestBody.content["application/json"].schema.properties.x = integer;
  next["x-webhooks"].moved = next.webhooks.moved;
  delete next.webhooks.moved;
  const components = next.components;
  components.securitySchemes.key.name = "X-Other";
  components.schemas = { Pet: object({ name: integer }), Cat: object({ c: integer }) };
  for (const kind of ["parameters", "requestBodies", "responses", "headers", "examples", "links", "pathItems"]) components[kind] = {};
  components.callbacks.C["{$url}"].post.requestBody.content["application/json"].schema.properties.c = integer;
  return { base, next };
}

export async function gateChecks({ scratch, petstore, committed, inProcess }) {
  const checks = [];

  // ---- Fingerprints: the same change, however the documents are written.
  {
    const base = structuredClone(petstore);
    const next = structuredClone(petstore);
    next.components.schemas.Pet.properties.name.maxLength = 10;
    delete next.paths["/pets/{petId}"].put;
    next.components.schemas.Pet.properties.tag.description = "a tag";
    // The component Pet in a file of its own (in `folder`), both sides: the document's
    // component a reference to it.
    const moved = (document, folder) => {
      const main = structuredClone(document);
      const pet = main.components.schemas.Pet;
      main.components.schemas.Pet = { $ref: `${folder}/pet.json` };
      const petText = JSON.stringify(pet).replaceAll(
        '"#/components/schemas/Person"',
        `"../${folder === "b" ? "base" : "next"}.json#/components/schemas/Person"`,
      );
      return { main: JSON.stringify(main), pet: petText };
    };
    const unrelated = structuredClone(next);
    unrelated.paths["/toys"] = { get: { responses: { 204: { description: "none" } } } };
    unrelated.components.schemas.Person.description = "someone";
    const ways = [
      ["pretty JSON", { "base.json": json(base), "next.json": json(next) }],
      ["compact JSON", { "base.json": JSON.stringify(base), "next.json": JSON.stringify(next) }],
      ["YAML", { "base.json": yamlText(base), "next.json": yamlText(next) }],
      [
        "keys in another order",
        { "base.json": json(reversed(base)), "next.json": json(reversed(next)) },
      ],
      [
        "the component in another file",
        {
          "base.json": moved(base, "b").main,
          "b/pet.json": moved(base, "b").pet,
          "next.json": moved(next, "n").main,
          "n/pet.json": moved(next, "n").pet,
        },
      ],
    ];
    const first = await command(lay(scratch, ways[0][1]), ["base.json", "next.json"]);
    const want = fingerprints(first.out);
    checks.push([
      "fingerprints: one per entry, each its own",
      want.length === first.out.length - 1 && new Set(want).size === want.length
        ? []
        : [`fingerprints ${want.join(" ")} for ${first.out.length - 1} entries`],
    ]);
    for (const [way, files] of ways.slice(1)) {
      const got = await command(lay(scratch, files), ["base.json", "next.json"]);
      checks.push([`fingerprints: the same with ${way}`, same(fingerprints(got.out), want)]);
    }
    const more = await command(lay(scratch, { "base.json": json(base), "next.json": json(unrelated) }), [
      "base.json",
      "next.json",
    ]);
    const kept = fingerprints(more.out);
    checks.push([
      "fingerprints: the same beside unrelated changes",
      want.every((print) => kept.includes(print)) && kept.length > want.length
        ? []
        : [`${want.join(" ")} not all among ${kept.join(" ")}`],
    ]);
  }

  // The canonical form of a value in a fingerprint: keys sorted at every depth (index keys first,
  // as JSON writes an object's), a key such as "__proto__" kept as a key.
  {
    const value = JSON.parse('{"b":1,"__proto__":{"y":1,"x":2},"10":0,"9":0,"a":[{"d":1,"c":2}],"constructor":null}');
    checks.push([
      "fingerprints: a value's canonical form",
      same([canonical(value)], ['{"9":0,"10":0,"__proto__":{"x":2,"y":1},"a":[{"c":2,"d":1}],"b":1,"constructor":null}']),
    ]);
  }

  // Fingerprints that acceptances already hold: they stay as they are. A webhook's request is now
  // its payload, its fingerprints still made with the words "request body"; a value's keys are
  // sorted, at every depth, before it is part of one.
  {
    const base = structuredClone(petstore);
    withWebhook(base);
    base.openapi = "3.1.0";
    const next = structuredClone(base);
    const payload = next.webhooks.proofSigned.post.requestBody.content["application/json"].schema.properties;
    delete payload.note;
    payload.id.maxLength = 5;
    base.components.schemas.Pet.properties.labels.default = { z: 0 };
    next.components.schemas.Pet.properties.labels.default = { b: null, a: { d: [{ f: 1, e: 2 }], c: 1 } };
    const got = await command(lay(scratch, { "base.json": json(base), "next.json": json(next) }), ["base.json", "next.json"]);
    checks.push([
      "fingerprints: as acceptances made before hold them",
      same(got.out, [
        'breaking      PUT /pets/{petId} request body (application/json), property labels: default changed from {"z":0} to {"b":null,"a":{"d":[{"f":1,"e":2}],"c":1}} (the client sends it) [cf5bf4bd]',
        'non-breaking  GET /pets/{petId} response 200 (application/json), property labels: default changed from {"z":0} to {"b":null,"a":{"d":[{"f":1,"e":2}],"c":1}} (the client reads it) [04383460]',
        "non-breaking  webhook proofSigned POST payload (application/json), property id: maxLength added: 5 (the client reads it) [c534a2ee]",
        "non-breaking  webhook proofSigned POST payload (application/json), property note: removed [34d9b55d]",
        "API changes: 1 breaking, 3 non-breaking, 0 documentation",
      ]),
    ]);
  }

  // ---- Accepted changes, --fail-on, on the committed document without GET /health.
  // Entries on one line (properties of one object, enum values of one property): each keeps its
  // fingerprint and its acceptance; the line stands for the entries not accepted, and is gone only
  // once each of them is. Each case: [name, edit of both documents, edit of NEW's Pet, the class
  // (and --fail-on), the line of both entries, that of the first alone, that of the second].
  const PET_USES =
    " — in 2 operations: GET /pets/{petId} response 200 (application/json); PUT /pets/{petId} request body (application/json)";
  const KIND = "GET /pets/{petId} response 200 (application/json), property kind";
  for (const [name, prepare, edit, kind, both, first, second] of [
    [
      "siblings on one line",
      () => {},
      (pet) => {
        delete pet.tag;
        delete pet.age;
      },
      "non-breaking",
      `component schema Pet, property {tag, age}: removed${PET_USES}`,
      `component schema Pet, property tag: removed${PET_USES}`,
      `component schema Pet, property age: removed${PET_USES}`,
    ],
    [
      "enum values on one line, read only",
      (document) => {
        delete document.paths["/pets/{petId}"].put;
        delete document.components.requestBodies;
      },
      (pet) => pet.kind.enum.push("bird", "fish"),
      "breaking",
      `${KIND}: enum values "bird", "fish" added (the client reads it) — e.g. reads "bird"`,
      `${KIND}: enum value "bird" added (the client reads it) — e.g. reads "bird"`,
      `${KIND}: enum value "fish" added (the client reads it) — e.g. reads "fish"`,
    ],
  ]) {
    const base = structuredClone(petstore);
    prepare(base);
    const next = structuredClone(base);
    edit(next.components.schemas.Pet.properties);
    const dir = lay(scratch, { "base.json": json(base), "next.json": json(next) });
    const failing = ["--fail-on", kind];
    const form = await command(dir, ["base.json", "next.json", "--format", "json"]);
    const changes = JSON.parse(form.out.join("\n")).changes;
    const prints = changes.map((change) => change.fingerprint);
    const short = prints.map((print) => print.slice(0, 8));
    const problems = [];
    const label = kind.padEnd(14);
    if (changes.length !== 2 || changes.some((change) => JSON.stringify(change.line?.fingerprints) !== JSON.stringify(prints)))
      problems.push(`JSON: ${JSON.stringify(changes.map((change) => change.line))}`);
    const text = await command(dir, [...failing, "base.json", "next.json"]);
    const counts = kind === "breaking" ? "2 breaking, 0 non-breaking" : "0 breaking, 2 non-breaking";
    problems.push(
      ...same(text.out, [`${label}${both} [${short[0]} +1]`, `API changes: ${counts}, 0 documentation`]),
    );
    if (text.status !== 1) problems.push(`exit status ${text.status} with neither accepted`);
    const accept = (fingerprints, expires = "2999-12-31") =>
      yamlText({ accepted: fingerprints.map((fingerprint) => ({ fingerprint, reason: "agreed", expires })) });
    writeFileSync(join(dir, "one.yaml"), accept([prints[1]]));
    writeFileSync(join(dir, "both.yaml"), accept(prints));
    writeFileSync(join(dir, "expired.yaml"), accept([prints[1]], "2000-01-01"));
    // An acceptance expired: its entry fails again, on a line of its own that says so.
    const expired = await command(dir, [...failing, "--accepted", "expired.yaml", "base.json", "next.json"]);
    problems.push(
      ...same(expired.out.slice(0, 2), [
        `${label}${first} [${short[0]}]`,
        `${label}${second} [${short[1]}] (acceptance expired 2000-01-01)`,
      ]),
    );
    const one = await command(dir, [...failing, "--accepted", "one.yaml", "base.json", "next.json"]);
    problems.push(
      ...same(one.out.slice(0, 2), [
        `${label}${first} [${short[0]}]`,
        `accepted      ${kind}: ${second} [${short[1]}] (until 2999-12-31: agreed)`,
      ]),
    );
    if (one.status !== 1) problems.push(`exit status ${one.status} with one of two accepted`);
    const all = await command(dir, [...failing, "--accepted", "both.yaml", "base.json", "next.json"]);
    if (all.status !== 0 || all.out.some((line) => line.startsWith(label)))
      problems.push(`both accepted: ${all.status} ${JSON.stringify(all.out)}`);
    checks.push([`${name}: a fingerprint and an acceptance each, the line gone once all are accepted`, problems]);
  }

  {
    const next = structuredClone(committed);
    delete next.paths["/health"];
    next.tags[0].description = "changed";
    const accepted = (items) => yamlText({ accepted: items });
    const health = "de1fed99";
    const files = {
      "base.json": json(committed),
      "next.json": json(next),
      "all.yaml": accepted([{ fingerprint: health, reason: "agreed with the web team", expires: "2999-12-31", by: "api team" }]),
      "full.json": "",
      "expired.yaml": accepted([{ fingerprint: health, reason: "agreed", expires: "2000-01-01" }]),
      "unused.yaml": accepted([
        { fingerprint: health, reason: "agreed", expires: "2999-12-31" },
        { fingerprint: "0123456789abcdef", reason: "an old break", expires: "2999-12-31" },
      ]),
      "empty.yaml": "accepted: []\n",
    };
    const dir = lay(scratch, files);
    const plain = await command(dir, ["base.json", "next.json", "--format", "json"]);
    const full = JSON.parse(plain.out.join("\n")).changes[0].fingerprint;
    writeFileSync(
      join(dir, "full.json"),
      JSON.stringify({ accepted: [{ fingerprint: full, reason: "r", expires: "2999-12-31" }] }),
    );
    const doc = "documentation tag app <-> web: description changed from";
    const cases = [
      [
        "accepted: the break listed apart, with its reason and date; exit 0",
        ["--accepted", "all.yaml"],
        0,
        [
          `accepted      breaking: GET /health: removed [${health}] (until 2999-12-31, by api team: agreed with the web team)`,
          "API changes: 0 breaking, 0 non-breaking, 1 documentation; 1 accepted",
        ],
        [],
      ],
      ["accepted by the full fingerprint, in JSON", ["--accepted", "full.json"], 0, undefined, []],
      [
        "accepted, expired: fails again, and says so",
        ["--accepted", "expired.yaml"],
        1,
        [
          `breaking      GET /health: removed [${health}] (acceptance expired 2000-01-01)`,
          "API changes: 1 breaking, 0 non-breaking, 1 documentation; 1 acceptance expired",
        ],
        [],
      ],
      [
        "accepted, one unused: named on standard error, not failing",
        ["--accepted", "unused.yaml"],
        0,
        undefined,
        [
          "api-changes: note: unused.yaml: entry 2 (fingerprint 0123456789abcdef) matches no change: it can be removed",
        ],
      ],
      ["an empty list accepts nothing", ["--accepted", "empty.yaml"], 1, undefined, []],
      ["--fail-on never: exit 0", ["--fail-on", "never"], 0, undefined, []],
      ["--fail-on breaking: exit 1", ["--fail-on", "breaking"], 1, undefined, []],
      ["--fail-on documentation: the documentation entry fails", ["--fail-on", "documentation", "--accepted", "all.yaml"], 1, undefined, []],
      ["--fail-on non-breaking: documentation does not fail", ["--fail-on", "non-breaking", "--accepted", "all.yaml"], 0, undefined, []],
    ];
    for (const [name, args, status, lines, err] of cases) {
      const got = await command(dir, [...args, "base.json", "next.json"]);
      const problems = [];
      if (got.status !== status) problems.push(`exit status ${got.status}, expected ${status}`);
      // The lines named, the summary last.
      for (const line of lines ?? []) if (!got.out.includes(line)) problems.push(`no line ${line}`, ...got.out);
      if (lines !== undefined && got.out.at(-1) !== lines.at(-1)) problems.push(`the summary: ${got.out.at(-1)}`);
      problems.push(...same(got.err, err));
      if (!got.out.some((line) => line.startsWith(doc))) problems.push("the documentation entry is missing");
      checks.push([name, problems]);
    }

    // A malformed file or entry: exit 2, one line naming the entry, nothing of the file's text.
    const secret = "SECRET-TEXT";
    const refusals = [
      ["no reason", accepted([{ fingerprint: health, expires: "2999-12-31" }]), "entry 1: no reason"],
      ["an empty reason", accepted([{ fingerprint: health, reason: " ", expires: "2999-12-31" }]), "entry 1: the reason is not a text"],
      ["no expiry", accepted([{ fingerprint: health, reason: "r" }]), "entry 1: no expiry date (expires)"],
      ["no such date", accepted([{ fingerprint: health, reason: "r", expires: "2026-02-30" }]), "entry 1: expires is not a date written YYYY-MM-DD"],
      ["a date in other words", accepted([{ fingerprint: health, reason: "r", expires: secret }]), "entry 1: expires is not a date written YYYY-MM-DD"],
      ["no fingerprint", accepted([{ reason: "r", expires: "2999-12-31" }]), "entry 1: no fingerprint"],
      ["a fingerprint too short", accepted([{ fingerprint: "de1f", reason: "r", expires: "2999-12-31" }]), "entry 1: the fingerprint is not 8 to 16 lower-case hexadecimal digits"],
      ["a fingerprint of text", accepted([{ fingerprint: secret, reason: "r", expires: "2999-12-31" }]), "entry 1: the fingerprint is not 8 to 16 lower-case hexadecimal digits"],
      ["a fingerprint of digits unquoted", "accepted:\n  - fingerprint: 12345678\n    reason: r\n    expires: 2999-12-31\n", "entry 1: the fingerprint is not a text (quote it)"],
      ["a key of its own, second entry", accepted([{ fingerprint: health, reason: "r", expires: "2999-12-31" }, { fingerprint: health, reason: "r", expires: "2999-12-31", [secret]: 1 }]), "entry 2: a key other than fingerprint, reason, expires and by"],
      ["__proto__ as a key", '{"accepted":[{"fingerprint":"de1fed99","reason":"r","expires":"2999-12-31","__proto__":{}}]}', "entry 1: a key other than fingerprint, reason, expires and by"],
      ["an entry not an object", accepted([secret]), "entry 1: not an object"],
      ["a list of something else", `accepted: ${secret}\n`, '"accepted" is not a list'],
      ["no list", `${secret}: []\n`, 'not an object with a list "accepted"'],
      ["a key beside the list", `accepted: []\n${secret}: 1\n`, 'a key other than "accepted" at the top'],
      ["not YAML", `accepted: [${secret}\n`, undefined],
    ];
    for (const [name, text, problem] of refusals) {
      const bad = lay(scratch, { "base.json": json(committed), "accepted.yaml": text });
      const got = await command(bad, ["--accepted", "accepted.yaml", "base.json", "base.json"]);
      const problems = [];
      if (got.status !== 2) problems.push(`exit status ${got.status}, expected 2`);
      if (got.out.length > 0) problems.push("standard output not empty");
      if (got.err.length !== 1) problems.push(`${got.err.length} lines on standard error`);
      const line = got.err[0] ?? "";
      if (problem !== undefined && line !== `api-changes: --accepted accepted.yaml: ${problem}`)
        problems.push(`standard error: ${line}`);
      if (!line.startsWith("api-changes: --accepted accepted.yaml: ")) problems.push(`standard error: ${line}`);
      if (line.includes(secret)) problems.push("the file's text in the message");
      checks.push([`--accepted refused: ${name}`, problems]);
    }
    const missing = await command(dir, ["--accepted", "none.yaml", "base.json", "next.json"]);
    checks.push([
      "--accepted refused: a file that cannot be read",
      same(missing, { status: 2, out: [], err: ["api-changes: --accepted none.yaml: cannot be read (ENOENT)"] }),
    ]);
    const badOption = await command(dir, ["--fail-on", "sometimes", "base.json", "next.json"]);
    checks.push([
      "--fail-on refused: a class that is not one",
      badOption.status === 2 && badOption.err[0]?.startsWith("api-changes: --fail-on: not one of breaking, non-breaking, documentation, never; usage:")
        ? []
        : [JSON.stringify(badOption)],
    ]);
  }

  // ---- --check-version.
  {
    const versioned = (version, edit = () => {}) => {
      const document = structuredClone(petstore);
      // undefined: no version; null: no info.
      if (version === null) delete document.info;
      else if (version === undefined) delete document.info.version;
      else document.info.version = version;
      edit(document);
      return json(document);
    };
    const breaking = (d) => delete d.paths["/pets/{petId}"].put;
    const nonBreaking = (d) => (d.paths["/toys"] = { get: { responses: { 204: { description: "none" } } } });
    const documentation = (d) => (d.info.title = "Pet store");
    const twoBreaking = (d) => {
      breaking(d);
      delete d.paths["/pets/{petId}"].get;
    };
    const none = () => {};
    const VERSION = "breaking      info.version: ";
    const cases = [
      ["1.4.0", "1.5.0", breaking, 1, `${VERSION}1.4.0 → 1.5.0, but 1 breaking change needs 2.0.0`, "info.version: NEW may carry 2.0.0 or later (1 breaking change; BASE 1.4.0, NEW 1.5.0)"],
      ["1.4.0", "2.0.0", breaking, 1, undefined, "info.version: NEW may carry 2.0.0 or later (1 breaking change; BASE 1.4.0, NEW 2.0.0)"],
      ["0.4.0", "0.5.0", breaking, 1, undefined, "info.version: NEW may carry 0.5.0 or later (1 breaking change; BASE 0.4.0, NEW 0.5.0)"],
      ["1.4.0", "1.4.1", nonBreaking, 1, `${VERSION}1.4.0 → 1.4.1, but 1 non-breaking change needs 1.5.0`, "info.version: NEW may carry 1.5.0 or later (1 non-breaking change; BASE 1.4.0, NEW 1.4.1)"],
      ["1.4.0", "1.5.0-rc.1", nonBreaking, 1, `${VERSION}1.4.0 → 1.5.0-rc.1, but 1 non-breaking change needs 1.5.0`, undefined],
      ["1.4.0", "1.4.1", documentation, 0, undefined, "info.version: NEW may carry 1.4.1 or later (2 documentation changes; BASE 1.4.0, NEW 1.4.1)"],
      ["1.4.0", "1.4.0", documentation, 1, `${VERSION}1.4.0 → 1.4.0, but 1 documentation change needs 1.4.1`, undefined],
      ["1.4.0", "v2", breaking, 1, `${VERSION}NEW "v2" is not a semantic version (MAJOR.MINOR.PATCH), so the bump the changes need cannot be checked`, "info.version: not semantic versions, so no smallest version can be named"],
      ["1.4.0", "1.4.0", none, 0, undefined, "info.version: NEW may carry 1.4.0 or later (no change; BASE 1.4.0, NEW 1.4.0)"],
      ["1.4.0", "1.9.9", twoBreaking, 1, `${VERSION}1.4.0 → 1.9.9, but 2 breaking changes need 2.0.0`, "info.version: NEW may carry 2.0.0 or later (2 breaking changes; BASE 1.4.0, NEW 1.9.9)"],
      ["0.4.0", "0.4.9", nonBreaking, 1, `${VERSION}0.4.0 → 0.4.9, but 1 non-breaking change needs 0.5.0`, undefined],
      ["1.4", undefined, none, 1, [`${VERSION}BASE "1.4" is not a semantic version (MAJOR.MINOR.PATCH), so the bump the changes need cannot be checked`, `${VERSION}NEW has none, so the bump the changes need cannot be checked`], "info.version: not semantic versions, so no smallest version can be named"],
      [null, "1.4.0", none, 1, `${VERSION}BASE has none, so the bump the changes need cannot be checked`, "info.version: not semantic versions, so no smallest version can be named"],
      ["1.4.0", null, none, 1, `${VERSION}NEW has none, so the bump the changes need cannot be checked`, "info.version: not semantic versions, so no smallest version can be named"],
    ];
    for (const [from, to, edit, status, line, named] of cases) {
      // The version's own documentation change counts only where NEW's version differs.
      const dir = lay(scratch, { "base.json": versioned(from), "next.json": versioned(to, edit) });
      const got = await command(dir, ["--check-version", "base.json", "next.json"]);
      const problems = [];
      if (got.status !== status) problems.push(`exit status ${got.status}, expected ${status}`);
      const shown = got.out.map((l) => l.replace(/ \[[0-9a-f]{8}\]$/, ""));
      // The version's entries, each of them.
      problems.push(...same(shown.filter((l) => l.startsWith(VERSION)), [line ?? []].flat()));
      if (named !== undefined && got.out.at(-2) !== named) problems.push(`the version line: ${got.out.at(-2)}`);
      const kind = new Map([[breaking, "breaking"], [twoBreaking, "2 breaking"], [nonBreaking, "non-breaking"], [documentation, "documentation"], [none, "no change"]]);
      if (to === undefined) {
        // The versions as the JSON form gives them: a side without one null, nothing needed.
        const form = await command(dir, ["--check-version", "--format", "json", "base.json", "next.json"]);
        problems.push(...same(JSON.parse(form.out.join("\n")).version, { base: from, next: null, needed: null, ok: false }));
      }
      const name = (version) => (version === null ? "no info" : version ?? "none");
      checks.push([`--check-version ${name(from)} → ${name(to)} (${kind.get(edit)})`, problems]);
    }
  }

  // Semantic versions: what is one, and their order (build metadata ignored).
  {
    const semantic = [
      "0.0.0", "1.2.3", "10.20.30", "1.0.0-0.3.7", "1.0.0-x.7.z.92", "1.0.0-x-y-z.--", "1.0.0-alpha+001",
      "1.0.0+20130313144700", "1.0.0-beta+exp.sha.5114f85", "1.0.0+21AF26D3----117B344092BD",
      "1.2.3----RC-SNAPSHOT.12.9.1--.12+788", "1.2.3-0a.1b9", "1.2.3-9.0", `1.0.0-${"a".repeat(250)}`,
    ];
    const not = [
      1, ["1.2.3"], "1", "1.2", "1.2.3.4", "v1.2.3", " 1.2.3", "1.2.3 ", "01.1.1", "1.01.1", "1.1.01", "1a.1.1", "1.1a.1", "1.1.1a",
      "1.2.3-", "1.2.3+", "1.2.3-+b", "1.2.3-01", "1.2.3-a.01", "1.2.3-1a_", "1.2.3-a.1a_", "1.2.3-alpha..1", "1.2.3-a_b",
      "1.2.3-a.b_c", "1.2.3+b_c", "1.2.3+a.b_c", "1.2.3+a..b", "1.2.3-_", "1.2.3+_",
      "9007199254740992.0.0", "1.9007199254740992.0", `1.0.0-${"a".repeat(251)}`,
    ];
    const problems = [];
    for (const text of semantic) if (parseVersion(text)?.text !== text) problems.push(`not read as a version: ${text}`);
    for (const text of not) if (parseVersion(text) !== undefined) problems.push(`read as a version: ${text}`);
    problems.push(
      ...same(parseVersion("12.0.345-rc.1+b.2"), { major: 12, minor: 0, patch: 345, pre: "rc.1", text: "12.0.345-rc.1+b.2" }),
    );
    // Lowest first; each version compared with each.
    const order = [
      "1.0.0-1", "1.0.0-1.1", "1.0.0-1.a", "1.0.0-1.b", "1.0.0-2", "1.0.0-20", "1.0.0-100", "1.0.0-1a", "1.0.0-1b",
      "1.0.0-a1", "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2", "1.0.0-beta.11",
      "1.0.0-rc.1", "1.0.0", "1.0.1", "1.1.0", "1.10.0", "2.0.0", "10.0.0",
    ].map(parseVersion);
    for (const [i, a] of order.entries()) {
      for (const [j, b] of order.entries()) {
        const got = Math.sign(compareVersions(a, b));
        if (got !== Math.sign(i - j)) problems.push(`${a.text} against ${b.text}: ${got}`);
      }
    }
    problems.push(...same(compareVersions(parseVersion("1.0.0-rc.1+a"), parseVersion("1.0.0-rc.1+b")), 0));
    checks.push(["versions: semantic versions read and ordered", problems]);
  }

  // ---- Places in the files: JSON, YAML, split; NEW, or BASE for what was removed.
  {
    const base = structuredClone(petstore);
    const next = structuredClone(petstore);
    next.components.schemas.Pet.properties.name.maxLength = 10;
    delete next.paths["/pets/{petId}"].put;
    const split = (document) => {
      const main = structuredClone(document);
      main.components.schemas.Pet = { $ref: "schemas/pet.yaml" };
      // The schema file's references lead back to the main file's components.
      const pet = yamlText(document.components.schemas.Pet);
      return { main: yamlText(main), pet: (file) => pet.replaceAll("#/components/", `../${file}#/components/`) };
    };
    const cases = [
      ["JSON", { "base.json": json(base), "next.json": json(next) }, { file: "next.json", pointer: "/components/schemas/Pet/properties/name", line: 103, column: 11 }, { file: "base.json", pointer: "/paths/~1pets~1{petId}/put", line: 52, column: 7 }],
      ["YAML", { "base.json": yamlText(base), "next.json": yamlText(next) }, { file: "next.json", pointer: "/components/schemas/Pet/properties/name", line: 62, column: 9 }, { file: "base.json", pointer: "/paths/~1pets~1{petId}/put", line: 30, column: 5 }],
      ["a split document", { "base.yaml": split(base).main, "schemas/pet.yaml": split(next).pet("next.yaml"), "next.yaml": split(next).main }, { file: "schemas/pet.yaml", pointer: "/properties/name", line: 5, column: 3 }, { file: "base.yaml", pointer: "/paths/~1pets~1{petId}/put", line: 30, column: 5 }],
    ];
    for (const [name, files, changed, removed] of cases) {
      const names = Object.keys(files).filter((file) => !file.includes("/"));
      // The split case shares its schema file: BASE's Pet is NEW's but for maxLength.
      const dir = lay(scratch, files);
      if (name === "a split document") writeFileSync(join(dir, "schemas/base-pet.yaml"), split(base).pet("base.yaml"));
      if (name === "a split document") writeFileSync(join(dir, "base.yaml"), files["base.yaml"].replace("schemas/pet.yaml", "schemas/base-pet.yaml"));
      const got = await command(dir, ["--format", "json", ...names.sort()]);
      const report = JSON.parse(got.out.join("\n"));
      const where = (rule) => {
        const change = report.changes.find((c) => c.rule === rule);
        const { file, pointer, line, column } = change?.location ?? {};
        return { file, pointer, line, column };
      };
      checks.push([
        `places: ${name}: a changed property in NEW, a removed operation in BASE`,
        [...same(where("constraint-tightened"), changed), ...same(where("operation-removed"), removed)],
      ]);
    }
  }

  // A property of an allOf part, in a schema whose first part is itself: placed in that part.
  {
    const schema = (type, extra = []) => ({
      allOf: [{ $ref: "#/components/schemas/A" }, ...extra, { type: "object", properties: { x: { type } } }],
    });
    const document = (a) => ({
      openapi: "3.1.0",
      info: { title: "t", version: "1" },
      paths: { "/a": { get: { responses: { 200: { description: "x", content: { "application/json": { schema: { $ref: "#/components/schemas/A" } } } } } } } },
      components: { schemas: { A: a } },
    });
    const dir = lay(scratch, {
      "base.json": json(document(schema("string"))),
      "next.json": json(document(schema("integer", [{ properties: { z: {} } }]))),
    });
    const got = await command(dir, ["--format", "json", "base.json", "next.json"]);
    const change = JSON.parse(got.out.join("\n")).changes.find((c) => c.rule === "type-changed");
    checks.push([
      "places: a property of an allOf part, the schema's first part itself",
      same(change?.location.pointer, "/components/schemas/A/allOf/2/properties/x"),
    ]);
  }

  // Places of a few shapes, each [name, the schema GET /a answers in BASE, the same in NEW, the
  // file and pointer of its one change]: an alternative past the ninth, a property of map values,
  // a webhook of a document with only x-webhooks, an item of a tuple (NEW holds as much of it as
  // BASE), a property removed beside one of its name a level up, alternatives written by their
  // titles beside a property named like the tail of one, a schema beside a reference to a file
  // not read.
  {
    const string = { type: "string" };
    const object = (properties) => ({ type: "object", properties });
    const alternatives = (last) =>
      Array.from({ length: 11 }, (_, i) => object({ [`p${i}`]: i === 10 ? last : string }));
    const answer = (schema) => ({
      responses: { 200: { description: "x", content: { "application/json": { schema } } } },
    });
    const smaller = { type: "string", maxLength: 3 };
    const schemaAt = "/paths/~1a/get/responses/200/content/application~1json/schema";
    const titled = (p) => ({
      properties: { nyOf: string },
      anyOf: [{ title: "a", ...object({ p }) }, { title: "b", ...object({ q: string }) }],
    });
    const cases = [
      [
        "the eleventh alternative of a oneOf",
        { oneOf: alternatives(string) },
        { oneOf: alternatives({ type: "string", maxLength: 3 }) },
        `next.json ${schemaAt}/oneOf/10/properties/p10`,
      ],
      [
        "a property of a property's map values",
        object({ m: { type: "object", additionalProperties: object({ n: string }) } }),
        object({ m: { type: "object", additionalProperties: object({ n: { type: "string", maxLength: 3 } }) } }),
        `next.json ${schemaAt}/properties/m/additionalProperties/properties/n`,
      ],
      [
        "a webhook of a document with only x-webhooks",
        object({ n: string }),
        object({ n: { type: "string", maxLength: 3 } }),
        "next.json /x-webhooks/hook/post/requestBody/content/application~1json/schema/properties/n",
        true,
      ],
      [
        "an item of a tuple",
        object({ t: { type: "array", prefixItems: [string] } }),
        object({ t: { type: "array", prefixItems: [smaller] } }),
        `next.json ${schemaAt}/properties/t`,
      ],
      [
        "a property removed beside one of its name a level up",
        object({ a: object({ b: object({ x: string }), x: string }) }),
        object({ a: object({ b: object({}), x: string }) }),
        `base.json ${schemaAt}/properties/a/properties/b/properties/x`,
      ],
      ["alternatives written by their titles", titled(string), titled(smaller), `next.json ${schemaAt}`],
      [
        "a schema beside a reference to a file not read",
        { $ref: "https://schemas.test/s.json", ...object({ n: string }) },
        { $ref: "https://schemas.test/s.json", ...object({ n: smaller }) },
        `next.json ${schemaAt}/properties/n`,
      ],
    ];
    const problems = [];
    for (const [name, before, after, pointer, hook] of cases) {
      const document = (schema) =>
        hook
          ? {
              openapi: "3.0.3",
              info: { title: "t", version: "1" },
              paths: {},
              "x-webhooks": {
                hook: {
                  post: {
                    requestBody: { content: { "application/json": { schema } } },
                    responses: { 204: { description: "ok" } },
                  },
                },
              },
            }
          : { openapi: "3.1.0", info: { title: "t", version: "1" }, paths: { "/a": { get: answer(schema) } } };
      const dir = lay(scratch, { "base.json": json(document(before)), "next.json": json(document(after)) });
      const got = await command(dir, ["--format", "json", "base.json", "next.json"]);
      const changes = JSON.parse(got.out.join("\n") || "{}").changes ?? [];
      problems.push(
        ...same(
          changes.map((change) => `${change.location?.file} ${change.location?.pointer}`),
          [pointer],
        ).map((line) => `${name}: ${line}`),
      );
    }
    checks.push(["places: an alternative past the ninth, map values' properties, x-webhooks alone, and more", problems]);
  }

  // Documents compared as values, read from no file: a place has its pointer, and no file, line
  // or column.
  {
    const next = structuredClone(petstore);
    next.components.schemas.Pet.properties.name.maxLength = 10;
    const cx = compare(petstore, next);
    const { file, pointer, line, column, side } = new Places(cx).locate(entryFields(cx.entries[0]));
    checks.push([
      "places: documents read from no file",
      same({ file, pointer, line, column, side }, { pointer: "/components/schemas/Pet/properties/name", side: "new" }),
    ]);
  }

  // A key written twice in JSON text: the value read is the last, and so is its place.
  {
    const text = (last) =>
      `{"openapi": "3.1.0", "info": {"title": "t", "version": "1"}, "paths": {"/a": {"get": {"responses": {"200": {"description": "x",\n` +
      `"content": {"application/json": {"schema": {"type": "object", "properties": {"n": {"type": "string"},\n` +
      `  "n": ${JSON.stringify(last)}}}}}}}}}}}\n`;
    const dir = lay(scratch, { "base.json": text({ type: "string" }), "next.json": text({ type: "string", maxLength: 3 }) });
    const got = await command(dir, ["--format", "json", "base.json", "next.json"]);
    const changes = JSON.parse(got.out.join("\n") || "{}").changes ?? [];
    checks.push([
      "places: a key written twice in JSON text, at the last",
      same(
        changes.map((change) => change.location),
        [{ file: "next.json", pointer: "/paths/~1a/get/responses/200/content/application~1json/schema/properties/n", line: 3, column: 3, in: "new" }],
      ),
    ]);
  }

  // ---- Places of every kind, in pretty JSON, in YAML, and in JSON written otherwise (BASE's
  // compact after a byte order mark, NEW's indented by tabs, its lines ended by CR LF, after a
  // line break): each row the entry's place, the document it is found
  // in, the pointer, and the line:column in each of the three.
  {
    const { base, next } = placesPair();
    const forms = [
      ["json", json(base), json(next)],
      ["yaml", yamlText(base), yamlText(next)],
      ["json", `\uFEFF${JSON.stringify(base)}`, `\n${JSON.stringify(next, null, "\t").replaceAll("\n", "\r\n")}`],
    ];
    const rows = [
      ["GET /a/{id} query parameter r", "new", "/paths/~1a~1{id}/parameters/1", "46:9", "30:9", "47:5"],
      ["GET /a/{id} query parameter q", "new", "/paths/~1a~1{id}/get/parameters/1", "63:11", "39:11", "64:6"],
      ["GET /a/{id} response 200 (application/json), property a/b~c", "new", "/paths/~1a~1{id}/get/responses/200/content/application~1json/schema/properties/a~1b~0c", "91:21", "59:19", "92:11"],
      ["GET /a/{id} response 200 (application/json), property q\"uote", "new", "/paths/~1a~1{id}/get/responses/200/content/application~1json/schema/properties/q\"uote", "94:21", "60:19", "95:11"],
      ["GET /a/{id} response 200 (application/json), property list[].n", "new", "/paths/~1a~1{id}/get/responses/200/content/application~1json/schema/properties/list/items/properties/n", "102:27", "66:25", "103:14"],
      ["GET /a/{id} response 200 (application/json), property map{}", "new", "/paths/~1a~1{id}/get/responses/200/content/application~1json/schema/properties/map/additionalProperties", "110:23", "69:21", "111:12"],
      ["GET /a/{id} response 200 (application/json), property both.p", "new", "/paths/~1a~1{id}/get/responses/200/content/application~1json/schema/properties/both/allOf/1/properties/p", "122:29", "75:27", "123:15"],
      ["GET /a/{id} response 200 (application/json), property one.oneOf[1].y", "new", "/paths/~1a~1{id}/get/responses/200/content/application~1json/schema/properties/one/oneOf/1/properties/y", "142:29", "83:27", "143:15"],
      ["GET /a/{id} response 200 (application/json), property one", "new", "/paths/~1a~1{id}/get/responses/200/content/application~1json/schema/properties/one", "129:21", "76:19", "130:11"],
      ["GET /a/{id} response 200 (application/json), property named.oneOf[Cat].c", "new", "/paths/~1a~1{id}/get/responses/200/content/application~1json/schema/properties/named", "149:21", "84:19", "150:11"],
      ["GET /a/{id} response 200 (application/json), property pet.name", "new", "/components/schemas/Pet/properties/name", "326:11", "167:9", "327:6"],
      ["GET /a/{id} response 200 header X-Rate", "new", "/paths/~1a~1{id}/get/responses/200/headers/X-Rate", "76:15", "47:13", "77:8"],
      ["POST /a/{id} query parameter r", "new", "/paths/~1a~1{id}/parameters/1", "46:9", "30:9", "47:5"],
      ["POST /a/{id} request body (application/json), schema []", "new", "/paths/~1a~1{id}/post/requestBody/content/application~1json/schema/items", "176:17", "97:15", "177:9"],
      ["POST /a/{id} callback cb POST {$request.body#/url} query parameter r", "new", "/paths/~1a~1{id}/post/callbacks/cb/{$request.body#~1url}/parameters/0", "187:17", "102:17", "188:9"],
      ["POST /a/{id} callback cb POST {$request.body#/url} payload (application/json), property c", "new", "/paths/~1a~1{id}/post/callbacks/cb/{$request.body#~1url}/post/requestBody/content/application~1json/schema/properties/c", "202:27", "112:25", "203:14"],
      ["webhook gone POST", "base", "/webhooks/gone/post", "237:7", "122:5", "1:1899"],
      ["webhook old POST payload (application/json), property x", "new", "/x-webhooks/old/post/requestBody/content/application~1json/schema/properties/x", "279:19", "146:17", "280:10"],
      ["webhook ping POST query parameter w", "new", "/webhooks/ping/parameters/0", "239:9", "125:9", "240:5"],
      ["webhook ping POST payload (application/json), property x", "new", "/webhooks/ping/post/requestBody/content/application~1json/schema/properties/x", "254:19", "135:17", "255:10"],
      ["security scheme key", "new", "/components/securitySchemes/key", "316:7", "159:5", "317:4"],
      ["component schema S", "base", "/components/schemas/S", "357:7", "179:5", "1:2844"],
      ["component parameter P", "base", "/components/parameters/P", "362:7", "181:5", "1:2881"],
      ["component request body R", "base", "/components/requestBodies/R", "371:7", "186:5", "1:2956"],
      ["component response Q", "base", "/components/responses/Q", "382:7", "191:5", "1:3036"],
      ["component header H", "base", "/components/headers/H", "387:7", "194:5", "1:3072"],
      ["component link L", "base", "/components/links/L", "399:7", "200:5", "1:3144"],
      ["component callback C POST {$url} request body (application/json), property c", "new", "/components/callbacks/C/{$url}/post/requestBody/content/application~1json/schema/properties/c", "356:23", "188:21", "357:12"],
      ["component path item I", "base", "/components/pathItems/I", "431:7", "215:5", "1:3376"],
      ["info.version", "new", "/info/version", "5:5", "4:3", "6:3"],
      ["POST /a/{id} request body", "new", "/paths/~1a~1{id}/post/requestBody", "170:9", "91:7", "171:5"],
      ["/a/{id}", "new", "/paths/~1a~1{id}", "35:5", "22:3", "36:3"],
      ["/b server \"https://s.test\"", "new", "/paths/~1b/servers/0", "229:9", "120:9", "230:5"],
      ["webhook moved", "new", "/x-webhooks/moved", "294:5", "148:3", "295:3"],
      ["component example E", "base", "/components/examples/E", "394:7", "197:5", "1:3118"],
      ["server \"https://b.test\"", "new", "/servers/1", "18:5", "13:5", "19:3"],
      ["tag b", "new", "/tags/1", "29:5", "19:5", "30:3"],
      ["info", "new", "/info", "3:3", "2:1", "4:2"],
    ];
    for (const [i, [ext, baseText, nextText]] of forms.entries()) {
      const dir = lay(scratch, { [`base.${ext}`]: baseText, [`next.${ext}`]: nextText });
      const got = await command(dir, ["--format", "json", "--check-version", `base.${ext}`, `next.${ext}`]);
      const changes = JSON.parse(got.out.join("\n")).changes;
      const problems = [];
      const placeOf = (change) => change.text.slice(0, change.text.indexOf(": "));
      for (const change of changes) {
        if (!rows.some(([place]) => place === placeOf(change))) problems.push(`a place not in the table: ${change.text}`);
      }
      for (const [place, side, pointer, ...at] of rows) {
        const [line, column] = at[i].split(":").map(Number);
        const want = { file: `${side === "new" ? "next" : "base"}.${ext}`, pointer, line, column, in: side };
        const found = changes.filter((change) => placeOf(change) === place);
        if (found.length === 0) problems.push(`no entry at ${place}`);
        for (const change of found) {
          problems.push(...same(change.location, want).map((text) => `${place}: ${text}`));
          for (const use of change.uses) problems.push(...same(use.location, want).map((text) => `${place}, a use: ${text}`));
        }
      }
      checks.push([`places: every kind of place, ${["pretty JSON", "YAML", "JSON compact after a byte order mark, or indented by tabs"][i]}`, problems]);
      if (i > 0) continue;
      // SARIF: each result at its place in NEW; where NEW no longer holds it, at the deepest
      // value NEW holds of it (below), with its place in BASE as a related location.
      const inNew = {
        "webhook gone POST": ["", "1:1"],
        "component schema S": ["/components/schemas", "322:5"],
        "component parameter P": ["/components/parameters", "340:5"],
        "component request body R": ["/components/requestBodies", "341:5"],
        "component response Q": ["/components/responses", "342:5"],
        "component header H": ["/components/headers", "343:5"],
        "component link L": ["/components/links", "345:5"],
        "component path item I": ["/components/pathItems", "373:5"],
        "component example E": ["/components/examples", "344:5"],
      };
      const physical = (file, pointer, at) => {
        const [startLine, startColumn] = at.split(":").map(Number);
        return {
          physicalLocation: { artifactLocation: { uri: file }, region: { startLine, startColumn } },
          message: { text: `JSON pointer ${pointer === "" ? "(the whole document)" : pointer}` },
        };
      };
      const sarif = await command(dir, ["--format", "sarif", "--check-version", "base.json", "next.json"]);
      const results = JSON.parse(sarif.out.join("\n")).runs[0].results;
      const sarifProblems = [];
      for (const result of results) {
        const text = result.message.text.slice(result.message.text.indexOf(": ") + 2);
        const row = rows.find(([place]) => place === text.slice(0, text.indexOf(": ")));
        if (row === undefined) {
          sarifProblems.push(`a place not in the table: ${text}`);
          continue;
        }
        const [place, side, pointer, at] = row;
        const want =
          side === "new"
            ? { locations: [physical("next.json", pointer, at)] }
            : {
                locations: [physical("next.json", ...inNew[place])],
                relatedLocations: [{ id: 0, ...physical("base.json", pointer, at) }],
              };
        const got = { locations: result.locations, ...(result.relatedLocations ? { relatedLocations: result.relatedLocations } : {}) };
        sarifProblems.push(...same(got, want).map((line) => `${place}: ${line}`));
      }
      if (results.length !== changes.length) sarifProblems.push(`${results.length} results for ${changes.length} entries`);
      checks.push(["places: every kind of place, in SARIF", sarifProblems]);
    }
  }

  // ---- --format github: escaped, at most 10 of each kind, breaking first, then one notice.
  {
    checks.push([
      "github: data and properties escaped as GitHub reads them",
      same(
        [escapeData("100% a\r\nb: c, d"), escapeProperty("100% a\r\nb: c, d")],
        ["100%25 a%0D%0Ab: c, d", "100%25 a%0D%0Ab%3A c%2C d"],
      ),
    ]);
    const base = structuredClone(petstore);
    const next = structuredClone(petstore);
    for (let i = 0; i < 12; i += 1) {
      base.paths[`/old/${i}`] = { get: { responses: { 204: { description: "none" } } } };
      next.paths[`/new/${i}`] = { get: { responses: { 204: { description: "none" } } } };
    }
    next.info.description = "line one\nline two: 100%";
    const dir = lay(scratch, { "base.json": json(base), "next.json": json(next) });
    const summaryFile = join(dir, "summary.md");
    writeFileSync(summaryFile, "before\n");
    const got = await command(dir, ["--format", "github", "base.json", "next.json"], {
      GITHUB_STEP_SUMMARY: summaryFile,
    });
    const kinds = (kind) => got.out.filter((line) => line.startsWith(`::${kind} `));
    const problems = [];
    if (got.status !== 1) problems.push(`exit status ${got.status}`);
    if (kinds("error").length !== 10) problems.push(`${kinds("error").length} errors`);
    if (kinds("warning").length !== 10) problems.push(`${kinds("warning").length} warnings`);
    if (got.out.slice(0, 10).some((line) => !line.startsWith("::error "))) problems.push("errors not first");
    for (const line of kinds("error")) {
      const place = /^::error file=next\.json,line=(\d+),col=\d+,title=breaking \(operation-removed\)::GET \/old\/\d+: removed \[[0-9a-f]{8}\]$/.exec(line);
      const lineCount = readFileSync(join(dir, "next.json"), "utf8").split("\n").length;
      if (place === null || Number(place[1]) > lineCount) problems.push(`error line: ${line}`);
    }
    problems.push(
      ...same(got.out.slice(-3), [
        "::notice file=next.json,line=3,col=3,title=documentation (documentation)::info: description added: \"line one\\nline two: 100%25\" [" +
          /\[([0-9a-f]{8})\]$/.exec(got.out.at(-3))?.[1] +
          "]",
        "::notice title=API changes not annotated::2 errors, 2 warnings left out: GitHub shows 10 annotations of each kind per step. The job summary and the text report list every change.",
        "API changes: 12 breaking, 12 non-breaking, 1 documentation",
      ]),
    );
    const summary = readFileSync(summaryFile, "utf8");
    if (!summary.startsWith("before\n### API changes: 12 breaking, 12 non-breaking, 1 documentation\n"))
      problems.push("the job summary does not follow what was there");
    if (!summary.includes("**Operations removed: 12**")) problems.push("the job summary holds no list of operations");
    checks.push(["github: 10 errors, 10 warnings, breaking first, one notice of the rest, the job summary", [...problems, ...(problems.length ? got.err : [])]]);
    // The job summary is written for the github form only; one that cannot be written fails the run.
    const text = await command(dir, ["base.json", "next.json"], { GITHUB_STEP_SUMMARY: summaryFile });
    checks.push([
      "github: no job summary written for another form",
      [
        ...(text.status === 1 && text.out.length === 26 ? [] : [`exit status ${text.status}, ${text.out.length} lines`]),
        ...same(readFileSync(summaryFile, "utf8"), summary),
      ],
    ]);
    const unwritable = await command(dir, ["--format", "github", "base.json", "next.json"], {
      GITHUB_STEP_SUMMARY: dir,
    });
    checks.push([
      "github: a job summary that cannot be written: exit status 2, one line",
      same(unwritable, { status: 2, out: [], err: ["api-changes: GITHUB_STEP_SUMMARY: cannot be written (EISDIR)"] }),
    ]);
  }

  // ---- Every form: a name in the document that a terminal or log viewer acts on (a bidirectional
  // control, ESC) written as an escape, never as itself.
  {
    const next = structuredClone(petstore);
    next.paths["/a\u202eb\u001b"] = { get: { responses: { 204: { description: "ok" } } } };
    const dir = lay(scratch, { "base.json": json(petstore), "next.json": json(next) });
    const problems = [];
    for (const format of ["text", "markdown", "json", "github", "sarif", "junit"]) {
      const got = await command(dir, ["--format", format, "base.json", "next.json"]);
      const text = got.out.join("\n");
      if (got.status !== 0) problems.push(`${format}: exit status ${got.status}`);
      if (/[\u202e\u001b]/.test(text)) problems.push(`${format}: the characters as themselves`);
      if (!text.includes("/a\\u202eb\\u001b")) problems.push(`${format}: the path not written with its escapes`);
    }
    checks.push(["every form: a document's control characters written as escapes", problems]);
  }

  // ---- --format github at its limits: 10 errors and 10 warnings shown; 9 notices, so that the
  // notice of what was left out is the tenth.
  {
    const rows = [
      // [errors, warnings, notices] in the report; [errors, warnings, notices] shown, what was left out.
      [[10, 10, 9], [10, 10, 9], undefined],
      [[11, 0, 10], [10, 0, 9], "1 error, 1 notice"],
      [[0, 12, 0], [0, 10, 0], "2 warnings"],
      [[0, 0, 11], [0, 0, 9], "2 notices"],
    ];
    const got = [];
    for (const [[errors, warnings, notices]] of rows) {
      const base = structuredClone(petstore);
      const next = structuredClone(petstore);
      const op = (description) => ({ get: { description, responses: { 204: { description: "none" } } } });
      for (let i = 0; i < errors; i += 1) base.paths[`/old/${i}`] = op("a");
      for (let i = 0; i < warnings; i += 1) next.paths[`/new/${i}`] = op("a");
      for (let i = 0; i < notices; i += 1) {
        base.paths[`/doc/${i}`] = op("a");
        next.paths[`/doc/${i}`] = op(`b ${i}`);
      }
      const dir = lay(scratch, { "base.json": json(base), "next.json": json(next) });
      const out = (await command(dir, ["--format", "github", "base.json", "next.json"])).out;
      const count = (level) => out.filter((line) => line.startsWith(`::${level} file=`)).length;
      const left = out.filter((line) => line.startsWith("::notice title=API changes not annotated::"));
      got.push([[count("error"), count("warning"), count("notice")], left.map((line) => line.replace(/^.*::| left out: .*$/g, ""))]);
    }
    checks.push([
      "github: at most 10 annotations of each kind, the notice of the rest among them",
      same(got, rows.map(([, shown, left]) => [shown, left === undefined ? [] : [left]])),
    ]);
  }

  // ---- --format junit: a test case per entry, a failure per failing entry.
  {
    const next = structuredClone(committed);
    delete next.paths["/health"];
    next.tags[0].description = "a <b> & \"c\" \u0001";
    const dir = lay(scratch, {
      "base.json": json(committed),
      "next.json": json(next),
      "accepted.yaml": "accepted:\n  - fingerprint: de1fed99\n    reason: agreed <now>\n    expires: 2999-12-31\n",
    });
    const got = await command(dir, ["--format", "junit", "base.json", "next.json"]);
    const xml = got.out.join("\n");
    const count = (pattern) => (xml.match(pattern) ?? []).length;
    const problems = [];
    if (got.status !== 1) problems.push(`exit status ${got.status}`);
    if (count(/<testcase /g) !== 2) problems.push(`${count(/<testcase /g)} test cases`);
    if (count(/<failure /g) !== 1) problems.push(`${count(/<failure /g)} failures`);
    if (!xml.includes('<testsuites name="api-changes" tests="2" failures="1" errors="0">')) problems.push("the suites' counts");
    if (!xml.includes("a &lt;b&gt; &amp; \\&quot;c\\&quot; \\u0001")) problems.push("text not escaped");
    if (/[\u0000-\u0008]/.test(xml)) problems.push("a control character in the XML");
    const accepted = await command(dir, ["--format", "junit", "--accepted", "accepted.yaml", "base.json", "next.json"]);
    const acceptedXml = accepted.out.join("\n");
    if (accepted.status !== 0 || acceptedXml.includes("<failure ") || !acceptedXml.includes('<skipped message="accepted until 2999-12-31: agreed &lt;now&gt;"/>'))
      problems.push("an accepted break is not a skipped test case");
    checks.push(["junit: a test case per entry, a failure per failing one, text escaped", problems]);
    checks.push([
      "junit: XML text escaped",
      same(
        ["<&>\"'\u0000\ud800x", "a\r\nb\t\u000b\ufffe", "\udc00x\ud83d\ude00\ud800"].map(xmlText),
        ["&lt;&amp;&gt;&quot;&apos;\\u0000\\ud800x", "a&#13;&#10;b\t\\u000b\\ufffe", "\\udc00x\ud83d\ude00\\ud800"],
      ),
    ]);
  }

  // ---- Markdown: the operations added and removed named; the footer's paths relative.
  {
    const base = structuredClone(petstore);
    const next = structuredClone(petstore);
    const long = "/a-rather-long-path-segment-named-so-that-rows-are-wide-😀";
    for (let i = 0; i < 150; i += 1) {
      base.paths[`${long}/removed/${i}`] = { get: { responses: { 204: { description: "ok" } } } };
      next.paths[`${long}/added/${i}`] = { get: { responses: { 204: { description: "ok" } } } };
      base.paths[`${long}/doc/${i}`] = { get: { description: "a", responses: { 204: { description: "ok" } } } };
      next.paths[`${long}/doc/${i}`] = { get: { description: `b ${i}`, responses: { 204: { description: "ok" } } } };
    }
    const dir = lay(scratch, { "in/base.json": json(base), "in/next.json": json(next) });
    const got = await command(dir, ["--markdown", join(dir, "in/base.json"), "in/next.json"]);
    const text = got.out.join("\n");
    const problems = [];
    if (text.length > 65536) problems.push(`${text.length} characters`);
    if (text.includes(dir)) problems.push("an absolute path");
    if (!text.includes("`api-changes in/base.json in/next.json` prints them all")) problems.push("the footer's command");
    for (const kind of ["removed", "added"]) {
      if (!text.includes(`**Operations ${kind}: 150**`)) problems.push(`no list of the operations ${kind}`);
      if (!text.includes(`\`GET ${long}/${kind}/149\``)) problems.push(`the last operation ${kind} not named`);
    }
    if (text.indexOf("**Operations removed") < text.indexOf("#### Breaking")) problems.push("the operations before the breaking entries");
    checks.push(["markdown: every operation added or removed named, the footer's paths relative", problems]);
    // The footer's command as a shell reads it: --root kept, relative to the working folder; a
    // name with a space or a quote quoted.
    writeFileSync(join(dir, "in/a b.json"), json(base));
    writeFileSync(join(dir, "in/it's.json"), json(next));
    const footers = [
      [["--root", ".", "in/a b.json", "in/it's.json"], "`api-changes --root . 'in/a b.json' 'in/it'\\''s.json'` prints them all"],
      [["--root", "in", "in/a b.json", "in/next.json"], "`api-changes --root in 'in/a b.json' in/next.json` prints them all"],
    ];
    for (const [args, footer] of footers) {
      const quoted = (await command(dir, ["--markdown", ...args])).out.at(-1) ?? "";
      checks.push([`markdown: the footer's command for ${args.join(" ")}`, quoted.includes(footer) ? [] : [quoted]]);
    }
    // A working folder removed under the run: the footer's paths cannot be made relative to it, and
    // the report is not made (one line, as for any unexpected error).
    const gone = lay(scratch, {});
    const before = process.cwd();
    process.chdir(gone);
    rmSync(gone, { recursive: true });
    const files = [join(dir, "in/base.json"), join(dir, "in/next.json")];
    let lost;
    try {
      lost = await run(["--markdown", "--root", dir, ...files]);
    } finally {
      process.chdir(before);
    }
    checks.push([
      "markdown: the working folder removed: exit status 2, one line",
      same(lost, {
        status: 2,
        out: [],
        err: [`api-changes: ${files[0]} against ${files[1]}: unexpected error: ENOENT: no such file or directory, uv_cwd`],
      }),
    ]);
  }

  // ---- Accepted changes in each form: the text's lines and the markdown's table, expired and
  // unused acceptances, the version line; every use counted apart (--every-use).
  {
    const base = structuredClone(petstore);
    const next = structuredClone(petstore);
    const put = next.paths["/pets/{petId}"].put;
    put.operationId ??= "putPet";
    base.paths["/pets/{petId}"].put.operationId = put.operationId;
    next.paths["/animals/{petId}"] = { parameters: next.paths["/pets/{petId}"].parameters, put };
    delete next.paths["/pets/{petId}"].put;
    delete next.paths["/pets/{petId}"].get;
    next.paths["/toys"] = { get: { responses: { 204: { description: "none" } } } };
    delete next.components.schemas.Pet.properties.weight;
    const entry = (fingerprint, reason, expires, by) => ({ fingerprint, reason, expires, ...(by ? { by } : {}) });
    const dir = lay(scratch, {
      "base.json": json(base),
      "next.json": json(next),
      "accepted.yaml": yamlText({
        accepted: [
          entry("4ad72477", "gone \u0007 for good", "2999-12-31", "api team"),
          entry("a8151209", "moved", "2999-12-31"),
          entry("bbeb2d34", "old", "2000-01-01"),
          entry("c158c907", "old too", "2000-01-02"),
          entry("0123456789abcdef", "unused", "2999-12-31"),
        ],
      }),
    });
    const args = ["--accepted", "accepted.yaml", "--check-version", "base.json", "next.json"];
    const summary = "API changes: 1 breaking, 2 non-breaking, 0 documentation; 2 accepted, 2 acceptances expired";
    const version = "info.version: NEW may carry 2.0.0 or later (2 breaking changes; BASE 1.0.0, NEW 1.0.0)";
    const weight =
      "component schema Pet, property weight: removed — in 1 operation and 1 component: PUT /animals/{petId} " +
      "request body (application/json); component response Pet (application/json)";
    const text = await command(dir, args);
    checks.push([
      "accepted, expired and unused in the text form: each said at its line",
      same(text, {
        status: 1,
        out: [
          "breaking      info.version: 1.0.0 → 1.0.0, but 2 breaking changes need 2.0.0 [8e99788d]",
          `non-breaking  ${weight} [bbeb2d34] (acceptance expired 2000-01-01)`,
          "non-breaking  GET /toys: added [c158c907] (acceptance expired 2000-01-02)",
          "accepted      breaking: GET /pets/{petId}: removed [4ad72477] (until 2999-12-31, by api team: gone \\u0007 for good)",
          "accepted      breaking: PUT /animals/{petId}: moved from PUT /pets/{petId} [a8151209] (until 2999-12-31: moved)",
          version,
          summary,
        ],
        err: ["api-changes: note: accepted.yaml: entry 5 (fingerprint 0123456789abcdef) matches no change: it can be removed"],
      }),
    ]);
    const markdown = await command(dir, ["--markdown", ...args]);
    checks.push([
      "accepted, expired and unused in the markdown form: a table of the accepted, the unused named",
      same(markdown.out, [
        `### ${summary}`,
        "",
        "#### Breaking",
        "",
        "| Where | What | Fingerprint |",
        "| --- | --- | --- |",
        "| info.version | `1.0.0` → `1.0.0`, but 2 breaking changes need `2.0.0` | `8e99788d` |",
        "",
        "**Operations removed: 1**",
        "",
        "`GET /pets/{petId}`",
        "",
        "**Operations moved: 1**",
        "",
        "`PUT /animals/{petId}`",
        "",
        "**Operations added: 1**",
        "",
        "`GET /toys`",
        "",
        "<details><summary>Accepted: 2</summary>",
        "",
        "| Class | Where | What | Fingerprint | Until | Reason |",
        "| --- | --- | --- | --- | --- | --- |",
        "| breaking | GET /pets/{petId} | removed | `4ad72477` | 2999-12-31 | gone \\\\u0007 for good (by api team) |",
        "| breaking | PUT /animals/{petId} | moved from PUT /pets/{petId} | `a8151209` | 2999-12-31 | moved |",
        "",
        "</details>",
        "",
        "Accepted changes that match no change, which can be removed: entry 5 (`0123456789abcdef`).",
        "",
        version,
        "",
        "<details><summary>Non-breaking: 2</summary>",
        "",
        "| Where | What | Fingerprint |",
        "| --- | --- | --- |",
        `| ${weight.replace(": removed", " | removed")} | \`bbeb2d34\` acceptance expired 2000-01-01 |`,
        "| GET /toys | added | `c158c907` acceptance expired 2000-01-02 |",
        "",
        "</details>",
      ]),
    ]);
    // With --fail-on non-breaking, the expired acceptances fail; the accepted are skipped test
    // cases and warnings that say so.
    const failing = ["--fail-on", "non-breaking", "--accepted", "accepted.yaml", "base.json", "next.json"];
    const junit = await command(dir, ["--format", "junit", ...failing]);
    checks.push(["junit: accepted changes skipped, an expired acceptance's failure says so", same(junit.out, [
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
      "<testsuites name=\"api-changes\" tests=\"4\" failures=\"2\" errors=\"0\">",
      "  <testsuite name=\"breaking\" tests=\"2\" failures=\"0\" errors=\"0\" skipped=\"2\">",
      "    <testcase classname=\"api-changes.breaking.operation-removed\" name=\"GET /pets/{petId}: removed [4ad72477]\">",
      "      <skipped message=\"accepted until 2999-12-31: gone \\u0007 for good\"/>",
      "    </testcase>",
      "    <testcase classname=\"api-changes.breaking.operation-moved\" name=\"PUT /animals/{petId}: moved from PUT /pets/{petId} [a8151209]\">",
      "      <skipped message=\"accepted until 2999-12-31: moved\"/>",
      "    </testcase>",
      "  </testsuite>",
      "  <testsuite name=\"non-breaking\" tests=\"2\" failures=\"2\" errors=\"0\" skipped=\"0\">",
      "    <testcase classname=\"api-changes.non-breaking.optional-removed\" name=\"component schema Pet, property weight: removed — in 1 operation and 1 component: PUT /animals/{petId} request body (application/json); component response Pet (application/json) [bbeb2d34]\">",
      "      <failure type=\"optional-removed\" message=\"non-breaking: component schema Pet, property weight: removed — in 1 operation and 1 component: PUT /animals/{petId} request body (application/json); component response Pet (application/json) (acceptance expired 2000-01-01)\">non-breaking (optional-removed): component schema Pet, property weight: removed — in 1 operation and 1 component: PUT /animals/{petId} request body (application/json); component response Pet (application/json) (acceptance expired 2000-01-01)</failure>",
      "    </testcase>",
      "    <testcase classname=\"api-changes.non-breaking.operation-added\" name=\"GET /toys: added [c158c907]\">",
      "      <failure type=\"operation-added\" message=\"non-breaking: GET /toys: added (acceptance expired 2000-01-02)\">non-breaking (operation-added): GET /toys: added (acceptance expired 2000-01-02)</failure>",
      "    </testcase>",
      "  </testsuite>",
      "  <testsuite name=\"documentation\" tests=\"0\" failures=\"0\" errors=\"0\" skipped=\"0\">",
      "  </testsuite>",
      "</testsuites>",
    ])]);
    const github = await command(dir, ["--format", "github", ...failing]);
    checks.push(["github: the annotations say which are accepted and which acceptances expired", same(github.out, [
      "::error file=next.json,line=117,col=7,title=non-breaking (optional-removed%2C acceptance expired)::component schema Pet, property weight: removed — in 1 operation and 1 component: PUT /animals/{petId} request body (application/json); component response Pet (application/json) [bbeb2d34]",
      "::error file=next.json,line=65,col=7,title=non-breaking (operation-added%2C acceptance expired)::GET /toys: added [c158c907]",
      "::warning file=next.json,line=18,col=5,title=breaking (operation-removed%2C accepted)::GET /pets/{petId}: removed [4ad72477]",
      "::warning file=next.json,line=45,col=7,title=breaking (operation-moved%2C accepted)::PUT /animals/{petId}: moved from PUT /pets/{petId} [a8151209]",
      "API changes: 0 breaking, 2 non-breaking, 0 documentation; 2 accepted, 2 acceptances expired",
    ])]);
    // The property removed has two uses: one change and test case each with --every-use.
    const counts = [];
    for (const [format, count] of [["json", (out) => JSON.parse(out).changes.length], ["junit", (out) => out.match(/<testcase /g).length]]) {
      for (const every of [[], ["--every-use"]]) {
        counts.push(count((await command(dir, ["--format", format, ...every, "base.json", "next.json"])).out.join("\n")));
      }
    }
    checks.push(["--every-use in the JSON and JUnit forms: a change and a test case for each use", same(counts, [4, 5, 4, 5])]);
  }

  // ---- Markdown: the operations named within the room given, the rest counted; at most 200
  // accepted changes in the table and 50 unused acceptances named.
  {
    const base = structuredClone(petstore);
    const next = structuredClone(petstore);
    for (const i of [1, 22, 333]) base.paths[`/r/${i}`] = { get: { responses: { 204: { description: "ok" } } } };
    next.paths["/toys"] = { get: { responses: { 204: { description: "none" } } } };
    const verdict = new Verdict(compare(base, next), {});
    const lists = (removed, added) => ["", "**Operations removed: 3**", "", removed, "", "**Operations added: 1**", "", added];
    const all = "`GET /r/1` · `GET /r/22` · `GET /r/333`";
    const rooms = [
      [32000, lists(all, "`GET /toys`")],
      [56, lists(all, "`GET /toys`")],
      [55, lists(all, "and 1 more")],
      [27, lists("`GET /r/1` · `GET /r/22` · and 1 more", "and 1 more")],
      [26, lists("`GET /r/1` · and 2 more", "and 1 more")],
      [12, lists("and 3 more", "and 1 more")],
    ];
    checks.push([
      "markdown: the operations named within the room, the rest counted",
      same(rooms.map(([room]) => operationLines(verdict, room)), rooms.map(([, lines]) => lines)),
    ]);

    const many = structuredClone(petstore);
    for (let i = 0; i < 201; i += 1) many.paths[`/m/${i}`] = { get: { responses: { 204: { description: "ok" } } } };
    const dir = lay(scratch, { "base.json": json(many), "next.json": json(petstore) });
    const prints = JSON.parse((await command(dir, ["--format", "json", "base.json", "next.json"])).out.join("\n"))
      .changes.map((change) => change.fingerprint);
    const unused = Array.from({ length: 51 }, (_, i) => `ffff${String(i).padStart(12, "0")}`);
    writeFileSync(
      join(dir, "accepted.yaml"),
      yamlText({ accepted: [...prints, ...unused].map((fingerprint) => ({ fingerprint, reason: "r", expires: "2999-12-31" })) }),
    );
    const got = (await command(dir, ["--markdown", "--accepted", "accepted.yaml", "base.json", "next.json"])).out;
    const rows = got.filter((line) => line.startsWith("| breaking | GET /m/"));
    const end = got.indexOf("</details>");
    const named = unused.slice(0, 50).map((print, i) => `entry ${i + 202} (\`${print}\`)`).join(", ");
    checks.push([
      "markdown: 200 accepted changes in the table, the rest counted; 50 unused acceptances named",
      same([prints.length, rows.length, ...got.slice(end - 3, end + 3)], [
        201,
        200,
        "",
        "and 1 more",
        "",
        "</details>",
        "",
        `Accepted changes that match no change, which can be removed: ${named}, and 1 more.`,
      ]),
    ]);
    // Exactly 200 accepted and 50 unused: all of them, nothing counted.
    writeFileSync(
      join(dir, "exactly.yaml"),
      yamlText({ accepted: [...prints.slice(0, 200), ...unused.slice(0, 50)].map((fingerprint) => ({ fingerprint, reason: "r", expires: "2999-12-31" })) }),
    );
    const exactly = (await command(dir, ["--markdown", "--accepted", "exactly.yaml", "base.json", "next.json"])).out;
    const close = exactly.indexOf("</details>");
    const names = unused.slice(0, 50).map((print, i) => `entry ${i + 201} (\`${print}\`)`).join(", ");
    checks.push([
      "markdown: exactly 200 accepted changes and 50 unused acceptances, none counted",
      same(
        [
          exactly.filter((line) => line.startsWith("| breaking | GET /m/")).length,
          exactly[close - 2].startsWith("| breaking | GET /m/"),
          ...exactly.slice(close - 1, close + 3),
        ],
        [200, true, "", "</details>", "", `Accepted changes that match no change, which can be removed: ${names}.`],
      ),
    ]);
  }

  checks.push([
    "accepted: a reason's control characters and line breaks written as escapes",
    same(safeText("a\u0000\u001f\u007f\u009f\u00a0\u2028\u2029\n"), "a\\u0000\\u001f\\u007f\\u009f\u00a0\\u2028\\u2029\\u000a"),
  ]);

  // ---- Accepted-changes files at their limits: entries, dates, the size, the day an acceptance
  // ends on.
  {
    const refused = (problem) => new Error(problem);
    const outcome = (value) => {
      try {
        return acceptancesOf(value, refused).map(({ fingerprint, by, index }) => `${index} ${fingerprint} ${by ?? "-"}`);
      } catch (error) {
        return error.message;
      }
    };
    const item = (more) => ({ accepted: [{ fingerprint: "de1fed99", reason: "r", expires: "2999-12-31", ...more }] });
    const cases = [
      [null, 'not an object with a list "accepted"'],
      [{ accepted: null }, []],
      [{ accepted: [null] }, "entry 1: not an object"],
      [item({}), ["1 de1fed99 -"]],
      [item({ by: "b".repeat(500), reason: "r".repeat(500) }), [`1 de1fed99 ${"b".repeat(500)}`]],
      [item({ reason: "r".repeat(501) }), "entry 1: the reason is longer than 500 characters"],
      [item({ by: "b".repeat(501) }), "entry 1: by is not a text of at most 500 characters"],
      [item({ by: 7 }), "entry 1: by is not a text of at most 500 characters"],
      ...["2026-13-01", "2026-00-10", "x2026-01-01", "2026-01-01x", "2026-04-31"].map((expires) => [
        item({ expires }),
        "entry 1: expires is not a date written YYYY-MM-DD",
      ]),
      [item({ expires: "2028-02-29" }), ["1 de1fed99 -"]],
    ];
    checks.push(["--accepted: entries at their limits", same(cases.map(([value]) => outcome(value)), cases.map(([, want]) => want))]);

    const dir = lay(scratch, {});
    const sized = (name, bytes) => {
      const head = "accepted: []\n#";
      writeFileSync(join(dir, name), `${head}${"x".repeat(bytes - head.length - 1)}\n`);
      return join(dir, name);
    };
    const read = async (file) => {
      try {
        return await readAccepted(file);
      } catch (error) {
        return error.message.replace(dir, "{dir}");
      }
    };
    writeFileSync(join(dir, "broken.yaml"), "accepted: [x\n");
    checks.push([
      "--accepted: a file at the size limit read, one over it and one not YAML refused",
      same(
        [
          await read(sized("limit.yaml", ACCEPTED_SIZE_LIMIT)),
          await read(sized("over.yaml", ACCEPTED_SIZE_LIMIT + 1)),
          await read(join(dir, "broken.yaml")),
        ],
        [
          [],
          `--accepted {dir}/over.yaml: larger than ${ACCEPTED_SIZE_LIMIT} bytes`,
          "--accepted {dir}/broken.yaml: not YAML (indentation that does not fit at line 2, column 1)",
        ],
      ),
    ]);

    // An acceptance holds through the day it names, and ends the day after.
    const next = structuredClone(petstore);
    delete next.paths["/pets/{petId}"].put;
    const cx = compare(petstore, next);
    const acceptances = [{ fingerprint: "0".repeat(8), reason: "r", expires: "2027-01-02", index: 1 }];
    acceptances[0].fingerprint = fingerprintOf(cx.entries[0]).slice(0, 8);
    const states = ["2027-01-01", "2027-01-02", "2027-01-03"].map((day) => new Verdict(cx, { acceptances, day }).status);
    checks.push([
      "--accepted: an acceptance holds through its day; today is the UTC date",
      same([...states, today(new Date("2027-01-02T23:59:59Z")), today(new Date("2027-01-02T23:59:59-01:00"))], [0, 0, 1, "2027-01-02", "2027-01-03"]),
    ]);
  }

  // ---- JSON format 1: valid against report.schema.json, in each of its shapes.
  {
    const { default: Ajv } = await import("ajv/dist/2020.js");
    const schema = JSON.parse(readFileSync(join(here, "report.schema.json"), "utf8"));
    const validate = new Ajv({ allErrors: true, strict: true }).compile(schema);
    const next = structuredClone(petstore);
    delete next.components.schemas.Pet.properties.weight;
    delete next.paths["/pets/{petId}"].put;
    next.info.version = "1.1.0";
    const dir = lay(scratch, {
      "base.json": json(petstore),
      "next.json": json(next),
      "accepted.yaml": "accepted:\n  - fingerprint: 980e9e99\n    reason: r\n    expires: 2999-12-31\n  - fingerprint: 0123456789abcdef\n    reason: r\n    expires: 2000-01-01\n    by: x\n",
    });
    for (const args of [
      [],
      ["--every-use"],
      ["--accepted", "accepted.yaml", "--check-version", "--fail-on", "never"],
    ]) {
      const got = await command(dir, ["--format", "json", ...args, "base.json", "next.json"]);
      const report = JSON.parse(got.out.join("\n"));
      const problems = validate(report)
        ? []
        : validate.errors.map((error) => `${error.instancePath} ${error.message}`);
      checks.push([`json: format 1 valid against report.schema.json (${args.join(" ") || "no option"})`, problems]);
    }
    checks.push([
      "json: the schema names every rule",
      same(schema.$defs.rule.enum, RULES.map(([rule]) => rule)),
    ]);
  }

  // ---- --format sarif and json, exactly: a small report with a break failing, one accepted, two
  // whose acceptances expired, the version too low, entries on one line, entries of more uses than
  // are listed, an operation removed (its operationId BASE's), a place NEW holds only as the whole
  // document, and files in a folder whose names are not plain URI text. SARIF's rules are the rule
  // table, in its order; three of them are compared in full (breaking where the client sends it,
  // where it reads it, neither).
  {
    const base = structuredClone(petstore);
    for (let i = 1; i <= 5; i += 1)
      base.paths[`/pets/{petId}/copy-${i}`] = { get: { responses: { 200: { $ref: "#/components/responses/Pet" } } } };
    // An operationId that is not a text names no operation.
    base.paths["/pets/{petId}/copy-1"].get.operationId = 7;
    const next = structuredClone(base);
    delete next.paths["/pets/{petId}"].put;
    const pet = next.components.schemas.Pet.properties;
    pet.kind.enum.push("bird", "fish");
    delete pet.tag;
    delete pet.age;
    next.servers[0].url = "https://pets.example.test/v2";
    delete next.security;
    next.info.title = "Pet store";
    const dir = lay(scratch, {
      "in dir/base.json": json(base),
      "in dir/next ü.json": json(next),
      "accepted.yaml": yamlText({
        accepted: [
          { fingerprint: "1acd90e1", reason: "the web team reads any kind", expires: "2999-12-31", by: "api team" },
          { fingerprint: "f0789603", reason: "moved", expires: "2000-01-01" },
          { fingerprint: "32fb32c2", reason: "fish are not pets", expires: "2001-02-03" },
        ],
      }),
    });
    const args = ["--accepted", "accepted.yaml", "--check-version", "in dir/base.json", "in dir/next ü.json"];
    const sarif = await command(dir, ["--format", "sarif", ...args]);
    const log = JSON.parse(sarif.out.join("\n"));
    const { rules } = log.runs[0].tool.driver;
    const pinned = SMALL_SARIF.runs[0].tool.driver.rules.map((rule) => rule.id);
    log.runs[0].tool.driver.rules = rules.filter((rule) => pinned.includes(rule.id));
    checks.push([
      "sarif: the log of a small report, exactly",
      [
        ...same(rules.map((rule) => rule.id), RULES.map(([rule]) => rule)),
        ...same(log, SMALL_SARIF),
        ...same([sarif.status, sarif.err], [1, []]),
      ],
    ]);
    const form = await command(dir, ["--format", "json", ...args]);
    checks.push([
      "json: the form of a small report with acceptances and the version checked, exactly",
      [...same(JSON.parse(form.out.join("\n")), SMALL_ACCEPTED_JSON_FORMAT), ...same([form.status, form.err], [1, []])],
    ]);
  }

  // ---- --format sarif: every breaking entry a result; the official validator, a program of its
  // own, only where the command runs in a process of its own.
  checks.push(...(await sarifChecks(scratch, committed, inProcess)));

  return checks;
}

async function sarifChecks(scratch, committed, inProcess) {
  const next = structuredClone(committed);
  delete next.paths["/health"];
  next.paths["/v1/proof"].post.deprecated = true;
  const dir = lay(scratch, { "base.json": json(committed), "next.json": json(next) });
  const got = await command(dir, ["--format", "sarif", "base.json", "next.json"]);
  const problems = [];
  const sarif = JSON.parse(got.out.join("\n"));
  // One document, written as it is indented.
  if (got.out.length !== 1 || got.out[0] !== JSON.stringify(sarif, null, 2)) problems.push("not one indented JSON document");
  const results = sarif.runs[0].results;
  const breaking = results.filter((r) => r.properties.class === "breaking");
  if (breaking.length !== 1 || breaking[0].level !== "error" || breaking[0].ruleId !== "operation-removed")
    problems.push(`breaking results: ${JSON.stringify(breaking)}`);
  if (!results.every((r) => /^[0-9a-f]{16}$/.test(r.partialFingerprints["apiChanges/v1"]) && r.locations[0].physicalLocation.region.startLine >= 1))
    problems.push("a result without its fingerprint or line");
  if (sarif.runs[0].tool.driver.rules.length !== RULES.length) problems.push("the rules are not the rule table");
  const checks = [["sarif: every breaking entry a result, with its fingerprint and line", problems]];
  if (inProcess) return checks;
  const name = "sarif: SARIF 2.1.0 that the official validator passes";
  const tool = join(here, "node_modules", "@microsoft", "sarif-multitool-linux");
  if (process.platform !== "linux" || process.arch !== "x64" || !existsSync(join(tool, "Sarif.Multitool"))) {
    if (process.env.EXPORTER_REQUIRE_EVERY_CHECK === "1") return [...checks, [name, ["the SARIF validator is not installed (npm ci in tools/api-changes)"]]];
    console.log(`skip    ${name}: the SARIF validator (@microsoft/sarif-multitool) is not installed for this platform`);
    return checks;
  }
  writeFileSync(join(dir, "report.sarif"), `${got.out.join("\n")}\n`);
  // The package's program is not marked executable (its install script is not run): a copy is.
  const program = join(dir, "Sarif.Multitool");
  copyFileSync(join(tool, "Sarif.Multitool"), program);
  chmodSync(program, 0o755);
  const result = spawnSync(
    program,
    ["validate", "report.sarif", "-o", "validation.sarif", "-j", join(tool, "sarif-2.1.0.json"), "-c", join(tool, "default.configuration.xml")],
    {
      cwd: dir,
      encoding: "utf8",
      env: { PATH: process.env.PATH, HOME: dir, DOTNET_SYSTEM_GLOBALIZATION_INVARIANT: "1", DOTNET_CLI_TELEMETRY_OPTOUT: "1" },
      timeout: 300000,
    },
  );
  const validation = [];
  if (result.status !== 0) validation.push(`validator exit status ${result.status}: ${result.stderr}`);
  let findings = [];
  try {
    findings = JSON.parse(readFileSync(join(dir, "validation.sarif"), "utf8")).runs[0].results ?? [];
  } catch {
    validation.push("the validator wrote no log");
  }
  for (const finding of findings.filter((f) => f.level === "error"))
    validation.push(`${finding.ruleId}: ${finding.message?.text ?? JSON.stringify(finding.message)}`);
  return [...checks, [name, validation]];
}
