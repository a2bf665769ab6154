// The change report's tests:
//
// - the rule rows of rows/, one file a family: documents made by small edits of the committed
//   document and of a small 3.0 document (fixtures.mjs), each with the exact lines its report
//   must print (exit status 1 exactly when one of them is breaking); every rule of rules.mjs has
//   at least one row;
// - the README's rule table, which must say what rules.mjs says;
// - the invariants, over every document of the rows and the committed document: a document
//   compared with itself gives only the zero summary; two documents that differ give a line each
//   way; no line says "undefined" or names a parameter, tag, enum value, server or security
//   requirement by its index;
// - the command line on documents read from disk (reading.mjs): JSON and YAML, split across files,
//   its options, colours, every refusal in one line;
// - what only a process shows: the shell wrapper, a terminal, no network or process use; the
//   lockfile.
//
// Usage: node test/run.mjs COMMITTED_DOCUMENT SCRATCH_DIRECTORY [--in-process]
// --in-process runs the command's run() in this process instead of the command (for mutation
// testing), and leaves out the checks only a process can make.
import { spawnSync } from "node:child_process";
import {
  chmodSync,
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  symlinkSync,
  writeFileSync,
} from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { compareDocuments } from "../compare.mjs";
import { usedComponents } from "../components.mjs";
import { Document, singleFile } from "../documents.mjs";
import { inspect } from "../parsing.mjs";
import { everyUse, reportJson, reportLines, reportMarkdown, summary } from "../report.mjs";
import { printable } from "../terminal.mjs";
import { RULES } from "../rules.mjs";
import { B, D, N, petstore, withoutProof, withoutSide } from "./fixtures.mjs";
import { fileChecks } from "./files.mjs";
import { jsonTextChecks } from "./jsontext.mjs";
import { shapeChecks } from "./shapes.mjs";
import { patternChecks } from "./patterns.mjs";
import { formChecks, groupingProblems, jsonShapeProblems } from "./forms.mjs";
import { SMALL_JSON_FORMAT } from "./gate-expected.mjs";
import { ciChecks, revisionChecks } from "./ci.mjs";
import { gateChecks, versionRulesSeen } from "./gate.mjs";
import { equalityChecks } from "./equality.mjs";
import { generatorChecks } from "./generated.mjs";
import { fileProofChecks, proofChecks, validatorChecks, verdictProblems } from "./proofs.mjs";
import { numberChecks, numberReportChecks } from "./numbers.mjs";
import { patternStringChecks } from "./pattern-strings.mjs";
import { outputChecks, writerChecks } from "./output.mjs";
import readingChecks from "./reading.mjs";

// The tool's folder, and the rows' beside this file.
const tests = dirname(fileURLToPath(import.meta.url));
const here = dirname(tests);
const [committedFile, scratchParent, mode] = process.argv.slice(2);
if (!committedFile || !scratchParent || ![undefined, "--in-process", "--pin-proofs"].includes(mode)) {
  console.error(
    "usage: node test/run.mjs COMMITTED_DOCUMENT SCRATCH_DIRECTORY [--in-process | --pin-proofs]",
  );
  process.exit(2);
}
const inProcess = mode === "--in-process";
const pinning = mode === "--pin-proofs";
mkdirSync(scratchParent, { recursive: true });
// Absolute: the checks run the command in folders of their own, with paths into this one.
const scratch = mkdtempSync(join(resolve(scratchParent), "run-"));
const committed = JSON.parse(readFileSync(committedFile, "utf8"));

// Every row of every family, in the order of their files.
const rows = [];
for (const file of readdirSync(join(tests, "rows")).sort()) {
  const family = await import(pathToFileURL(join(tests, "rows", file)).href);
  rows.push(...family.default(committed));
}


