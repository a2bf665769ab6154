// Compares two OpenAPI 3.x documents of the local API and reports every change with its class,
// judged from the client's side (the web front end calls the desktop application):
//
//   breaking        a client written against BASE can fail against NEW
//   non-breaking    a client written against BASE keeps working
//   documentation   descriptions, summaries and examples only
//
// The structural diff and its first classification come from the pinned api-smart-diff. Its
// view is corrected here where it does not judge from the client's side (each correction has a
// row in the tests):
//
//   1. Component schemas are inlined where operations use them and compared there, so every
//      change of a schema is seen in its request or response; a component that is added or
//      removed is listed by name.
//   2. A response type that changes is breaking unless the new types are a subset of the old;
//      a request type that changes is breaking unless the new types include the old. A changed
//      format is breaking in either.
//   3. A request parameter that is removed is non-breaking: the server no longer reads it.
//   4. The document's metadata (info, servers, tags) is compared here: a server url that changes
//      is breaking, anything else there is documentation.
//   5. Messages are written here from the change's place, so they name the operation and field.
//
// Usage: api-changes BASE NEW
// Exit status: 0 when nothing is breaking, 1 when something is, 2 when a document cannot be read
// or is not an OpenAPI 3.x document (one line on standard error, nothing on standard output).
import { readFileSync } from "node:fs";
import { apiCompare } from "api-smart-diff";

const METHODS = new Set(["get", "put", "post", "delete", "options", "head", "patch", "trace"]);
const DOCUMENTATION_KEYS = new Set([
  "description",
  "summary",
  "title",
  "example",
  "examples",
  "externalDocs",
]);
const COMPONENT_PREFIX = "#/components/schemas/";

function usageError(message) {
  process.stderr.write(`api-changes: ${message}\n`);
  process.exit(2);
}

function readDocument(file) {
  let text;
  try {
    text = readFileSync(file, "utf8");
  } catch (error) {
    usageError(`${file}: cannot be read (${error.code ?? error.message})`);
  }
  let document;
  try {
    document = JSON.parse(text);
  } catch (error) {
    usageError(`${file}: not JSON (${error.message})`);
  }
  const version = document?.openapi;
  if (typeof version !== "string" || !/^3\.\d+(\.\d+)?$/.test(version)) {
    usageError(`${file}: not an OpenAPI 3.x document (no "openapi": "3.x" version field)`);
  }
  return document;
}

// The document's paths with every component schema reference replaced by the schema itself.
function inlinedPaths(document) {
  const schemas = document.components?.schemas ?? {};
  const inline = (value, seen) => {
    if (Array.isArray(value)) return value.map((item) => inline(item, seen));
    if (value === null || typeof value !== "object") return value;
    const ref = value.$ref;
    if (typeof ref === "string" && ref.startsWith(COMPONENT_PREFIX)) {
      const name = ref.slice(COMPONENT_PREFIX.length);
      if (!seen.has(name) && schemas[name] !== undefined) {
        const { $ref, ...siblings } = value;
        return { ...inline(schemas[name], new Set([...seen, name])), ...siblings };
      }
    }
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, inline(v, seen)]));
  };
  return {
    openapi: document.openapi,
    info: { title: "", version: "" },
    paths: inline(document.paths ?? {}, new Set()),
  };
}

function valueAt(document, path) {
  return path.reduce((value, key) => value?.[key], document);
}

function show(value) {
  if (value === undefined) return "nothing";
  const text = JSON.stringify(value);
  return text.length > 60 ? `${text.slice(0, 57)}...` : text;
}

// What became of a value: "added: X", "removed (was X)" or "changed from X to Y".
function changeText(before, after) {
  if (before === undefined) return `added: ${show(after)}`;
  if (after === undefined) return `removed (was ${show(before)})`;
  return `changed from ${show(before)} to ${show(after)}`;
}

function typeSet(schema) {
  const type = schema?.type;
  return new Set(type === undefined ? ["any"] : Array.isArray(type) ? type : [type]);
}

const isSubset = (small, large) => large.has("any") || [...small].every((type) => large.has(type));

// Where a change under "paths" is, in a reader's words, and the schema it belongs to.
function describePlace(path, base, next) {
  const [, route, method, ...rest] = path;
  if (!METHODS.has(method)) return { place: `${route}`, rest: path.slice(2), side: "none" };
  let place = `${method.toUpperCase()} ${route}`;
  let side = "none";
  let i = 0;
  if (rest[0] === "parameters" && rest.length >= 2) {
    const parameter = valueAt(base, path.slice(0, 5)) ?? valueAt(next, path.slice(0, 5));
    place += ` ${parameter?.in ?? ""} parameter ${parameter?.name ?? rest[1]}`;
    side = "request";
    i = 2;
  } else if (rest[0] === "requestBody") {
    place += " request body";
    side = "request";
    i = 1;
  } else if (rest[0] === "responses" && rest.length >= 2) {
    place += ` response ${rest[1]}`;
    side = "response";
    i = 2;
  }
  if (rest[i] === "content" && rest.length > i + 1) {
    place += ` (${rest[i + 1]})`;
    i += 2;
  }
  if (rest[i] === "schema") i += 1;
  // Property names along the schema: properties/a/properties/b -> a.b
  const properties = [];
  while (rest[i] === "properties" && rest.length > i + 1) {
    properties.push(rest[i + 1]);
    i += 2;
  }
  if (properties.length > 0) place += `, property ${properties.join(".")}`;
  return { place, rest: rest.slice(i), side };
}

