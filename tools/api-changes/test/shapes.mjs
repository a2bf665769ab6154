// Checks of a document's shape where the comparison relies on it (shapes.mjs): a value of the
// wrong type at each kind of place, named by its place in one line; references followed to where
// they lead, and checked there as the kind of the place that holds them.
import { checkShapes } from "../shapes.mjs";

// A small 3.0 document with `more` at the top and `operation` as GET /a.
const documentWith = (more = {}, operation = { responses: {} }) => ({
  openapi: "3.0.3",
  info: { title: "t", version: "1" },
  paths: { "/a": { get: operation } },
  ...more,
});
const op = (operation) => documentWith({}, { responses: {}, ...operation });
const schema = (value) => op({ parameters: [{ name: "q", in: "query", schema: value }] });
const SCHEMA_AT = 'paths["/a"].get.parameters[0].schema';

// What checking a document says: its line, or null where it is whole.
function checked(document) {
  const follow = (object) => {
    const ref = object.$ref;
    if (!ref.startsWith("#/")) return undefined;
    const parts = ref.slice(2).split("/");
    let value = document;
    for (const part of parts) value = value?.[part];
    return { value, file: "a.yaml", pointer: ref.slice(1), parts };
  };
  try {
    checkShapes(document, { file: "a.yaml", follow, name: (file) => file, error: (line) => new Error(line) });
    return null;
  } catch (error) {
    return error.message;
  }
}

