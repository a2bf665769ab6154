// Rows of the change report: each change once, at its origin, naming its uses; values a reader
// can tell apart.
// Each row: [name, base document, edit of a copy of it, { everyUse: the exact lines of
// --every-use, grouped: the exact lines of the report }, and optionally an edit of the base made
// first]; a row given one list of lines has the same lines in both forms.
import { B, D, GET, GR, N, pet, pets, petstore, PR, PUT, schemas } from "../fixtures.mjs";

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
const READ = `${GET} response 200 (application/json)`;
const SENT = `${PUT} request body (application/json)`;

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
    [
      `${B}GET /a response 200 (application/json), property x: type changed from "string" to "integer"`,
      `${B}GET /b response 200 (application/json), property y.x: type changed from "string" to "integer"`,
    ],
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
];
