// Rows of the change report: each change once, at its origin, naming its uses; values a reader
// can tell apart.
// Each row: [name, base document, edit of a copy of it, { everyUse: the exact lines of
// --every-use, grouped: the exact lines of the report }, and optionally an edit of the base made
// first]; a row given one list of lines has the same lines in both forms.
import { B, D, GET, GR, N, pet, pets, petstore, PR, PUT, schemas, withWebhook } from "../fixtures.mjs";

// Five more operations that read a Pet: GET /pets/a ... /pets/e, each its own response.
const fivePetReaders = (d) => {
  for (const name of ["a", "b", "c", "d", "e"]) {
    d.paths[`/pets/${name}`] = {
      get: {
        responses: {
          200: {
            description: "a pet",
            content: { "application/json": { schema: { $ref: "#/components/schemas/Pet" } } },
          },
        },
      },
    };
  }
};
const reader = (name) => `GET /pets/${name} response 200 (application/json)`;
// GET /feed answering `schema`; objects of string properties; a union of such objects, titled
// a, b, c, ... in order.
const feed = (schema) => (d) => {
  const content = { "application/json": { schema } };
  d.paths["/feed"] = { get: { responses: { 200: { description: "a feed", content } } } };
};
const object = (names) => ({
  type: "object",
  properties: Object.fromEntries(names.map((name) => [name, { type: "string" }])),
});
const union = (kind, ...alternatives) => ({
  [kind]: alternatives.map((names, i) => ({ title: "abcde"[i], ...object(names) })),
});
// A row whose lines are the same with --every-use and without.
const bothForms = (lines) => ({ everyUse: lines, grouped: lines });
const EV = "GET /feed response 200 (application/json), property ev";
const MATCH_TWO = (names) =>
  `${N}${EV}: oneOf alternatives ${names}: a value valid before may match two of them (oneOf takes exactly one)`;
// Five components of every kind (a 3.1 document), and a security scheme of each name.
const FIVE = ["A1", "A2", "A3", "A4", "A5"];
const COMPONENT_KINDS = [
  ["parameter", "parameters"],
  ["request body", "request bodies"],
  ["response", "responses"],
  ["schema", "schemas"],
  ["header", "headers"],
  ["link", "links"],
  ["callback", "callbacks"],
  ["path item", "path items"],
];
const removed = (kind, name) => `${B}component ${kind} ${name}: removed`;
const READ = `${GET} response 200 (application/json)`;
const SENT = `${PUT} request body (application/json)`;
// Schema E (an object of one string property m) and a reference to a schema; a content of each
// media type given, each of schema E.
const withE = (d) => {
  schemas(d).E = { type: "object", properties: { m: { type: "string" } } };
};
const ref = (name) => ({ $ref: `#/components/schemas/${name}` });
const ofE = (...types) => Object.fromEntries(types.map((type) => [type, { schema: ref("E") }]));
const M_LONG = "property m: maxLength added: 3";
const M_TYPE = 'property m: type changed from "string" to "integer"';

