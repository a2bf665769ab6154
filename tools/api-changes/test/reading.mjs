// The change report's command line and its reading of documents from disk: its options and
// colours, JSON and YAML whatever the file is called, documents split across files, the root
// folder references stay inside, remote references, nesting deeper than the report can follow, and
// every failure as exit status 2 with one line.
//
// Each case writes its files in a folder of its own (a git work tree: it holds a .git, unless the
// case says where), runs the command there (or, with --in-process, the command's run() in this
// process; a case on a terminal runs only so) and checks standard output, standard error and the
// exit status exactly ("{dir}" stands for the case's folder). Then the
// invariants over every pair of documents the cases compared: each against itself gives the zero
// summary, a pair that differs gives a line each way, no line says "undefined".
import { spawnSync } from "node:child_process";
import {
  closeSync,
  constants,
  existsSync,
  ftruncateSync,
  mkdirSync,
  mkdtempSync,
  openSync,
  realpathSync,
  rmSync,
  symlinkSync,
  writeFileSync,
  writeSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { run } from "../api-changes.mjs";
import { withoutProof, withoutSide } from "./fixtures.mjs";

const here = dirname(dirname(fileURLToPath(import.meta.url)));
const B = "breaking      ";
const N = "non-breaking  ";
const D = "documentation ";
const ZERO = "API changes: 0 breaking, 0 non-breaking, 0 documentation";
const withSummary = (lines) => {
  // A line that stands for several entries ends with how many more: " [+1]".
  const weight = (line) => 1 + Number(/ \[\+(\d+)\]$/.exec(line)?.[1] ?? 0);
  const count = (label) =>
    lines.filter((line) => line.startsWith(label)).reduce((n, line) => n + weight(line), 0);
  const summary = `${count(B)} breaking, ${count(N)} non-breaking, ${count(D)} documentation`;
  return [...lines, `API changes: ${summary}`];
};

const HEAD = 'openapi: 3.0.3\ninfo: {title: Pets, version: "1"}\n';
// A document of one operation whose response is `schema` (YAML flow text).
const reading = (schema) =>
  `${HEAD}paths:\n  /pets:\n    get:\n      responses:\n        "200":\n          description: ok\n` +
  `          content: {application/json: {schema: ${schema}}}\n`;
const json = (value) => JSON.stringify(value, null, 2);
const nested = (depth, inner = "[]") => "[".repeat(depth - 1) + inner + "]".repeat(depth - 1);

// A document of one operation whose response's properties p0, p1, ... are the references `refs`.
const properties = (refs) => {
  const each = refs.map((ref, i) => `p${i}: {$ref: "${ref}"}`);
  return reading(`{type: object, properties: {${each.join(", ")}}}`);
};
const remote = (count) =>
  Array.from({ length: count }, (_, i) => `https://schemas.example.test/p${i}.json`);
const NOT_FOLLOWED =
  "api-changes: note: references not followed, compared by their text (another host's are never " +
  "fetched): ";
const USAGE =
  "usage: api-changes [--format text|markdown|json|github|sarif|junit | --markdown | --json] " +
  "[--every-use] [--fail-on breaking|non-breaking|documentation|never] [--accepted FILE] " +
  "[--check-version] [--root DIR] [--max-size SIZE] [--] BASE NEW";
// A version that is none, 40 characters long in JSON.
const FORTY = `3.${"0".repeat(35)}x`;
const notOpenApi = (file, found) => `api-changes: ${file}: not an OpenAPI 3.x document (${found})`;

// The 9x9 alias bomb: nine lines that stand for 9^9 strings.
function aliasBomb() {
  const names = "abcdefghi".split("");
  let text = `${HEAD}paths: {}\nx-a: &a [lol, lol, lol, lol, lol, lol, lol, lol, lol]\n`;
  for (let i = 1; i < names.length; i += 1) {
    text += `x-${names[i]}: &${names[i]} [${Array(9).fill(`*${names[i - 1]}`).join(", ")}]\n`;
  }
  return text;
}

// A schema that leads through `count` components, one inside the next, to `leaf`.
function chain(count, leaf) {
  const schemas = {};
  for (let i = 0; i < count; i += 1) {
    schemas[`S${i}`] = {
      type: "object",
      properties: { next: { $ref: `#/components/schemas/S${i + 1}` } },
    };
  }
  schemas[`S${count}`] = { type: leaf };
  const schema = { $ref: "#/components/schemas/S0" };
  const responses = { 200: { description: "ok", content: { "application/json": { schema } } } };
  return json({
    openapi: "3.0.3",
    info: { title: "t", version: "1" },
    paths: { "/a": { get: { responses } } },
    components: { schemas },
  });
}

// A document split in three files and a folder: operations in paths/, components in common.yaml
// (whose Pet leads back to the main file's Owner, and Owner to Pet, through references with
// sibling keys), a schema file of its own.
const split = (limit, tagLength) => ({
  "openapi.yaml":
    `${HEAD}paths:\n  /pets: {$ref: "paths/pets.yaml"}\ncomponents:\n  schemas:\n` +
    "    Owner:\n      type: object\n      properties:\n        pets:\n          type: array\n" +
    '          items: {$ref: "common.yaml#/components/schemas/Pet", description: a pet}\n',
  "paths/pets.yaml": [
    "get:",
    '  parameters: [{$ref: "../common.yaml#/components/parameters/Limit"}]',
    "  responses:",
    '    "200":',
    "      description: pets",
    '      content: {application/json: {schema: {$ref: "../common.yaml#/components/schemas/Pet"}}}',
    "post:",
    '  requestBody: {content: {application/json: {schema: {$ref: "../common.yaml#/components/schemas/Pet"}}}}',
    '  responses: {"204": {description: stored}}',
    "",
  ].join("\n"),
  "common.yaml": [
    "components:",
    "  parameters:",
    `    Limit: {name: limit, in: query, ${limit}schema: {type: integer}}`,
    "  schemas:",
    "    Pet:",
    "      type: object",
    "      properties:",
    "        name: {type: string}",
    '        tag: {$ref: "schemas/tag.json", description: a tag}',
    '        owner: {$ref: "openapi.yaml#/components/schemas/Owner", description: its owner}',
    "",
  ].join("\n"),
  "schemas/tag.json": json({ type: "string", maxLength: tagLength }),
});
const within = (folder, files) =>
  Object.fromEntries(Object.entries(files).map(([path, text]) => [`${folder}/${path}`, text]));

const PETS = "GET /pets response 200 (application/json)";
const BACKTRACKED = `${"a".repeat(40)}!`;
const UNCHECKED = "a keyword the report does not check stands in the way: a format, a pattern or a condition";
// A document split across files, with a parameter made required and a bound lowered in the
// other file.
const SPLIT_CHANGE = {
  ...within("base", split("", 20)),
  ...within("next", split("required: true, ", 10)),
};

// The usage line's words after "usage: " (said again by every refused command line).
const USAGE_WORDS =
  "api-changes [--format text|markdown|json|github|sarif|junit | --markdown | --json] [--every-use] [--fail-on breaking|non-breaking|documentation|never] [--accepted FILE] [--check-version] [--root DIR] [--max-size SIZE] [--] BASE NEW";
// The --help text, as it is written out.
const HELP_TEXT = [
  `usage: ${USAGE_WORDS}`,
  "",
  "Classified report of the changes between two OpenAPI 3.x documents (JSON or YAML), judged",
  "from the side of a client written against BASE: breaking, non-breaking, documentation.",
  "",
  "  --format FORM    text (by default), markdown, json, github, sarif or junit",
  "  --markdown       the report as a pull-request comment (--format markdown)",
  "  --json           the report as one JSON document (--format json)",
  "  --every-use      each use of a change on its own line",
  "  --fail-on CLASS  the lowest class that fails the run (breaking by default), or never",
  "  --accepted FILE  the changes accepted, which do not fail the run",
  "  --check-version  info.version checked as a semantic version",
  "  --root DIR       the folder references may be read from (default: the git work tree that",
  "                   holds the document, or its own folder; for a pipe, the working folder's)",
  "  --max-size SIZE  the largest file read (default 256 MiB; bytes, or K, M, G)",
  "  -h, --help       this help",
  "  --               ends the options (for a file whose name starts with -)",
  "",
  "BASE and NEW are files, or pipes: - reads standard input, and <(git show origin/main:api.yaml)",
  "a branch's document.",
  "",
  "Exit status:",
  "  0  nothing fails the run (by default: nothing breaking that is not accepted)",
  "  1  something fails the run",
  "  2  no report: a document or a file it refers to cannot be read, is refused or is broken,",
  "     or the command line is wrong (one line on standard error)",
];

const CASES = [
  {
    name: "one document only: the usage line",
    files: { "openapi.yaml": reading("{type: string}") },
    args: ["openapi.yaml"],
    err: [`api-changes: ${USAGE}`],
  },
  {
    name: "an option the command does not know: named, then the usage line",
    files: { "openapi.yaml": reading("{type: string}") },
    args: ["--colour", "openapi.yaml", "openapi.yaml"],
    err: [`api-changes: Unknown option '--colour'; ${USAGE}`],
  },
  {
    name: "--markdown: the report as a pull-request comment",
    files: {
      "base.yaml": reading("{type: string}"),
      "next.yaml": reading("{type: integer, description: a count}"),
    },
    args: ["--markdown", "base.yaml", "next.yaml"],
    report: [
      "### API changes: 1 breaking, 0 non-breaking, 1 documentation",
      "",
      "#### Breaking",
      "",
      "| Where | What | Fingerprint |",
      "| --- | --- | --- |",
      `| ${PETS} | type changed from \`"string"\` to \`"integer"\` — e.g. reads \`0\` | \`b4e8130f\` |`,
      "",
      "<details><summary>Documentation: 1</summary>",
      "",
      "| Where | What | Fingerprint |",
      "| --- | --- | --- |",
      `| ${PETS} | description added: \`"a count"\` | \`5941d10f\` |`,
      "",
      "</details>",
    ],
    status: 1,
  },
  {
    name: "on a terminal: the class label in colour",
    terminal: true,
    files: { "base.yaml": reading("{type: string}"), "next.yaml": reading("{type: integer}") },
    args: ["base.yaml", "next.yaml"],
    report: [
      `\x1b[31m${B}\x1b[0m${PETS}: type changed from "string" to "integer"`,
      "API changes: 1 breaking, 0 non-breaking, 0 documentation",
    ],
    status: 1,
  },
  {
    name: "on a terminal with NO_COLOR set: no colour",
    terminal: true,
    env: { NO_COLOR: "1" },
    files: { "base.yaml": reading("{type: string}"), "next.yaml": reading("{type: integer}") },
    args: ["base.yaml", "next.yaml"],
    report: [
      `${B}${PETS}: type changed from "string" to "integer"`,
      "API changes: 1 breaking, 0 non-breaking, 0 documentation",
    ],
    status: 1,
  },
  {
    name: "--markdown on a terminal: no colour",
    terminal: true,
    files: { "base.yaml": reading("{type: string}"), "next.yaml": reading("{type: integer}") },
    args: ["--markdown", "base.yaml", "next.yaml"],
    report: [
      "### API changes: 1 breaking, 0 non-breaking, 0 documentation",
      "",
      "#### Breaking",
      "",
      "| Where | What | Fingerprint |",
      "| --- | --- | --- |",
      `| ${PETS} | type changed from \`"string"\` to \`"integer"\` — e.g. reads \`0\` | \`b4e8130f\` |`,
    ],
    status: 1,
  },
  {
    name: "a document that is not there",
    files: { "openapi.yaml": reading("{type: string}") },
    args: ["openapi.yaml", "gone.yaml"],
    err: ["api-changes: gone.yaml: cannot be read (ENOENT)"],
  },
  {
    name: "a folder given as a document",
    files: { "api/openapi.yaml": reading("{type: string}") },
    args: ["api", "api/openapi.yaml"],
    err: ["api-changes: api: is a folder, not a document file"],
  },
  {
    name: "a Swagger 2.0 document: said so",
    files: { "swagger.json": json({ swagger: "2.0", info: { title: "t", version: "1" } }) },
    args: ["swagger.json", "swagger.json"],
    err: [
      'api-changes: swagger.json: is a Swagger "2.0" document (OpenAPI 2), not OpenAPI 3.x: ' +
        "convert it to 3.x first",
    ],
  },
  {
    name: "an empty file: said so",
    files: { "empty.yaml": "" },
    args: ["empty.yaml", "empty.yaml"],
    err: ["api-changes: empty.yaml: is empty"],
  },
  {
    name: 'an "openapi" version written as a YAML number: refused',
    files: { "number.yaml": 'openapi: 3.1\ninfo: {title: t, version: "1"}\n' },
    args: ["number.yaml", "number.yaml"],
    err: [notOpenApi("number.yaml", '"openapi" is 3.1, not a "3.x" string')],
  },
  {
    name: 'an "openapi" version of another major version that ends in 3.x: refused',
    files: { "v13.yaml": 'openapi: "13.0.0"\ninfo: {title: t, version: "1"}\n' },
    args: ["v13.yaml", "v13.yaml"],
    err: [notOpenApi("v13.yaml", '"openapi" is "13.0.0", not a "3.x" string')],
  },
  {
    name: 'an "openapi" version that begins as 3.x but is none: refused',
    files: { "long.yaml": 'openapi: "3.0.3.1"\ninfo: {title: t, version: "1"}\n' },
    args: ["long.yaml", "long.yaml"],
    err: [notOpenApi("long.yaml", '"openapi" is "3.0.3.1", not a "3.x" string')],
  },
  {
    name: 'an "openapi" version 40 characters long in JSON: shown whole; a longer one cut',
    files: {
      "forty.yaml": `openapi: "${FORTY}"\ninfo: {title: t, version: "1"}\n`,
      "longer.yaml": `openapi: "${FORTY}0"\ninfo: {title: t, version: "1"}\n`,
      "swagger.yaml": `swagger: "${FORTY}0"\ninfo: {title: t, version: "1"}\n`,
    },
    args: ["forty.yaml", "forty.yaml"],
    err: [notOpenApi("forty.yaml", `"openapi" is "${FORTY}", not a "3.x" string`)],
    more: [
      [
        ["longer.yaml", "longer.yaml"],
        notOpenApi("longer.yaml", `"openapi" is "${FORTY.slice(0, 36)}..., not a "3.x" string`),
      ],
      [
        ["swagger.yaml", "swagger.yaml"],
        `api-changes: swagger.yaml: is a Swagger "${FORTY.slice(0, 36)}... document (OpenAPI 2), ` +
          "not OpenAPI 3.x: convert it to 3.x first",
      ],
    ],
  },
  {
    name: 'no "openapi" field: refused',
    files: { "none.yaml": 'info: {title: t, version: "1"}\npaths: {}\n' },
    args: ["none.yaml", "none.yaml"],
    err: [notOpenApi("none.yaml", 'no "openapi": "3.x" version field')],
  },
  {
    name: 'an OpenAPI 3.x document that also has a "swagger" field: read as 3.x',
    files: { "both.yaml": `${HEAD}swagger: "2.0"\npaths: {}\n` },
    args: ["both.yaml", "both.yaml"],
    out: [],
    status: 0,
  },
  {
    name: "versions 3.x and 3.x.y, of any number of digits: read",
    files: {
      "base.yaml": 'openapi: "3.1"\ninfo: {title: t, version: "1"}\n',
      "next.yaml": 'openapi: "3.10.10"\ninfo: {title: t, version: "1"}\n',
    },
    args: ["base.yaml", "next.yaml"],
    out: [`${D}openapi: changed from "3.1" to "3.10.10"`],
    status: 0,
  },
  {
    name: "YAML and JSON, whatever the file is called; YAML's own values stay what JSON says",
    files: {
      "base.txt": `${HEAD}x-base: &base {type: string}\n${reading(
        "{type: object, properties: {on: {type: string, enum: [yes, no, off]}, " +
          "count: {type: integer, maximum: 0x10}, 1e3: {type: string}, merged: {<<: *base}, " +
          "__proto__: {type: string}}}",
      ).slice(HEAD.length)}`,
      "next.data": `{"openapi": "3.0.3", "info": {"title": "Pets", "version": "1"},
        "x-base": {"type": "string"},
        "paths": {"/pets": {"get": {"responses": {"200": {"description": "ok", "content": {
          "application/json": {"schema": {"type": "object", "properties": {
            "on": {"type": "string", "enum": ["yes", "no", "off", "n"]},
            "count": {"type": "integer", "maximum": 16}, "1e3": {"type": "string"},
            "merged": {"<<": {"type": "string"}}, "__proto__": {"type": "integer"}}}}}}}}}}}`,
    },
    args: ["base.txt", "next.data"],
    out: [
      `${B}${PETS}, property on: enum value "n" added`,
      `${B}${PETS}, property __proto__: type changed from "string" to "integer"`,
    ],
    status: 1,
  },
  {
    // Forty a's and one other character: "^(a+)+$" backtracks on that text for hours.
    name: "patterns written to backtrack on a value and on a property's name: the report ends, unproven there",
    files: {
      "base.yaml": reading(
        `{type: object, additionalProperties: false, patternProperties: {"^(a+)+$": {type: string}}, ` +
          `properties: {slug: {type: string, enum: ["${BACKTRACKED}"], pattern: "^(a+)+$"}}}`,
      ),
      "next.yaml": reading(
        `{type: object, additionalProperties: false, patternProperties: {"^(a+)+$": {type: string}}, ` +
          `properties: {slug: {type: string, enum: ["${BACKTRACKED}"]}, "${BACKTRACKED}": {type: string}}}`,
      ),
    },
    args: ["base.yaml", "next.yaml"],
    report: [
      `${B}${PETS}, property slug: pattern removed (was "^(a+)+$"; the client reads it) (unproven: ${UNCHECKED})`,
      `${B}${PETS}, property ${BACKTRACKED}: added, where additionalProperties: false refused it before (the client reads it) (unproven: ${UNCHECKED})`,
      "API changes: 2 breaking (2 unproven), 0 non-breaking, 0 documentation",
    ],
    status: 1,
  },
  {
    name: "a YAML tag of the 1.1 types (!!timestamp): refused, not made a date",
    files: { "date.yaml": `${HEAD}paths: {}\nx-when: !!timestamp 2001-12-14\n` },
    args: ["date.yaml", "date.yaml"],
    err: [
      "api-changes: date.yaml: not YAML (a tag outside YAML's core schema at line 4, column 9)",
    ],
  },
  {
    name: "a YAML key longer than YAML allows: refused",
    files: { "key.yaml": `${HEAD}paths: {}\nx-${"k".repeat(1100)}: 1\n` },
    args: ["key.yaml", "key.yaml"],
    err: [
      "api-changes: key.yaml: not YAML (a key longer than 1024 characters at line 4, column 1)",
    ],
  },
  {
    name: "JSON with a byte order mark, and YAML written as JSON's flow",
    files: {
      "bom.json": `\uFEFF${json({ openapi: "3.0.3", info: { title: "t", version: "1" } })}`,
      "flow.json": '{openapi: 3.0.3, info: {title: t, version: "2"}}',
    },
    args: ["bom.json", "flow.json"],
    out: [`${D}info: version changed from "1" to "2"`],
    status: 0,
  },
  {
    name: "a YAML alias to no anchor: refused as such, not as aliases that expand too far",
    files: { "alias.yaml": `${HEAD}paths: {}\nx-a: *nowhere\n` },
    args: ["alias.yaml", "alias.yaml"],
    err: ["api-changes: alias.yaml: not YAML (an alias to an anchor that is not set before it)"],
  },
  {
    name: "a YAML alias bomb: refused in one line",
    files: { "bomb.yaml": aliasBomb() },
    args: ["bomb.yaml", "bomb.yaml"],
    err: [
      "api-changes: bomb.yaml: YAML aliases expand too far (an anchor used 100 times or more, " +
        "times the aliases inside it)",
    ],
  },
  {
    name: "a YAML anchor used 99 times: read",
    files: {
      "uses.yaml": `${HEAD}paths: {}\nx-a: &a {type: string}\nx-uses: [${Array(99).fill("*a")}]\n`,
    },
    args: ["uses.yaml", "uses.yaml"],
    out: [],
    status: 0,
  },
  {
    name: "a YAML tag of a language: refused, never run",
    files: { "tag.yaml": `${HEAD}paths: {}\nx-f: !!js/function "function () { return 1 }"\n` },
    args: ["tag.yaml", "tag.yaml"],
    err: [
      "api-changes: tag.yaml: not YAML (a tag outside YAML's core schema at line 4, column 6)",
    ],
  },
  {
    name: "a YAML alias inside its own anchor: refused",
    files: { "cycle.yaml": `${HEAD}paths: {}\nx-loop: &loop [1, *loop]\n` },
    args: ["cycle.yaml", "cycle.yaml"],
    err: ["api-changes: cycle.yaml: holds itself (a YAML alias inside its own anchor)"],
  },
  {
    name: "two YAML documents in one file: refused",
    files: { "two.yaml": `${HEAD}paths: {}\n---\n${HEAD}paths: {}\n` },
    args: ["two.yaml", "two.yaml"],
    err: ["api-changes: two.yaml: not YAML (more than one document)"],
  },
  {
    name: "YAML that is not YAML: refused, with its place",
    files: { "bad.yaml": `${HEAD}paths: {}\npaths: {}\n` },
    args: ["bad.yaml", "bad.yaml"],
    err: ["api-changes: bad.yaml: not YAML (a key written twice at line 4, column 1)"],
  },
  {
    name: "JSON with a byte order mark and a mistake: the mistake named, not the mark",
    files: { "bom.json": '\uFEFF{"openapi": "3.0.3",, "info": {}}' },
    args: ["bom.json", "bom.json"],
    err: [
      "api-changes: bom.json: not JSON (a property name in double quotes expected at line 1, " +
        "column 21)",
    ],
  },
  {
    name: "JSON read by JSON's rules, however it starts: a key written twice is its last value",
    files: {
      "base.json": '{"openapi": "3.0.3", "info": {"title": "t", "version": "0", "version": "1"}}',
      "next.json":
        '\n  {"openapi": "3.0.3", "info": {"title": "t", "version": "2", "version": "1"}}',
    },
    args: ["base.json", "next.json"],
    out: [],
    status: 0,
  },
  {
    name: "YAML written as JSON's flow, holding itself: refused as YAML",
    files: {
      "flow.json": '{openapi: 3.0.3, info: {title: t, version: "1"}, x-loop: &loop [1, *loop]}',
    },
    args: ["flow.json", "flow.json"],
    err: ["api-changes: flow.json: holds itself (a YAML alias inside its own anchor)"],
  },
  {
    name: "YAML's nulls and empty keys: read as JSON writes them",
    files: {
      "base.yaml": `${HEAD}paths: {}\nx-a: {: 1}\nx-b: ~\nx-c:\n  :\n`,
      "next.json": json({
        openapi: "3.0.3",
        info: { title: "Pets", version: "1" },
        paths: {},
        "x-a": { "": 1 },
        "x-b": null,
        "x-c": { "": null },
      }),
    },
    args: ["base.yaml", "next.json"],
    out: [],
    status: 0,
  },
  {
    name: "a split document: a change in another file reported at its uses",
    files: SPLIT_CHANGE,
    args: ["base/openapi.yaml", "next/openapi.yaml"],
    out: [
      `${B}GET /pets query parameter limit: now required`,
      `${B}component schema Pet, property tag: maxLength changed from 20 to 10 — in 1 operation: POST /pets request body (application/json)`,
      `${N}component schema Pet, property tag: maxLength changed from 20 to 10 — in 1 operation: ${PETS}`,
    ],
    status: 1,
  },
  {
    name: "a split document: a change in another file listed at every use",
    files: SPLIT_CHANGE,
    args: ["--every-use", "base/openapi.yaml", "next/openapi.yaml"],
    out: [
      `${B}GET /pets query parameter limit: now required`,
      `${B}POST /pets request body (application/json), property tag: maxLength changed from 20 to 10`,
      `${B}POST /pets request body (application/json), property owner.pets[].tag: maxLength changed from 20 to 10`,
      `${N}${PETS}, property tag: maxLength changed from 20 to 10`,
      `${N}${PETS}, property owner.pets[].tag: maxLength changed from 20 to 10`,
    ],
    status: 1,
  },
  {
    name: "a file a reference leads to cannot be read: named with the reference",
    files: {
      "openapi.yaml": `${HEAD}paths:\n  /pets: {$ref: "paths/pets.yaml"}\n`,
      "paths/pets.yaml": 'get: {$ref: "../gone.yaml#/get"}\n',
    },
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: paths/pets.yaml: reference "../gone.yaml#/get" leads to gone.yaml, which cannot be read (ENOENT)',
    ],
  },
  {
    name: "a file a reference leads to is not YAML",
    files: {
      "openapi.yaml": reading('{$ref: "pet.yaml"}'),
      "pet.yaml": "type: [string\n",
    },
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "pet.yaml" leads to pet.yaml: not YAML (indentation that ' +
        "does not fit at line 2, column 1)",
    ],
  },
  {
    name: "remote references: never fetched, compared by their text, noted once",
    files: {
      "base.yaml": reading(
        '{type: object, properties: {a: {$ref: "https://schemas.example.test/pet.json"}, ' +
          'b: {$ref: "//cdn.example.test/tag.json"}, c: {$ref: "https://schemas.example.test/pet.json"}}}',
      ),
      "next.yaml": reading(
        '{type: object, properties: {a: {$ref: "https://schemas.example.test/pet-2.json"}, ' +
          'b: {$ref: "//cdn.example.test/tag.json"}, c: {$ref: "https://schemas.example.test/pet.json"}}}',
      ),
    },
    args: ["base.yaml", "next.yaml"],
    out: [
      `${B}${PETS}, property a: $ref changed from "https://schemas.example.test/pet.json" to ` +
        '"https://schemas.example.test/pet-2.json"',
    ],
    err: [
      "api-changes: note: references not followed, compared by their text (another host's are never " +
        'fetched): "https://schemas.example.test/pet.json", "//cdn.example.test/tag.json", ' +
        '"https://schemas.example.test/pet-2.json"',
    ],
    status: 1,
  },
  {
    name: "file names percent-encoded in references, or written with a % as they are",
    files: {
      "base.yaml": reading(
        '{type: object, properties: {a: {$ref: "my%20pet.json"}, b: {$ref: "%zz.json"}}}',
      ),
      "next.yaml": reading(
        '{type: object, properties: {a: {$ref: "my%20pet.json"}, b: {$ref: "%zz.json#"}}}',
      ),
      "my pet.json": json({ type: "string" }),
      "%zz.json": json({ type: "integer" }),
    },
    args: ["base.yaml", "next.yaml"],
    out: [],
    status: 0,
  },
  {
    name: "a reference to a named anchor: not followed, noted",
    files: { "openapi.yaml": reading('{$ref: "common.yaml#Pet"}') },
    args: ["openapi.yaml", "openapi.yaml"],
    out: [],
    err: [
      "api-changes: note: a reference not followed, compared by their text (another host's are never " +
        'fetched): "common.yaml#Pet"',
    ],
    status: 0,
  },
  {
    name: "a reference outside the root folder: refused, never read",
    files: { "openapi.yaml": reading('{$ref: "../../../home/x/.ssh/id_rsa"}') },
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "../../../home/x/.ssh/id_rsa" leads outside the root ' +
        'folder "." (--root sets it)',
    ],
  },
  {
    name: "a reference by absolute path: refused",
    files: { "openapi.yaml": reading('{$ref: "/etc/hostname"}') },
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "/etc/hostname" is an absolute path (only paths relative ' +
        "to the file are followed)",
    ],
  },
  {
    name: "five references not followed: all five noted",
    files: { "openapi.yaml": properties(remote(5)) },
    args: ["openapi.yaml", "openapi.yaml"],
    out: [],
    err: [NOT_FOLLOWED + remote(5).map((ref) => `"${ref}"`).join(", ")],
    status: 0,
  },
  {
    // (A JSON document is walked as a tree, a YAML one as values its aliases may share.)
    name: "references not followed in JSON: noted in the order they are written, nested ones too",
    files: {
      "openapi.json": json({
        openapi: "3.0.3",
        info: { title: "Pets", version: "1" },
        paths: {
          "/pets": {
            get: {
              responses: {
                200: {
                  description: "ok",
                  content: {
                    "application/json": {
                      schema: {
                        type: "object",
                        properties: {
                          p0: { $ref: remote(3)[0] },
                          p1: { type: "object", properties: { q: { $ref: remote(3)[1] } } },
                          p2: { $ref: remote(3)[2] },
                        },
                      },
                    },
                  },
                },
              },
            },
          },
        },
      }),
    },
    args: ["openapi.json", "openapi.json"],
    out: [],
    err: [NOT_FOLLOWED + remote(3).map((ref) => `"${ref}"`).join(", ")],
    status: 0,
  },
  {
    name: "more than five references not followed: five noted, the others counted",
    files: { "openapi.yaml": properties(remote(8)) },
    args: ["openapi.yaml", "openapi.yaml"],
    out: [],
    err: [`${NOT_FOLLOWED}${remote(5).map((ref) => `"${ref}"`).join(", ")} and 3 more`],
    status: 0,
  },
  {
    name: "a colon or a double slash after a relative path's first folder: a file, followed",
    files: {
      "base.yaml": properties(["schemas/pet:v1.json", "schemas//tag.json"]),
      "next.yaml": properties(["schemas/pet:v2.json", "schemas//tag.json"]),
      "schemas/pet:v1.json": json({ type: "string" }),
      "schemas/pet:v2.json": json({ type: "integer" }),
      "schemas/tag.json": json({ type: "string" }),
    },
    args: ["base.yaml", "next.yaml"],
    out: [`${B}${PETS}, property p0: type changed from "string" to "integer"`],
    status: 1,
  },
  {
    name: "a file outside the working folder: named by its whole path",
    cwd: "api",
    files: { "api/openapi.yaml": reading('{$ref: "../gone.yaml"}') },
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "../gone.yaml" leads to {dir}/gone.yaml, which cannot ' +
        "be read (ENOENT)",
    ],
  },
  {
    name: "a root folder above the working folder: named by its whole path",
    git: "doc",
    cwd: "doc",
    files: { "doc/openapi.yaml": reading('{$ref: "../../outside.yaml"}') },
    args: ["--root", "..", "openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "../../outside.yaml" leads outside the root folder ' +
        '"{dir}" (--root sets it)',
    ],
  },
  {
    name: "a reference to the root folder's parent itself: outside",
    files: { "openapi.yaml": reading('{$ref: ".."}') },
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference ".." leads outside the root folder "." (--root sets it)',
    ],
  },
  {
    name: "a symbolic link out of the root folder: refused",
    git: "doc",
    cwd: "doc",
    files: {
      "outside/v1.json": json({ type: "string" }),
      "doc/openapi.yaml": reading('{$ref: "link.json"}'),
    },
    symlinks: { "doc/link.json": "../outside/v1.json" },
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "link.json" leads outside the root folder "." through a ' +
        "symbolic link (--root sets it)",
    ],
  },
  {
    name: "--root: references followed inside the folder given",
    git: "doc",
    cwd: "doc",
    files: {
      "outside/v1.json": json({ type: "string" }),
      "outside/v2.json": json({ type: "integer" }),
      "doc/openapi.yaml": reading('{$ref: "link.json"}'),
      "doc/next.yaml": reading('{$ref: "../outside/v2.json"}'),
    },
    symlinks: { "doc/link.json": "../outside/v1.json" },
    args: ["--root", "..", "openapi.yaml", "next.yaml"],
    out: [`${B}${PETS}: type changed from "string" to "integer"`],
    status: 1,
  },
  {
    name: "the root folder by default: the git work tree that holds the document",
    git: ".git-file",
    cwd: "api",
    files: {
      "api/openapi.yaml": reading('{$ref: "../common.yaml"}'),
      "api/next.yaml": reading('{$ref: "../common.yaml", maxLength: 3}'),
      "common.yaml": "type: string\n",
    },
    args: ["openapi.yaml", "next.yaml"],
    out: [`${N}${PETS}: maxLength added: 3`],
    status: 0,
  },
  {
    name: "--root narrower than the work tree: a reference outside it refused",
    cwd: "api",
    files: {
      "api/openapi.yaml": reading('{$ref: "../common.yaml"}'),
      "common.yaml": "type: string\n",
    },
    args: ["--root", ".", "openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "../common.yaml" leads outside the root folder "." ' +
        "(--root sets it)",
    ],
  },
  {
    name: "--root that is not there",
    files: { "openapi.yaml": reading("{type: string}") },
    args: ["--root", "nowhere", "openapi.yaml", "openapi.yaml"],
    err: ["api-changes: --root nowhere: cannot be read (ENOENT)"],
  },
  {
    name: "--root that is a file",
    files: { "openapi.yaml": reading("{type: string}") },
    args: ["--root", "openapi.yaml", "openapi.yaml", "openapi.yaml"],
    err: ["api-changes: --root openapi.yaml: not a folder"],
  },
  {
    name: "the root folder outside a git work tree: the document's own folder",
    git: false,
    cwd: "api",
    files: {
      "api/openapi.yaml": reading('{$ref: "../common.yaml"}'),
      "common.yaml": "type: string\n",
    },
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "../common.yaml" leads outside the root folder "." ' +
        "(--root sets it)",
    ],
  },
  {
    name: "nesting 256 levels deep: read, in JSON and in YAML",
    files: {
      "deep.json": `{"openapi": "3.0.3", "info": {"title": "Pets", "version": "1"}, "x-deep": ${
        nested(255)
      }}`,
      "deep.yaml": `${HEAD}x-deep: ${nested(255)}\n`,
    },
    args: ["deep.json", "deep.yaml"],
    out: [],
    status: 0,
  },
  {
    name: "JSON nested 257 levels deep: refused in one line",
    files: {
      "deep.json": `{"openapi": "3.0.3", "info": {"title": "t", "version": "1"}, "x-deep": ${
        nested(256)
      }}`,
    },
    args: ["deep.json", "deep.json"],
    err: [
      "api-changes: deep.json: nested more than 256 levels deep, deeper than the report can follow",
    ],
  },
  {
    name: "YAML nested thousands of levels deep: refused in one line",
    files: { "deep.yaml": `${HEAD}x-deep: ${nested(5000)}\n` },
    args: ["deep.yaml", "deep.yaml"],
    err: [
      "api-changes: deep.yaml: nested more than 256 levels deep, deeper than the report can follow",
    ],
  },
  {
    name: "YAML nested a thousand levels deep in blocks of mappings: refused",
    files: {
      "maps.yaml": `${HEAD}x-deep:\n${Array.from({ length: 1000 }, (_, i) => `${" ".repeat(i + 2)}a:`)
        .join("\n")} 1\n`,
    },
    args: ["maps.yaml", "maps.yaml"],
    err: [
      "api-changes: maps.yaml: nested more than 256 levels deep, deeper than the report can follow",
    ],
  },
  {
    name: "YAML nested a thousand levels deep in blocks of lists: refused",
    files: { "lists.yaml": `${HEAD}x-deep:\n  ${"- ".repeat(1000)}1\n` },
    args: ["lists.yaml", "lists.yaml"],
    err: [
      "api-changes: lists.yaml: nested more than 256 levels deep, deeper than the report can follow",
    ],
  },
  {
    name: "YAML nested deeper through an alias than as written: refused",
    files: {
      "deep.yaml": `${HEAD}x-inner: &inner ${nested(150)}\nx-deep: ${nested(150, "*inner")}\n`,
    },
    args: ["deep.yaml", "deep.yaml"],
    err: [
      "api-changes: deep.yaml: nested more than 256 levels deep, deeper than the report can follow",
    ],
  },
  {
    name: "references that lead deeper than the report can follow: refused in one line",
    files: { "a.json": chain(3000, "string"), "b.json": chain(3000, "integer") },
    args: ["a.json", "b.json"],
    err: [
      "api-changes: a.json against b.json: more than the report can follow (references nested too " +
        "deeply, or a change found at too many places)",
    ],
  },
  {
    name: "an unexpected error (standard output cannot be written): exit status 2, one line",
    files: { "openapi.yaml": reading("{type: string}") },
    args: ["openapi.yaml", "openapi.yaml"],
    stdout: "/dev/full",
    err: ["api-changes: standard output: cannot be written (ENOSPC)"],
  },
  {
    name: "API_CHANGES_STACK=1: the one line, then the stack",
    files: { "openapi.yaml": reading('{$ref: "gone.yaml"}') },
    args: ["openapi.yaml", "openapi.yaml"],
    env: { API_CHANGES_STACK: "1" },
    err: [
      'api-changes: openapi.yaml: reference "gone.yaml" leads to gone.yaml, which cannot be read ' +
        "(ENOENT)",
    ],
    stack: true,
  },
  // ---- What a document under review can make the report read: the attacks themselves.
  {
    name: "a reference to a named pipe (FIFO): refused before it is opened, never waited on",
    files: { "openapi.yaml": reading('{$ref: "pipe.yaml"}') },
    fifos: ["pipe.yaml"],
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "pipe.yaml" leads to pipe.yaml: is a named pipe (FIFO), ' +
        "not a document file",
    ],
  },
  {
    name: "a named pipe with no writer as NEW: read without waiting, and empty",
    files: { "openapi.yaml": reading("{type: string}") },
    fifos: ["pipe.yaml"],
    args: ["openapi.yaml", "pipe.yaml"],
    err: ["api-changes: pipe.yaml: is empty"],
  },
  {
    name: "NEW a symbolic link to /dev/zero (git can commit one): a device, never read",
    files: { "openapi.yaml": reading("{type: string}") },
    symlinks: { "zero.yaml": "/dev/zero" },
    args: ["openapi.yaml", "zero.yaml"],
    err: ["api-changes: zero.yaml: is a device, not a document file"],
  },
  {
    name: "a sparse file over the size limit: refused before it is read",
    files: { "openapi.yaml": reading("{type: string}") },
    sparse: { "big.yaml": 256 * 1024 * 1024 + 1 },
    args: ["openapi.yaml", "big.yaml"],
    err: ["api-changes: big.yaml: is larger than the size limit of 256 MiB (--max-size sets it)"],
  },
  {
    name: "--max-size: a referenced file over it refused, naming the reference",
    files: { "openapi.yaml": reading('{$ref: "pet.json"}'), "pet.json": json({ type: "string", description: "x".repeat(2000) }) },
    args: ["--max-size", "1K", "openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "pet.json" leads to pet.json: is larger than the size ' +
        "limit of 1 KiB (--max-size sets it)",
    ],
  },
  {
    name: "--max-size that is no size: refused",
    files: { "openapi.yaml": reading("{type: string}") },
    args: ["--max-size", "1.5 tons", "openapi.yaml", "openapi.yaml"],
    err: ['api-changes: --max-size: not a size (bytes, or a number and K, M or G): "1.5 tons"'],
  },
  {
    name: "a reference to .env in the work tree: refused, nothing of it shown",
    cwd: "api",
    files: {
      "api/openapi.yaml": `${HEAD}paths: {}\nx-leak: {$ref: "../.env"}\n`,
      ".env": "TOKEN=secret-value\n",
    },
    args: ["--json", "openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "../.env" leads to {dir}/.env, which is named with a leading ' +
        "dot (such files hold settings and secrets, never read)",
    ],
  },
  {
    name: "a reference into the .git folder: refused, nothing of it shown",
    files: {
      "openapi.yaml": reading('{$ref: "git/.git/config"}'),
      "git/.git/config": '[http]\n\textraheader = AUTHORIZATION: basic c2VjcmV0\n',
    },
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "git/.git/config" leads to git/.git/config, which is ' +
        "inside a .git folder, which is never read",
    ],
  },
  {
    name: "a dot-file as a document: refused",
    files: { ".git-credentials": reading("{type: string}") },
    args: [".git-credentials", ".git-credentials"],
    err: [
      "api-changes: .git-credentials: is named with a leading dot (such files hold settings and " +
        "secrets, never read)",
    ],
  },
  {
    name: "a file that is not JSON: its line and column named, none of its text",
    files: {
      "openapi.yaml": reading('{$ref: "config.json"}'),
      "config.json": '[http]\n\textraheader = AUTHORIZATION: basic c2VjcmV0\n',
    },
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "config.json" leads to config.json: not JSON (a value ' +
        "expected (an object, array, string, number, true, false or null) at line 1, column 2)",
    ],
  },
  {
    name: "names with control characters: escaped, one entry one line, no forged report",
    files: {
      "base.yaml": reading("{type: object, properties: {a: {type: string}}}"),
      "next.json": json({
        openapi: "3.0.3",
        info: { title: "Pets", version: "1" },
        paths: { "/pets": { get: { responses: { 200: { description: "ok", content: {
          "application/json": { schema: { type: "object", properties: {
            a: { type: "string" },
            "token\r\x1b[2Kdocumentation POST /x: summary changed\nAPI changes: 0 breaking\x1b[8m": {
              type: "string",
            },
            "b\u202ec\u0085\u007f": { type: "string" },
          } } } } } } } } },
      }),
    },
    args: ["base.yaml", "next.json"],
    // The two properties added are siblings: one line names both.
    out: [
      `${N}${PETS}, property {token\\u000d\\u001b[2Kdocumentation POST /x: summary changed\\u000aAPI ` +
        "changes: 0 breaking\\u001b[8m, b\\u202ec\\u0085\\u007f}: added [+1]",
    ],
    status: 0,
  },
  {
    name: "--markdown: control characters escaped in text and in code spans",
    files: {
      "base.yaml": reading("{type: string, enum: [a]}"),
      "next.yaml": reading('{type: string, enum: [a, "b\\e\\u0085"], description: "\\a\\u2066x"}'),
    },
    args: ["--markdown", "base.yaml", "next.yaml"],
    report: [
      "### API changes: 1 breaking, 0 non-breaking, 1 documentation",
      "",
      "#### Breaking",
      "",
      "| Where | What | Fingerprint |",
      "| --- | --- | --- |",
      `| ${PETS} | enum value \`"b\\u001b\\u0085"\` added (the client reads it) — e.g. reads \`"b\\u001b\\u0085"\` | ` +
        "`c0513637` |",
      "",
      "<details><summary>Documentation: 1</summary>",
      "",
      "| Where | What | Fingerprint |",
      "| --- | --- | --- |",
      `| ${PETS} | description added: \`"\\u0007\\u2066x"\` | \`e7f2c304\` |`,
      "",
      "</details>",
    ],
    status: 1,
  },
  {
    name: "a reference with control characters: escaped on standard error",
    files: { "openapi.yaml": reading('{$ref: "gone\\e[8m.yaml"}') },
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "gone\\u001b[8m.yaml" leads to gone\\u001b[8m.yaml, ' +
        "which cannot be read (ENOENT)",
    ],
  },
  {
    name: "UTF-16 text: said so",
    files: { "utf16.json": Buffer.from(`\uFEFF${json({ openapi: "3.0.3" })}`, "utf16le") },
    args: ["utf16.json", "utf16.json"],
    err: ["api-changes: utf16.json: is UTF-16 text; the report reads UTF-8 (save it as UTF-8)"],
  },
  {
    name: "UTF-16 text without a byte order mark: said so",
    files: { "utf16.json": Buffer.from(json({ openapi: "3.0.3" }), "utf16le") },
    args: ["utf16.json", "utf16.json"],
    err: ["api-changes: utf16.json: is UTF-16 text; the report reads UTF-8 (save it as UTF-8)"],
  },
  {
    name: "bytes that are not UTF-8: said so",
    files: { "latin1.yaml": Buffer.from(`${HEAD}x-name: caf\xe9\n`, "latin1") },
    args: ["latin1.yaml", "latin1.yaml"],
    err: ["api-changes: latin1.yaml: is not UTF-8 text (a byte sequence UTF-8 does not have)"],
  },
  {
    name: "a list, not a mapping: refused; null, a string and a number a double does not hold too",
    files: { "list.json": "[1, 2]", "null.json": "null", "string.yaml": "just text\n", "big.json": "1e400" },
    args: ["list.json", "list.json"],
    err: [
      "api-changes: list.json: is not a JSON object or YAML mapping, which a document or a part " +
        "of one is",
    ],
    more: [
      [["null.json", "null.json"], "api-changes: null.json: is not a JSON object or YAML mapping, which a document or a part of one is"],
      [["string.yaml", "string.yaml"], "api-changes: string.yaml: is not a JSON object or YAML mapping, which a document or a part of one is"],
      [["big.json", "big.json"], "api-changes: big.json: is not a JSON object or YAML mapping, which a document or a part of one is"],
    ],
  },
  // ---- Broken documents: said to be broken, never compared as changes.
  {
    name: "a reference to a missing component: broken, named with the file that holds it",
    files: {
      "base.yaml": `${reading('{$ref: "#/components/schemas/Pet"}')}components: {schemas: {Pet: {type: string}}}\n`,
      "next.yaml": `${reading('{$ref: "#/components/schemas/Pett"}')}components: {schemas: {Pet: {type: string}}}\n`,
    },
    args: ["base.yaml", "next.yaml"],
    err: [
      'api-changes: next.yaml: reference "#/components/schemas/Pett" is broken (nothing at ' +
        '"/components/schemas/Pett" in next.yaml)',
    ],
  },
  {
    name: "references through null, into a string, to a key no object owns: broken",
    files: {
      "null.yaml": `${reading('{$ref: "#/x-a/b"}')}x-a: null\n`,
      "string.yaml": reading('{$ref: "#/info/title/length"}'),
      "key.yaml": reading('{$ref: "#/components/schemas/constructor"}'),
    },
    args: ["null.yaml", "string.yaml"],
    err: ['api-changes: null.yaml: reference "#/x-a/b" is broken (nothing at "/x-a/b" in null.yaml)'],
    more: [
      [["string.yaml", "key.yaml"], 'api-changes: string.yaml: reference "#/info/title/length" is broken (nothing at "/info/title/length" in string.yaml)'],
      [["key.yaml", "key.yaml"], 'api-changes: key.yaml: reference "#/components/schemas/constructor" is broken (nothing at "/components/schemas/constructor" in key.yaml)'],
    ],
  },
  {
    name: "a file without the part a reference points to: broken",
    files: {
      "openapi.yaml": reading('{$ref: "common.yaml#/components/schemas/Pet"}'),
      "common.yaml": "components: {schemas: {Tag: {type: string}}}\n",
    },
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "common.yaml#/components/schemas/Pet" is broken ' +
        '(nothing at "/components/schemas/Pet" in common.yaml)',
    ],
  },
  {
    name: "null or a value of the wrong type where an object belongs: named by its place",
    files: {
      "tags.yaml": `${HEAD}paths: {}\ntags: [null]\n`,
      "true.yaml": `${HEAD}paths: {}\ntags: [true]\n`,
      "body.yaml": `${HEAD}paths: {/a: {post: {requestBody: null, responses: {}}}}\n`,
      "part.yaml": `${HEAD}paths: {/a: {$ref: "path.yaml"}}\n`,
      "path.yaml": "get: {parameters: [7]}\n",
      "remote.yaml": `${HEAD}paths: {/a: {parameters: [{$ref: "https://x.test/a"}], get: {responses: {}}}}\n`,
      "anchor.yaml": `${HEAD}paths: {/a: {get: {parameters: [{$ref: "#here"}], responses: {}}}}\n`,
      "unnamed.yaml": `${HEAD}paths: {/a: {get: {parameters: [{name: 7, in: query}], responses: {}}}}\n`,
      "nowhere.yaml": `${HEAD}paths: {/a: {get: {parameters: [{name: q, in: null}], responses: {}}}}\n`,
      "server.yaml": `${HEAD}paths: {}\nservers: [{description: local}]\n`,
      "proto.yaml": `${HEAD}paths: {__proto__: {get: {parameters: [{name: q}], responses: {}}}}\n`,
    },
    args: ["tags.yaml", "tags.yaml"],
    err: ["api-changes: tags.yaml: tags[0] is null, where a tag object (with a name) belongs"],
    more: [
      [["true.yaml", "true.yaml"], "api-changes: true.yaml: tags[0] is a boolean, where a tag object (with a name) belongs"],
      [["body.yaml", "body.yaml"], 'api-changes: body.yaml: paths["/a"].post.requestBody is null, where an object belongs'],
      [["part.yaml", "part.yaml"], "api-changes: path.yaml: get.parameters[0] is a number, where a parameter belongs"],
      // A parameter is matched by its name and place: one that holds neither (a reference not
      // followed, a name that is no text) cannot be.
      [["remote.yaml", "remote.yaml"], 'api-changes: remote.yaml: paths["/a"].parameters[0] is a reference not followed, where a parameter belongs'],
      [["anchor.yaml", "anchor.yaml"], 'api-changes: anchor.yaml: paths["/a"].get.parameters[0] is a reference not followed, where a parameter belongs'],
      [["unnamed.yaml", "unnamed.yaml"], 'api-changes: unnamed.yaml: paths["/a"].get.parameters[0].name is a number, where a string belongs'],
      [["nowhere.yaml", "nowhere.yaml"], 'api-changes: nowhere.yaml: paths["/a"].get.parameters[0].in is null, where a string belongs'],
      [["server.yaml", "server.yaml"], "api-changes: server.yaml: servers[0] has no url, which a server object (with a url) must have"],
      // A key of paths that is no path is still compared as one, so it is checked as one.
      [["proto.yaml", "proto.yaml"], "api-changes: proto.yaml: paths.__proto__.get.parameters[0] has no in, which a parameter must have"],
    ],
  },
  {
    name: "keys that name members of objects: names like any other",
    files: {
      "base.json": json({ openapi: "3.1.0", info: { title: "t", version: "1" }, paths: {} }),
      "next.json": `{"openapi": "3.1.0", "info": {"title": "t", "version": "1"}, "paths": {"/constructor": {"get": {"responses": {}}}},
        "webhooks": {"toString": {"post": {"responses": {}}}, "__proto__": {"post": {"responses": {}}},
          "hasOwnProperty": {"post": {"responses": {}}}}}`,
    },
    args: ["base.json", "next.json"],
    out: [
      `${N}GET /constructor: added`,
      `${N}webhook toString POST: added`,
      `${N}webhook __proto__ POST: added`,
      `${N}webhook hasOwnProperty POST: added`,
    ],
    status: 0,
  },
  // ---- The command line.
  {
    name: "--help: the usage, every flag, the exit statuses; exit status 0",
    files: {},
    args: ["--help"],
    report: HELP_TEXT,
    status: 0,
  },
  {
    name: "-h: the same",
    files: {},
    args: ["-h", "whatever"],
    report: HELP_TEXT,
    status: 0,
  },
  {
    name: "--: a file whose name starts with -",
    files: { "-base.yaml": reading("{type: string}"), "next.yaml": reading("{type: integer}") },
    args: ["--", "-base.yaml", "next.yaml"],
    out: [`${B}${PETS}: type changed from "string" to "integer"`],
    status: 1,
  },
  {
    name: '--root "": refused',
    files: { "openapi.yaml": reading("{type: string}") },
    args: ["--root", "", "openapi.yaml", "openapi.yaml"],
    err: ["api-changes: --root: an empty folder name (use --root . for this folder)"],
    more: [
      [["--markdown", "--json", "openapi.yaml", "openapi.yaml"], `api-changes: usage: ${USAGE_WORDS}`],
      [["--format", "json", "--markdown", "openapi.yaml", "openapi.yaml"], `api-changes: usage: ${USAGE_WORDS}`],
      [
        ["--format", "xml", "openapi.yaml", "openapi.yaml"],
        `api-changes: --format: not one of text, markdown, json, github, sarif, junit; usage: ${USAGE_WORDS}`,
      ],
    ],
  },
  {
    name: "-: standard input, its references read from the working folder",
    process: true,
    files: { "next.yaml": reading('{$ref: "pet.yaml"}'), "pet.yaml": "type: integer\n" },
    stdin: reading("{type: string}"),
    args: ["-", "next.yaml"],
    out: [`${B}${PETS}: type changed from "string" to "integer"`],
    status: 1,
  },
  {
    name: "-: standard input for both documents: refused (it is read once)",
    process: true,
    files: {},
    stdin: reading("{type: string}"),
    args: ["-", "-"],
    err: ["api-changes: BASE and NEW cannot both be standard input (-)"],
  },
  {
    // Refused before any file is read (the accepted changes are read first); standard input for
    // one of them is not refused, so the file read before it is.
    name: "-: standard input for both documents refused before the accepted changes are read",
    files: {},
    args: ["--accepted", "none.json", "-", "-"],
    err: ["api-changes: BASE and NEW cannot both be standard input (-)"],
    more: [
      [["--accepted", "none.json", "-", "next.yaml"], "api-changes: --accepted none.json: cannot be read (ENOENT)"],
      [["--accepted", "none.json", "base.yaml", "-"], "api-changes: --accepted none.json: cannot be read (ENOENT)"],
    ],
  },
  {
    name: "a pipe given by its path (/dev/fd/0, as process substitution gives /dev/fd/63): read",
    process: true,
    files: { "base.yaml": reading("{type: string}"), "pet.yaml": "type: integer\n" },
    stdin: reading('{$ref: "pet.yaml"}'),
    args: ["base.yaml", "/dev/fd/0"],
    out: [`${B}${PETS}: type changed from "string" to "integer"`],
    status: 1,
  },
  {
    name: "a pipe over the size limit: refused",
    process: true,
    files: { "base.yaml": reading("{type: string}") },
    stdin: `${reading("{type: string}")}x-pad: ${"x".repeat(4096)}\n`,
    args: ["--max-size", "4K", "base.yaml", "-"],
    err: ["api-changes: standard input: is larger than the size limit of 4 KiB (--max-size sets it)"],
  },
  {
    name: "a component of the main file changed, a like-named one of another file used: at the component",
    files: {
      "base.yaml": `${reading('{$ref: "lib.yaml#/components/schemas/Pet"}')}components: {schemas: {Pet: {type: string}}}\n`,
      "next.yaml": `${reading('{$ref: "lib.yaml#/components/schemas/Pet"}')}components: {schemas: {Pet: {type: integer}}}\n`,
      "lib.yaml": "components: {schemas: {Pet: {type: string}}}\n",
    },
    args: ["base.yaml", "next.yaml"],
    out: [`${B}component schema Pet: type changed from "string" to "integer"`],
    status: 1,
  },
  {
    name: "two named pipes as BASE and NEW: each read as a document of its own",
    files: {},
    fed: { "base.pipe": reading("{type: string}"), "next.pipe": reading("{type: integer}") },
    args: ["base.pipe", "next.pipe"],
    out: [`${B}${PETS}: type changed from "string" to "integer"`],
    status: 1,
  },
  {
    name: "two named pipes, the GitHub form: a place in a pipe named as the pipe was given",
    files: {},
    fed: { "base.pipe": reading("{type: string}"), "next.pipe": reading("{type: integer}") },
    args: ["--format", "github", "base.pipe", "next.pipe"],
    report: [
      "::error file=next.pipe,line=9,col=21,title=breaking (type-changed)::GET /pets response 200 " +
        '(application/json): type changed from "string" to "integer" — e.g. reads 0',
      "API changes: 1 breaking, 0 non-breaking, 0 documentation",
    ],
    status: 1,
  },
  {
    name: "a named pipe read in a subfolder: its references read from there, inside the work tree",
    files: { "sub/base.yaml": reading("{type: string}"), "pet.yaml": "type: integer\n" },
    fed: { "sub/next.pipe": reading('{$ref: "../pet.yaml"}') },
    cwd: "sub",
    args: ["base.yaml", "next.pipe"],
    out: [`${B}${PETS}: type changed from "string" to "integer"`],
    status: 1,
  },
  {
    name: "a named pipe with --root: its references read from the root folder",
    files: { "base.yaml": reading("{type: string}"), "api/pet.yaml": "type: integer\n" },
    fed: { "next.pipe": reading('{$ref: "pet.yaml"}') },
    args: ["--root", "api", "base.yaml", "next.pipe"],
    out: [`${B}${PETS}: type changed from "string" to "integer"`],
    status: 1,
  },
  {
    name: "a named pipe with --root: a reference out of the root folder refused",
    files: { "base.yaml": reading("{type: string}"), "pet.yaml": "type: integer\n" },
    fed: { "api/next.pipe": reading('{$ref: "../pet.yaml"}') },
    args: ["--root", "api", "base.yaml", "api/next.pipe"],
    err: [
      'api-changes: api/next.pipe: reference "../pet.yaml" leads outside the root folder "api" ' +
        "(--root sets it)",
    ],
  },
  {
    name: "NEW a symbolic link to a file named with a leading dot: refused",
    files: { "openapi.yaml": reading("{type: string}"), ".next.yaml": reading("{type: string}") },
    symlinks: { "next.yaml": ".next.yaml" },
    args: ["openapi.yaml", "next.yaml"],
    err: [
      "api-changes: next.yaml: is named with a leading dot (such files hold settings and secrets, " +
        "never read)",
    ],
  },
  {
    name: "a reference to a symbolic link to a file named with a leading dot: refused",
    files: { "openapi.yaml": reading('{$ref: "pet.yaml"}'), ".pet.yaml": "type: integer\n" },
    symlinks: { "pet.yaml": ".pet.yaml" },
    args: ["openapi.yaml", "openapi.yaml"],
    err: [
      'api-changes: openapi.yaml: reference "pet.yaml" leads to pet.yaml, which is named with a ' +
        "leading dot (such files hold settings and secrets, never read)",
    ],
  },
  {
    name: "a named anchor in a file that also refers to another file: not followed",
    files: { "openapi.yaml": properties(["pet.yaml", "#pet"]), "pet.yaml": "type: integer\n" },
    args: ["openapi.yaml", "openapi.yaml"],
    out: [],
    err: [
      "api-changes: note: a reference not followed, compared by their text (another host's are " +
        'never fetched): "#pet"',
    ],
    status: 0,
  },
];
// Writes a case's files in a fresh folder of its own; its work tree's .git where the case says,
// or (git: false) in the temporary folder, outside any work tree.
function lay(scratch, { files, symlinks = {}, git = "", fifos = [], fed = {}, sparse = {} }) {
  const dir = mkdtempSync(join(git === false ? tmpdir() : scratch, "case-"));
  if (git === false) outsideWorkTrees.push(dir);
  const write = (path, text) => {
    mkdirSync(dirname(join(dir, path)), { recursive: true });
    writeFileSync(join(dir, path), text);
  };
  if (git === ".git-file") write(".git", "gitdir: elsewhere\n");
  else if (git !== false) mkdirSync(join(dir, git, ".git"), { recursive: true });
  for (const [path, text] of Object.entries(files)) write(path, text);
  for (const [path, target] of Object.entries(symlinks)) symlinkSync(target, join(dir, path));
  for (const path of fifos) {
    if (spawnSync("mkfifo", [join(dir, path)]).status !== 0) throw new Error(`mkfifo ${path} failed`);
  }
  // A named pipe with a text waiting in it and no writer: its reader reads the text, then its end.
  // The text stays in the pipe as long as this process holds it open for reading.
  for (const [path, text] of Object.entries(fed)) {
    mkdirSync(dirname(join(dir, path)), { recursive: true });
    if (spawnSync("mkfifo", [join(dir, path)]).status !== 0) throw new Error(`mkfifo ${path} failed`);
    held.push(openSync(join(dir, path), constants.O_RDONLY | constants.O_NONBLOCK));
    const writer = openSync(join(dir, path), constants.O_WRONLY | constants.O_NONBLOCK);
    writeSync(writer, text);
    closeSync(writer);
  }
  for (const [path, size] of Object.entries(sparse)) {
    const fd = openSync(join(dir, path), "w");
    ftruncateSync(fd, size);
    closeSync(fd);
  }
  return dir;
}

