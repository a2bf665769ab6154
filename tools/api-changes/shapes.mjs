// The shape of an OpenAPI document where the comparison relies on it: an object where OpenAPI
// requires an object, a list where it requires a list, a string where it requires a name. A
// document with null or a value of another type there is broken, and said to be in one line that
// names the place (`tags[0]`, `paths["/pets"].get.requestBody`), never compared as if it were a
// change. An object holding a reference ($ref) is checked where the reference leads, as part of
// the place it is written at there.
import { escapePointer } from "./documents.mjs";
import { METHODS } from "./values.mjs";

// The keys of a map that are names, not extensions.
const named = (key) => !key.startsWith("x-");

// Each kind of value: what it must be, and the kinds of its parts.
//   object:   its keys' kinds ({ key: kind })
//   map:      the kind of every value of a map keyed by names
//   list:     the kind of every item
//   anyOf:    any of these primitive types
//   otherwise for a list kind: what a value that is no list must be (true: anything)
// A reference's target is checked as the kind of the place that holds it; a schema reference
// may also lead to any value (compared as that value).
const SHAPES = {
  document: {
    object: {
      info: "object",
      servers: "servers",
      paths: "paths",
      webhooks: "pathItems",
      "x-webhooks": "pathItems",
      components: "components",
      security: "security",
      tags: "tags",
      externalDocs: "object",
    },
  },
  object: { object: {} },
  string: { anyOf: ["string"] },
  strings: { list: "string" },
  servers: { list: "server" },
  server: { object: { url: "string", variables: "objects" }, required: ["url"] },
  objects: { map: "object" },
  security: { list: "requirement" },
  requirement: { map: "list" },
  tags: { list: "tag" },
  tag: { object: { name: "string" }, required: ["name"] },
  // Every key but an extension is compared as a path, so every one is checked as a path item.
  paths: { map: "pathItem", only: named },
  pathItems: { map: "pathItem", only: named },
  pathItem: {
    object: {
      ...Object.fromEntries(METHODS.map((method) => [method, "operation"])),
      parameters: "parameters",
      servers: "servers",
    },
  },
  operation: {
    object: {
      tags: "list",
      parameters: "parameters",
      requestBody: "requestBody",
      responses: "responses",
      callbacks: "callbacks",
      security: "security",
      servers: "servers",
    },
  },
  parameters: { list: "parameter" },
  parameter: {
    object: { name: "string", in: "string", schema: "schema", content: "content" },
    required: ["name", "in"],
  },
  requestBody: { object: { content: "content" } },
  content: { map: "mediaType", only: named },
  mediaType: { object: { schema: "schema", encoding: "objects" } },
  responses: { map: "response", only: named },
  response: { object: { headers: "headers", content: "content", links: "objects" } },
  headers: { map: "header", only: named },
  header: { object: { schema: "schema", content: "content" } },
  callbacks: { map: "pathItems", only: named },
  components: {
    object: {
      schemas: "schemas",
      responses: "responses",
      parameters: "parameterMap",
      requestBodies: "requestBodies",
      headers: "headers",
      securitySchemes: "objects",
      links: "objects",
      callbacks: "callbacks",
      pathItems: "pathItems",
      examples: "objects",
    },
  },
  parameterMap: { map: "parameter" },
  requestBodies: { map: "requestBody" },
  schemas: { map: "schema" },
  // A list of schemas; anything else is compared as a value.
  schemaList: { list: "schema", otherwise: true },
  schema: {
    boolean: true,
    object: {
      properties: "schemas",
      items: "items",
      additionalProperties: "schema",
      allOf: "schemaList",
      anyOf: "schemaList",
      oneOf: "schemaList",
      not: "schema",
      required: "strings",
      enum: "list",
    },
  },
  list: { list: "any" },
  // A schema, or a list of schemas (a tuple, as JSON Schema wrote it before prefixItems).
  items: { list: "schema", otherwise: "schema" },
};

// Each object kind's keys and their kinds, as two lists made once, each key's place among them,
// and the keys it must have (the walk below asks for them at every schema of a document).
const PARTS = new Map(
  Object.entries(SHAPES).flatMap(([kind, shape]) =>
    shape.object
      ? [[kind, { keys: Object.keys(shape.object), kinds: Object.values(shape.object), required: shape.required ?? [], index: new Map(Object.keys(shape.object).map((key, i) => [key, i])) }]]
      : [],
  ),
);

const SCHEMA_PARTS = PARTS.get("schema");

