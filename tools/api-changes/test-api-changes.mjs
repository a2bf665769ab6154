// The change report's tests:
//
// - the rule rows: documents made by small edits of the committed document and of a small 3.0
//   document, each with the exact lines its report must print (exit status 1 exactly when one of
//   them is breaking); every rule of rules.mjs has at least one row;
// - the README's rule table, which must say what rules.mjs says;
// - the invariants, over every document of the rows and the committed document: a document
//   compared with itself gives only the zero summary; two documents that differ give a line each
//   way; no line says "undefined" or names a parameter, tag, enum value, server or security
//   requirement by its index;
// - the command: --markdown, unreadable input, no network or process use, the lockfile.
//
// Usage: node test-api-changes.mjs COMMITTED_DOCUMENT SCRATCH_DIRECTORY [--in-process]
// --in-process compares the rows in this process instead of running the command for each (for
// mutation testing), and leaves out the checks of the command.
import { spawnSync } from "node:child_process";
import {
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { compareDocuments } from "./compare.mjs";
import { reportLines, reportMarkdown } from "./report.mjs";
import { RULES } from "./rules.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const [committedFile, scratchParent, mode] = process.argv.slice(2);
if (!committedFile || !scratchParent || (mode !== undefined && mode !== "--in-process")) {
  console.error(
    "usage: node test-api-changes.mjs COMMITTED_DOCUMENT SCRATCH_DIRECTORY [--in-process]",
  );
  process.exit(2);
}
const inProcess = mode === "--in-process";
mkdirSync(scratchParent, { recursive: true });
const scratch = mkdtempSync(join(scratchParent, "run-"));
const committed = JSON.parse(readFileSync(committedFile, "utf8"));

// A small 3.0 document: references to every kind of component, path-level parameters with an
// operation's own of the same name, global and operation security, one schema read and sent.
const petstore = {
  openapi: "3.0.3",
  info: { title: "Pets", version: "1.0.0" },
  servers: [{ url: "https://pets.example.test/v1" }],
  security: [{ apiKey: [] }],
  paths: {
    "/pets/{petId}": {
      parameters: [
        { $ref: "#/components/parameters/PetId" },
        { name: "X-Trace", in: "header", schema: { type: "string" } },
      ],
      get: {
        operationId: "getPet",
        parameters: [{ name: "X-Trace", in: "header", required: true, schema: { type: "string" } }],
        responses: {
          200: { $ref: "#/components/responses/Pet" },
          404: { description: "no such pet" },
        },
      },
      put: {
        operationId: "putPet",
        security: [{ oauth: ["pets:write"] }],
        requestBody: { $ref: "#/components/requestBodies/Pet" },
        responses: { 204: { description: "stored" } },
      },
    },
  },
  components: {
    parameters: {
      PetId: { name: "petId", in: "path", required: true, schema: { type: "integer" } },
    },
    requestBodies: {
      Pet: { content: { "application/json": { schema: { $ref: "#/components/schemas/Pet" } } } },
    },
    responses: {
      Pet: {
        description: "a pet",
        headers: { "X-Rate-Limit": { required: true, schema: { type: "integer" } } },
        content: { "application/json": { schema: { $ref: "#/components/schemas/Pet" } } },
      },
    },
    schemas: {
      Pet: {
        type: "object",
        required: ["name"],
        properties: {
          name: { type: "string", maxLength: 20 },
          tag: { type: "string" },
          age: { type: "integer", minimum: 0 },
          weight: { type: "number" },
          kind: { type: "string", enum: ["cat", "dog"] },
          labels: { type: "object", additionalProperties: { type: "string" } },
          toys: { type: "array", items: { type: "string" } },
          owner: { oneOf: [{ $ref: "#/components/schemas/Person" }, { type: "string" }] },
        },
      },
      Person: {
        type: "object",
        properties: { name: { type: "string" }, parent: { $ref: "#/components/schemas/Person" } },
      },
    },
    securitySchemes: {
      apiKey: { type: "apiKey", in: "header", name: "X-Key" },
      oauth: {
        type: "oauth2",
        flows: {
          clientCredentials: {
            tokenUrl: "https://pets.example.test/token",
            scopes: { "pets:write": "write pets", "pets:admin": "manage pets" },
          },
        },
      },
    },
  },
};

// A webhook of the committed document: the API calls the client.
const withWebhook = (d) => {
  d.webhooks = {
    proofSigned: {
      post: {
        requestBody: {
          required: true,
          content: {
            "application/json": {
              schema: {
                type: "object",
                required: ["id"],
                properties: { id: { type: "string" }, note: { type: "string" } },
              },
            },
          },
        },
        responses: { 200: { description: "taken" } },
      },
    },
  };
};

const schemas = (d) => d.components.schemas;
const healthData = (d) => schemas(d).ApiResponse_HealthResponse.properties.data;
const proof = (d) => d.paths["/v1/proof"].post;
const proofBody = (d) => proof(d).requestBody.content;
const request = (d) => schemas(d).ProofRequest;
const pet = (d) => schemas(d).Pet.properties;
const pets = (d) => d.paths["/pets/{petId}"];
const petsById = (d) => d.paths["/pets/{id}"];
const hook = (d) => d.webhooks.proofSigned.post.requestBody.content["application/json"].schema;
const without = (list, name) => list.filter((item) => item !== name);
const B = "breaking      ";
const N = "non-breaking  ";
const D = "documentation ";
const P = "POST /v1/proof";
const PB = `${P} request body (application/json)`;
const HR = "GET /health response 200 (application/json), property data";
const GET = "GET /pets/{petId}";
const PUT = "PUT /pets/{petId}";
const GR = `${GET} response 200 (application/json), property`;
const PR = `${PUT} request body (application/json), property`;

// [name, base document (committed or petstore, then an edit), edit of it, exact lines]
// The summary line follows the lines given.
const rows = [
  ["identical document", committed, () => {}, []],
  [
    "operation description",
    committed,
    (d) => {
      d.paths["/health"].get.description = "探测";
    },
    [
      `${D}GET /health: description changed from "同时也用于探测服务是否启用\\n客户端请求的时候，因为端口可能被占用，所以需要先探测端口所在\\n探测方式为 GET... to "探测"`,
    ],
  ],
  [
    "property description and examples",
    committed,
    (d) => {
      request(d).properties.expires_at_ms.description = "毫秒";
      request(d).properties.expires_at_ms.examples = [1];
    },
    [
      `${D}${PB}, property expires_at_ms: description changed from "challenge 的过期时间戳，单位为毫秒。" to "毫秒"`,
      `${D}${PB}, property expires_at_ms: examples added: [1]`,
    ],
  ],
  [
    "info, x- extension, operationId, externalDocs",
    committed,
    (d) => {
      d.info.description = "x";
      d["x-logo"] = { url: "logo.png" };
      proof(d).operationId = "proof";
      proof(d)["x-internal"] = true;
      d.externalDocs = { url: "https://docs.example.test" };
    },
    [
      `${D}${P}: operationId changed from "openapi_proof" to "proof"`,
      `${D}${P}: x-internal added: true`,
      `${D}info: description changed from "桌面 App 在 127.0.0.1:31330..31339 提供的本机 HTTP proof API。该文档... to "x"`,
      `${D}x-logo: added: {"url":"logo.png"}`,
      `${D}externalDocs: added: {"url":"https://docs.example.test"}`,
    ],
  ],
  [
    "operation deprecated",
    committed,
    (d) => {
      proof(d).deprecated = true;
    },
    [`${D}${P}: now deprecated`],
  ],
  [
    "operation removed",
    committed,
    (d) => {
      delete d.paths["/v1/proof"];
    },
    [`${B}${P}: removed`],
  ],
  [
    "operation moved",
    committed,
    (d) => {
      d.paths["/v2/proof"] = d.paths["/v1/proof"];
      delete d.paths["/v1/proof"];
    },
    [`${B}POST /v2/proof: moved from ${P}`],
  ],
  [
    "operation added",
    committed,
    (d) => {
      d.paths["/v1/status"] = { get: { ...d.paths["/health"].get, operationId: "status" } };
    },
    [`${N}GET /v1/status: added`],
  ],
  [
    "path parameter renamed in the template",
    petstore,
    (d) => {
      d.paths["/pets/{id}"] = pets(d);
      delete d.paths["/pets/{petId}"];
      d.components.parameters.PetId.name = "id";
    },
    [
      `${D}GET /pets/{id}: path template changed from "/pets/{petId}"`,
      `${D}PUT /pets/{id}: path template changed from "/pets/{petId}"`,
    ],
  ],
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
    "optional request property and response header added",
    committed,
    (d) => {
      request(d).properties.nonce_kind = { type: "string" };
      proof(d).responses["200"].headers = { "X-Served-By": { schema: { type: "string" } } };
    },
    [`${N}${PB}, property nonce_kind: added`, `${N}${P} response 200 header X-Served-By: added`],
  ],
  [
    "required header added",
    committed,
    (d) => {
      const header = { name: "X-Device", in: "header", required: true, schema: { type: "string" } };
      proof(d).parameters.push(header);
    },
    [`${B}${P} header parameter X-Device: added (required)`],
  ],
  [
    "the only request parameter removed",
    committed,
    (d) => {
      delete proof(d).parameters;
    },
    [`${N}${P} header parameter Origin: removed`],
  ],
  [
    "required header made optional",
    committed,
    (d) => {
      proof(d).parameters[0].required = false;
    },
    [`${N}${P} header parameter Origin: no longer required`],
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
    [`${B}${HR}.binding_state: removed`],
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
    [`${N}${GR} tag: removed`, `${N}${PR} tag: removed`],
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
    [
      `${B}${HR}.status_code: type changed from "integer" to "string"`,
      `${B}${HR}.status: may now be null`,
      `${N}${P} response 400 (application/json), property data: type changed from any to "null"`,
      `${N}${P} response 403 (application/json), property data: type changed from any to "null"`,
    ],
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
    [
      `${B}${GR} labels{}: type changed from "string" to "boolean"`,
      `${B}${GR} toys[]: type changed from "string" to "integer"`,
      `${B}${PR} labels{}: type changed from "string" to "boolean"`,
      `${B}${PR} toys[]: type changed from "string" to "integer"`,
    ],
  ],
  [
    "type written as a list",
    petstore,
    (d) => {
      pet(d).tag.type = ["string"];
    },
    [
      `${D}${GR} tag: type changed from "string" to ["string"]`,
      `${D}${PR} tag: type changed from "string" to ["string"]`,
    ],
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
    [
      `${B}${GR} name: const changed from "Max" to "Rex"`,
      `${B}${PR} name: const changed from "Max" to "Rex"`,
    ],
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
    [`${B}${GR} owner: oneOf alternative 2 added`, `${N}${PR} owner: oneOf alternative 2 added`],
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
    "allOf part added and removed",
    committed,
    (d) => {
      request(d).allOf = [{ $ref: "#/components/schemas/HealthResponse" }];
      healthData(d).allOf = [];
    },
    [`${B}${PB}: allOf part HealthResponse added`, `${B}${HR}: allOf part ErrorResponse removed`],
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
    [`${B}${PB}: oneOf added: [{"required":["a"]},{"required":["b"]}]`],
  ],
  [
    "readOnly and writeOnly set and cleared",
    petstore,
    (d) => {
      pet(d).tag.readOnly = true;
      pet(d).age.writeOnly = true;
      delete pet(d).weight.readOnly;
    },
    [
      `${B}${PR} tag: readOnly set`,
      `${B}${GR} age: writeOnly set`,
      `${N}${GR} tag: readOnly set`,
      `${N}${GR} weight: readOnly cleared`,
      `${N}${PR} age: writeOnly set`,
      `${N}${PR} weight: readOnly cleared`,
    ],
    (d) => {
      pet(d).weight.readOnly = true;
    },
  ],
  [
    "a changed component parameter, reported at each use",
    petstore,
    (d) => {
      d.components.parameters.PetId.schema.type = "string";
    },
    [
      `${B}${GET} path parameter petId: type changed from "integer" to "string"`,
      `${B}${PUT} path parameter petId: type changed from "integer" to "string"`,
    ],
  ],
  [
    "path-level parameter, the operation's own removed",
    petstore,
    (d) => {
      delete pets(d).get.parameters;
    },
    [`${N}${GET} header parameter X-Trace: no longer required`],
  ],
  [
    "request body in components made required",
    petstore,
    (d) => {
      d.components.requestBodies.Pet.required = true;
    },
    [`${B}${PUT} request body: now required`],
  ],
  [
    "request body added and removed",
    committed,
    (d) => {
      delete proof(d).requestBody;
      d.paths["/health"].get.requestBody = { content: { "text/plain": {} } };
    },
    [`${N}GET /health request body: added`, `${N}${P} request body: removed`],
  ],
  [
    "required response header in components removed",
    petstore,
    (d) => {
      delete d.components.responses.Pet.headers;
    },
    [`${B}${GET} response 200 header X-Rate-Limit: removed`],
  ],
  [
    "request media type added",
    committed,
    (d) => {
      proofBody(d)["application/cbor"] = proofBody(d)["application/json"];
    },
    [`${N}${P} request body (application/cbor): added`],
  ],
  [
    "request media type removed",
    committed,
    (d) => {
      delete proofBody(d)["application/cbor"];
    },
    [`${B}${P} request body (application/cbor): removed`],
    (d) => {
      proofBody(d)["application/cbor"] = proofBody(d)["application/json"];
    },
  ],
  [
    "success status removed",
    committed,
    (d) => {
      delete proof(d).responses["200"];
    },
    [`${B}${P} response 200: removed`],
  ],
  [
    "error status removed and added",
    committed,
    (d) => {
      delete proof(d).responses["403"];
      proof(d).responses["500"] = { description: "内部错误" };
    },
    [`${N}${P} response 403: removed`, `${N}${P} response 500: added`],
  ],
  [
    "security required where none was",
    committed,
    (d) => {
      d.security = [{ appKey: [] }];
      d.components.securitySchemes = { appKey: { type: "apiKey", in: "header", name: "X-Key" } };
    },
    [
      `${B}security of every operation without its own: security now required: appKey`,
      `${N}security scheme appKey: added`,
    ],
  ],
  [
    "global security no longer required",
    petstore,
    (d) => {
      delete d.security;
    },
    [`${N}security of every operation without its own: security no longer required`],
  ],
  [
    "security requirement added beside the one there was",
    petstore,
    (d) => {
      d.security.push({ oauth: [] });
    },
    [`${N}security of every operation without its own: security requirement oauth added`],
  ],
  [
    "security requirement removed while another remains",
    petstore,
    (d) => {
      d.security.shift();
    },
    [`${B}security of every operation without its own: security requirement apiKey removed`],
    (d) => {
      d.security.push({ oauth: [] });
    },
  ],
  [
    "scope added and removed",
    petstore,
    (d) => {
      pets(d).put.security = [{ oauth: ["pets:admin"] }];
    },
    [
      `${B}${PUT}: security scope "pets:admin" of oauth added`,
      `${N}${PUT}: security scope "pets:write" of oauth removed`,
    ],
  ],
  [
    "security scheme removed and changed",
    petstore,
    (d) => {
      delete d.components.securitySchemes.oauth;
      delete pets(d).put.security;
      d.components.securitySchemes.apiKey.name = "X-Api-Key";
    },
    [
      `${B}${PUT}: security requirement oauth removed`,
      `${B}security scheme apiKey: name changed from "X-Key" to "X-Api-Key"`,
      `${B}security scheme oauth: removed`,
      `${N}${PUT}: security requirement apiKey added`,
    ],
  ],
  [
    "server url changed",
    committed,
    (d) => {
      d.servers[0].url = "http://localhost:{port}";
    },
    [`${B}servers: server url changed from "http://127.0.0.1:{port}" to "http://localhost:{port}"`],
  ],
  [
    "server added",
    committed,
    (d) => {
      d.servers.push({ url: "http://[::1]:{port}" });
    },
    [`${N}servers: server "http://[::1]:{port}" added`],
  ],
  [
    "tags: description changed, one removed",
    committed,
    (d) => {
      d.tags[1].description = "x";
      d.tags.shift();
      proof(d).tags = ["local-app"];
    },
    [
      `${D}${P}: tag "app <-> web" removed`,
      `${D}tag app <-> web: removed`,
      `${D}tag local-app: description changed from "Web 与本机桌面 App 的 localhost HTTP 通信" to "x"`,
    ],
  ],
  [
    "component renamed",
    committed,
    (d) => {
      schemas(d).ProofFailure = schemas(d).ErrorResponse;
      delete schemas(d).ErrorResponse;
      for (const status of ["400", "403"]) {
        proof(d).responses[status].content["application/json"].schema.$ref =
          "#/components/schemas/ProofFailure";
      }
    },
    [
      `${N}component schema ErrorResponse: removed (its uses are listed under their operations)`,
      `${N}component schema ProofFailure: added`,
      `${D}${P} response 400 (application/json): now ProofFailure instead of ErrorResponse`,
      `${D}${P} response 403 (application/json): now ProofFailure instead of ErrorResponse`,
    ],
  ],
  [
    "unused component changed and removed",
    committed,
    (d) => {
      schemas(d).HealthResponse.properties.status_code.type = "string";
      delete schemas(d).ProofSuccessResponse;
    },
    [
      `${B}component schema HealthResponse, property status_code: type changed from "integer" to "string"`,
      `${B}component schema ProofSuccessResponse: removed`,
    ],
  ],
  [
    "parameter serialisation changed",
    petstore,
    (d) => {
      delete pets(d).get.parameters[1].explode;
    },
    [`${B}${GET} query parameter ids: serialised as form, exploded instead of form`],
    (d) => {
      const ids = { name: "ids", in: "query", explode: false, schema: { type: "array" } };
      pets(d).get.parameters.push(ids);
    },
  ],
  [
    "webhook request property removed, body made optional",
    committed,
    (d) => {
      withWebhook(d);
      delete hook(d).properties.id;
      hook(d).required = [];
      d.webhooks.proofSigned.post.requestBody.required = false;
    },
    [
      `${B}webhook proofSigned POST request body: no longer required`,
      `${B}webhook proofSigned POST request body (application/json), property id: removed`,
    ],
    withWebhook,
  ],
  [
    "webhook request property added, response status removed",
    committed,
    (d) => {
      withWebhook(d);
      hook(d).properties.at = { type: "integer" };
      hook(d).required.push("at");
      d.webhooks.proofSigned.post.responses = { 204: { description: "taken" } };
    },
    [
      `${B}webhook proofSigned POST response 200: removed`,
      `${N}webhook proofSigned POST request body (application/json), property at: added (required)`,
      `${N}webhook proofSigned POST response 204: added`,
    ],
    withWebhook,
  ],
  ["webhook added", committed, withWebhook, [`${N}webhook proofSigned POST: added`]],
  [
    "an operation of every method removed",
    committed,
    (d) => {
      delete d.paths["/v1/every"];
    },
    ["GET", "PUT", "POST", "DELETE", "OPTIONS", "HEAD", "PATCH", "TRACE"].map(
      (method) => `${B}${method} /v1/every: removed`,
    ),
    (d) => {
      d.paths["/v1/every"] = Object.fromEntries(
        ["get", "put", "post", "delete", "options", "head", "patch", "trace"].map((method) => [
          method,
          { responses: { 204: { description: "done" } } },
        ]),
      );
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
    "unused components of every kind changed",
    committed,
    (d) => {
      const c = d.components;
      c.parameters.Page.required = true;
      c.headers.Trace.schema.type = "integer";
      c.requestBodies.Note.required = true;
      c.responses.Gone.content = {};
      c.examples.Nonce.value = "b";
      c.links.Next.operationId = "openapi_proof";
      c.callbacks.Done["{$url}"].post.responses["204"] = { description: "ok" };
      c.pathItems.Status.get.responses["200"].description = "状态";
    },
    [
      `${B}component parameter Page: now required`,
      `${B}component header Trace: type changed from "string" to "integer"`,
      `${B}component request body Note: now required`,
      `${B}component response Gone (text/plain): removed`,
      `${N}component callback Done POST {$url} response 204: added`,
      `${D}component path item Status GET response 200: description changed from "好" to "状态"`,
      `${D}component example Nonce: value changed from "a" to "b"`,
      `${D}component link Next: operationId changed from "openapi_health" to "openapi_proof"`,
    ],
    (d) => {
      Object.assign(d.components, {
        parameters: { Page: { name: "page", in: "query", schema: { type: "integer" } } },
        headers: { Trace: { schema: { type: "string" } } },
        requestBodies: { Note: { content: { "text/plain": { schema: { type: "string" } } } } },
        responses: { Gone: { description: "gone", content: { "text/plain": {} } } },
        examples: { Nonce: { value: "a" } },
        links: { Next: { operationId: "openapi_health" } },
        callbacks: { Done: { "{$url}": { post: { responses: { 200: { description: "ok" } } } } } },
        pathItems: { Status: { get: { responses: { 200: { description: "好" } } } } },
      });
    },
  ],
  [
    "written another way with the same meaning",
    committed,
    (d) => {
      const nonce = request(d).properties.challenge_nonce;
      Object.assign(nonce, { readOnly: false, deprecated: false, uniqueItems: false });
      nonce.enum = ["b", "a"];
      request(d).properties.expires_at_ms.exclusiveMinimum = false;
      request(d).required.reverse();
      request(d).additionalProperties = true;
      proof(d).parameters[0].style = "simple";
      proof(d).parameters[0].name = "origin";
      delete proof(d).parameters[1].required;
      delete proof(d).requestBody.required;
      d.security.reverse();
      d.servers.reverse();
      d.tags.reverse();
    },
    [
      `${D}${PB}, property challenge_nonce: enum values reordered`,
      `${D}${PB}, property challenge_nonce: uniqueItems added: false`,
      `${D}${PB}, property challenge_nonce: readOnly added: false`,
      `${D}${PB}, property challenge_nonce: deprecated added: false`,
      `${D}${PB}, property expires_at_ms: exclusiveMinimum added: false`,
      `${D}${PB}: required properties reordered`,
      `${D}${PB}: additionalProperties added: true`,
      `${D}${P} header parameter origin: name changed from "Origin" to "origin"`,
      `${D}${P} header parameter origin: serialisation written another way`,
      `${D}${P} query parameter page: required removed (was false)`,
      `${D}${P} request body: required removed (was false)`,
      `${D}security of every operation without its own: security requirements reordered`,
      `${D}servers: servers reordered`,
      `${D}tags: reordered`,
    ],
    (d) => {
      request(d).properties.challenge_nonce.enum = ["a", "b"];
      proof(d).parameters.push({ name: "page", in: "query", required: false, schema: {} });
      proof(d).requestBody.required = false;
      d.security = [{ a: [] }, { b: [] }];
      d.components.securitySchemes = { a: { type: "http", scheme: "basic" } };
      d.servers.push({ url: "http://localhost:{port}", variables: { port: { default: "1" } } });
    },
  ],
  [
    "changes no rule judges: flagged",
    committed,
    (d) => {
      request(d).properties.challenge_nonce.not = { const: "" };
      request(d).discriminator = { propertyName: "kind" };
      proof(d).parameters[0].allowEmptyValue = true;
      request(d).properties.flag = false;
      request(d).properties.tuple.items = [{ type: "string" }];
      request(d).properties.pair.prefixItems[0].type = "integer";
      request(d).properties.pair.prefixItems.push({});
      request(d).properties.triple.prefixItems.pop();
    },
    [
      `${B}${PB}, property challenge_nonce: not added: {"const":""}`,
      `${B}${PB}, property flag: not added: {}`,
      `${B}${PB}, property tuple: items changed from [{"type":"integer"}] to [{"type":"string"}]`,
      `${B}${PB}, property pair[0]: type changed from "string" to "integer"`,
      `${B}${PB}, property pair: prefixItems[1] added`,
      `${B}${PB}: discriminator added: {"propertyName":"kind"}`,
      `${B}${P} header parameter Origin: allowEmptyValue added: true`,
      `${N}${PB}, property triple: prefixItems[1] removed`,
    ],
    (d) => {
      request(d).properties.flag = true;
      request(d).properties.tuple = { type: "array", items: [{ type: "integer" }] };
      request(d).properties.pair = { type: "array", prefixItems: [{ type: "string" }] };
      request(d).properties.triple = { type: "array", prefixItems: [{}, {}] };
    },
  ],
  [
    "references: escaped names, siblings beside a reference, a target not found",
    committed,
    (d) => {
      schemas(d)["a/b~c"].properties.x.type = "integer";
      proofBody(d)["application/json"].schema.description = "请求";
      healthData(d).properties.link.$ref = "other.json#/Missing";
    },
    [
      `${B}${PB}, property item.x: type changed from "string" to "integer"`,
      `${B}${HR}.link: $ref changed from "other.json#/Link" to "other.json#/Missing"`,
      `${D}${PB}: description changed from "证明" to "请求"`,
    ],
    (d) => {
      schemas(d)["a/b~c"] = { type: "object", properties: { x: { type: "string" } } };
      request(d).properties.item = { $ref: "#/components/schemas/a~1b~0c" };
      proofBody(d)["application/json"].schema.description = "证明";
      healthData(d).properties.link = { $ref: "other.json#/Link" };
    },
  ],
  [
    "servers: one removed, a variable and a description changed",
    committed,
    (d) => {
      d.servers.pop();
      d.servers[0].variables.port.default = "31331";
      d.servers[0].description = "本机";
    },
    [
      `${B}servers: server "http://localhost:{port}" removed`,
      `${B}server "http://127.0.0.1:{port}": variables.port.default changed from "31330" to "31331"`,
      `${D}server "http://127.0.0.1:{port}": description changed from "本机 App 监听首个可用端口，端口范围为 31330..31339" to "本机"`,
    ],
    (d) => {
      d.servers[0].variables = { port: { default: "31330" } };
      d.servers.push({ url: "http://localhost:{port}" });
    },
  ],
  [
    "security: anonymous access allowed, then a requirement removed beside it",
    petstore,
    (d) => {
      d.security.push({});
      pets(d).put.security = [{}];
    },
    [
      `${N}${PUT}: security requirement oauth removed`,
      `${N}security of every operation without its own: security no longer required`,
    ],
    (d) => {
      pets(d).put.security.push({});
    },
  ],
  [
    "path item description, path item without operations, extensions of responses",
    committed,
    (d) => {
      d.paths["/v1/proof"].description = "证明";
      d.paths["/v1/later"] = { parameters: [] };
      proof(d).responses["x-note"] = "n";
      proof(d).responses["200"].links = { Again: { operationId: "openapi_proof" } };
      proof(d).externalDocs = { url: "https://docs.example.test" };
    },
    [
      `${B}paths: /v1/later added: {"parameters":[]}`,
      `${D}/v1/proof: description added: "证明"`,
      `${D}${P}: x-note added: "n"`,
      `${D}${P}: externalDocs added: {"url":"https://docs.example.test"}`,
      `${D}${P} response 200: links added: {"Again":{"operationId":"openapi_proof"}}`,
    ],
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
    [
      `${B}${GR} weight: exclusiveMaximum changed from true to false`,
      `${B}${GR} weight: multipleOf changed from 2 to 3`,
      `${B}${GR} labels: additionalProperties changed from false to true`,
      `${B}${PR} weight: multipleOf changed from 2 to 3`,
      `${B}${PR} toys[]: type changed from any to "string"`,
      `${N}${GR} toys[]: type changed from any to "string"`,
      `${N}${PR} weight: exclusiveMaximum changed from true to false`,
      `${N}${PR} labels: additionalProperties changed from false to true`,
    ],
    (d) => {
      Object.assign(pet(d).weight, { multipleOf: 2, maximum: 9, exclusiveMaximum: true });
      pet(d).labels.additionalProperties = false;
      delete pet(d).toys.items;
    },
  ],
  [
    "references through an array, through an escaped path, in a loop; a recursive schema",
    petstore,
    (d) => {
      d.components.schemas.Person.properties.name.type = "integer";
      pets(d).get.parameters[1] = { $ref: "#/paths/~1pets~1%7BpetId%7D/get/parameters/0" };
      d.components.schemas.Loop = { $ref: "#/components/schemas/Loop", description: "环" };
    },
    [
      `${B}${GR} owner.oneOf[Person].name: type changed from "string" to "integer"`,
      `${B}${PR} owner.oneOf[Person].name: type changed from "string" to "integer"`,
      `${N}${GET} query parameter mood: removed`,
      `${D}component schema Loop: description changed from "loop" to "环"`,
    ],
    (d) => {
      pets(d).get.parameters.push({ name: "mood", in: "query", schema: { type: "string" } });
      d.components.schemas.Loop = { $ref: "#/components/schemas/Loop", description: "loop" };
    },
  ],
  [
    "values shown whole up to 60 characters",
    committed,
    (d) => {
      d.paths["/health"].get.summary = "x".repeat(58);
      proof(d).summary = "y".repeat(59);
    },
    [
      `${D}GET /health: summary changed from "健康度" to "${"x".repeat(58)}"`,
      `${D}${P}: summary changed from "加签" to "${"y".repeat(56)}...`,
    ],
  ],
  [
    "deprecated: a property and a parameter; a body's description",
    committed,
    (d) => {
      request(d).properties.challenge_nonce.deprecated = true;
      proof(d).parameters[0].deprecated = true;
      proof(d).requestBody.description = "请求";
    },
    [
      `${D}${PB}, property challenge_nonce: now deprecated`,
      `${D}${P} header parameter Origin: now deprecated`,
      `${D}${P} request body: description changed from "Web 前端自行生成 challenge 后提交给本机 App 的 proof 请求" to "请求"`,
    ],
  ],
  [
    "no longer deprecated",
    committed,
    (d) => {
      delete request(d).properties.challenge_nonce.deprecated;
      delete proof(d).parameters[0].deprecated;
    },
    [
      `${D}${PB}, property challenge_nonce: no longer deprecated`,
      `${D}${P} header parameter Origin: no longer deprecated`,
    ],
    (d) => {
      request(d).properties.challenge_nonce.deprecated = true;
      proof(d).parameters[0].deprecated = true;
    },
  ],
  [
    "parameters: content instead of schema, serialisation of cookie and path, required of a path",
    petstore,
    (d) => {
      const filter = pets(d).get.parameters[1];
      filter.content["application/json"].schema.type = "array";
      filter.content["application/json"].example = "[]";
      pets(d).get.parameters[2].explode = false;
      d.components.parameters.PetId.explode = true;
      delete d.components.parameters.PetId.required;
    },
    [
      `${B}${GET} query parameter filter (application/json): type changed from "object" to "array"`,
      `${B}${GET} cookie parameter session: serialised as form instead of form, exploded`,
      `${B}${GET} path parameter petId: serialised as simple, exploded instead of simple`,
      `${B}${PUT} path parameter petId: serialised as simple, exploded instead of simple`,
      `${D}${GET} query parameter filter (application/json): example added: "[]"`,
      `${D}${GET} path parameter petId: required removed (was true)`,
      `${D}${PUT} path parameter petId: required removed (was true)`,
    ],
    (d) => {
      pets(d).get.parameters.push(
        {
          name: "filter",
          in: "query",
          content: { "application/json": { schema: { type: "object" } } },
        },
        { name: "session", in: "cookie", schema: { type: "string" } },
      );
    },
  ],
  [
    "media type encoding, response header in another case",
    petstore,
    (d) => {
      d.components.requestBodies.Pet.content["application/json"].encoding = { tag: {} };
      const headers = d.components.responses.Pet.headers;
      headers["x-rate-limit"] = headers["X-Rate-Limit"];
      delete headers["X-Rate-Limit"];
    },
    [
      `${B}${PUT} request body (application/json): encoding added: {"tag":{}}`,
      `${D}${GET} response 200 header x-rate-limit: name changed from "X-Rate-Limit" to "x-rate-limit"`,
    ],
  ],
  [
    "a required body added; an error status with a 2 in it removed",
    committed,
    (d) => {
      d.paths["/health"].get.requestBody = { required: true, content: { "text/plain": {} } };
      delete proof(d).responses["429"];
    },
    [`${B}GET /health request body: added (required)`, `${N}${P} response 429: removed`],
    (d) => {
      proof(d).responses["429"] = { description: "太多" };
    },
  ],
  [
    "webhook: its request body removed, its description changed",
    committed,
    (d) => {
      delete d.webhooks.proofSigned.post.requestBody;
      d.webhooks.proofSigned.description = "签名";
    },
    [
      `${B}webhook proofSigned POST request body: removed`,
      `${D}webhook proofSigned: description added: "签名"`,
    ],
    withWebhook,
  ],
  [
    "security: a requirement of two schemes added beside another, a scope of one of them",
    petstore,
    (d) => {
      d.security.push({ oauth: ["pets:write"], apiKey: [] });
      pets(d).put.security = [{ oauth: ["pets:write"], apiKey: [] }];
    },
    [
      `${N}${PUT}: security requirement apiKey + oauth added`,
      `${B}${PUT}: security requirement oauth removed`,
      `${N}security of every operation without its own: security requirement apiKey + oauth added`,
    ],
  ],
  [
    "security: a scope added to one scheme of two",
    petstore,
    (d) => {
      pets(d).put.security[0].oauth.push("pets:admin");
    },
    [`${B}${PUT}: security scope "pets:admin" of oauth added`],
    (d) => {
      pets(d).put.security = [{ apiKey: [], oauth: ["pets:write"] }];
    },
  ],
  [
    "servers of a path item with operations, and of one without",
    committed,
    (d) => {
      d.paths["/v1/proof"].servers = [{ url: "http://127.0.0.1:31339" }];
      d.paths["/v1/later"].servers = [{ url: "http://127.0.0.1:31338" }];
    },
    [
      `${B}${P}: server url changed from "http://127.0.0.1:{port}" to "http://127.0.0.1:31339"`,
      `${N}/v1/later: server "http://127.0.0.1:31338" added`,
    ],
    (d) => {
      d.paths["/v1/later"] = { description: "稍后" };
    },
  ],
  [
    "operations without operationId: one removed, another added",
    committed,
    (d) => {
      d.paths["/v1/b"] = d.paths["/v1/a"];
      delete d.paths["/v1/a"];
    },
    [`${B}GET /v1/a: removed`, `${N}GET /v1/b: added`],
    (d) => {
      d.paths["/v1/a"] = { get: { responses: { 204: { description: "done" } } } };
    },
  ],
  [
    "path items through references",
    committed,
    (d) => {
      d.paths["/v1/ping"].$ref = "#/components/pathItems/PingToo";
      d.components.pathItems.PingToo.get.responses["204"].description = "好";
    },
    [
      `${D}GET /v1/ping response 204: description changed from "ok" to "好"`,
      `${D}component path item PingToo GET response 204: description changed from "ok" to "好"`,
    ],
    (d) => {
      const ping = { get: { responses: { 204: { description: "ok" } } } };
      d.components.pathItems = { Ping: ping, PingToo: structuredClone(ping) };
      d.paths["/v1/ping"] = { $ref: "#/components/pathItems/Ping" };
    },
  ],
  [
    "a component used in the base only, changed; an extension of components; a tag added",
    committed,
    (d) => {
      for (const status of ["400", "403"]) {
        proof(d).responses[status].content["application/json"].schema = structuredClone(
          schemas(d).ErrorResponse,
        );
      }
      schemas(d).ErrorResponse.properties.message.description = "说明";
      d.components["x-origin"] = "exporter";
      d.tags.push({ name: "proof" });
      d.openapi = "3.1.1";
    },
    [
      `${D}component schema ErrorResponse, property message: description changed from "错误说明，用于展示和排障。" to "说明"`,
      `${D}components: x-origin added: "exporter"`,
      `${D}tag proof: added`,
      `${D}openapi: changed from "3.1.0" to "3.1.1"`,
    ],
  ],
  [
    "a callback's path item described",
    petstore,
    (d) => {
      pets(d).put.callbacks.stored["{$request.body#/url}"].summary = "存好";
    },
    [`${D}${PUT} callback stored {$request.body#/url}: summary added: "存好"`],
    (d) => {
      pets(d).put.callbacks = {
        stored: { "{$request.body#/url}": { post: { responses: { 200: { description: "ok" } } } } },
      };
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
    "webhook response headers: a required one added, another removed",
    committed,
    (d) => {
      d.webhooks.proofSigned.post.responses["200"].headers = {
        "X-Ack": { required: true, schema: { type: "string" } },
      };
    },
    [
      `${B}webhook proofSigned POST response 200 header X-Ack: added (required)`,
      `${N}webhook proofSigned POST response 200 header X-Seen: removed`,
    ],
    (d) => {
      withWebhook(d);
      d.webhooks.proofSigned.post.responses["200"].headers = {
        "X-Seen": { required: true, schema: { type: "string" } },
      };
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
      pet(d).mate.anyOf = [{ type: "string" }, { $ref: "#/components/schemas/Person" }];
      pet(d).pair.items = { type: "string" };
      delete pet(d).labels.additionalProperties;
      pet(d).extra.additionalProperties = { type: "string" };
    },
    [
      `${B}${GR} mate: anyOf alternative Person added`,
      `${B}${PR} pair: items changed from [{},{}] to {"type":"string"}`,
      `${B}${GR} pair: items changed from [{},{}] to {"type":"string"}`,
      `${B}${PR} mate: anyOf alternative Pet removed`,
      `${B}${PR} extra{}: type changed from any to "string"`,
      `${B}${GR} labels{}: type changed from "string" to any`,
      `${N}${GR} mate: anyOf alternative Pet removed`,
      `${N}${PR} mate: anyOf alternative Person added`,
      `${N}${GR} extra{}: type changed from any to "string"`,
      `${N}${PR} labels{}: type changed from "string" to any`,
    ],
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
    "a property taken out of properties but still required; operation tags swapped",
    committed,
    (d) => {
      delete request(d).properties.expires_at_ms;
      proof(d).tags = ["local-app", "proof"];
    },
    [
      `${N}${PB}, property expires_at_ms: type changed from "integer" to any`,
      `${N}${PB}, property expires_at_ms: format removed (was "int64")`,
      `${D}${PB}, property expires_at_ms: description removed (was "challenge 的过期时间戳，单位为毫秒。")`,
      `${D}${P}: tag "app <-> web" removed`,
      `${D}${P}: tag "proof" added`,
    ],
  ],
  [
    "a reference that names another component with an escaped name",
    committed,
    (d) => {
      request(d).properties.item.$ref = "#/components/schemas/Item";
    },
    [`${D}${PB}, property item: now Item instead of a/b~c`],
    (d) => {
      schemas(d)["a/b~c"] = { type: "string" };
      schemas(d).Item = { type: "string" };
      request(d).properties.item = { $ref: "#/components/schemas/a~1b~0c" };
      request(d).properties.dangling = { $ref: "#/components/schemas/Nope/properties/x" };
    },
  ],
  [
    "an operation's own: tags reordered and given, servers changed and dropped, security given",
    committed,
    (d) => {
      proof(d).tags.reverse();
      d.paths["/v1/every"].get.tags = ["local-app"];
      proof(d).servers[0].description = "本机";
      delete d.paths["/health"].get.servers;
      proof(d).security = [{ appKey: [] }];
      delete proof(d).deprecated;
    },
    [
      `${B}${P}: security now required: appKey`,
      `${D}${P}: tags reordered`,
      `${D}GET /v1/every: tag "local-app" added`,
      `${D}${P} server "http://127.0.0.1:31339": description added: "本机"`,
      `${B}GET /health: server url changed from "http://127.0.0.1:31338" to "http://127.0.0.1:{port}"`,
      `${D}${P}: no longer deprecated`,
    ],
    (d) => {
      d.paths["/v1/every"] = { get: { responses: { 204: { description: "done" } } } };
      proof(d).servers = [{ url: "http://127.0.0.1:31339" }];
      d.paths["/health"].get.servers = [{ url: "http://127.0.0.1:31338" }];
      d.components.securitySchemes = { appKey: { type: "apiKey", in: "header", name: "X-Key" } };
      proof(d).deprecated = true;
    },
  ],
  [
    "an operation removed and another of another operationId added; a server put first",
    committed,
    (d) => {
      d.paths["/v1/b"] = { get: { operationId: "b", responses: { 204: { description: "done" } } } };
      delete d.paths["/v1/a"];
      d.servers.unshift({ url: "http://[::1]:{port}" });
    },
    [
      `${B}GET /v1/a: removed`,
      `${N}GET /v1/b: added`,
      `${N}servers: server "http://[::1]:{port}" added`,
    ],
    (d) => {
      d.paths["/v1/a"] = { get: { operationId: "a", responses: { 204: { description: "done" } } } };
    },
  ],
  [
    "the document: schema dialect changed, a tag renamed",
    committed,
    (d) => {
      d.jsonSchemaDialect = "https://spec.example.test/dialect/2";
      d.tags[0].name = "app <=> web";
    },
    [
      `${B}jsonSchemaDialect: changed from "https://spec.example.test/dialect/1" to "https://spec.example.test/dialect/2"`,
      `${D}tag app <-> web: removed`,
      `${D}tag app <=> web: added`,
    ],
    (d) => {
      d.jsonSchemaDialect = "https://spec.example.test/dialect/1";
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
      `${N}${PB}, property challenge_nonce: oneOf removed (was [{"minLength":1},{"maxLength":0}])`,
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
    "query parameters: a style changed, a schema given as content; an unused path parameter",
    petstore,
    (d) => {
      pets(d).get.parameters[1].style = "pipeDelimited";
      const sort = pets(d).get.parameters[2];
      sort.content = { "text/plain": { schema: sort.schema } };
      delete sort.schema;
      delete d.components.parameters.Id.required;
    },
    [
      `${B}${GET} query parameter ids: serialised as pipeDelimited instead of form, exploded`,
      `${N}${GET} query parameter sort: type changed from "string" to any`,
      `${N}${GET} query parameter sort (text/plain): added`,
      `${D}component parameter Id: required removed (was true)`,
    ],
    (d) => {
      pets(d).get.parameters.push(
        { name: "ids", in: "query", schema: { type: "array" } },
        { name: "sort", in: "query", schema: { type: "string" } },
      );
      d.components.parameters.Id = { name: "id", in: "path", required: true, schema: {} };
    },
  ],
  [
    "callback added",
    petstore,
    (d) => {
      pets(d).put.callbacks = {
        stored: { "{$request.body#/url}": { post: { responses: { 200: { description: "ok" } } } } },
      };
    },
    [`${N}${PUT} callback stored POST {$request.body#/url}: added`],
  ],
  [
    "a reference into a component's property: the property's minimum raised",
    petstore,
    (d) => {
      pet(d).age.minimum = 1;
    },
    [
      `${B}${GET} query parameter age: minimum changed from 0 to 1`,
      `${B}${PR} age: minimum changed from 0 to 1`,
      `${N}${GR} age: minimum changed from 0 to 1`,
    ],
    (d) => {
      pets(d).get.parameters.push({
        name: "age",
        in: "query",
        schema: { $ref: "#/components/schemas/Pet/properties/age" },
      });
    },
  ],
  [
    "3.0 exclusiveMinimum false removed",
    petstore,
    (d) => {
      delete pet(d).age.exclusiveMinimum;
    },
    [
      `${D}${GR} age: exclusiveMinimum removed (was false)`,
      `${D}${PR} age: exclusiveMinimum removed (was false)`,
    ],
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
    "schemas given and taken: a query parameter's, a response media type's",
    petstore,
    (d) => {
      delete pets(d).get.parameters[1].schema;
      pets(d).get.parameters[2].schema = { type: "string" };
      pets(d).get.responses["404"].content["text/plain"].schema = { type: "string" };
      delete pets(d).get.responses["400"].content["text/plain"].schema;
    },
    [
      `${B}${GET} query parameter q: type changed from any to "string"`,
      `${B}${GET} response 400 (text/plain): type changed from "string" to any`,
      `${N}${GET} query parameter ids: type changed from "integer" to any`,
      `${N}${GET} response 404 (text/plain): type changed from any to "string"`,
    ],
    (d) => {
      pets(d).get.parameters.push(
        { name: "ids", in: "query", schema: { type: "integer" } },
        { name: "q", in: "query" },
      );
      pets(d).get.responses["404"].content = { "text/plain": {} };
      pets(d).get.responses["400"] = {
        description: "bad request",
        content: { "text/plain": { schema: { type: "string" } } },
      };
    },
  ],
  [
    "a style changed, explode kept",
    petstore,
    (d) => {
      pets(d).get.parameters[1].style = "spaceDelimited";
    },
    [`${B}${GET} query parameter ids: serialised as spaceDelimited instead of form`],
    (d) => {
      pets(d).get.parameters.push({
        name: "ids",
        in: "query",
        style: "form",
        explode: false,
        schema: { type: "array", items: { type: "string" } },
      });
    },
  ],
  [
    "webhook: its optional request body removed",
    committed,
    (d) => {
      delete d.webhooks.proofSigned.post.requestBody;
    },
    [`${N}webhook proofSigned POST request body: removed`],
    (d) => {
      withWebhook(d);
      d.webhooks.proofSigned.post.requestBody.required = false;
    },
  ],
  [
    "security now required, either of two",
    committed,
    (d) => {
      proof(d).security = [{ appKey: [] }, { oauth: ["proof"] }];
    },
    [`${B}${P}: security now required: appKey or oauth`],
  ],
  [
    "servers removed entirely",
    committed,
    (d) => {
      delete d.servers;
    },
    [`${B}servers: server "http://127.0.0.1:{port}" removed`],
  ],
  [
    "a server url listed twice: the second one added, with a description of its own",
    committed,
    (d) => {
      d.servers.push({ ...d.servers[0], description: "again" });
    },
    [`${N}servers: server "http://127.0.0.1:{port}" added`],
  ],
  [
    "a path parameter renamed, a query parameter of its old name added",
    petstore,
    (d) => {
      d.paths["/pets/{id}"] = pets(d);
      delete d.paths["/pets/{petId}"];
      d.components.parameters.PetId.name = "id";
      petsById(d).get.parameters.push({ name: "petId", in: "query", schema: { type: "string" } });
    },
    [
      `${N}GET /pets/{id} query parameter petId: added`,
      `${D}GET /pets/{id}: path template changed from "/pets/{petId}"`,
      `${D}PUT /pets/{id}: path template changed from "/pets/{petId}"`,
    ],
  ],
  [
    "parameter names changed in case: a header, a query parameter",
    petstore,
    (d) => {
      pets(d).get.parameters[0].name = "x-trace";
      pets(d).parameters[1].name = "x-trace";
      pets(d).get.parameters[1].name = "Sort";
    },
    [
      `${N}${GET} query parameter sort: removed`,
      `${N}${GET} query parameter Sort: added`,
      `${D}${GET} header parameter x-trace: name changed from "X-Trace" to "x-trace"`,
      `${D}${PUT} header parameter x-trace: name changed from "X-Trace" to "x-trace"`,
    ],
    (d) => {
      pets(d).get.parameters.push({ name: "sort", in: "query", schema: { type: "string" } });
    },
  ],
  [
    "optional request parameters: one added, one removed",
    committed,
    (d) => {
      proof(d).parameters = proof(d).parameters.filter((p) => p.name !== "trace");
      proof(d).parameters.push({ name: "lang", in: "query", schema: { type: "string" } });
    },
    [
      `${N}${P} query parameter trace: removed`,
      `${N}${P} query parameter lang: added`,
    ],
    (d) => {
      proof(d).parameters.push({ name: "trace", in: "query", schema: { type: "string" } });
    },
  ],
  [
    "an operation's tags all removed",
    committed,
    (d) => {
      delete proof(d).tags;
    },
    [
      `${D}${P}: tag "local-app" removed`,
      `${D}${P}: tag "app <-> web" removed`,
    ],
  ],
  [
    "a path with path-level parameters added, another removed",
    petstore,
    (d) => {
      d.paths["/owners/{ownerId}"] = {
        parameters: [{ name: "ownerId", in: "path", required: true, schema: { type: "string" } }],
        get: { operationId: "getOwner", responses: { 204: { description: "found" } } },
      };
      delete d.paths["/pets/{petId}"];
    },
    [
      `${B}${GET}: removed`,
      `${B}${PUT}: removed`,
      `${N}GET /owners/{ownerId}: added`,
    ],
  ],
  [
    "an unused component: a required property removed",
    committed,
    (d) => {
      const health = schemas(d).HealthResponse;
      delete health.properties.binding_state;
      health.required = without(health.required, "binding_state");
    },
    [`${B}component schema HealthResponse, property binding_state: removed`],
  ],
];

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

// The report of BASE against NEW: its lines and exit status, from the command (with the
// no-network guard) or from this process.
const runCommand = (args) =>
  spawnSync(
    process.execPath,
    ["--import", join(here, "no-network.mjs"), join(here, "api-changes.mjs"), ...args],
    { encoding: "utf8", env: { PATH: process.env.PATH, LANG: "C.UTF-8" } },
  );
function reportOf(base, next, name) {
  if (inProcess) {
    const changes = compareDocuments(base, next);
    const status = changes.some((change) => change.kind === "breaking") ? 1 : 0;
    return { lines: reportLines(changes), status, stderr: "", changes };
  }
  const file = (side) => join(scratch, `${name.replace(/[^a-z0-9]+/gi, "-")}.${side}.json`);
  writeFileSync(file("base"), JSON.stringify(base, null, 2));
  writeFileSync(file("new"), JSON.stringify(next, null, 2));
  const result = runCommand([file("base"), file("new")]);
  return {
    changes: compareDocuments(base, next),
    lines: result.stdout.split("\n").slice(0, -1),
    status: result.status,
    stderr: result.stderr,
  };
}

const countLine = (lines) => {
  const count = (label) => lines.filter((line) => line.startsWith(label)).length;
  return `API changes: ${count(B)} breaking, ${count(N)} non-breaking, ${count(D)} documentation`;
};
const sorted = (lines) => [...lines].sort();

// Rows: the exact lines, the summary, the exit status.
const documents = [committed];
const rulesSeen = new Set();
for (const [name, start, edit, expected, prepare = () => {}] of rows) {
  const base = structuredClone(start);
  prepare(base);
  const next = structuredClone(base);
  edit(next);
  documents.push(base, next);
  const { lines, status, stderr, changes } = reportOf(base, next, name);
  for (const change of changes) rulesSeen.add(change.rule);
  const problems = [];
  const want = [...expected, countLine(expected)];
  if (
    JSON.stringify(sorted(lines)) !== JSON.stringify(sorted(want)) ||
    lines.at(-1) !== want.at(-1)
  ) {
    const missing = want.filter((line) => !lines.includes(line));
    const extra = lines.filter((line) => !want.includes(line));
    problems.push(
      "lines differ",
      ...missing.map((l) => `missing: ${l}`),
      ...extra.map((l) => `extra:   ${l}`),
    );
    if (missing.length === 0 && extra.length === 0)
      problems.push("(a line repeated or the summary not last)");
  }
  const wantStatus = expected.some((line) => line.startsWith(B)) ? 1 : 0;
  if (status !== wantStatus) problems.push(`exit status ${status}, expected ${wantStatus}`);
  if (stderr !== "") problems.push(`standard error: ${stderr.trim()}`);
  report(name, problems, problems.length > 0 ? lines.join("\n") : "");
  // Under mutation testing the first failure is enough.
  if (inProcess && problems.length > 0) process.exit(1);
}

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
  const identical = JSON.stringify(a) === JSON.stringify(b);
  if (identical && lines.length !== 1) invariantProblems.push(`itself: ${lines[0]}`);
  if (!identical && lines.length < 2 && !sameValue(a, b)) {
    invariantProblems.push(`no line for documents that differ: ${JSON.stringify(b).slice(0, 80)}`);
  }
  for (const line of lines) {
    if (line.includes("undefined")) invariantProblems.push(`"undefined": ${line}`);
    // Values shown in quotes may hold anything; a value cut short ends in "...".
    const unquoted = line.replace(/"(?:[^"\\]|\\.)*?(?:"|\.\.\.(?= to |\)|$))/g, '""');
    if (INDEX.test(unquoted)) invariantProblems.push(`an index: ${line}`);
  }
}
report(`invariants over ${documents.length} documents, ${pairs.length} pairs`, invariantProblems);

function sameValue(a, b) {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  return [...keys].every((key) => sameValue(a[key], b[key]));
}

// The report's forms: markdown for a pull-request comment (one table per class, cells escaped)
// and colours for a terminal.
{
  const next = structuredClone(committed);
  delete next.paths["/health"];
  next.info.version = "0.2.0";
  next.tags[0].description = "a | <b> `c` *d* _e_ [f] \\";
  next.paths["/v1/proof"].post.responses["500"] = { description: "x" };
  const changes = compareDocuments(committed, next);
  const markdown = reportMarkdown(changes);
  const wantMarkdown = [
    "### API changes: 1 breaking, 1 non-breaking, 2 documentation",
    "",
    "#### Breaking",
    "",
    "| Where | What |",
    "| --- | --- |",
    "| GET /health | removed |",
    "",
    "#### Non-breaking",
    "",
    "| Where | What |",
    "| --- | --- |",
    "| POST /v1/proof response 500 | added |",
    "",
    "#### Documentation",
    "",
    "| Where | What |",
    "| --- | --- |",
    '| tag app \\<-\\> web | description changed from "Web 与本机桌面 App 的 localhost HTTP 通信" to "a \\| \\<b\\> \\`c\\` \\*d\\* \\_e\\_ \\[f\\] \\\\\\\\" |',
    '| info | version changed from "0.1.0" to "0.2.0" |',
  ];
  report(
    "markdown: the summary as a heading, one table per class, cells escaped",
    JSON.stringify(markdown) === JSON.stringify(wantMarkdown) ? [] : ["lines differ"],
    markdown.join("\n"),
  );
  const coloured = reportLines(changes, true);
  const wantColoured = [
    "\x1b[31mbreaking      \x1b[0mGET /health: removed",
    "\x1b[32mnon-breaking  \x1b[0mPOST /v1/proof response 500: added",
    `\x1b[36mdocumentation \x1b[0m${wantMarkdown.at(-2).slice(2, -2).replace(" | ", ": ").replace(/\\(.)/g, "$1")}`,
    '\x1b[36mdocumentation \x1b[0minfo: version changed from "0.1.0" to "0.2.0"',
    "API changes: 1 breaking, 1 non-breaking, 2 documentation",
  ];
  report(
    "colours on a terminal: the class label only",
    JSON.stringify(coloured) === JSON.stringify(wantColoured) ? [] : ["lines differ"],
    coloured.join("\n"),
  );
  const nothing = reportMarkdown([]);
  report(
    "markdown of no change: the heading alone",
    JSON.stringify(nothing) ===
      JSON.stringify(["### API changes: 0 breaking, 0 non-breaking, 0 documentation"])
      ? []
      : [`got ${JSON.stringify(nothing)}`],
  );
  if (inProcess && failures.length > 0) process.exit(1);
}

if (!inProcess) commandChecks();

function commandChecks() {
  const baseFile = join(scratch, "committed.json");
  writeFileSync(baseFile, JSON.stringify(committed, null, 2));
  const breakingFile = join(scratch, "breaking.json");
  const breaking = structuredClone(committed);
  delete breaking.paths["/health"];
  breaking.info.version = "0.2.0";
  writeFileSync(breakingFile, JSON.stringify(breaking, null, 2));

  // --markdown: the same report for a pull-request comment.
  const markdown = runCommand(["--markdown", baseFile, breakingFile]);
  const wantMarkdown = [
    "### API changes: 1 breaking, 0 non-breaking, 1 documentation",
    "",
    "#### Breaking",
    "",
    "| Where | What |",
    "| --- | --- |",
    "| GET /health | removed |",
    "",
    "#### Documentation",
    "",
    "| Where | What |",
    "| --- | --- |",
    '| info | version changed from "0.1.0" to "0.2.0" |',
    "",
  ].join("\n");
  report(
    "--markdown",
    [
      ...(markdown.stdout === wantMarkdown ? [] : ["standard output differs from the expected"]),
      ...(markdown.status === 1 ? [] : [`exit status ${markdown.status}, expected 1`]),
    ],
    markdown.stdout,
  );

  // The shell wrapper, as the README and the drift check call it, in a copy of this folder with
  // no installed package (as straight after a clone); and where node is missing.
  const clone = join(scratch, "clone");
  mkdirSync(clone);
  const product = readdirSync(here).filter(
    (file) => file === "api-changes" || (/\.mjs$/.test(file) && !/^(test|stryker)/.test(file)),
  );
  for (const file of product) copyFileSync(join(here, file), join(clone, file));
  for (const [name, path, want, wantStatus] of [
    [
      "straight after a clone",
      process.env.PATH,
      "API changes: 0 breaking, 0 non-breaking, 0 documentation\n",
      0,
    ],
    [
      "without node",
      clone,
      "api-changes: node not found: install it with tools/install-packages (Debian package nodejs)\n",
      2,
    ],
  ]) {
    const wrapper = spawnSync("/bin/sh", [join(clone, "api-changes"), baseFile, baseFile], {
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

  // Colours on a terminal only, and not with NO_COLOR: the command run on a terminal made by
  // script(1) (util-linux); without it, a visible skip.
  const script = ["/usr/bin/script", "/bin/script"].find((path) => existsSync(path));
  for (const [name, noColor, want] of [
    ["colours on a terminal", undefined, "\x1b[31mbreaking      \x1b[0mGET /health: removed"],
    ["no colours on a terminal with NO_COLOR", "1", "breaking      GET /health: removed"],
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

  // Unreadable input: exit 2, one line on standard error naming the file, nothing on standard
  // output.
  const notJson = join(scratch, "not-json.json");
  writeFileSync(notJson, "{ this is not JSON");
  const notOpenApi = join(scratch, "not-openapi.json");
  writeFileSync(notOpenApi, JSON.stringify({ swagger: "2.0", paths: {} }));
  const missing = join(scratch, "missing.json");
  for (const [name, args, file, what] of [
    ["missing file", [missing, baseFile], missing, "cannot be read (ENOENT)"],
    ["text that is not JSON", [baseFile, notJson], notJson, "not JSON"],
    ["JSON that is not OpenAPI", [notOpenApi, baseFile], notOpenApi, "not an OpenAPI 3.x document"],
    ["one document only", [baseFile], "usage", "usage: api-changes [--markdown] BASE NEW"],
  ]) {
    const result = runCommand(args);
    const problems = [];
    if (result.status !== 2) problems.push(`exit status ${result.status}, expected 2`);
    if (result.stdout !== "") problems.push(`standard output: ${result.stdout}`);
    const lines = result.stderr.trimEnd().split("\n");
    if (
      lines.length !== 1 ||
      !lines[0].startsWith("api-changes: ") ||
      !lines[0].includes(file) ||
      !lines[0].includes(what)
    ) {
      problems.push(
        `standard error is not one line naming ${file} and "${what}": ${result.stderr}`,
      );
    }
    report(name, problems);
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
  // the configured registry), each checked by its hash, with no install script to run; nothing
  // needed at run time.
  const lock = JSON.parse(readFileSync(join(here, "package-lock.json"), "utf8"));
  const lockProblems = Object.entries(lock.packages)
    .filter(([path]) => path !== "")
    .flatMap(([path, entry]) => [
      ...(entry.resolved === undefined || entry.resolved.startsWith("https://registry.npmjs.org/")
        ? []
        : [`${path} resolved from ${entry.resolved}`]),
      ...(entry.integrity?.startsWith("sha512-") ? [] : [`${path} has no sha512 integrity`]),
      ...(entry.hasInstallScript ? [`${path} has an install script`] : []),
      ...(entry.dev === true ? [] : [`${path} is needed at run time`]),
    ]);
  report("lockfile: registry tarballs only, no install script, nothing at run time", lockProblems);
}

rmSync(scratch, { recursive: true, force: true });
console.log(`${passed} passed, ${failures.length} failed`);
if (failures.length > 0) process.exit(1);