const OBJECT = "an object";
const is = (place, type, noun) => `a.yaml: ${place} is ${type}, where ${noun} belongs`;
const lacks = (place, key, noun) => `a.yaml: ${place} has no ${key}, which ${noun} must have`;
const S = "a schema (an object or a boolean)";
// Each: [document, its line or null].
const CASES = [
  [7, is("the document", "a number", OBJECT)],
  [documentWith({ info: "t" }), is("info", "a string", OBJECT)],
  [documentWith({ info: null }), is("info", "null", OBJECT)],
  [documentWith({ externalDocs: true }), is("externalDocs", "a boolean", OBJECT)],
  [documentWith({ servers: {} }), is("servers", "an object", "a list")],
  [documentWith({ servers: [{}] }), lacks("servers[0]", "url", "a server object (with a url)")],
  [documentWith({ servers: [{ url: 1 }] }), is("servers[0].url", "a number", "a string")],
  [documentWith({ servers: [{ url: "u", variables: [] }] }), is("servers[0].variables", "a list", OBJECT)],
  [documentWith({ servers: [{ url: "u", variables: { v: 1 } }] }), is("servers[0].variables.v", "a number", OBJECT)],
  [documentWith({ webhooks: { hook: 1 } }), is("webhooks.hook", "a number", OBJECT)],
  [documentWith({ "x-webhooks": { hook: 1 } }), is("x-webhooks.hook", "a number", OBJECT)],
  [documentWith({ webhooks: { "x-hook": 1 } }), null],
  [documentWith({ paths: { "x-a": 1 } }), null],
  [documentWith({ paths: [] }), is("paths", "a list", OBJECT)],
  [documentWith({ security: [1] }), is("security[0]", "a number", OBJECT)],
  [documentWith({ security: [{ key: {} }] }), is("security[0].key", "an object", "a list")],
  [documentWith({ tags: [{}] }), lacks("tags[0]", "name", "a tag object (with a name)")],
  [documentWith({ tags: [{ name: 1 }] }), is("tags[0].name", "a number", "a string")],
  [documentWith({ components: 1 }), is("components", "a number", OBJECT)],
  ...[
    ["schemas", S],
    ["responses", OBJECT],
    ["parameters", "a parameter"],
    ["requestBodies", OBJECT],
    ["headers", OBJECT],
    ["securitySchemes", OBJECT],
    ["links", OBJECT],
    ["pathItems", OBJECT],
    ["examples", OBJECT],
  ].map(([key, noun]) => [documentWith({ components: { [key]: { A: 1 } } }), is(`components.${key}.A`, "a number", noun)]),
  [documentWith({ components: { callbacks: { C: { "/b": 1 } } } }), is('components.callbacks.C["/b"]', "a number", OBJECT)],
  [documentWith({ paths: { "/a": { trace: 1 } } }), is('paths["/a"].trace', "a number", OBJECT)],
  [documentWith({ paths: { "/a": { parameters: {} } } }), is('paths["/a"].parameters', "an object", "a list")],
  [documentWith({ paths: { "/a": { servers: 1 } } }), is('paths["/a"].servers', "a number", "a list")],
  ...[
    ["tags", 1, "", "a list"],
    ["parameters", [1], "[0]", "a parameter"],
    ["requestBody", 1, "", OBJECT],
    ["requestBody", { content: 1 }, ".content", OBJECT],
    ["requestBody", { content: { "a/b": 1 } }, '.content["a/b"]', OBJECT],
    ["requestBody", { content: { "a/b": { schema: 1 } } }, '.content["a/b"].schema', S],
    ["requestBody", { content: { "a/b": { encoding: { e: 1 } } } }, '.content["a/b"].encoding.e', OBJECT],
    ["responses", 1, "", OBJECT],
    ["responses", { 200: 1 }, "[\"200\"]", OBJECT],
    ["responses", { 200: { headers: 1 } }, '["200"].headers', OBJECT],
    ["responses", { 200: { headers: { H: 1 } } }, '["200"].headers.H', OBJECT],
    ["responses", { 200: { headers: { H: { schema: 1 } } } }, '["200"].headers.H.schema', S],
    ["responses", { 200: { headers: { H: { content: 1 } } } }, '["200"].headers.H.content', OBJECT],
    ["responses", { 200: { content: 1 } }, '["200"].content', OBJECT],
    ["responses", { 200: { links: { L: 1 } } }, '["200"].links.L', OBJECT],
    ["callbacks", 1, "", OBJECT],
    ["security", 1, "", "a list"],
    ["servers", 1, "", "a list"],
  ].map(([key, value, more, noun]) => [op({ [key]: value }), is(`paths["/a"].get.${key}${more}`, "a number", noun)]),
  [op({ responses: { "x-a": 1 }, requestBody: { content: { "x-a": 1 } } }), null],
  [op({ parameters: [{ name: "q" }] }), lacks('paths["/a"].get.parameters[0]', "in", "a parameter")],
  [op({ parameters: [{ in: "query" }] }), lacks('paths["/a"].get.parameters[0]', "name", "a parameter")],
  [op({ parameters: [{ name: "q", in: "query", content: 1 }] }), is('paths["/a"].get.parameters[0].content', "a number", OBJECT)],
  [schema(true), null],
  [schema(1), is(SCHEMA_AT, "a number", S)],
  [schema({ properties: 1 }), is(`${SCHEMA_AT}.properties`, "a number", OBJECT)],
  [schema({ properties: { "a-b_$1": 1 } }), is(`${SCHEMA_AT}.properties.a-b_$1`, "a number", S)],
  [schema({ properties: { "1a": 1, "a b": {} } }), is(`${SCHEMA_AT}.properties["1a"]`, "a number", S)],
  [schema({ properties: { "a b": 1 } }), is(`${SCHEMA_AT}.properties["a b"]`, "a number", S)],
  [schema({ items: 1 }), is(`${SCHEMA_AT}.items`, "a number", S)],
  [schema({ items: [{}, 1] }), is(`${SCHEMA_AT}.items[1]`, "a number", S)],
  [schema({ additionalProperties: 1 }), is(`${SCHEMA_AT}.additionalProperties`, "a number", S)],
  [schema({ allOf: 1, anyOf: "x", oneOf: {} }), null],
  ...["allOf", "anyOf", "oneOf"].map((key) => [schema({ [key]: [{}, 1] }), is(`${SCHEMA_AT}.${key}[1]`, "a number", S)]),
  [schema({ not: 1 }), is(`${SCHEMA_AT}.not`, "a number", S)],
  [schema({ required: 1 }), is(`${SCHEMA_AT}.required`, "a number", "a list")],
  [schema({ required: [1] }), is(`${SCHEMA_AT}.required[0]`, "a number", "a string")],
  // The items of a list are checked last first: the last wrong one is named.
  [schema({ required: ["a", 1, null] }), is(`${SCHEMA_AT}.required[2]`, "null", "a string")],
  [schema({ enum: 1 }), is(`${SCHEMA_AT}.enum`, "a number", "a list")],
  [schema({ enum: [null, {}, [1]] }), null],
  // A key such as "undefined" or "toString" is a name like any other.
  [schema({ undefined: 1, toString: 1 }), null],
  // References: followed where the kind may be one, and checked where they lead.
  ...[
    [{ paths: { "/a": { $ref: "#/x-t" } } }, { get: 1 }, "x-t.get", "a number", OBJECT],
    [{ webhooks: { $ref: "#/x-t" } }, { hook: 1 }, "x-t.hook", "a number", OBJECT],
    [{ paths: { "/a": { get: { parameters: [{ $ref: "#/x-t" }], responses: {} } } } }, { name: "q", in: 1 }, "x-t.in", "a number", "a string"],
    [{ paths: { "/a": { get: { requestBody: { $ref: "#/x-t" }, responses: {} } } } }, { content: 1 }, "x-t.content", "a number", OBJECT],
    [{ paths: { "/a": { get: { responses: { 200: { $ref: "#/x-t" } } } } } }, { headers: 1 }, "x-t.headers", "a number", OBJECT],
    [{ components: { headers: { H: { $ref: "#/x-t" } } } }, { schema: 1 }, "x-t.schema", "a number", S],
    [{ components: { schemas: { A: { $ref: "#/x-t" } } } }, { properties: 1 }, "x-t.properties", "a number", OBJECT],
    [{ components: { schemas: { A: { items: { $ref: "#/x-t" } } } } }, [1], "x-t[0]", "a number", S],
    [{ info: { $ref: "#/x-t" } }, 7, "x-t", "a number", OBJECT],
  ].map(([more, target, place, type, noun]) => [documentWith({ ...more, "x-t": target }), is(place, type, noun)]),
  // A schema may stand for any value; other kinds may not.
  [documentWith({ components: { schemas: { A: { $ref: "#/x-t" } } }, "x-t": 7 }), null],
  [documentWith({ components: { schemas: { A: { $ref: "#/x-t" } } }, "x-t": null }), null],
  [documentWith({ components: { responses: { R: { $ref: "#/x-t" } } }, "x-t": 7 }), is("x-t", "a number", OBJECT)],
  // A reference not followed: a parameter cannot be matched; anything else is left.
  [op({ parameters: [{ $ref: "https://x.test/p" }] }), 'a.yaml: paths["/a"].get.parameters[0] is a reference not followed, where a parameter belongs'],
  [op({ responses: { 200: { $ref: "https://x.test/r" } } }), null],
  // Each target checked once, each target checked: the second of two references to two places.
  [
    documentWith({
      paths: { "/a": { get: { responses: { 200: { $ref: "#/x-r/B" }, 201: { $ref: "#/x-r/A" } } } } },
      "x-r": { A: {}, B: { headers: 1 } },
    }),
    is("x-r.B.headers", "a number", OBJECT),
  ],
  [
    documentWith({ paths: { "/a": { get: { responses: { 200: { $ref: "#/x-r/A" }, 201: { $ref: "#/x-r/A" } } } } }, "x-r": { A: { $ref: "#/x-r/A" } } }),
    null,
  ],
  // A tag or a server holding "$ref" is no reference: checked as it is.
  [documentWith({ tags: [{ $ref: "#/x-t" }], "x-t": { name: "a" } }), lacks("tags[0]", "name", "a tag object (with a name)")],
];

export function shapeChecks() {
  const got = CASES.map(([document]) => checked(document));
  const problems = [];
  CASES.forEach(([, want], i) => {
    if (got[i] !== want) problems.push(`case ${i + 1}: got ${JSON.stringify(got[i])}, expected ${JSON.stringify(want)}`);
  });
  return [["shapes: a value of the wrong type at each kind of place, named by its place; references followed", problems]];
}