// The members of its kind an object has, as bits by their place among the kind's keys (`index`),
// found among the object's own keys: most objects have a few keys of a kind's many.
function membersIn(value, index) {
  let found = 0;
  for (const member in value) {
    const i = index.get(member);
    if (i !== undefined) found |= 1 << i;
  }
  return found;
}

// The kinds a reference may stand for; elsewhere (a tag, a server, an operation...) "$ref" is a
// key like any other.
const REFERABLE = new Set([
  "pathItem",
  "pathItems",
  "parameter",
  "requestBody",
  "response",
  "header",
  "schema",
  "items",
  "object",
]);

// The words for what belongs at a place of each kind.
const NOUNS = {
  object: "an object",
  string: "a string",
  tag: "a tag object (with a name)",
  server: "a server object (with a url)",
  parameter: "a parameter",
  schema: "a schema (an object or a boolean)",
};
const noun = (kind) =>
  NOUNS[kind] ?? (SHAPES[kind].list !== undefined ? "a list" : "an object");

const isObject = (value) => value !== null && typeof value === "object" && !Array.isArray(value);
const typeOf = (value) =>
  value === null ? "null" : Array.isArray(value) ? "a list" : typeof value === "object" ? "an object" : `a ${typeof value}`;

// A place as the walk below keeps it: its last part and the place that holds it (null for the
// document), so that a child's place is made without copying its parent's.
const child = (up, key) => ({ up, key });
const chain = (parts) => parts.reduce(child, null);
const partsOf = (place) => {
  const parts = [];
  for (let p = place; p !== null; p = p.up) parts.push(p.key);
  return parts.reverse();
};

// A place as a JSON pointer inside its file.
export const pointerOf = (place) => partsOf(place).map((part) => `/${escapePointer(part)}`).join("");

// A place's name, from its parts: tags[0], paths["/pets"].get.
function placeName(place) {
  let out = "";
  for (const part of partsOf(place)) {
    // Stryker disable next-line ConditionalExpression,StringLiteral: an index is written the same by the last branch
    if (typeof part === "number") out += `[${part}]`;
    else if (/^[A-Za-z_$][\w$-]*$/.test(part)) out += out === "" ? part : `.${part}`;
    else out += `[${JSON.stringify(part)}]`;
  }
  return out;
}