export default () => [
  [
    "the same change in two responses of no component: two entries, each at its response",
    petstore,
    (d) => {
      for (const path of ["/a", "/b"]) d.paths[path].get.responses[200].description = "y";
    },
    [
      `${D}GET /a response 200: description changed from "x" to "y"`,
      `${D}GET /b response 200: description changed from "x" to "y"`,
    ],
    (d) => {
      for (const path of ["/a", "/b"]) {
        d.paths[path] = { get: { responses: { 200: { description: "x" } } } };
      }
    },
  ],
  [
    "one part of a component referred to twice inside another: a change listed at both paths",
    petstore,
    (d) => {
      schemas(d).Person.properties.name.type = "integer";
    },
    {
      everyUse: [
        `${B}${GR} owner.oneOf[Person].name: type changed from "string" to "integer"`,
        `${B}${GR} home.first: type changed from "string" to "integer"`,
        `${B}${GR} home.second: type changed from "string" to "integer"`,
        `${B}${PR} owner.oneOf[Person].name: type changed from "string" to "integer"`,
        `${B}${PR} home.first: type changed from "string" to "integer"`,
        `${B}${PR} home.second: type changed from "string" to "integer"`,
      ],
      // home.first and home.second, the same change in the same object, are one line.
      grouped: ["Person, property name", "Pet, property home.{first, second}"].map(
        (place) =>
          `${B}component schema ${place}: type changed from "string" to "integer" — in 2 operations: ${READ}; ${SENT}`,
      ),
    },
    (d) => {
      const name = { $ref: "#/components/schemas/Person/properties/name" };
      pet(d).home = { type: "object", properties: { first: name, second: name } };
    },
  ],
  [
    "a schema change read in six responses and sent in one body: one entry per class",
    petstore,
    (d) => {
      pet(d).tag.maxLength = 10;
    },
    {
      everyUse: [
        `${B}${SENT}, property tag: maxLength added: 10`,
        `${N}${GR} tag: maxLength added: 10`,
        ...["a", "b", "c", "d", "e"].map(
          (name) => `${N}${reader(name)}, property tag: maxLength added: 10`,
        ),
      ],
      grouped: [
        `${B}${SENT}, property tag: maxLength added: 10`,
        `${N}component schema Pet, property tag: maxLength added: 10 — in 6 operations: ${reader("a")}; ${reader("b")}; ${reader("c")}; and 3 more`,
      ],
    },
    fivePetReaders,
  ],
  [
    "a schema change read and sent, the same class: one entry, uses of both kinds",
    petstore,
    (d) => {
      delete pet(d).weight;
    },
    {
      everyUse: [`${N}${GR} weight: removed`, `${N}${SENT}, property weight: removed`],
      grouped: [`${N}component schema Pet, property weight: removed — in 2 operations: ${READ}; ${SENT}`],
    },
  ],
  [
    "a change in a schema inside another component: named at the innermost, used through the outer",
    petstore,
    (d) => {
      schemas(d).Person.properties.name.maxLength = 5;
    },
    {
      everyUse: [
        `${B}${SENT}, property owner.oneOf[Person].name: maxLength added: 5`,
        `${N}${GR} owner.oneOf[Person].name: maxLength added: 5`,
        ...["a", "b"].map(
          (name) => `${N}${reader(name)}, property owner.oneOf[Person].name: maxLength added: 5`,
        ),
      ],
      grouped: [
        `${B}${SENT}, property owner.oneOf[Person].name: maxLength added: 5`,
        `${N}component schema Person, property name: maxLength added: 5 — in 3 operations: ${reader("a")}; ${reader("b")}; ${READ}`,
      ],
    },
    (d) => {
      fivePetReaders(d);
      for (const name of ["c", "d", "e"]) delete d.paths[`/pets/${name}`];
    },
  ],
  [
    "a schema used twice in each message: its uses counted, each message named once",
    petstore,
    (d) => {
      schemas(d).Person.properties.name.maxLength = 5;
    },
    {
      everyUse: [
        `${B}${SENT}, property owner.oneOf[Person].name: maxLength added: 5`,
        `${B}${SENT}, property mate.name: maxLength added: 5`,
        `${N}${READ}, property owner.oneOf[Person].name: maxLength added: 5`,
        `${N}${READ}, property mate.name: maxLength added: 5`,
      ],
      grouped: [
        `${B}component schema Person, property name: maxLength added: 5 — in 1 operation: ${SENT}`,
        `${N}component schema Person, property name: maxLength added: 5 — in 1 operation: ${READ}`,
      ],
    },
    (d) => {
      pet(d).mate = { $ref: "#/components/schemas/Person" };
    },
  ],
  [
    "a component request body made required, in two operations: one entry, its request bodies",
    petstore,
    (d) => {
      d.components.requestBodies.Pet.required = true;
    },
    {
      everyUse: [
        `${B}${PUT} request body: now required`,
        `${B}POST /pets request body: now required`,
      ],
      grouped: [
        `${B}component request body Pet: now required — in 2 operations: POST /pets request body; ${PUT} request body`,
      ],
    },
    (d) => {
      d.paths["/pets"] = {
        post: {
          requestBody: { $ref: "#/components/requestBodies/Pet" },
          responses: { 204: { description: "stored" } },
        },
      };
    },
  ],
  [
    "a component header changed, in two responses: one entry, its response headers",
    petstore,
    (d) => {
      d.components.headers.Trace.schema.type = "integer";
    },
    {
      everyUse: [
        `${B}${GET} response 404 header X-Trace: type changed from "string" to "integer"`,
        `${B}${PUT} response 204 header X-Trace: type changed from "string" to "integer"`,
      ],
      grouped: [
        `${B}component header Trace: type changed from "string" to "integer" — in 2 operations: ${PUT} response 204 header X-Trace; ${GET} response 404 header X-Trace`,
      ],
    },
    (d) => {
      d.components.headers = { Trace: { schema: { type: "string" } } };
      const headers = { "X-Trace": { $ref: "#/components/headers/Trace" } };
      pets(d).get.responses[404].headers = headers;
      pets(d).put.responses[204].headers = structuredClone(headers);
    },
  ],
  [
    "a schema only unused components use, changed: one entry at it, the components its uses",
    petstore,
    (d) => {
      schemas(d).Label.maxLength = 5;
    },
    {
      everyUse: [
        `${B}component schema Label: maxLength added: 5`,
        `${B}component schema U1, property label: maxLength added: 5`,
        `${B}component schema U2, property label: maxLength added: 5`,
      ],
      grouped: [
        `${B}component schema Label: maxLength added: 5 — in 3 components: component schema U1; component schema U2; component schema Label`,
      ],
    },
    (d) => {
      schemas(d).Label = { type: "string" };
      for (const name of ["U1", "U2"])
        schemas(d)[name] = { properties: { label: { $ref: "#/components/schemas/Label" } } };
    },
  ],
  [
    "a schema used twice in a request and in a response, one class: its uses in two places",
    petstore,
    (d) => {
      schemas(d).Person.properties.name.description = "n";
    },
    {
      everyUse: [READ, SENT].flatMap((at) => [
        `${D}${at}, property owner.oneOf[Person].name: description added: "n"`,
        `${D}${at}, property mate.name: description added: "n"`,
      ]),
      grouped: [
        `${D}component schema Person, property name: description added: "n" — in 2 operations: ${READ}; ${SENT}`,
      ],
    },
    (d) => {
      pet(d).mate = { $ref: "#/components/schemas/Person" };
    },
  ],
  [
    "a component response's header removed, in two operations: one entry at the response",
    petstore,
    (d) => {
      delete d.components.responses.Pet.headers;
    },
    {
      everyUse: [
        `${B}${GET} response 200 header X-Rate-Limit: removed (was required)`,
        `${B}GET /pets response 200 header X-Rate-Limit: removed (was required)`,
      ],
      grouped: [
        `${B}component response Pet header X-Rate-Limit: removed (was required) — in 2 operations: GET /pets response 200; ${GET} response 200`,
      ],
    },
    (d) => {
      d.paths["/pets"] = { get: { responses: { 200: { $ref: "#/components/responses/Pet" } } } };
    },
  ],
  [
    "a component parameter changed, used twice: one entry at the parameter",
    petstore,
    (d) => {
      d.components.parameters.PetId.schema.type = "string";
      d.components.parameters.PetId.description = "the pet";
    },
    {
      everyUse: [
        `${B}${GET} path parameter petId: type changed from "integer" to "string"`,
        `${B}${PUT} path parameter petId: type changed from "integer" to "string"`,
        `${D}${GET} path parameter petId: description added: "the pet"`,
        `${D}${PUT} path parameter petId: description added: "the pet"`,
      ],
      grouped: [
        `${B}component parameter PetId: type changed from "integer" to "string" — in 2 operations: ${GET} path parameter petId; ${PUT} path parameter petId`,
        `${D}component parameter PetId: description added: "the pet" — in 2 operations: ${GET} path parameter petId; ${PUT} path parameter petId`,
      ],
    },
  ],
  [
    "schemas in a cycle through an extension's list of references, one changed: the other still shows the change, the extension none",
    petstore,
    (d) => {
      schemas(d).A.properties.x.type = "integer";
    },
    {
      everyUse: [
        `${B}GET /a response 200 (application/json), property x: type changed from "string" to "integer"`,
        `${B}GET /b response 200 (application/json), property y.x: type changed from "string" to "integer"`,
      ],
      grouped: [
        `${B}component schema A, property x: type changed from "string" to "integer" — in 2 operations: GET /a response 200 (application/json); GET /b response 200 (application/json)`,
      ],
    },
    (d) => {
      schemas(d).A = {
        "x-link": { oneOf: [{ $ref: "#/components/schemas/B" }] },
        properties: { x: { type: "string" } },
      };
      schemas(d).B = { properties: { y: { $ref: "#/components/schemas/A" } } };
      for (const name of ["A", "B"]) {
        const schema = { $ref: `#/components/schemas/${name}` };
        const content = { "application/json": { schema } };
        d.paths[`/${name.toLowerCase()}`] = {
          get: { responses: { 200: { description: name, content } } },
        };
      }
    },
  ],
  [
    "four properties of one object removed: one line naming all four",
    petstore,
    (d) => {
      for (const name of ["tag", "age", "weight", "kind"]) delete pet(d)[name];
    },
    {
      everyUse: [GR, PR].flatMap((at) =>
        ["tag", "age", "weight", "kind"].map((name) => `${N}${at} ${name}: removed`),
      ),
      grouped: [
        `${N}component schema Pet, property {tag, age, weight, kind}: removed — in 2 operations: ${READ}; ${SENT}`,
      ],
    },
  ],
  [
    "five properties of one object removed: one line naming the first three and counting them",
    petstore,
    (d) => {
      for (const name of ["tag", "age", "weight", "kind", "toys"]) delete pet(d)[name];
    },
    {
      everyUse: [GR, PR].flatMap((at) =>
        ["tag", "age", "weight", "kind", "toys"].map((name) => `${N}${at} ${name}: removed`),
      ),
      grouped: [
        `${N}component schema Pet, property {tag, age, weight, … 5 properties}: removed — in 2 operations: ${READ}; ${SENT}`,
      ],
    },
  ],
  [
    "two query parameters of one operation removed: one line; a header parameter beside them its own",
    petstore,
    (d) => {
      pets(d).get.parameters = [];
    },
    {
      everyUse: [
        `${N}${GET} header parameter X-Trace: no longer required`,
        `${N}${GET} query parameter a: removed`,
        `${N}${GET} query parameter b: removed`,
      ],
      grouped: [
        `${N}${GET} header parameter X-Trace: no longer required`,
        `${N}${GET} query parameter {a, b}: removed`,
      ],
    },
    (d) => {
      for (const name of ["a", "b"]) {
        pets(d).get.parameters.push({ name, in: "query", schema: { type: "string" } });
      }
    },
  ],
  [
    "five query parameters of one operation removed: the first three named, all counted",
    petstore,
    (d) => {
      pets(d).get.parameters = pets(d).get.parameters.slice(0, 1);
    },
    {
      everyUse: ["a", "b", "c", "d", "e"].map((name) => `${N}${GET} query parameter ${name}: removed`),
      grouped: [`${N}${GET} query parameter {a, b, c, … 5 parameters}: removed`],
    },
    (d) => {
      for (const name of ["a", "b", "c", "d", "e"]) {
        pets(d).get.parameters.push({ name, in: "query", schema: { type: "string" } });
      }
    },
  ],
  [
    "four enum values added to one property: one line a class, naming all four",
    petstore,
    (d) => {
      pet(d).kind.enum.push("bird", "fish", "frog", "hen");
    },
    {
      everyUse: ["bird", "fish", "frog", "hen"].flatMap((value) => [
        `${B}${GR} kind: enum value "${value}" added`,
        `${N}${PR} kind: enum value "${value}" added`,
      ]),
      grouped: [
        `${B}${GR} kind: enum values "bird", "fish", "frog", "hen" added`,
        `${N}${PR} kind: enum values "bird", "fish", "frog", "hen" added`,
      ],
    },
  ],
  [
    "three enum values removed from one property: one line a class",
    petstore,
    (d) => {
      pet(d).kind.enum = ["dog"];
    },
    {
      everyUse: ["cat", "bird", "fish"].flatMap((value) => [
        `${B}${PR} kind: enum value "${value}" removed`,
        `${N}${GR} kind: enum value "${value}" removed`,
      ]),
      grouped: [
        `${B}${PR} kind: enum values "cat", "bird", "fish" removed`,
        `${N}${GR} kind: enum values "cat", "bird", "fish" removed`,
      ],
    },
    (d) => {
      pet(d).kind.enum = ["cat", "dog", "bird", "fish"];
    },
  ],
  [
    "enum values added and removed at one place: the added on one line, the removed on another",
    petstore,
    (d) => {
      pet(d).kind.enum = ["bird", "fish"];
    },
    {
      everyUse: [
        ...["bird", "fish"].flatMap((value) => [
          `${B}${GR} kind: enum value "${value}" added`,
          `${N}${PR} kind: enum value "${value}" added`,
        ]),
        ...["cat", "dog"].flatMap((value) => [
          `${B}${PR} kind: enum value "${value}" removed`,
          `${N}${GR} kind: enum value "${value}" removed`,
        ]),
      ],
      grouped: [
        `${B}${GR} kind: enum values "bird", "fish" added`,
        `${B}${PR} kind: enum values "cat", "dog" removed`,
        `${N}${PR} kind: enum values "bird", "fish" added`,
        `${N}${GR} kind: enum values "cat", "dog" removed`,
      ],
    },
  ],
  [
    "enum values added to two properties of one object: a line for each property's",
    petstore,
    (d) => {
      pet(d).kind.enum.push("bird", "fish");
      pet(d).size.enum.push("l");
    },
    {
      everyUse: [
        ...["bird", "fish"].flatMap((value) => [
          `${B}${GR} kind: enum value "${value}" added`,
          `${N}${PR} kind: enum value "${value}" added`,
        ]),
        `${B}${GR} size: enum value "l" added`,
        `${N}${PR} size: enum value "l" added`,
      ],
      grouped: [
        `${B}${GR} kind: enum values "bird", "fish" added`,
        `${B}${GR} size: enum value "l" added`,
        `${N}${PR} kind: enum values "bird", "fish" added`,
        `${N}${PR} size: enum value "l" added`,
      ],
    },
    (d) => {
      pet(d).size = { type: "string", enum: ["s", "m"] };
    },
  ],
  [
    "five enum values added to a property read in six responses: the first three shown, cut as values are, all counted",
    petstore,
    (d) => {
      pet(d).kind.enum.push("the value a client of the old document has never seen, not until now", "b", "c", "d", "e");
    },
    {
      everyUse: ['"the value a client of the old document has never seen, n...', '"b"', '"c"', '"d"', '"e"'].flatMap(
        (value) => [
          `${B}${GR} kind: enum value ${value} added`,
          ...["a", "b", "c", "d", "e"].map((name) => `${B}${reader(name)}, property kind: enum value ${value} added`),
          `${N}${PR} kind: enum value ${value} added`,
        ],
      ),
      grouped: [
        `${B}component schema Pet, property kind: enum values "the value a client of the old document has never seen, n..., "b", "c", … 5 values added — in 6 operations: ${reader("a")}; ${reader("b")}; ${reader("c")}; and 3 more`,
        `${N}${PR} kind: enum values "the value a client of the old document has never seen, n..., "b", "c", … 5 values added`,
      ],
    },
    fivePetReaders,
  ],
  [
    "enum values added to two properties of an object of no component, two and one: a line of values, then the one on its own",
    petstore,
    (d) => {
      const { properties } = d.paths["/feed"].get.responses[200].content["application/json"].schema.properties.ev;
      properties.x.enum.push("c", "d");
      properties.y.enum.push("c");
    },
    {
      everyUse: [
        `${B}${EV}.x: enum value "c" added`,
        `${B}${EV}.x: enum value "d" added`,
        `${B}${EV}.y: enum value "c" added`,
      ],
      grouped: [`${B}${EV}.x: enum values "c", "d" added`, `${B}${EV}.y: enum value "c" added`],
    },
    feed({
      properties: {
        ev: {
          type: "object",
          properties: { x: { type: "string", enum: ["a", "b"] }, y: { type: "string", enum: ["a", "b"] } },
        },
      },
    }),
  ],
  [
    "one enum value added and one removed at one place: each its own line, as without grouping",
    petstore,
    (d) => {
      pet(d).kind.enum = ["cat", "bird"];
    },
    bothForms([
      `${B}${GR} kind: enum value "bird" added`,
      `${B}${PR} kind: enum value "dog" removed`,
      `${N}${PR} kind: enum value "bird" added`,
      `${N}${GR} kind: enum value "dog" removed`,
    ]),
  ],
  [
    "two component parameters changed alike, used by different operations: a line each (each names its uses)",
    petstore,
    (d) => {
      for (const name of ["A", "B"]) d.components.parameters[name].schema.type = "integer";
    },
    {
      everyUse: [
        `${B}${GET} query parameter a: type changed from "string" to "integer"`,
        `${B}${GET} query parameter b: type changed from "string" to "integer"`,
        `${B}${PUT} query parameter a: type changed from "string" to "integer"`,
        `${B}POST /pets query parameter b: type changed from "string" to "integer"`,
      ],
      grouped: [
        `${B}component parameter A: type changed from "string" to "integer" — in 2 operations: ${GET} query parameter a; ${PUT} query parameter a`,
        `${B}component parameter B: type changed from "string" to "integer" — in 2 operations: POST /pets query parameter b; ${GET} query parameter b`,
      ],
    },
    (d) => {
      const ref = (name) => ({ $ref: `#/components/parameters/${name}` });
      for (const name of ["A", "B"]) {
        d.components.parameters[name] = { name: name.toLowerCase(), in: "query", schema: { type: "string" } };
      }
      pets(d).get.parameters.push(ref("A"), ref("B"));
      pets(d).put.parameters = [ref("A")];
      const stored = { 204: { description: "stored" } };
      d.paths["/pets"] = { post: { parameters: [ref("B")], responses: stored } };
    },
  ],
  [
    "the same breaking change to two properties, one proven and one not: a line each",
    petstore,
    (d) => {
      const { properties } = d.paths["/feed"].get.responses[200].content["application/json"].schema.properties.ev;
      properties.x.type = "integer";
      // No integer lies between these bounds: no value shows the change.
      Object.assign(properties.y, { type: "integer", minimum: 5, maximum: 1 });
    },
    bothForms([
      `${B}${EV}.x: type changed from "string" to "integer"`,
      `${B}${EV}.y: type changed from "string" to "integer"`,
      `${N}${EV}.y: minimum added: 5`,
      `${N}${EV}.y: maximum added: 1`,
    ]),
    feed({ properties: { ev: object(["x", "y"]) } }),
  ],
  [
    "properties named like alternatives, removed: siblings on one line like any others",
    petstore,
    (d) => {
      d.paths["/feed"].get.responses[200].content["application/json"].schema.properties.ev = {
        type: "object",
        properties: {},
      };
    },
    {
      everyUse: ["a.oneOf[b]", "c.anyOf[d]"].map((name) => `${N}${EV}.${name}: removed`),
      grouped: [`${N}${EV}.{a.oneOf[b], c.anyOf[d]}: removed`],
    },
    feed({ properties: { ev: object(["a.oneOf[b]", "c.anyOf[d]"]) } }),
  ],
  [
    "a property named with a dot beside an object of that path: their properties are not siblings",
    petstore,
    (d) => {
      const { properties } = d.paths["/feed"].get.responses[200].content["application/json"].schema.properties.ev;
      delete properties.a.properties.b.properties.x;
      delete properties["a.b"].properties.y;
    },
    bothForms([`${N}${EV}.a.b.x: removed`, `${N}${EV}.a.b.y: removed`]),
    feed({
      properties: {
        ev: {
          type: "object",
          properties: {
            a: { type: "object", properties: { b: object(["x", "z"]) } },
            "a.b": object(["y", "z"]),
          },
        },
      },
    }),
  ],
  [
    "five components of every kind removed: one line per kind, counted by its name; security schemes each on its own",
    petstore,
    (d) => {
      for (const kind of Object.keys(d.components)) {
        for (const name of FIVE) delete d.components[kind][name];
      }
    },
    {
      everyUse: [
        ...COMPONENT_KINDS.slice(0, 4).flatMap(([kind]) => FIVE.map((name) => removed(kind, name))),
        ...FIVE.map((name) => `${B}security scheme ${name}: removed`),
        ...COMPONENT_KINDS.slice(4).flatMap(([kind]) => FIVE.map((name) => removed(kind, name))),
        ...FIVE.map((name) => `${D}component example ${name}: removed`),
      ],
      grouped: [
        ...COMPONENT_KINDS.slice(0, 4).map(([kind, kinds]) => removed(kind, `{A1, A2, A3, … 5 ${kinds}}`)),
        ...FIVE.map((name) => `${B}security scheme ${name}: removed`),
        ...COMPONENT_KINDS.slice(4).map(([kind, kinds]) => removed(kind, `{A1, A2, A3, … 5 ${kinds}}`)),
        `${D}component example {A1, A2, A3, … 5 examples}: removed`,
      ],
    },
    (d) => {
      d.openapi = "3.1.0";
      const c = d.components;
      Object.assign(c, { headers: {}, examples: {}, links: {}, callbacks: {}, pathItems: {} });
      const answer = { responses: { 200: { description: "x" } } };
      for (const name of FIVE) {
        c.schemas[name] = { type: "string" };
        c.responses[name] = { description: "r" };
        c.parameters[name] = { name, in: "query", schema: { type: "string" } };
        c.headers[name] = { schema: { type: "string" } };
        c.examples[name] = { value: 1 };
        c.links[name] = { operationId: "getPet" };
        c.callbacks[name] = { "{$url}": { post: answer } };
        c.requestBodies[name] = { content: { "application/json": { schema: { type: "string" } } } };
        c.pathItems[name] = { get: answer };
        c.securitySchemes[name] = { type: "http", scheme: "basic" };
      }
    },
  ],
  [
    "a value made a union of five alternatives, ten properties dropped inside them: one headline counting them",
    petstore,
    feed({ properties: { ev: union("oneOf", ["x"], ["y"], ["p"], ["x"], ["y"]) } }),
    {
      everyUse: [
        ...[
          ["a", "y"], ["a", "p"], ["b", "x"], ["b", "p"], ["c", "x"],
          ["c", "y"], ["d", "y"], ["d", "p"], ["e", "x"], ["e", "p"],
        ].map(([alternative, name]) => `${N}${EV}.oneOf[${alternative}].${name}: removed`),
        MATCH_TWO("a, b, c, d and e"),
      ],
      grouped: [
        `${N}${EV}: 10 non-breaking changes inside 5 oneOf alternatives (a, b, c, … 5 alternatives), each listed with --every-use`,
        MATCH_TWO("a, b, c, d and e"),
      ],
    },
    feed({ properties: { ev: object(["x", "y", "p"]) } }),
  ],
  [
    "four changes inside two anyOf alternatives: one headline naming both",
    petstore,
    feed({ properties: { ev: union("anyOf", ["x", "y"], ["p", "q"]) } }),
    {
      everyUse: [
        `${N}${EV}.anyOf[a].p: removed`,
        `${N}${EV}.anyOf[a].q: removed`,
        `${N}${EV}.anyOf[b].x: removed`,
        `${N}${EV}.anyOf[b].y: removed`,
      ],
      grouped: [
        `${N}${EV}: 4 non-breaking changes inside 2 anyOf alternatives (a, b), each listed with --every-use`,
      ],
    },
    feed({ properties: { ev: object(["x", "y", "p", "q"]) } }),
  ],
  [
    "three changes inside two alternatives: no headline, each alternative's siblings on a line",
    petstore,
    feed({ properties: { ev: union("anyOf", ["x", "y"], ["p"]) } }),
    {
      everyUse: [
        `${N}${EV}.anyOf[a].p: removed`,
        `${N}${EV}.anyOf[b].x: removed`,
        `${N}${EV}.anyOf[b].y: removed`,
      ],
      grouped: [`${N}${EV}.anyOf[a].p: removed`, `${N}${EV}.anyOf[b].{x, y}: removed`],
    },
    feed({ properties: { ev: object(["x", "y", "p"]) } }),
  ],
  [
    "four changes inside one alternative: no headline, the alternative's siblings on a line",
    petstore,
    feed({
      properties: { ev: { oneOf: [{ title: "a", ...object(["x"]) }, { title: "b", type: "integer" }] } },
    }),
    {
      everyUse: [
        `${B}${EV}: oneOf alternative b added`,
        ...["y", "p", "q", "r"].map((name) => `${N}${EV}.oneOf[a].${name}: removed`),
      ],
      grouped: [
        `${B}${EV}: oneOf alternative b added`,
        `${N}${EV}.oneOf[a].{y, p, q, r}: removed`,
      ],
    },
    feed({ properties: { ev: object(["x", "y", "p", "q", "r"]) } }),
  ],
  [
    "the same change in a property's array items and its map values: two lines (neither is a property)",
    petstore,
    (d) => {
      const mixed = d.paths["/feed"].get.responses[200].content["application/json"].schema.properties.ev;
      mixed.items.maxLength = 5;
      mixed.additionalProperties.maxLength = 5;
    },
    bothForms([`${N}${EV}[]: maxLength added: 5`, `${N}${EV}{}: maxLength added: 5`]),
    feed({
      properties: {
        ev: {
          type: ["array", "object"],
          items: { type: "string" },
          additionalProperties: { type: "string" },
        },
      },
    }),
  ],
  [
    "the same change in two alternatives of a union: two lines (alternatives are not properties)",
    petstore,
    (d) => {
      const { anyOf } = d.paths["/feed"].get.responses[200].content["application/json"].schema.properties.ev;
      for (const alternative of anyOf.slice(0, 2)) alternative.maxProperties = 3;
    },
    bothForms([`${N}${EV}.anyOf[a]: maxProperties added: 3`, `${N}${EV}.anyOf[b]: maxProperties added: 3`]),
    feed({ properties: { ev: union("anyOf", ["x"], ["y"], ["p"]) } }),
  ],
  [
    "the same header removed from two component responses: two lines (a header is not a component)",
    petstore,
    (d) => {
      for (const name of ["A", "B"]) delete d.components.responses[name].headers;
    },
    bothForms([
      `${B}component response A header X-Rate-Limit: removed (was required)`,
      `${B}component response B header X-Rate-Limit: removed (was required)`,
    ]),
    (d) => {
      for (const name of ["A", "B"]) d.components.responses[name] = structuredClone(d.components.responses.Pet);
    },
  ],
  [
    "a response's schema made a union, four changes inside its alternatives: a headline at the response",
    petstore,
    feed(union("anyOf", ["x", "y"], ["p", "q"])),
    {
      everyUse: [
        `${N}GET /feed response 200 (application/json), schema anyOf[a].p: removed`,
        `${N}GET /feed response 200 (application/json), schema anyOf[a].q: removed`,
        `${N}GET /feed response 200 (application/json), schema anyOf[b].x: removed`,
        `${N}GET /feed response 200 (application/json), schema anyOf[b].y: removed`,
      ],
      grouped: [
        `${N}GET /feed response 200 (application/json): 4 non-breaking changes inside 2 anyOf alternatives (a, b), each listed with --every-use`,
      ],
    },
    feed(object(["x", "y", "p", "q"])),
  ],
  [
    "two changes inside the alternatives of each of two unions: no headline (each union counts its own)",
    petstore,
    (d) => {
      feed({ properties: { ev: union("anyOf", ["x"], ["y"]), ew: union("anyOf", ["x"], ["y"]) } })(d);
    },
    bothForms([
      `${N}${EV}.anyOf[a].y: removed`,
      `${N}${EV}.anyOf[b].x: removed`,
      `${N}GET /feed response 200 (application/json), property ew.anyOf[a].y: removed`,
      `${N}GET /feed response 200 (application/json), property ew.anyOf[b].x: removed`,
    ]),
    feed({ properties: { ev: object(["x", "y"]), ew: object(["x", "y"]) } }),
  ],
  [
    "two changes inside the alternatives of a union at a property named with a dot and two at an object of that path: no headline (two unions)",
    petstore,
    (d) => {
      const { properties } = d.paths["/feed"].get.responses[200].content["application/json"].schema.properties.ev;
      properties.a.properties.b = union("anyOf", ["x"], ["y"]);
      properties["a.b"] = union("anyOf", ["x"], ["y"]);
    },
    bothForms([
      `${N}${EV}.a.b.anyOf[a].y: removed`,
      `${N}${EV}.a.b.anyOf[b].x: removed`,
      `${N}${EV}.a.b.anyOf[a].y: removed`,
      `${N}${EV}.a.b.anyOf[b].x: removed`,
    ]),
    feed({
      properties: {
        ev: {
          type: "object",
          properties: { a: { type: "object", properties: { b: object(["x", "y"]) } }, "a.b": object(["x", "y"]) },
        },
      },
    }),
  ],
  [
    "breaking changes inside a union's alternatives: listed, not counted on a headline",
    petstore,
    (d) => {
      const alternatives = union("anyOf", ["x", "y"], ["x", "y"]).anyOf;
      for (const [alternative, type] of [[alternatives[0], "integer"], [alternatives[1], "boolean"]]) {
        for (const name of ["x", "y"]) alternative.properties[name].type = type;
      }
      feed({ properties: { ev: { anyOf: alternatives } } })(d);
    },
    {
      everyUse: [
        ["a", "integer"],
        ["b", "boolean"],
      ].flatMap(([alternative, type]) =>
        ["x", "y"].map(
          (name) => `${B}${EV}.anyOf[${alternative}].${name}: type changed from "string" to "${type}"`,
        ),
      ),
      grouped: [
        `${B}${EV}.anyOf[a].{x, y}: type changed from "string" to "integer"`,
        `${B}${EV}.anyOf[b].{x, y}: type changed from "string" to "boolean"`,
      ],
    },
    feed({ properties: { ev: object(["x", "y"]) } }),
  ],
  [
    "long values that differ past the cut: a window round the first difference",
    petstore,
    (d) => {
      d.info.description = `${"ab-cd-".repeat(12)}ZW-${"ef-".repeat(20)}`;
      pets(d).get.description = `${"ab-cd-".repeat(12)}XY`;
    },
    [
      `${D}info: description changed from "…d-ab-cd-ab-cd-ab-cd-XY-ef-ef-ef-ef-ef-ef…" to "…d-ab-cd-ab-cd-ab-cd-ZW-ef-ef-ef-ef-ef-ef…"`,
      `${D}${GET}: description changed from "…-ab-cd-ab-cd-ab-cd-XX" to "…-ab-cd-ab-cd-ab-cd-XY"`,
    ],
    (d) => {
      d.info.description = `${"ab-cd-".repeat(12)}XY-${"ef-".repeat(20)}`;
      pets(d).get.description = `${"ab-cd-".repeat(12)}XX`;
    },
  ],
  [
    "long objects that differ past the cut: the keys that changed",
    petstore,
    (d) => {
      Object.assign(pet(d).labels.default, { code: 2, extra: true });
      delete pet(d).labels.default.gone;
    },
    [
      `${B}${PR} labels: default changed from {…,"code":1,"gone":"x"} to {…,"code":2,"extra":true}`,
      `${N}${GR} labels: default changed from {…,"code":1,"gone":"x"} to {…,"code":2,"extra":true}`,
    ],
    (d) => {
      pet(d).labels.default = {
        message: "no pet of that name in this store, ever",
        code: 1,
        gone: "x",
      };
    },
  ],
  [
    "a component schema in two media types of one request body: one operation, its two request bodies, the shorter first",
    petstore,
    (d) => {
      pet(d).tag.maxLength = 5;
    },
    {
      everyUse: [
        `${B}${PR} tag: maxLength added: 5`,
        `${B}${PUT} request body (application/xml), property tag: maxLength added: 5`,
        `${N}${GR} tag: maxLength added: 5`,
      ],
      grouped: [
        `${B}component schema Pet, property tag: maxLength added: 5 — in 1 operation (2 request bodies): ${PUT} request body (application/xml); ${SENT}`,
        `${N}${GR} tag: maxLength added: 5`,
      ],
    },
    (d) => {
      d.components.requestBodies.Pet.content["application/xml"] = { schema: ref("Pet") };
    },
  ],
  [
    "a component schema in two media types of one webhook's request body: its two payloads",
    petstore,
    (d) => {
      schemas(d).Hook.properties.note.maxLength = 5;
    },
    {
      everyUse: [
        `${N}webhook proofSigned POST payload (application/json), property note: maxLength added: 5`,
        `${N}webhook proofSigned POST payload (text/plain), property note: maxLength added: 5`,
      ],
      grouped: [
        `${N}component schema Hook, property note: maxLength added: 5 — in 1 operation (2 payloads): webhook proofSigned POST payload (text/plain); webhook proofSigned POST payload (application/json)`,
      ],
    },
    (d) => {
      d.openapi = "3.1.0";
      withWebhook(d);
      const content = d.webhooks.proofSigned.post.requestBody.content;
      schemas(d).Hook = content["application/json"].schema;
      content["application/json"].schema = ref("Hook");
      content["text/plain"] = { schema: ref("Hook") };
    },
  ],
  [
    "a component schema in two media types of one callback's request body: its two payloads",
    petstore,
    (d) => {
      schemas(d).E.properties.m.maxLength = 3;
    },
    (() => {
      const at = "POST /x callback done POST {$request.body#/url} payload";
      return {
        everyUse: [`${N}${at} (application/json), ${M_LONG}`, `${N}${at} (application/xml), ${M_LONG}`],
        grouped: [
          `${N}component schema E, ${M_LONG} — in 1 operation (2 payloads): ${at} (application/xml); ${at} (application/json)`,
        ],
      };
    })(),
    (d) => {
      withE(d);
      const callback = {
        post: {
          requestBody: { content: ofE("application/json", "application/xml") },
          responses: { 200: { description: "taken" } },
        },
      };
      d.paths["/x"] = {
        post: { callbacks: { done: { "{$request.body#/url}": callback } }, responses: { 200: { description: "ok" } } },
      };
    },
  ],
  [
    "a component header in two responses of one operation: its two response headers",
    petstore,
    (d) => {
      d.components.headers.T.schema.type = "integer";
    },
    {
      everyUse: [
        `${B}${GET} response 404 header X-T: type changed from "string" to "integer"`,
        `${B}${GET} response 500 header X-T: type changed from "string" to "integer"`,
      ],
      grouped: [
        `${B}component header T: type changed from "string" to "integer" — in 1 operation (2 response headers): ${GET} response 404 header X-T; ${GET} response 500 header X-T`,
      ],
    },
    (d) => {
      d.components.headers = { T: { schema: { type: "string" } } };
      const headers = { "X-T": { $ref: "#/components/headers/T" } };
      pets(d).get.responses[404].headers = headers;
      pets(d).get.responses[500] = { description: "failed", headers };
    },
  ],
  [
    "a component schema in a success and an error response, the error found first: the success named first",
    petstore,
    (d) => {
      schemas(d).E.properties.m.maxLength = 3;
    },
    {
      // A status given as a number comes before one given as a pattern in the document's order.
      everyUse: [`${N}GET /x response 422 (application/json), ${M_LONG}`, `${N}GET /x response 2XX (application/json), ${M_LONG}`],
      grouped: [
        `${N}component schema E, ${M_LONG} — in 1 operation (2 responses): GET /x response 2XX (application/json); GET /x response 422 (application/json)`,
      ],
    },
    (d) => {
      withE(d);
      const response = (description) => ({ description, content: ofE("application/json") });
      d.paths["/x"] = { get: { responses: { "2XX": response("ok"), 422: response("refused") } } };
    },
  ],
  [
    "a component schema in two parameters of one operation: its two parameters",
    petstore,
    (d) => {
      schemas(d).Q.type = "integer";
    },
    {
      everyUse: [
        `${B}GET /x query parameter a: type changed from "string" to "integer"`,
        `${B}GET /x query parameter b: type changed from "string" to "integer"`,
      ],
      grouped: [
        `${B}component schema Q: type changed from "string" to "integer" — in 1 operation (2 parameters): GET /x query parameter a; GET /x query parameter b`,
      ],
    },
    (d) => {
      schemas(d).Q = { type: "string" };
      const parameters = ["a", "b"].map((name) => ({ name, in: "query", schema: ref("Q") }));
      d.paths["/x"] = { get: { parameters, responses: { 200: { description: "ok" } } } };
    },
  ],
  [
    "a component schema in the request body and a response of one operation: its two places",
    petstore,
    (d) => {
      schemas(d).E.properties.m.type = "integer";
    },
    {
      everyUse: [`${B}POST /x request body (application/json), ${M_TYPE}`, `${B}POST /x response 200 (application/json), ${M_TYPE}`],
      grouped: [
        `${B}component schema E, ${M_TYPE} — in 1 operation (2 places): POST /x request body (application/json); POST /x response 200 (application/json)`,
      ],
    },
    (d) => {
      withE(d);
      const content = ofE("application/json");
      d.paths["/x"] = { post: { requestBody: { content }, responses: { 200: { description: "ok", content } } } };
    },
  ],
  [
    "a component schema in two media types of one component response: the components counted once, their places each",
    petstore,
    (d) => {
      schemas(d).E.properties.m.type = "integer";
    },
    {
      everyUse: [
        `${B}component response R (application/json), ${M_TYPE}`,
        `${B}component response R (application/xml), ${M_TYPE}`,
        `${B}component schema E, ${M_TYPE}`,
      ],
      grouped: [
        `${B}component schema E, ${M_TYPE} — in 2 components (3 components): component schema E; component response R (application/xml); component response R (application/json)`,
      ],
    },
    (d) => {
      withE(d);
      d.components.responses.R = { description: "r", content: ofE("application/json", "application/xml") };
    },
  ],
  [
    "a component schema in two responses of one webhook: its two responses (only a request body is a payload)",
    petstore,
    (d) => {
      schemas(d).E.properties.m.type = "integer";
    },
    (() => {
      const at = (status) => `webhook proofSigned POST response ${status} (application/json)`;
      return {
        everyUse: [`${B}${at(200)}, ${M_TYPE}`, `${B}${at(400)}, ${M_TYPE}`],
        grouped: [`${B}component schema E, ${M_TYPE} — in 1 operation (2 responses): ${at(200)}; ${at(400)}`],
      };
    })(),
    (d) => {
      d.openapi = "3.1.0";
      withWebhook(d);
      withE(d);
      const content = ofE("application/json");
      d.webhooks.proofSigned.post.responses = {
        200: { description: "taken", content },
        400: { description: "refused", content },
      };
    },
  ],
];