// The README's table of the rules, as rows of rules.mjs: [rule, what, sends, reads].
function readmeRules() {
  // The README beside the committed document's folder docs/current/api/ (this folder may be a
  // copy, as under mutation testing).
  const readme = readFileSync(join(dirname(committedFile), "..", "..", "..", "README.md"), "utf8");
  const start = readme.indexOf("<!-- rules.mjs -->");
  const end = readme.indexOf("<!-- end of rules.mjs -->");
  if (start < 0 || end < start) return [];
  return readme
    .slice(start, end)
    .split("\n")
    .filter((line) => /^\| `/.test(line))
    .map((line) =>
      line
        .slice(2, -2)
        .split(" | ")
        .map((cell, i) => (i === 0 ? cell.replace(/^`|`$/g, "") : cell)),
    );
}

const failures = [];
let passed = 0;
function report(name, problems, output = "") {
  if (problems.length === 0) {
    passed += 1;
    console.log(`ok      ${name}`);
    return;
  }
  failures.push(name);
  console.log(`FAILED  ${name}\n${problems.map((p) => `        ${p}`).join("\n")}`);
  if (output !== "") console.log(output.replace(/^/gm, "        | "));
}

// The report of BASE against NEW with every use on its own line (--every-use): its lines and exit
// status, from the command (with the no-network guard) or from this process; and its entries.
const runCommand = (args) =>
  spawnSync(
    process.execPath,
    ["--import", join(here, "no-network.mjs"), join(here, "api-changes.mjs"), ...args],
    { cwd: scratch, encoding: "utf8", env: { PATH: process.env.PATH, LANG: "C.UTF-8" } },
  );
function reportOf(base, next, name) {
  if (inProcess) {
    const changes = compareDocuments(base, next);
    const status = changes.some((change) => change.kind === "breaking") ? 1 : 0;
    return { lines: reportLines(changes, false, { everyUse: true }), status, stderr: "", changes };
  }
  const file = (side) => join(scratch, `${name.replace(/[^a-z0-9]+/gi, "-")}.${side}.json`);
  writeFileSync(file("base"), JSON.stringify(base, null, 2));
  writeFileSync(file("new"), JSON.stringify(next, null, 2));
  const result = runCommand(["--every-use", file("base"), file("new")]);
  return {
    changes: compareDocuments(base, next),
    lines: result.stdout.split("\n").slice(0, -1).map(withoutFingerprint),
    status: result.status,
    stderr: result.stderr,
  };
}

// A text line without the fingerprint the command adds (checked in test/gate.mjs).
const withoutFingerprint = (line) => line.replace(/ \[[0-9a-f]{8}\]$/, "");

// The lines of a report against the expected ones (the summary line counted from them): the
// same lines, in any order, the summary last.
function linesProblems(proven, expected, label = "lines", counted = countLine(expected)) {
  const lines = proven.map((line) => withoutSide(withoutProof(line)));
  const want = [...expected, counted];
  if (
    JSON.stringify(sorted(lines)) === JSON.stringify(sorted(want)) &&
    lines.at(-1) === want.at(-1)
  )
    return [];
  const missing = want.filter((line) => !lines.includes(line));
  const extra = lines.filter((line) => !want.includes(line));
  return [
    `${label} differ`,
    ...missing.map((l) => `missing: ${l}`),
    ...extra.map((l) => `extra:   ${l}`),
    ...(missing.length === 0 && extra.length === 0
      ? ["(a line repeated or the summary not last)"]
      : []),
  ];
}

// A row's breaking lines with their proofs against those pinned.
function pinProblems(lines, want) {
  if (JSON.stringify(lines) === JSON.stringify(want)) return [];
  return [
    "proofs differ from test/row-proofs.json (node test/run.mjs … --pin-proofs writes it anew)",
    ...want.filter((line) => !lines.includes(line)).map((line) => `pinned:  ${line}`),
    ...lines.filter((line) => !want.includes(line)).map((line) => `now:     ${line}`),
  ];
}

const countLine = (lines) => {
  const count = (label) => lines.filter((line) => line.startsWith(label)).length;
  return `API changes: ${count(B)} breaking, ${count(N)} non-breaking, ${count(D)} documentation`;
};
const sorted = (lines) => [...lines].sort();

// The rows' breaking lines with their proofs, pinned in row-proofs.json: the value each shows (the
// smallest found) or why it has none, in both forms. The rows' own lines leave proofs out (the
// validator checks them below); this file holds them exactly, and --pin-proofs writes it anew from
// this run, for a change of proofs that was meant.
const PINNED = join(tests, "row-proofs.json");
const pinned = pinning || !existsSync(PINNED) ? {} : JSON.parse(readFileSync(PINNED, "utf8"));
const pins = {};

// Rows: the exact lines, the summary, the exit status.
const documents = [committed];
const proofCounts = { proven: 0, unproven: 0, refuted: 0, text: 0, checked: 0, values: 0, counterexamples: 0 };
const rulesSeen = new Set();
// A row's expected lines are those of --every-use and of the grouped report alike; a row whose
// grouped report says some of them otherwise (a component's change once, naming its uses; siblings
// on one line; a headline) gives the two apart ({ everyUse, grouped }). Every row's grouped report
// must hold the same changes as its every-use report (forms.mjs).
for (const [name, start, edit, expectation, prepare = () => {}] of rows) {
  const expected = Array.isArray(expectation) ? expectation : expectation.everyUse;
  const base = structuredClone(start);
  prepare(base);
  const next = structuredClone(base);
  edit(next);
  documents.push(base, next);
  const { lines, status, stderr, changes } = reportOf(base, next, name);
  for (const change of changes) rulesSeen.add(change.rule);
  const problems = [];
  const want = [...expected, countLine(expected)];
  problems.push(...linesProblems(lines, expected));
  // The grouped report's summary counts entries, some of which share a line (collapse.mjs; every
  // entry on one line is checked by groupingProblems).
  const grouped = reportLines(changes);
  const wantGrouped = Array.isArray(expectation) ? expectation : expectation.grouped;
  problems.push(...linesProblems(grouped, wantGrouped, "grouped lines", withoutProof(summary(changes))));
  if (Object.hasOwn(pins, name)) problems.push("another row has this name");
  pins[name] = [...new Set([...lines, ...grouped].filter((line) => line.startsWith(B)))].sort();
  if (!pinning) problems.push(...pinProblems(pins[name], pinned[name] ?? []));
  problems.push(...groupingProblems(changes), ...jsonShapeProblems(changes));
  problems.push(...verdictProblems(base, next, proofCounts));
  const wantStatus = expected.some((line) => line.startsWith(B)) ? 1 : 0;
  if (status !== wantStatus) problems.push(`exit status ${status}, expected ${wantStatus}`);
  if (stderr !== "") problems.push(`standard error: ${stderr.trim()}`);
  report(name, problems, problems.length > 0 ? lines.join("\n") : "");
  // Under mutation testing the first failure is enough.
  if (inProcess && problems.length > 0) process.exit(1);
}

// The pinned proofs of rows that are gone, or written anew.
if (pinning) {
  writeFileSync(PINNED, `${JSON.stringify(pins, null, 2)}\n`);
  console.log(`wrote the proofs of ${Object.keys(pins).length} rows to ${PINNED}`);
} else {
  const gone = Object.keys(pinned).filter((name) => !Object.hasOwn(pins, name));
  report("every row's proofs pinned belong to a row", gone.map((name) => `no row named ${JSON.stringify(name)}`));
}

// Every breaking entry of the rows carries a proof, or says why it has none.
report(
  `the rows' proofs: ${proofCounts.proven} proven, ${proofCounts.text} in words, ` +
    `${proofCounts.unproven} unproven, ${proofCounts.refuted} refuted; ${proofCounts.checked} ` +
    `non-breaking pairs checked with ${proofCounts.values} generated values, ` +
    `${proofCounts.counterexamples} counterexamples`,
  proofCounts.refuted + proofCounts.counterexamples > 0 ? ["a verdict the validator refutes"] : [],
);
// The version check's rule, found by --check-version rather than by the comparison (gate.mjs).
for (const rule of versionRulesSeen(petstore)) rulesSeen.add(rule);

// Every rule judged in some row, and the README's table saying what the code's table says.
const unseen = RULES.map(([rule]) => rule).filter((rule) => !rulesSeen.has(rule));
report(
  "every rule has a row",
  unseen.map((rule) => `no row finds a change by rule ${rule}`),
);
const readme = readmeRules();
const tableProblems = [];
for (let i = 0; i < Math.max(readme.length, RULES.length); i += 1) {
  const a = JSON.stringify(readme[i] ?? null);
  const b = JSON.stringify(RULES[i] ?? null);
  if (a !== b) tableProblems.push(`row ${i + 1}: README ${a}, rules.mjs ${b}`);
}
report("the README's rule table is rules.mjs's", tableProblems);

// Invariants over every document of the rows: itself gives nothing; each pair that differs gives
// a line both ways; no line names "undefined" or an index where the item has a name or value.
const INDEX = /(parameters?|tags|enum|security|servers|required)[ .[]\d+\b|\.\d+[.: ]/;
const invariantProblems = [];
const pairs = [];
for (let i = 0; i < documents.length; i += 1) pairs.push([documents[i], documents[i]]);
for (let i = 1; i + 1 < documents.length; i += 2) {
  pairs.push([documents[i], documents[i + 1]], [documents[i + 1], documents[i]]);
  pairs.push([committed, documents[i + 1]], [documents[i + 1], committed]);
}
for (const [a, b] of pairs) {
  const lines = reportLines(compareDocuments(a, b));
  for (const line of lines) {
    if (line.includes("undefined")) invariantProblems.push(`"undefined": ${line}`);
    // Values shown in quotes may hold anything; a value cut short ends in "...".
    const unquoted = withoutSide(withoutProof(line)).replace(/"(?:[^"\\]|\\.)*?(?:"|\.\.\.(?= to |\)|$))/g, '""');
    if (INDEX.test(unquoted)) invariantProblems.push(`an index: ${line}`);
  }
}
report(`invariants over ${documents.length} documents, ${pairs.length} pairs`, invariantProblems);

// The components in use, found from each reference as the reading lists it with where it is held,
// are those the walk of every value finds: over every document of the rows, and one whose
// references stand beside, below and inside extensions, lead into and out of components, and are
// held outside components under the keys of one.
{
  const edges = {
    openapi: "3.1.0",
    paths: {
      "/a": {
        get: { responses: { 200: { $ref: "#/components/responses/R" } }, "x-ext": { $ref: "#/components/schemas/InGetExtension" } },
        "x-ext": { deep: { $ref: "#/components/schemas/InPathItemExtension" } },
      },
      "x-paths": { $ref: "#/components/schemas/InPathsExtension" },
      "/b": { $ref: "#/x-items/b" },
      "/c": { get: { parameters: [{ $ref: "#/components/parameters/P/schema" }] } },
    },
    "x-webhooks": { hook: { post: { requestBody: { $ref: "#/components/requestBodies/Hook" } } } },
    "x-items": { b: { get: { responses: { 200: { $ref: "#/components/responses/FromExtension" } } } } },
    // Held under the keys a component's would be, outside components: no part of C.
    "x-copy": { schemas: { C: { $ref: "#/components/schemas/Never" } } },
    components: {
      responses: {
        R: { content: { "application/json": { schema: { $ref: "#/components/schemas/x-A" } } } },
        FromExtension: { description: "", "x-more": { $ref: "#/components/schemas/Never" } },
      },
      schemas: {
        "x-A": { properties: { b: { $ref: "#/components/schemas/A/properties/c" }, "x-p": { $ref: "#/components/schemas/Never" } } },
        A: { properties: { c: { $ref: "#/components/schemas/C" }, d: { $ref: "#/components/schemas/OnlyThroughA" } } },
        C: { items: { $ref: "#/components/schemas/C" } },
        OnlyThroughA: { type: "string" },
        Never: { type: "string" },
        InGetExtension: {},
        InPathItemExtension: {},
        InPathsExtension: {},
        FromParameter: {},
        Root: { $ref: "#" },
      },
      parameters: { P: { name: "p", in: "query", schema: { $ref: "#/components/schemas/FromParameter" }, "x-s": { $ref: "#/components/schemas/Never" } } },
      requestBodies: { Hook: { $ref: "#/components/requestBodies/Hook" } },
      "x-kind": { S: { $ref: "#/components/schemas/Never" } },
    },
  };
  const problems = [];
  for (const document of [...documents, committed, edges]) {
    const value = structuredClone(document);
    const held = inspect({ value, shared: false });
    const read = new Document(value, { ...singleFile(value), held: new Map([["", held]]) });
    const fromReferences = [...usedComponents(read)].sort();
    const walked = [...usedComponents(new Document(value), { walked: true })].sort();
    if (fromReferences.join("\n") !== walked.join("\n")) {
      problems.push(`${document.info?.title ?? "a document"}: ${fromReferences.join(" ")}, walked ${walked.join(" ")}`);
    }
  }
  // (A reference into a component, not to it, is no use of it: A, P.)
  const want = "requestBodies/Hook responses/FromExtension responses/R schemas/C schemas/FromParameter schemas/x-A";
  const got = [...usedComponents(new Document(structuredClone(edges)), { walked: true })].sort().join(" ");
  if (got !== want) problems.push(`the document of edges: ${got}, want ${want}`);
  report(`the components in use: from the references as read, as the walk finds them (${documents.length + 2} documents)`, problems);
}

function sameValue(a, b) {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  return [...keys].every((key) => sameValue(a[key], b[key]));
}

// The report's forms on small documents (forms.mjs); its proofs and their validator
// (proofs.mjs), the generators of values that check its other verdicts (generated.mjs), and the
// strings made from patterns for the proofs (pattern-strings.mjs).
for (const [name, problems] of [
  ...formChecks(committed, petstore),
  ...proofChecks(committed, petstore),
  ...validatorChecks(),
  ...generatorChecks(),
  ...patternStringChecks(),
]) {
  report(name, problems);
  if (inProcess && problems.length > 0) process.exit(1);
}

// The report's output as it is written (output.mjs); numbers beyond a double's (numbers.mjs);
// what may be read and how (files.mjs); where a text stops being JSON (jsontext.mjs);
// a document's shape (shapes.mjs); patterns tested with a time limit (patterns.mjs).
for (const [name, problems] of [
  ...outputChecks(),
  ...(await writerChecks()),
  ...numberChecks(),
  ...(await numberReportChecks(scratch)),
  ...(await fileProofChecks(scratch)),
  ...(await fileChecks(scratch)),
  ...(await jsonTextChecks()),
  ...shapeChecks(),
  ...patternChecks(),
]) {
  report(name, problems);
  if (inProcess && problems.length > 0) process.exit(1);
}

// The equalities of the comparison (equality.mjs).
for (const [name, problems] of equalityChecks()) {
  report(name, problems);
  if (inProcess && problems.length > 0) process.exit(1);
}

// The report as a gate: fingerprints, accepted changes, versions, places, the CI forms (gate.mjs).
for (const [name, problems] of await gateChecks({ scratch, petstore, committed, inProcess })) {
  report(name, problems);
  if (inProcess && problems.length > 0) process.exit(1);
}

// Documents read from disk: JSON and YAML, split across files, refused in one line.
await readingChecks({ scratch, inProcess, report });
if (inProcess && failures.length > 0) process.exit(1);

if (!inProcess) commandChecks();

// The README's CI jobs, run (ci.mjs): git repositories and shells of their own.
if (!inProcess) {
  const readme = readFileSync(join(dirname(committedFile), "..", "..", "..", "README.md"), "utf8");
  for (const [name, problems] of ciChecks({ scratch, here, readme, committed })) report(name, problems);
  for (const [name, problems] of revisionChecks({ scratch, here, committed })) report(name, problems);
}

function commandChecks() {
  const baseFile = join(scratch, "committed.json");
  writeFileSync(baseFile, JSON.stringify(committed, null, 2));
  const breakingFile = join(scratch, "breaking.json");
  const breaking = structuredClone(committed);
  delete breaking.paths["/health"];
  breaking.info.version = "0.2.0";
  writeFileSync(breakingFile, JSON.stringify(breaking, null, 2));

  // --json: the JSON form of a small report (forms.mjs), exit status as the text's.
  const petFile = join(scratch, "petstore.json");
  const petNext = structuredClone(petstore);
  delete petNext.components.schemas.Pet.properties.weight;
  petNext.info.version = "1.1.0";
  const petNextFile = join(scratch, "petstore-next.json");
  writeFileSync(petFile, JSON.stringify(petstore));
  writeFileSync(petNextFile, JSON.stringify(petNext));
  const json = runCommand(["--json", petFile, petNextFile]);
  report(
    "--json",
    [
      ...(json.stdout === `${JSON.stringify(SMALL_JSON_FORMAT, null, 2)}\n` ? [] : ["standard output differs from the expected"]),
      ...(json.status === 0 ? [] : [`exit status ${json.status}, expected 0`]),
    ],
    json.stdout,
  );

  // Standard output a pipe whose reader is gone, with more than the pipe holds still to write:
  // exit status 2 and one line.
  const many = structuredClone(committed);
  for (let i = 0; i < 3000; i += 1) {
    many.paths[`/gone/${i}`] = { get: { responses: { 204: { description: "none" } } } };
  }
  const manyFile = join(scratch, "many.json");
  writeFileSync(manyFile, JSON.stringify(many));
  const closed = spawnSync(
    "/bin/sh",
    ["-c", '{ "$0" "$@"; echo "exit status $?" >&2; } | true', process.execPath, join(here, "api-changes.mjs"), manyFile, baseFile],
    { cwd: scratch, encoding: "utf8", env: { PATH: process.env.PATH } },
  );
  report(
    "standard output a pipe whose reader is gone: exit status 2, one line",
    closed.stderr === "api-changes: standard output: cannot be written (EPIPE)\nexit status 2\n" && closed.stdout === ""
      ? []
      : [`standard error ${JSON.stringify(closed.stderr)}`],
  );

  // The shell wrapper, as the README and the drift check call it, in a copy of this folder with
  // no installed package (as straight after a clone): JSON is read, YAML needs its package; and
  // where node is missing.
  const clone = join(scratch, "clone");
  mkdirSync(clone);
  const product = readdirSync(here).filter(
    (file) => file === "api-changes" || (/\.mjs$/.test(file) && !/^(test|stryker)/.test(file)),
  );
  for (const file of product) copyFileSync(join(here, file), join(clone, file));
  const yamlFile = join(scratch, "committed.yaml");
  writeFileSync(yamlFile, "openapi: 3.1.0\n");
  const flowFile = join(scratch, "flow.yaml");
  writeFileSync(flowFile, '{openapi: 3.1.0, info: {title: t, version: "1"}}\n');
  for (const [name, path, document, want, wantStatus] of [
    [
      "straight after a clone",
      process.env.PATH,
      baseFile,
      "API changes: 0 breaking, 0 non-breaking, 0 documentation\n",
      0,
    ],
    [
      "straight after a clone, on YAML",
      process.env.PATH,
      yamlFile,
      `api-changes: ${yamlFile}: not JSON, and reading YAML needs the package yaml: ` +
        `run npm ci --omit=dev --ignore-scripts in ${clone}\n`,
      2,
    ],
    [
      "straight after a clone, on YAML written as JSON's flow",
      process.env.PATH,
      flowFile,
      `api-changes: ${flowFile}: not JSON (a property name in double quotes expected at line 1, ` +
        "column 2); if it is YAML, reading YAML needs the package yaml: " +
        `run npm ci --omit=dev --ignore-scripts in ${clone}\n`,
      2,
    ],
    [
      "without node",
      clone,
      baseFile,
      "api-changes: node not found: install it with tools/install-packages (Debian package nodejs)\n",
      2,
    ],
  ]) {
    const wrapper = spawnSync("/bin/sh", [join(clone, "api-changes"), document, document], {
      encoding: "utf8",
      env: { PATH: path },
    });
    report(
      `tools/api-changes/api-changes ${name}`,
      wrapper.stdout + wrapper.stderr === want && wrapper.status === wantStatus
        ? []
        : [`status ${wrapper.status}, output ${JSON.stringify(wrapper.stdout + wrapper.stderr)}`],
    );
  }

  // The wrapper however it is started, and where node cannot run the report: always the report's
  // exit status, or 2 and one line. A stand-in node (a shell script) shows an old node, one killed
  // by a signal and one that fails before the report starts.
  const ZERO_LINE = "API changes: 0 breaking, 0 non-breaking, 0 documentation\n";
  const links = join(scratch, "links");
  mkdirSync(links);
  symlinkSync(join(clone, "api-changes"), join(links, "api-changes"));
  symlinkSync(join(links, "api-changes"), join(links, "twice"));
  const fake = (name, body) => {
    const folder = join(scratch, `node-${name}`);
    mkdirSync(folder);
    writeFileSync(join(folder, "node"), `#!/bin/sh\n[ "$1" = --version ] && { echo v${name}; exit 0; }\n${body}\n`);
    chmodSync(join(folder, "node"), 0o755);
    return `${folder}:/usr/bin:/bin`;
  };
  for (const [name, program, args, options, want, wantStatus] of [
    ["through a symbolic link, from another folder", join(links, "api-changes"), [baseFile, baseFile], { cwd: scratch }, ZERO_LINE, 0],
    ["through a link to a link", join(links, "twice"), [baseFile, baseFile], { cwd: "/" }, ZERO_LINE, 0],
    ["as sh api-changes in its own folder", "/bin/sh", ["api-changes", baseFile, baseFile], { cwd: clone }, ZERO_LINE, 0],
    ["with standard input closed", "/bin/sh", ["-c", '"$0" "$1" "$1" <&-', join(clone, "api-changes"), baseFile], { cwd: scratch }, ZERO_LINE, 0],
    ["from a PATH entry", "/bin/sh", ["-c", 'api-changes "$0" "$0"', baseFile], { cwd: scratch, env: { PATH: `${links}:${process.env.PATH}` } }, ZERO_LINE, 0],
    ["with a node too old", join(clone, "api-changes"), [baseFile, baseFile], { env: { PATH: fake("18.19.0", "exit 0") } },
      "api-changes: node v18.19.0 found, but the report needs node 20 or later\n", 2],
    ["when node is killed by a signal", join(clone, "api-changes"), [baseFile, baseFile], { env: { PATH: fake("20.0.0", "echo 'FATAL ERROR: native stack' >&2; kill -SEGV $$") } },
      "api-changes: node was stopped by signal 11 before the report was made\n", 2],
    ["when node runs out of memory", join(clone, "api-changes"), [baseFile, baseFile], { env: { PATH: fake("20.1.0", "echo 'FATAL ERROR: Reached heap limit Allocation failed - JavaScript heap out of memory' >&2; kill -ABRT $$") } },
      "api-changes: node ran out of memory before the report was made\n", 2],
    ["when node fails before the report starts", join(clone, "api-changes"), [baseFile, baseFile], { env: { PATH: fake("20.2.0", "printf 'Error: Cannot find module x\\n    at y\\n' >&2; exit 1") } },
      "api-changes: node failed (exit status 1) before the report was made: Error: Cannot find module x\n", 2],
    // V8's settings are given where node knows them, and left out where it does not.
    ["with V8's settings for a report", join(clone, "api-changes"), [baseFile, baseFile], { env: { PATH: fake("20.3.0", `case "$1 $2 $3" in "--max-semi-space-size=4 --initial-heap-size=256 --no-turbo-inlining") shift 3; exec ${JSON.stringify(process.execPath)} "$@" ;; esac; echo "node: run as $*" >&2; exit 1`) } },
      ZERO_LINE, 0],
    ["with a node that does not know V8's settings for a report", join(clone, "api-changes"), [baseFile, baseFile], { env: { PATH: fake("20.4.0", `case "$1" in --max-semi-space-size=*) echo "node: bad option: $1" >&2; exit 9 ;; esac; exec ${JSON.stringify(process.execPath)} "$@"`) } },
      ZERO_LINE, 0],
  ]) {
    const result = spawnSync(program, args, {
      encoding: "utf8",
      ...options,
      env: { PATH: process.env.PATH, ...options.env },
    });
    report(
      `tools/api-changes/api-changes ${name}`,
      result.stdout + result.stderr === want && result.status === wantStatus
        ? []
        : [`status ${result.status}, output ${JSON.stringify(result.stdout + result.stderr)}`],
    );
  }

  // Colours on a terminal only, and not with NO_COLOR: the command run on a terminal made by
  // script(1) (util-linux); without it, a visible skip.
  const script = ["/usr/bin/script", "/bin/script"].find((path) => existsSync(path));
  for (const [name, noColor, want] of [
    ["colours on a terminal", undefined, "\x1b[31mbreaking      \x1b[0mGET /health: removed [de1fed99]"],
    ["no colours on a terminal with NO_COLOR", "1", "breaking      GET /health: removed [de1fed99]"],
  ]) {
    if (script === undefined) {
      console.log(`skip    ${name}: script(1) not found (Debian package bsdutils)`);
      continue;
    }
    const command = [process.execPath, join(here, "api-changes.mjs"), baseFile, breakingFile]
      .map((word) => `'${word}'`)
      .join(" ");
    const env = { PATH: process.env.PATH, TERM: "dumb", ...(noColor ? { NO_COLOR: noColor } : {}) };
    const result = spawnSync(script, ["-qec", command, "/dev/null"], { encoding: "utf8", env });
    const first = result.stdout.split(/\r?\n/)[0];
    report(
      name,
      first === want && result.status === 1
        ? []
        : [`status ${result.status}, first line ${JSON.stringify(first)}`],
    );
  }

  // The no-network guard fires for every way node has to reach the network or start a process:
  // status 3 and the name of what was refused.
  for (const [refused, code] of [
    ["net.connect", 'import net from "node:net"; net.connect(80, "example.test");'],
    ["net.createConnection", 'import { createConnection } from "node:net"; createConnection(80);'],
    ["net.Socket.connect", 'import net from "node:net"; new net.Socket().connect(80);'],
    ["net.createServer", 'import net from "node:net"; net.createServer();'],
    ["net.Server.listen", 'import net from "node:net"; new net.Server().listen(0);'],
    ["tls.connect", 'import tls from "node:tls"; tls.connect(443, "example.test");'],
    ["dgram.createSocket", 'import dgram from "node:dgram"; dgram.createSocket("udp4");'],
    ["http.request", 'import http from "node:http"; http.request("http://example.test");'],
    ["http.get", 'import { get } from "node:http"; get("http://example.test");'],
    ["https.request", 'import https from "node:https"; https.request("https://example.test");'],
    ["http2.connect", 'import http2 from "node:http2"; http2.connect("https://example.test");'],
    ["fetch", 'await fetch("https://example.test");'],
    ["WebSocket", 'new WebSocket("wss://example.test");'],
    ["dns.lookup", 'import dns from "node:dns"; dns.lookup("example.test", () => {});'],
    [
      "dns.lookupService",
      'import dns from "node:dns"; dns.lookupService("127.0.0.1", 22, () => {});',
    ],
    ["dns.resolve", 'import dns from "node:dns"; dns.resolve("example.test", () => {});'],
    ["dns.resolve4", 'import { resolve4 } from "node:dns"; resolve4("example.test", () => {});'],
    ["dns.reverse", 'import dns from "node:dns"; dns.reverse("127.0.0.1", () => {});'],
    [
      "dns.Resolver.resolve4",
      'import dns from "node:dns"; new dns.Resolver().resolve4("example.test", () => {});',
    ],
    [
      "dns.promises.lookup",
      'import dns from "node:dns"; await dns.promises.lookup("example.test");',
    ],
    [
      "dns.promises.resolve4",
      'import { resolve4 } from "node:dns/promises"; await resolve4("example.test");',
    ],
    [
      "dns.promises.Resolver.resolveTxt",
      'import { Resolver } from "node:dns/promises"; await new Resolver().resolveTxt("example.test");',
    ],
    ["child_process.spawn", 'import { spawn } from "node:child_process"; spawn("true");'],
    ["child_process.execSync", 'import cp from "node:child_process"; cp.execSync("true");'],
    ["child_process.execFile", 'import { execFile } from "node:child_process"; execFile("true");'],
    ["child_process.fork", 'import { fork } from "node:child_process"; fork("x.mjs");'],
    [
      "child_process.ChildProcess.spawn",
      'import { ChildProcess } from "node:child_process"; new ChildProcess().spawn({ file: "true", args: ["true"] });',
    ],
    [
      "worker_threads.Worker",
      'import { Worker } from "node:worker_threads"; new Worker("1", { eval: true });',
    ],
    ["cluster.fork", 'import cluster from "node:cluster"; cluster.fork();'],
    ["process.binding", 'process.binding("tcp_wrap");'],
  ]) {
    const result = spawnSync(
      process.execPath,
      ["--import", join(here, "no-network.mjs"), "--input-type=module", "-e", code],
      { encoding: "utf8", env: { PATH: process.env.PATH }, timeout: 60000 },
    );
    const want = `network or process use refused: ${refused}\n`;
    const problems = [];
    if (result.status !== 3) problems.push(`exit status ${result.status}, expected 3`);
    if (result.stderr !== want)
      problems.push(
        `standard error ${JSON.stringify(result.stderr)}, expected ${JSON.stringify(want)}`,
      );
    report(`no network: ${refused} refused`, problems);
  }

  // Installed from the registry's tarballs alone (a lockfile entry without an address comes from
  // the configured registry), each checked by its hash, with no install script to run; at run
  // time only the YAML parser, itself with no package of its own.
  const lock = JSON.parse(readFileSync(join(here, "package-lock.json"), "utf8"));
  const runTime = ["node_modules/yaml"];
  // The SARIF validator's platform packages declare a script that only marks the program
  // executable; it never runs (--ignore-scripts): the SARIF check runs a copy it marks itself.
  const markedExecutable = /^node_modules\/@microsoft\/sarif-multitool-(darwin|linux)$/;
  const lockProblems = Object.entries(lock.packages)
    .filter(([path]) => path !== "")
    .flatMap(([path, entry]) => [
      ...(entry.resolved === undefined || entry.resolved.startsWith("https://registry.npmjs.org/")
        ? []
        : [`${path} resolved from ${entry.resolved}`]),
      ...(entry.integrity?.startsWith("sha512-") ? [] : [`${path} has no sha512 integrity`]),
      ...(entry.hasInstallScript && !markedExecutable.test(path)
        ? [`${path} has an install script`]
        : []),
      ...(entry.dev === true || runTime.includes(path) ? [] : [`${path} is needed at run time`]),
      ...(runTime.includes(path) && (entry.dev === true || entry.dependencies !== undefined)
        ? [`${path} is not a run-time package without dependencies`]
        : []),
    ]);
  const pinned = lock.packages[""].dependencies ?? {};
  const yamlVersion = lock.packages["node_modules/yaml"]?.version;
  if (JSON.stringify(pinned) !== JSON.stringify({ yaml: yamlVersion }))
    lockProblems.push(`run-time packages ${JSON.stringify(pinned)}, expected yaml alone, pinned`);
  report("lockfile: registry tarballs only, no install script, only yaml at run time", lockProblems);
}

rmSync(scratch, { recursive: true, force: true });
console.log(`${passed} passed, ${failures.length} failed`);
if (failures.length > 0) process.exit(1);