// Checks `document`, the value of the main file `reading.file`: `reading.follow(object, file)` gives
// where an object's reference leads ({ value, file, pointer parts } or undefined),
// `reading.name(file)` a file's name in messages. Throws `reading.error(line)` at the first value
// of the wrong shape. Where `reading.places` is given (a Map), each schema object met is set in it
// with its place (see pointerOf): the place alone in the main file, { file, place } in another (a
// document's schemas are nearly all in the main file: no object more for each). (`reading`'s
// functions are called as its methods: reading.mjs gives one object of a class for every
// document.)
export function checkShapes(document, reading) {
  const { file, places } = reading;
  const seen = new Set();
  // The values still to check, last first, each with its kind, file, and place as the place that
  // holds it and its key there (HERE: that place itself); kept in lists of their own, and a
  // value's place made only where it is needed: a document has hundreds of thousands of values,
  // most of them leaves of the right type.
  const values = [document];
  const kinds = ["document"];
  const files = [file];
  const ups = [null];
  const keys = [HERE];
  const push = (value, kind, at, up, key) => {
    values.push(value);
    kinds.push(kind);
    files.push(at);
    ups.push(up);
    keys.push(key);
  };
  const wrong = (value, kind, at, place) =>
    reading.error(`${reading.name(at)}: ${placeName(place) || "the document"} is ${typeOf(value)}, where ${noun(kind)} belongs`);
  while (values.length > 0) {
    const value = values.pop();
    const kind = kinds.pop();
    const at = files.pop();
    const up = ups.pop();
    const key = keys.pop();
    // A schema that is an object and no reference, the most common value by far, checked first.
    if (
      // Stryker disable next-line ConditionalExpression,StringLiteral: a shortcut: the walk below checks such a schema the same, in the same order
      kind === "schema" &&
      isObject(value) &&
      typeof value.$ref !== "string"
    ) /* Stryker disable next-line BlockStatement: a shortcut (above) */ {
      const place = placeAt(up, key);
      // Stryker disable next-line all: a shortcut: proofs.mjs finds a schema not set here by a walk of its own
      if (places !== undefined && !places.has(value)) places.set(value, at === file ? place : { file: at, place });
      // The members it has, found among its own keys (most schemas have two or three, of nine
      // members), then put on in the members' order.
      let found = membersIn(value, SCHEMA_PARTS.index);
      for (let i = 0; found !== 0; i += 1, found >>= 1) {
        if ((found & 1) !== 0) {
          const member = SCHEMA_PARTS.keys[i];
          push(value[member], SCHEMA_PARTS.kinds[i], at, place, member);
        }
      }
      continue;
    }
    const shape = SHAPES[kind];
    if (isObject(value) && typeof value.$ref === "string" && REFERABLE.has(kind)) {
      const to = reading.follow(value, at);
      // A parameter is known by its name and place: one behind a reference not followed (another
      // host's, a named anchor) cannot be matched with the other document's.
      if (to === undefined && kind === "parameter") {
        throw reading.error(`${reading.name(at)}: ${placeName(placeAt(up, key))} is a reference not followed, where ${noun(kind)} belongs`);
      }
      if (to === undefined || seen.has(to.value) || (kind === "schema" && !isObject(to.value))) continue;
      const target = `${kind}\u0000${to.file}\u0000${to.pointer}`;
      // Stryker disable next-line ConditionalExpression: a memo; a value that is no object met again is checked again the same
      if (seen.has(target)) continue;
      seen.add(target);
      // Stryker disable next-line ConditionalExpression: a memo; a value reached again by another way is checked again the same
      if (isObject(to.value)) seen.add(to.value);
      push(to.value, kind, to.file, chain(to.parts), HERE);
      continue;
    }
    if (shape.anyOf !== undefined) {
      // Stryker disable next-line ConditionalExpression: null's type is "object", never among anyOf's
      if (!shape.anyOf.includes(typeof value) || value === null) throw wrong(value, kind, at, placeAt(up, key));
      continue;
    }
    if (shape.boolean && typeof value === "boolean") continue;
    // Stryker disable next-line ConditionalExpression: only a list kind says what a value that is no list must be
    if (shape.list !== undefined && !Array.isArray(value) && shape.otherwise !== undefined) {
      if (shape.otherwise !== true) push(value, shape.otherwise, at, up, key);
      continue;
    }
    if (shape.list !== undefined) {
      if (!Array.isArray(value)) throw wrong(value, kind, at, placeAt(up, key));
      // Items that may be anything are not looked at, and items of a type are checked here, last
      // first, as they would be taken off the end of the lists (they hold nothing to walk): the
      // list's place is made only for a wrong one.
      if (shape.list === "any") continue;
      const types = SHAPES[shape.list].anyOf;
      // Stryker disable next-line ConditionalExpression,BlockStatement: a shortcut: the items put on the lists are checked the same, in the same order
      if (types !== undefined) {
        for (let i = value.length - 1; i >= 0; i -= 1) {
          const item = value[i];
          // Stryker disable next-line ConditionalExpression: null's type is "object", never among anyOf's
          if (!types.includes(typeof item) || item === null) throw wrong(item, shape.list, at, child(placeAt(up, key), i));
        }
        continue;
      }
      const place = placeAt(up, key);
      for (let i = 0; i < value.length; i += 1) push(value[i], shape.list, at, place, i);
      continue;
    }
    const place = placeAt(up, key);
    if (!isObject(value)) throw wrong(value, kind, at, place);
    // Stryker disable next-line all: a shortcut: proofs.mjs finds a schema not set here by a walk of its own
    if (kind === "schema" && places !== undefined && !places.has(value)) places.set(value, at === file ? place : { file: at, place });
    if (shape.map !== undefined) {
      // The document's objects have no prototype: `in` gives their own keys, in order.
      for (const member in value) {
        if (shape.only === undefined || shape.only(member)) push(value[member], shape.map, at, place, member);
      }
      continue;
    }
    const { keys: members, kinds: memberKinds, required, index } = PARTS.get(kind);
    for (let i = 0; i < required.length; i += 1) {
      if (!Object.hasOwn(value, required[i])) {
        throw reading.error(`${reading.name(at)}: ${placeName(place)} has no ${required[i]}, which ${noun(kind)} must have`);
      }
    }
    // The members it has, found among its own keys, then put on in the members' order (as for a
    // schema above).
    let found = membersIn(value, index);
    for (let i = 0; found !== 0; i += 1, found >>= 1) {
      if ((found & 1) !== 0) push(value[members[i]], memberKinds[i], at, place, members[i]);
    }
  }
}

// The place of a value the walk above holds as the place that holds it and its key there.
const HERE = Symbol("the place itself");
const placeAt = (up, key) => (key === HERE ? up : child(up, key));