// A text line without the fingerprint it ends with (checked in test/gate.mjs).
// A line that stands for several entries keeps how many more: " [+1]".
const withoutFingerprint = (line) =>
  line.replace(/ \[[0-9a-f]{8}\]$/, "").replace(/ \[[0-9a-f]{8} (\+\d+)\]$/, " [$1]");

// The command in `cwd`, as a process (with the no-network guard) or in this process.
async function command(args, { cwd, env = {}, stdout, stdin, terminal, inProcess }) {
  if (inProcess) {
    const before = process.cwd();
    process.chdir(cwd);
    try {
      const result = await run(args, { env, terminal });
      return { ...result, out: result.out.map(withoutFingerprint) };
    } finally {
      process.chdir(before);
    }
  }
  const out = stdout === undefined ? "pipe" : openSync(stdout, "w");
  // Standard input a pipe, as a shell makes it (node's own are sockets).
  const [program, words] =
    stdin === undefined
      ? [process.execPath, []]
      : ["/bin/sh", ["-c", 'printf %s "$STDIN" | "$0" "$@"', process.execPath]];
  const result = spawnSync(
    program,
    [...words, "--import", join(here, "no-network.mjs"), join(here, "api-changes.mjs"), ...args],
    {
      cwd,
      encoding: "utf8",
      env: { PATH: process.env.PATH, LANG: "C.UTF-8", ...env, ...(stdin === undefined ? {} : { STDIN: stdin }) },
      stdio: ["ignore", out, "pipe"],
      // A case that waits for ever fails rather than hangs the tests.
      timeout: 60000,
    },
  );
  if (out !== "pipe") closeSync(out);
  const lines = (text) => (text ? text.replace(/\n$/, "").split("\n") : []);
  return {
    status: result.status,
    out: lines(result.stdout).map(withoutFingerprint),
    err: lines(result.stderr),
  };
}

