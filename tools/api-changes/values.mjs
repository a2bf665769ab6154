// Facts about JSON values that every step of the comparison shares, and values as the report
// shows them.

export const METHODS = ["get", "put", "post", "delete", "options", "head", "patch", "trace"];

// Keys whose values only a reader is shown: a change under them is documentation.
const DOCUMENTATION_KEYS = new Set([
  "description",
  "summary",
  "title",
  "example",
  "examples",
  "externalDocs",
  "operationId",
  "links",
  "$comment",
]);
export const isDocumentation = (key) => DOCUMENTATION_KEYS.has(key) || key.startsWith("x-");

// The components of each kind, as the report names them ("component schema Pet").
export const COMPONENT_KINDS = {
  schemas: "schema",
  parameters: "parameter",
  requestBodies: "request body",
  responses: "response",
  headers: "header",
  examples: "example",
  links: "link",
  callbacks: "callback",
  pathItems: "path item",
};

export const isObject = (value) =>
  value !== null && typeof value === "object" && !Array.isArray(value);
export const has = (object, key) => isObject(object) && Object.hasOwn(object, key);
export const keysOf = (a, b) => [...new Set([...Object.keys(a ?? {}), ...Object.keys(b ?? {})])];
export const sameSet = (a, b) => a.size === b.size && [...a].every((item) => b.has(item));

// The sides of a change: what the client sends, what it reads, and BOTH for a change judged alike
// on both or in a component the client may use either way (the worse of the two classes).
export const SENDS = "sends";
export const READS = "reads";
export const BOTH = undefined;
export const opposite = (side) => (side === SENDS ? READS : SENDS);

// A value as the report shows it: JSON, cut to 60 characters.
export function show(value) {
  const text = JSON.stringify(value);
  return text.length > 60 ? `${text.slice(0, 57)}...` : text;
}

// What became of a value: "added: X", "removed (was X)" or "changed from X to Y".
export function changeText(before, after) {
  if (before === undefined) return `added: ${show(after)}`;
  if (after === undefined) return `removed (was ${show(before)})`;
  return `changed from ${show(before)} to ${show(after)}`;
}
