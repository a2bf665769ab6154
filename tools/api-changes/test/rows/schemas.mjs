// Rows of the change report: schemas: properties, types, enums, constants, constraints, defaults, compositions, access.
// Each row: [name, base document (committed or petstore), edit of a copy of it, the exact lines
// of its report (the summary follows them), and optionally an edit of the base made first]; the
// lines are those of --every-use and of the grouped report, or { everyUse, grouped } where the
// two differ.
import { B, BOTH, D, GET, GR, healthData, HR, inForms, N, P, PB, PET, pet, petstore, PR, request, schemas, without } from "../fixtures.mjs";

export default (committed) => [
  [
    "required request property added, with a default",
    committed,
    (d) => {
      request(d).properties.nonce_kind = { type: "string", default: "random" };
      request(d).required.push("nonce_kind");
    },
    [`${B}${PB}, property nonce_kind: added (required)`],
  ],
  [
    "required request property made optional, response property made optional",
    committed,
    (d) => {
      request(d).required = without(request(d).required, "expires_at_ms");
      healthData(d).required = without(healthData(d).required, "status");
    },
    [
      `${B}${HR}.status: no longer required`,
      `${N}${PB}, property expires_at_ms: no longer required`,
    ],
  ],
  [
    "required response property removed",
    committed,
    (d) => {
      delete healthData(d).properties.binding_state;
      healthData(d).required = without(healthData(d).required, "binding_state");
    },
    [`${B}${HR}.binding_state: removed (was required)`],
  ],
  [
    "optional response property added",
    committed,
    (d) => {
      healthData(d).properties.uptime_ms = { type: "integer" };
    },
    [`${N}${HR}.uptime_ms: added`],
  ],
  [
    "optional property made required, in a schema sent and read",
    petstore,
    (d) => {
      schemas(d).Pet.required.push("tag");
    },
    [`${B}${PR} tag: now required`, `${N}${GR} tag: now required`],
  ],
  [
    "optional property removed, in a schema sent and read",
    petstore,
    (d) => {
      delete pet(d).tag;
    },
    { everyUse: [`${N}${GR} tag: removed`, `${N}${PR} tag: removed`], grouped: [`${N}${PET} tag: removed${BOTH}`] },
  ],
  [
    "request types: changed, widened, may now be null, format changed",
    committed,
    (d) => {
      request(d).properties.expires_at_ms.type = "string";
      request(d).properties.expires_at_ms.format = "date-time";
      request(d).properties.challenge_nonce.type = ["string", "null"];
    },
    [
      `${B}${PB}, property expires_at_ms: type changed from "integer" to "string"`,
      `${B}${PB}, property expires_at_ms: format changed from "int64" to "date-time"`,
      `${N}${PB}, property challenge_nonce: may now be null`,
    ],
  ],
  [
    "integer to number, in a schema sent and read",
    petstore,
    (d) => {
      pet(d).age.type = "number";
    },
    [
      `${B}${GR} age: type changed from "integer" to "number"`,
      `${N}${PR} age: type changed from "integer" to "number"`,
    ],
  ],
  [
    "number to integer, in a schema sent and read",
    petstore,
    (d) => {
      pet(d).weight.type = "integer";
    },
    [
      `${B}${PR} weight: type changed from "number" to "integer"`,
      `${N}${GR} weight: type changed from "number" to "integer"`,
    ],
  ],
  [
    "response type changed, may now be null, narrowed",
    committed,
    (d) => {
      healthData(d).properties.status_code.type = "string";
      healthData(d).properties.status.type = ["string", "null"];
      schemas(d).ErrorResponse.properties.data.type = "null";
    },
    inForms(
      [`${B}${HR}.status_code: type changed from "integer" to "string"`, `${B}${HR}.status: may now be null`],
      [
        `${N}${P} response 400 (application/json), property data: type changed from any to "null"`,
        `${N}${P} response 403 (application/json), property data: type changed from any to "null"`,
      ],
      [
        `${N}component schema ErrorResponse, property data: type changed from any to "null" — in 1 operation (2 responses): ${P} response 400 (application/json); ${P} response 403 (application/json)`,
      ],
    ),
  ],
  [
    "3.0 nullable, in a schema sent and read",
    petstore,
    (d) => {
      pet(d).tag.nullable = true;
    },
    [`${B}${GR} tag: may now be null`, `${N}${PR} tag: may now be null`],
  ],
  [
    "null no longer allowed, in a schema sent and read",
    petstore,
    (d) => {
      delete pet(d).tag.nullable;
    },
    [`${B}${PR} tag: may no longer be null`, `${N}${GR} tag: may no longer be null`],
    (d) => {
      pet(d).tag.nullable = true;
    },
  ],
  [
    "type under items and additionalProperties",
    petstore,
    (d) => {
      pet(d).toys.items.type = "integer";
      pet(d).labels.additionalProperties.type = "boolean";
    },
    {
      everyUse: [
        `${B}${GR} labels{}: type changed from "string" to "boolean"`,
        `${B}${GR} toys[]: type changed from "string" to "integer"`,
        `${B}${PR} labels{}: type changed from "string" to "boolean"`,
        `${B}${PR} toys[]: type changed from "string" to "integer"`,
      ],
      grouped: [
        `${B}${PET} labels{}: type changed from "string" to "boolean"${BOTH}`,
        `${B}${PET} toys[]: type changed from "string" to "integer"${BOTH}`,
      ],
    },
  ],
  [
    "type written as a list",
    petstore,
    (d) => {
      pet(d).tag.type = ["string"];
    },
    {
      everyUse: [
        `${D}${GR} tag: type changed from "string" to ["string"]`,
        `${D}${PR} tag: type changed from "string" to ["string"]`,
      ],
      grouped: [`${D}${PET} tag: type changed from "string" to ["string"]${BOTH}`],
    },
  ],
  [
    "free value limited to an enum",
    committed,
    (d) => {
      request(d).properties.challenge_nonce.enum = ["a", "b"];
    },
    [`${B}${PB}, property challenge_nonce: now one of ["a","b"]`],
  ],
  [
    "enum value added, in a schema sent and read",
    petstore,
    (d) => {
      pet(d).kind.enum.push("bird");
    },
    [`${B}${GR} kind: enum value "bird" added`, `${N}${PR} kind: enum value "bird" added`],
  ],
  [
    "enum value removed, in a schema sent and read",
    petstore,
    (d) => {
      pet(d).kind.enum = ["dog"];
    },
    [`${B}${PR} kind: enum value "cat" removed`, `${N}${GR} kind: enum value "cat" removed`],
  ],
  [
    "enum lifted, in a schema sent and read",
    petstore,
    (d) => {
      delete pet(d).kind.enum;
    },
    [
      `${B}${GR} kind: no longer limited to ["cat","dog"]`,
      `${N}${PR} kind: no longer limited to ["cat","dog"]`,
    ],
  ],
  [
    "const added, in a schema sent and read",
    petstore,
    (d) => {
      pet(d).name.const = "Rex";
    },
    [`${B}${PR} name: const added: "Rex"`, `${N}${GR} name: const added: "Rex"`],
  ],
  [
    "const changed, in a schema sent and read",
    petstore,
    (d) => {
      pet(d).name.const = "Rex";
    },
    {
      everyUse: [
        `${B}${GR} name: const changed from "Max" to "Rex"`,
        `${B}${PR} name: const changed from "Max" to "Rex"`,
      ],
      grouped: [`${B}${PET} name: const changed from "Max" to "Rex"${BOTH}`],
    },
    (d) => {
      pet(d).name.const = "Max";
    },
  ],
  [
    "const removed, in a schema sent and read",
    petstore,
    (d) => {
      delete pet(d).name.const;
    },
    [`${B}${GR} name: const removed (was "Max")`, `${N}${PR} name: const removed (was "Max")`],
    (d) => {
      pet(d).name.const = "Max";
    },
  ],
  [
    "constraints tightened, in a schema sent and read",
    petstore,
    (d) => {
      pet(d).name.maxLength = 10;
      pet(d).name.pattern = "^[a-z]+$";
      pet(d).age.exclusiveMinimum = true;
      pet(d).toys.uniqueItems = true;
      pet(d).weight.multipleOf = 0.5;
      pet(d).labels.additionalProperties = false;
    },
    [
      `${B}${PR} name: maxLength changed from 20 to 10`,
      `${B}${PR} name: pattern added: "^[a-z]+$"`,
      `${B}${PR} age: exclusiveMinimum added: true`,
      `${B}${PR} weight: multipleOf added: 0.5`,
      `${B}${PR} labels: additionalProperties changed from {"type":"string"} to false`,
      `${B}${PR} toys: uniqueItems added: true`,
      `${N}${GR} name: maxLength changed from 20 to 10`,
      `${N}${GR} name: pattern added: "^[a-z]+$"`,
      `${N}${GR} age: exclusiveMinimum added: true`,
      `${N}${GR} weight: multipleOf added: 0.5`,
      `${N}${GR} labels: additionalProperties changed from {"type":"string"} to false`,
      `${N}${GR} toys: uniqueItems added: true`,
    ],
  ],
  [
    "constraints relaxed, in a schema sent and read",
    petstore,
    (d) => {
      pet(d).name.maxLength = 30;
      delete pet(d).age.minimum;
    },
    [
      `${B}${GR} name: maxLength changed from 20 to 30`,
      `${B}${GR} age: minimum removed (was 0)`,
      `${N}${PR} name: maxLength changed from 20 to 30`,
      `${N}${PR} age: minimum removed (was 0)`,
    ],
  ],
  [
    "pattern changed, neither looser nor stricter",
    committed,
    (d) => {
      request(d).properties.challenge_nonce.pattern = "^[0-9a-f]+$";
    },
    [`${B}${PB}, property challenge_nonce: pattern changed from "^[a-z]+$" to "^[0-9a-f]+$"`],
    (d) => {
      request(d).properties.challenge_nonce.pattern = "^[a-z]+$";
    },
  ],
  [
    "request default added and changed",
    committed,
    (d) => {
      request(d).properties.challenge_nonce.default = "x";
      request(d).properties.expires_at_ms.default = 2;
    },
    [
      `${B}${PB}, property expires_at_ms: default changed from 1 to 2`,
      `${N}${PB}, property challenge_nonce: default added: "x"`,
    ],
    (d) => {
      request(d).properties.expires_at_ms.default = 1;
    },
  ],
  [
    "oneOf alternative added, in a schema sent and read",
    petstore,
    (d) => {
      pet(d).owner.oneOf.push({ type: "integer" });
    },
    [`${B}${GR} owner: oneOf alternative integer added`, `${N}${PR} owner: oneOf alternative integer added`],
  ],
  [
    "oneOf alternative removed, in a schema sent and read",
    petstore,
    (d) => {
      pet(d).owner.oneOf.shift();
    },
    [
      `${B}${PR} owner: oneOf alternative Person removed`,
      `${N}${GR} owner: oneOf alternative Person removed`,
    ],
  ],
  [
    "allOf part added and removed: its properties are the schema's",
    committed,
    (d) => {
      request(d).allOf = [{ $ref: "#/components/schemas/HealthResponse" }];
      healthData(d).allOf = [];
    },
    {
      everyUse: [
        `${B}${HR}.code: removed (was required)`,
        `${B}${HR}.data: removed (was required)`,
        `${B}${HR}.message: removed (was required)`,
        `${B}${HR}.ok: removed (was required)`,
        `${B}${PB}, property binding_state: added (required)`,
        `${B}${PB}, property status: added (required)`,
        `${B}${PB}, property status_code: added (required)`,
      ],
      grouped: [
        `${B}${HR}.{code, data, message, ok}: removed (was required)`,
        `${B}${PB}, property {binding_state, status, status_code}: added (required)`,
      ],
    },
    (d) => {
      request(d).allOf = [];
      healthData(d).allOf = [{ $ref: "#/components/schemas/ErrorResponse" }];
    },
  ],
  [
    "oneOf where there was none",
    committed,
    (d) => {
      request(d).oneOf = [{ required: ["a"] }, { required: ["b"] }];
    },
    [
      `${B}${PB}, schema oneOf[0].a: now required`,
      `${B}${PB}, schema oneOf[1].b: now required`,
      `${B}${PB}: oneOf alternatives 0 and 1: a value valid before may match two of them (oneOf takes exactly one)`,
    ],
  ],
  [
    "readOnly and writeOnly set and cleared",
    petstore,
    (d) => {
      pet(d).tag.readOnly = true;
      pet(d).age.writeOnly = true;
      delete pet(d).weight.readOnly;
    },
    inForms(
      [
        `${B}${PR} tag: readOnly set`,
        `${B}${GR} age: writeOnly set`,
        `${N}${GR} tag: readOnly set`,
        `${N}${PR} age: writeOnly set`,
      ],
      [`${N}${GR} weight: readOnly cleared`, `${N}${PR} weight: readOnly cleared`],
      [`${N}${PET} weight: readOnly cleared${BOTH}`],
    ),
    (d) => {
      pet(d).weight.readOnly = true;
    },
  ],
  [
    "every bound tightened in a request, and documentation keys of a schema",
    committed,
    (d) => {
      Object.assign(request(d).properties.challenge_nonce, {
        minLength: 8,
        maxLength: 64,
        format: "uuid",
        title: "nonce",
        example: "abc",
        externalDocs: { url: "https://docs.example.test" },
        $comment: "random",
      });
      Object.assign(request(d).properties.expires_at_ms, {
        minimum: 0,
        maximum: 9,
        exclusiveMinimum: 0,
        exclusiveMaximum: 10,
        multipleOf: 3,
      });
      request(d).properties.list = {
        type: "array",
        minItems: 2,
        maxItems: 4,
        minContains: 2,
        maxContains: 3,
        contains: {},
      };
      request(d).properties.map = { type: "object", minProperties: 2, maxProperties: 3 };
    },
    [
      `${B}${PB}, property challenge_nonce: minLength changed from 1 to 8`,
      `${B}${PB}, property challenge_nonce: maxLength changed from 100 to 64`,
      `${B}${PB}, property challenge_nonce: format added: "uuid"`,
      `${B}${PB}, property expires_at_ms: minimum changed from -5 to 0`,
      `${B}${PB}, property expires_at_ms: maximum changed from 99 to 9`,
      `${B}${PB}, property expires_at_ms: exclusiveMinimum changed from -1 to 0`,
      `${B}${PB}, property expires_at_ms: exclusiveMaximum changed from 100 to 10`,
      `${B}${PB}, property expires_at_ms: multipleOf changed from 1 to 3`,
      `${B}${PB}, property list: minItems changed from 1 to 2`,
      `${B}${PB}, property list: maxItems changed from 5 to 4`,
      `${B}${PB}, property list: minContains changed from 1 to 2`,
      `${B}${PB}, property list: maxContains changed from 4 to 3`,
      `${B}${PB}, property map: minProperties changed from 1 to 2`,
      `${B}${PB}, property map: maxProperties changed from 4 to 3`,
      `${D}${PB}, property challenge_nonce: title added: "nonce"`,
      `${D}${PB}, property challenge_nonce: example added: "abc"`,
      `${D}${PB}, property challenge_nonce: externalDocs added: {"url":"https://docs.example.test"}`,
      `${D}${PB}, property challenge_nonce: $comment added: "random"`,
    ],
    (d) => {
      Object.assign(request(d).properties.challenge_nonce, { minLength: 1, maxLength: 100 });
      Object.assign(request(d).properties.expires_at_ms, {
        minimum: -5,
        maximum: 99,
        exclusiveMinimum: -1,
        exclusiveMaximum: 100,
        multipleOf: 1,
      });
      request(d).properties.list = {
        type: "array",
        minItems: 1,
        maxItems: 5,
        minContains: 1,
        maxContains: 4,
        contains: {},
      };
      request(d).properties.map = { type: "object", minProperties: 1, maxProperties: 4 };
    },
  ],
  [
    "every bound relaxed in a response",
    committed,
    (d) => {
      healthData(d).properties.status_code.minimum = -1;
      healthData(d).properties.status_code.multipleOf = 1;
      healthData(d).properties.status.maxLength = 20;
      healthData(d).properties.status.pattern = undefined;
      delete healthData(d).properties.status.pattern;
      healthData(d).properties.tags = { type: "array", uniqueItems: false };
    },
    [
      `${B}${HR}.status_code: minimum changed from 0 to -1`,
      `${B}${HR}.status_code: multipleOf changed from 2 to 1`,
      `${B}${HR}.status: maxLength changed from 10 to 20`,
      `${B}${HR}.status: pattern removed (was "^[a-z]+$")`,
      `${B}${HR}.tags: uniqueItems changed from true to false`,
    ],
    (d) => {
      healthData(d).properties.status_code.multipleOf = 2;
      healthData(d).properties.status.maxLength = 10;
      healthData(d).properties.status.pattern = "^[a-z]+$";
      healthData(d).properties.tags = { type: "array", uniqueItems: true };
    },
  ],
  [
    "multipleOf changed, exclusiveMaximum no longer exclusive, items where there were none",
    petstore,
    (d) => {
      pet(d).weight.multipleOf = 3;
      pet(d).weight.exclusiveMaximum = false;
      pet(d).labels.additionalProperties = true;
      pet(d).toys.items = { type: "string" };
    },
    inForms(
      [
        `${B}${GR} weight: exclusiveMaximum changed from true to false`,
        `${B}${GR} labels: additionalProperties changed from false to true`,
        `${B}${PR} toys[]: type changed from any to "string"`,
        `${N}${GR} toys[]: type changed from any to "string"`,
        `${N}${PR} weight: exclusiveMaximum changed from true to false`,
        `${N}${PR} labels: additionalProperties changed from false to true`,
      ],
      [`${B}${GR} weight: multipleOf changed from 2 to 3`, `${B}${PR} weight: multipleOf changed from 2 to 3`],
      [`${B}${PET} weight: multipleOf changed from 2 to 3${BOTH}`],
    ),
    (d) => {
      Object.assign(pet(d).weight, { multipleOf: 2, maximum: 9, exclusiveMaximum: true });
      pet(d).labels.additionalProperties = false;
      delete pet(d).toys.items;
    },
  ],
  [
    "every bound relaxed in a request, a pattern and a format removed",
    committed,
    (d) => {
      const nonce = request(d).properties.challenge_nonce;
      Object.assign(nonce, { minLength: 1, maxLength: 100 });
      delete nonce.pattern;
      delete nonce.format;
      Object.assign(request(d).properties.expires_at_ms, { minimum: -5, maximum: 99 });
      delete request(d).properties.expires_at_ms.multipleOf;
      Object.assign(request(d).properties.list, {
        minItems: 1,
        maxItems: 5,
        minContains: 1,
        maxContains: 4,
      });
      Object.assign(request(d).properties.map, { minProperties: 1, maxProperties: 4 });
      request(d).properties.step.multipleOf = 1;
    },
    [
      `${N}${PB}, property challenge_nonce: minLength changed from 8 to 1`,
      `${N}${PB}, property challenge_nonce: maxLength changed from 64 to 100`,
      `${N}${PB}, property challenge_nonce: pattern removed (was "^[a-z]+$")`,
      `${N}${PB}, property challenge_nonce: format removed (was "uuid")`,
      `${N}${PB}, property expires_at_ms: minimum changed from 0 to -5`,
      `${N}${PB}, property expires_at_ms: maximum changed from 9 to 99`,
      `${N}${PB}, property expires_at_ms: multipleOf removed (was 3)`,
      `${N}${PB}, property list: minItems changed from 2 to 1`,
      `${N}${PB}, property list: maxItems changed from 4 to 5`,
      `${N}${PB}, property list: minContains changed from 2 to 1`,
      `${N}${PB}, property list: maxContains changed from 3 to 4`,
      `${N}${PB}, property map: minProperties changed from 2 to 1`,
      `${N}${PB}, property map: maxProperties changed from 3 to 4`,
      `${N}${PB}, property step: multipleOf changed from 2 to 1`,
    ],
    (d) => {
      const nonce = request(d).properties.challenge_nonce;
      Object.assign(nonce, { minLength: 8, maxLength: 64, pattern: "^[a-z]+$", format: "uuid" });
      Object.assign(request(d).properties.expires_at_ms, { minimum: 0, maximum: 9, multipleOf: 3 });
      request(d).properties.list = {
        type: "array",
        minItems: 2,
        maxItems: 4,
        minContains: 2,
        maxContains: 3,
        contains: {},
      };
      request(d).properties.map = { type: "object", minProperties: 2, maxProperties: 3 };
      request(d).properties.step = { type: "number", multipleOf: 2 };
    },
  ],
  [
    "a step made coarser in a response",
    committed,
    (d) => {
      healthData(d).properties.status_code.multipleOf = 4;
    },
    [`${N}${HR}.status_code: multipleOf changed from 2 to 4`],
    (d) => {
      healthData(d).properties.status_code.multipleOf = 2;
    },
  ],
  [
    "types: a string that becomes a number, a list of two; nullable written out",
    committed,
    (d) => {
      request(d).properties.challenge_nonce.type = "number";
      request(d).properties.expires_at_ms.type = ["integer", "string"];
      Object.assign(healthData(d).properties.status, { type: ["string"], nullable: false });
    },
    [
      `${B}${PB}, property challenge_nonce: type changed from "string" to "number"`,
      `${N}${PB}, property expires_at_ms: type changed from "integer" to ["integer","string"]`,
      `${D}${HR}.status: type changed from "string" to ["string"], nullable added: false`,
    ],
  ],
  [
    "anyOf alternatives added and removed; a tuple made a list; items no longer free",
    petstore,
    (d) => {
      pet(d).mate.anyOf = [{ type: "string" }, { type: "integer" }];
      pet(d).pair.items = { type: "string" };
      delete pet(d).labels.additionalProperties;
      pet(d).extra.additionalProperties = { type: "string" };
    },
    inForms(
      [
        `${B}${GR} mate: anyOf alternative integer added`,
        `${B}${PR} mate: anyOf alternative Pet removed`,
        `${B}${PR} extra{}: type changed from any to "string"`,
        `${B}${GR} labels{}: type changed from "string" to any`,
        `${N}${GR} mate: anyOf alternative Pet removed`,
        `${N}${PR} mate: anyOf alternative integer added`,
        `${N}${GR} extra{}: type changed from any to "string"`,
        `${N}${PR} labels{}: type changed from "string" to any`,
      ],
      [
        `${B}${PR} pair: items changed from [{},{}] to {"type":"string"}`,
        `${B}${GR} pair: items changed from [{},{}] to {"type":"string"}`,
      ],
      [`${B}${PET} pair: items changed from [{},{}] to {"type":"string"}${BOTH}`],
    ),
    (d) => {
      pet(d).mate = { anyOf: [{ type: "string" }, { $ref: "#/components/schemas/Pet" }] };
      pet(d).pair = { type: "array", items: [{}, {}] };
      pet(d).extra = { type: "object" };
    },
  ],
  [
    "values that are not alike: null, an object, a list",
    committed,
    (d) => {
      request(d).properties.challenge_nonce.example = {};
      request(d).properties.expires_at_ms.example = {};
    },
    [
      `${D}${PB}, property challenge_nonce: example changed from null to {}`,
      `${D}${PB}, property expires_at_ms: example changed from [] to {}`,
    ],
    (d) => {
      request(d).properties.challenge_nonce.example = null;
      request(d).properties.expires_at_ms.example = [];
    },
  ],
  [
    "a list's items, a oneOf dropped, free additional properties no longer written",
    committed,
    (d) => {
      d.paths["/v1/list"].get.responses["200"].content[
        "application/json"
      ].schema.items.properties.id.type = "integer";
      delete request(d).properties.challenge_nonce.oneOf;
      delete request(d).additionalProperties;
    },
    [
      `${B}GET /v1/list response 200 (application/json), schema [].id: type changed from "string" to "integer"`,
      `${N}${PB}, property challenge_nonce.oneOf[0]: minLength removed (was 1)`,
      `${N}${PB}, property challenge_nonce.oneOf[1]: maxLength removed (was 0)`,
      `${D}${PB}: additionalProperties removed (was true)`,
    ],
    (d) => {
      d.paths["/v1/list"] = {
        get: {
          responses: {
            200: {
              description: "list",
              content: {
                "application/json": {
                  schema: { type: "array", items: { properties: { id: { type: "string" } } } },
                },
              },
            },
          },
        },
      };
      request(d).properties.challenge_nonce.oneOf = [{ minLength: 1 }, { maxLength: 0 }];
      request(d).additionalProperties = true;
    },
  ],
  [
    "3.0 exclusiveMinimum false removed",
    petstore,
    (d) => {
      delete pet(d).age.exclusiveMinimum;
    },
    {
      everyUse: [
        `${D}${GR} age: exclusiveMinimum removed (was false)`,
        `${D}${PR} age: exclusiveMinimum removed (was false)`,
      ],
      grouped: [`${D}${PET} age: exclusiveMinimum removed (was false)${BOTH}`],
    },
    (d) => {
      pet(d).age.exclusiveMinimum = false;
    },
  ],
  [
    "a property given in properties that required already listed",
    committed,
    (d) => {
      request(d).properties.nonce_kind = { type: "string" };
    },
    [`${B}${PB}, property nonce_kind: type changed from any to "string"`],
    (d) => {
      request(d).required.push("nonce_kind");
    },
  ],
  [
    "keys named like members of objects, against a schema that is true: removed, never read from a prototype",
    petstore,
    (d) => {
      pet(d).tag = true;
    },
    {
      everyUse: [
        `${B}${GR} tag: constructor removed (was ["name"])`,
        `${B}${GR} tag: toString removed (was 1)`,
        `${B}${PR} tag: constructor removed (was ["name"])`,
        `${B}${PR} tag: toString removed (was 1)`,
      ],
      grouped: [
        `${B}${PET} tag: constructor removed (was ["name"])${BOTH}`,
        `${B}${PET} tag: toString removed (was 1)${BOTH}`,
      ],
    },
    (d) => {
      pet(d).tag = { constructor: ["name"], toString: 1 };
    },
  ],
  [
    // A JSON Schema validator reads "$id" inside examples too, and refuses two equal ones.
    "examples that hold the same $id: data, compared as values",
    petstore,
    (d) => {
      pet(d).name.example.$id = "b";
    },
    {
      everyUse: [
        `${D}${GR} name: example.$id changed from "a" to "b"`,
        `${D}${PR} name: example.$id changed from "a" to "b"`,
      ],
      grouped: [`${D}${PET} name: example.$id changed from "a" to "b"${BOTH}`],
    },
    (d) => {
      pet(d).name.example = { $id: "a" };
      pet(d).tag.example = { $id: "a" };
    },
  ],
];