// The named pipes held open for reading while a case runs, closed after it.
const held = [];

// The folders laid outside the scratch folder, removed at the end.
const outsideWorkTrees = [];
const inWorkTree = (folder) =>
  existsSync(join(folder, ".git")) || (dirname(folder) !== folder && inWorkTree(dirname(folder)));

export default async function readingChecks({ scratch, inProcess, report }) {
  const compared = [];
  for (const test of CASES) {
    // Standard output to a file: a process's; on a terminal: run() told so, in this process.
    if (inProcess ? test.stdout !== undefined || test.process : test.terminal) continue;
    if (test.git === false && inWorkTree(tmpdir())) {
      console.log(`skip    reading: ${test.name}: the temporary folder is inside a git work tree`);
      continue;
    }
    const dir = lay(scratch, test);
    const cwd = join(dir, test.cwd ?? "");
    const got = await command(test.args, { ...test, cwd, inProcess });
    const failed = test.status === undefined;
    const placed = (line) =>
      typeof line === "string" ? line.replaceAll("{dir}", realpathSync(dir)) : line;
    const want = {
      status: test.status ?? 2,
      out: failed ? [] : (test.report ?? withSummary(test.out)),
      err: (test.err ?? []).map(placed),
    };
    const problems = [];
    if (got.status !== want.status) {
      problems.push(`exit status ${got.status}, expected ${want.status}`);
    }
    const lines = { out: got.out, err: test.stack ? got.err.slice(0, 1) : got.err };
    for (const stream of ["out", "err"]) {
      const ordered = stream === "out" && test.report !== undefined;
      const differences = difference(lines[stream], want[stream], ordered);
      if (differences.length > 0) {
        problems.push(`standard ${stream === "out" ? "output" : "error"} differs`, ...differences);
      }
    }
    if (test.stack && !(got.err.length > 2 && got.err.some((line) => /reading\.mjs/.test(line)))) {
      problems.push("no stack after the line");
    }
    // More command lines on the same files, each refused in one line.
    for (const [args, line] of test.more ?? []) {
      const more = await command(args, { ...test, cwd, inProcess });
      if (more.status !== 2 || more.out.length > 0 || more.err.join("\n") !== line) {
        problems.push(`${args.join(" ")}: exit status ${more.status}, ${[...more.out, ...more.err].join(" / ")}`);
      }
    }
    for (const fd of held.splice(0)) closeSync(fd);
    report(`reading: ${test.name}`, problems, problems.length > 0 ? got.err.join("\n") : "");
    // (A pipe is read once: its case is not run again.)
    if (test.out !== undefined && !test.process && test.fed === undefined) compared.push({ cwd, args: test.args });
  }
  await invariants(compared, report);
  for (const dir of outsideWorkTrees) rmSync(dir, { recursive: true, force: true });
}