function classifyPathChange(diff, base, next) {
  const { place, rest, side } = describePlace(diff.path, base, next);
  const key =
    rest.find((part) => typeof part === "string" && DOCUMENTATION_KEYS.has(part)) ?? rest[0];
  const before = diff.before;
  const after = diff.after;
  let kind =
    { breaking: "breaking", "non-breaking": "non-breaking", annotation: "documentation" }[
      diff.type
    ] ?? "breaking";
  let what;
  if (diff.path.length === 3 && METHODS.has(diff.path[2])) {
    what = `operation ${{ add: "added", remove: "removed" }[diff.action] ?? "replaced"}`;
  } else if (rest.length === 0) {
    what = { add: "added", remove: "removed" }[diff.action] ?? changeText(before, after);
  } else if (key === "required" && typeof rest[1] === "number") {
    const name = diff.action === "add" ? after : before;
    what = `property ${name} ${diff.action === "add" ? "now required" : "no longer required"}`;
  } else {
    what = `${rest.join(".")} ${changeText(before, after)}`;
  }
  if (DOCUMENTATION_KEYS.has(key)) {
    kind = "documentation";
  } else if (key === "type") {
    // The schema whose type changed, before and after.
    const schemaPath = diff.path.slice(0, diff.path.lastIndexOf("type"));
    const old = typeSet(valueAt(base, schemaPath));
    const now = typeSet(valueAt(next, schemaPath));
    if (side === "response") kind = isSubset(now, old) ? "non-breaking" : "breaking";
    if (side === "request") kind = isSubset(old, now) ? "non-breaking" : "breaking";
  } else if (key === "format" && side !== "none") {
    kind = "breaking";
  } else if (rest.length === 0 && diff.path[3] === "parameters" && diff.action === "remove") {
    kind = "non-breaking";
  }
  return { kind, line: `${place}: ${what}` };
}

// Every leaf of the metadata that differs: a server url is breaking, the rest documentation.
function metadataChanges(base, next) {
  const changes = [];
  const walk = (a, b, path) => {
    if (JSON.stringify(a) === JSON.stringify(b)) return;
    const objects = a !== null && b !== null && typeof a === "object" && typeof b === "object";
    if (objects && Array.isArray(a) === Array.isArray(b)) {
      for (const key of new Set([...Object.keys(a), ...Object.keys(b)]))
        walk(a[key], b[key], [...path, key]);
      return;
    }
    const isServerUrl = path[0] === "servers" && (path[2] === "url" || path.length <= 2);
    changes.push({
      kind: isServerUrl ? "breaking" : "documentation",
      line: `${path.join(".")}: ${changeText(a, b)}`,
    });
  };
  for (const key of ["info", "servers", "tags"]) walk(base[key], next[key], [key]);
  return changes;
}

function componentChanges(base, next) {
  const before = Object.keys(base.components?.schemas ?? {});
  const after = Object.keys(next.components?.schemas ?? {});
  return [
    ...before.filter((name) => !after.includes(name)).map((name) => `component ${name}: removed`),
    ...after.filter((name) => !before.includes(name)).map((name) => `component ${name}: added`),
  ].map((line) => ({
    kind: "non-breaking",
    line: `${line} (its uses are listed under their operations)`,
  }));
}

const [baseFile, nextFile, ...extra] = process.argv.slice(2);
if (!baseFile || !nextFile || extra.length > 0) usageError("usage: api-changes BASE NEW");
const base = readDocument(baseFile);
const next = readDocument(nextFile);

const inlinedBase = inlinedPaths(base);
const inlinedNext = inlinedPaths(next);
const changes = [
  ...apiCompare(inlinedBase, inlinedNext)
    .diffs.filter((diff) => diff.path[0] === "paths")
    .map((diff) => classifyPathChange(diff, inlinedBase, inlinedNext)),
  ...componentChanges(base, next),
  ...metadataChanges(base, next),
];

const colours = process.stdout.isTTY && !process.env.NO_COLOR;
const paint = { breaking: "\x1b[31m", "non-breaking": "\x1b[32m", documentation: "\x1b[36m" };
const order = ["breaking", "non-breaking", "documentation"];
changes.sort((a, b) => order.indexOf(a.kind) - order.indexOf(b.kind));
let out = "";
for (const { kind, line } of changes) {
  const label = kind.padEnd(14);
  out += `${colours ? `${paint[kind]}${label}\x1b[0m` : label}${line}\n`;
}
const count = (kind) => changes.filter((change) => change.kind === kind).length;
out +=
  `API changes: ${count("breaking")} breaking, ${count("non-breaking")} non-breaking, ` +
  `${count("documentation")} documentation\n`;
process.stdout.write(out);
process.exitCode = count("breaking") > 0 ? 1 : 0;
