// The change report's table: documents made from the committed one by small edits, each with
// the classes its changes must get and the exit status; unreadable input; and no network use.
//
// Usage: node test-api-changes.mjs COMMITTED_DOCUMENT SCRATCH_DIRECTORY
import { spawnSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const [committedFile, scratch] = process.argv.slice(2);
if (!committedFile || !scratch) {
  console.error("usage: node test-api-changes.mjs COMMITTED_DOCUMENT SCRATCH_DIRECTORY");
  process.exit(2);
}
mkdirSync(scratch, { recursive: true });
const committed = JSON.parse(readFileSync(committedFile, "utf8"));
const schemas = (d) => d.components.schemas;
const healthData = (d) => schemas(d).ApiResponse_HealthResponse.properties.data;
const proof = (d) => d.paths["/v1/proof"].post;
const without = (list, name) => list.filter((item) => item !== name);

// name, edit of the committed document, [class, text the change's line holds]..., exit status
const rows = [
  ["identical document", () => {}, [], 0],
  [
    "operation description",
    (d) => {
      d.paths["/health"].get.description = "探测";
    },
    [["documentation", "GET /health: description"]],
    0,
  ],
  [
    "property description and example",
    (d) => {
      schemas(d).ProofRequest.properties.expires_at_ms.description = "毫秒";
      schemas(d).ProofRequest.properties.expires_at_ms.examples = [1];
    },
    [
      [
        "documentation",
        "POST /v1/proof request body (application/json), property expires_at_ms: description",
      ],
      ["documentation", "property expires_at_ms: examples"],
    ],
    0,
  ],
  [
    "info description",
    (d) => {
      d.info.description = "x";
    },
    [["documentation", "info.description"]],
    0,
  ],
  [
    "operation removed",
    (d) => {
      delete d.paths["/v1/proof"];
    },
    [["breaking", "POST /v1/proof: operation removed"]],
    1,
  ],
  [
    "path moved",
    (d) => {
      d.paths["/v2/proof"] = d.paths["/v1/proof"];
      delete d.paths["/v1/proof"];
    },
    [
      ["breaking", "POST /v1/proof: operation removed"],
      ["non-breaking", "POST /v2/proof: operation added"],
    ],
    1,
  ],
  [
    "operation added",
    (d) => {
      d.paths["/v1/status"] = { get: { ...d.paths["/health"].get, operationId: "status" } };
    },
    [["non-breaking", "GET /v1/status: operation added"]],
    0,
  ],
  [
    "required request property added",
    (d) => {
      schemas(d).ProofRequest.properties.nonce_kind = { type: "string" };
      schemas(d).ProofRequest.required.push("nonce_kind");
    },
    [
      [
        "breaking",
        "POST /v1/proof request body (application/json): property nonce_kind now required",
      ],
    ],
    1,
  ],
  [
    "required header added",
    (d) => {
      proof(d).parameters.push({
        name: "X-Device",
        in: "header",
        required: true,
        schema: { type: "string" },
      });
    },
    [["breaking", "POST /v1/proof header parameter X-Device: added"]],
    1,
  ],
  [
    "request property type changed",
    (d) => {
      schemas(d).ProofRequest.properties.expires_at_ms.type = "string";
    },
    [["breaking", "property expires_at_ms: type changed"]],
    1,
  ],
  [
    "request property type narrowed",
    (d) => {
      schemas(d).ProofRequest.properties.expires_at_ms.minimum = 0;
    },
    [["breaking", "property expires_at_ms: minimum added"]],
    1,
  ],
  [
    "request property type widened (correction 2)",
    (d) => {
      schemas(d).ProofRequest.properties.challenge_nonce.type = ["string", "null"];
    },
    [["non-breaking", "property challenge_nonce: type changed"]],
    0,
  ],
  [
    "request property format changed (correction 2)",
    (d) => {
      schemas(d).ProofRequest.properties.expires_at_ms.format = "int32";
    },
    [["breaking", "property expires_at_ms: format changed"]],
    1,
  ],
  [
    "response property type changed (correction 2)",
    (d) => {
      healthData(d).properties.status_code.type = "string";
    },
    [
      [
        "breaking",
        "GET /health response 200 (application/json), property data.status_code: type changed",
      ],
    ],
    1,
  ],
  [
    "response property may now be null (correction 2)",
    (d) => {
      healthData(d).properties.status.type = ["string", "null"];
    },
    [["breaking", "property data.status: type changed"]],
    1,
  ],
  [
    "response property type narrowed (correction 2)",
    (d) => {
      schemas(d).ErrorResponse.properties.data.type = "null";
    },
    [["non-breaking", "POST /v1/proof response 400 (application/json), property data: type added"]],
    0,
  ],
  [
    "error response type changed in both responses (corrections 1, 2)",
    (d) => {
      schemas(d).ErrorResponse.properties.code.type = "integer";
    },
    [
      ["breaking", "response 400 (application/json), property code: type changed"],
      ["breaking", "response 403 (application/json), property code: type changed"],
    ],
    1,
  ],
  [
    "required response property removed",
    (d) => {
      delete healthData(d).properties.binding_state;
      healthData(d).required = without(healthData(d).required, "binding_state");
    },
    [["breaking", "property data.binding_state: removed"]],
    1,
  ],
  [
    "optional response property added",
    (d) => {
      healthData(d).properties.uptime_ms = { type: "integer" };
    },
    [["non-breaking", "property data.uptime_ms: added"]],
    0,
  ],
  [
    "required request property made optional",
    (d) => {
      schemas(d).ProofRequest.required = without(schemas(d).ProofRequest.required, "expires_at_ms");
    },
    [["non-breaking", "property expires_at_ms no longer required"]],
    0,
  ],
  [
    "required header made optional",
    (d) => {
      proof(d).parameters[0].required = false;
    },
    [["non-breaking", "POST /v1/proof header parameter Origin: required"]],
    0,
  ],
  [
    "request header removed (correction 3)",
    (d) => {
      proof(d).parameters = [];
    },
    [["non-breaking", "POST /v1/proof header parameter Origin: removed"]],
    0,
  ],
  [
    "component renamed (correction 1)",
    (d) => {
      schemas(d).ProofFailure = schemas(d).ErrorResponse;
      delete schemas(d).ErrorResponse;
      for (const status of ["400", "403"]) {
        proof(d).responses[status].content["application/json"].schema.$ref =
          "#/components/schemas/ProofFailure";
      }
    },
    [
      ["non-breaking", "component ErrorResponse: removed"],
      ["non-breaking", "component ProofFailure: added"],
    ],
    0,
  ],
  [
    "server url changed (correction 4)",
    (d) => {
      d.servers[0].url = "http://localhost:{port}";
    },
    [["breaking", "servers.0.url: changed"]],
    1,
  ],
  [
    "tag description (correction 4)",
    (d) => {
      d.tags[0].description = "x";
    },
    [["documentation", "tags.0.description"]],
    0,
  ],
];

const failures = [];
const run = (args) =>
  spawnSync(
    process.execPath,
    ["--import", join(here, "no-network.mjs"), join(here, "api-changes.mjs"), ...args],
    {
      encoding: "utf8",
      env: { ...process.env, NO_COLOR: "" },
    },
  );
const baseFile = join(scratch, "base.json");
writeFileSync(baseFile, JSON.stringify(committed, null, 2));

for (const [name, edit, expected, status] of rows) {
  const next = structuredClone(committed);
  edit(next);
  const nextFile = join(scratch, `${name.replace(/[^a-z0-9]+/gi, "-")}.json`);
  writeFileSync(nextFile, JSON.stringify(next, null, 2));
  const result = run([baseFile, nextFile]);
  const lines = result.stdout.trimEnd().split("\n");
  const problems = [];
  if (result.status !== status) problems.push(`exit status ${result.status}, expected ${status}`);
  if (result.stderr !== "") problems.push(`standard error: ${result.stderr.trim()}`);
  for (const [kind, text] of expected) {
    if (!lines.some((line) => line.startsWith(kind.padEnd(14)) && line.includes(text))) {
      problems.push(`no ${kind} line with "${text}"`);
    }
  }
  const count = (kind) => lines.filter((line) => line.startsWith(kind.padEnd(14))).length;
  const summary = `API changes: ${count("breaking")} breaking, ${count("non-breaking")} non-breaking, ${count("documentation")} documentation`;
  if (lines.at(-1) !== summary)
    problems.push(`last line ${JSON.stringify(lines.at(-1))}, expected ${JSON.stringify(summary)}`);
  if (expected.length === 0 && lines.length !== 1)
    problems.push("changes reported for an identical document");
  const kinds = new Set(expected.map(([kind]) => kind));
  for (const kind of ["breaking", "non-breaking", "documentation"]) {
    if (!kinds.has(kind) && count(kind) > 0) problems.push(`unexpected ${kind} change`);
  }
  if (/\x1b\[/.test(result.stdout)) problems.push("colour codes in output that is not a terminal");
  if (/https?:\/\/(?!127\.0\.0\.1|localhost)/.test(result.stdout))
    problems.push("a link in the output");
  report(name, problems, result.stdout);
}

// Unreadable input: exit 2, one line on standard error naming the file, nothing on standard output.
const notJson = join(scratch, "not-json.json");
writeFileSync(notJson, "{ this is not JSON");
const notOpenApi = join(scratch, "not-openapi.json");
writeFileSync(notOpenApi, JSON.stringify({ swagger: "2.0", paths: {} }));
const missing = join(scratch, "missing.json");
for (const [name, args, file, what] of [
  ["missing file", [missing, baseFile], missing, "cannot be read"],
  ["text that is not JSON", [baseFile, notJson], notJson, "not JSON"],
  ["JSON that is not OpenAPI", [notOpenApi, baseFile], notOpenApi, "not an OpenAPI 3.x document"],
  ["one document only", [baseFile], "usage", "usage: api-changes BASE NEW"],
]) {
  const result = run(args);
  const problems = [];
  if (result.status !== 2) problems.push(`exit status ${result.status}, expected 2`);
  if (result.stdout !== "") problems.push(`standard output: ${result.stdout}`);
  const lines = result.stderr.trimEnd().split("\n");
  if (lines.length !== 1 || !lines[0].includes(file) || !lines[0].includes(what)) {
    problems.push(`standard error is not one line naming ${file} and "${what}": ${result.stderr}`);
  }
  report(name, problems, result.stderr);
}

// Installed from the registry's tarballs alone (a lockfile entry without an address comes from the
// configured registry), each checked by its hash, with no install script to run.
const lock = JSON.parse(readFileSync(join(here, "package-lock.json"), "utf8"));
const lockProblems = Object.entries(lock.packages)
  .filter(([path]) => path !== "")
  .flatMap(([path, entry]) => [
    ...(entry.resolved === undefined || entry.resolved.startsWith("https://registry.npmjs.org/")
      ? []
      : [`${path} resolved from ${entry.resolved}`]),
    ...(entry.integrity?.startsWith("sha512-") ? [] : [`${path} has no sha512 integrity`]),
    ...(entry.hasInstallScript ? [`${path} has an install script`] : []),
  ]);
report("lockfile: registry tarballs only, no install script", lockProblems, "");

function report(name, problems, output) {
  if (problems.length === 0) {
    console.log(`ok      ${name}`);
    return;
  }
  failures.push(name);
  console.log(`FAILED  ${name}\n${problems.map((p) => `        ${p}`).join("\n")}`);
  console.log(output.replace(/^/gm, "        | "));
}
if (failures.length > 0) {
  console.log(`${failures.length} of the change report's rows failed`);
  process.exit(1);
}
console.log("every row of the change report passed");