// The lines of `got` that differ from those wanted (a RegExp stands for any line it matches):
// missing and extra ones, or, where the order counts too, both lists.
function difference(got, wanted, ordered) {
  const matches = (want, line) =>
    want instanceof RegExp ? want.test(line) : want === line || want === withoutProof(line) || want === withoutSide(withoutProof(line));
  if (ordered) {
    const same = got.length === wanted.length && wanted.every((want, i) => matches(want, got[i]));
    return same ? [] : [...wanted.map((w) => `wanted:  ${w}`), ...got.map((l) => `got:     ${l}`)];
  }
  const missing = wanted.filter((want) => !got.some((line) => matches(want, line)));
  const extra = got.filter((line) => !wanted.some((want) => matches(want, line)));
  if (missing.length + extra.length === 0 && got.length === wanted.length) return [];
  return [
    ...missing.map((line) => `missing: ${line}`),
    ...extra.map((line) => `extra:   ${line}`),
    ...(missing.length + extra.length === 0 ? ["(a line repeated)"] : []),
  ];
}

// Each document against itself, and each pair the other way.
async function invariants(compared, report) {
  const problems = [];
  const changeLines = (result) => result.out.slice(0, -1);
  for (const { cwd, args } of compared) {
    const options = args.slice(0, -2);
    const [base, next] = args.slice(-2);
    const forward = await command(args, { cwd, inProcess: true });
    const backward = await command([...options, next, base], { cwd, inProcess: true });
    for (const file of [base, next]) {
      const itself = await command([...options, file, file], { cwd, inProcess: true });
      if (itself.status !== 0 || itself.out.join("\n") !== ZERO) {
        problems.push(`${file} against itself: ${itself.out.concat(itself.err).join(" / ")}`);
      }
    }
    if (changeLines(forward).length > 0 && changeLines(backward).length === 0) {
      problems.push(`${next} against ${base}: no line`);
    }
    for (const line of [...forward.out, ...backward.out]) {
      if (line.includes("undefined")) problems.push(`"undefined": ${line}`);
    }
  }
  // YAML's __proto__ key stayed a key of its own.
  if ({}.type !== undefined) problems.push("a YAML __proto__ key reached Object.prototype");
  report(`reading: invariants over the ${compared.length} pairs of documents read`, problems);
}
