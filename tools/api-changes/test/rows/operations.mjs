// Rows of the change report: operations, paths, webhooks and callbacks: added, removed, moved, renamed.
// Each row: [name, base document (committed or petstore), edit of a copy of it, the exact lines
// of its report (the summary follows them), and optionally an edit of the base made first]; the
// lines are those of --every-use and of the grouped report, or { everyUse, grouped } where the
// two differ.
import { B, D, GET, hook, N, P, PB, pets, petsById, petstore, proof, PUT, request, without, withWebhook } from "../fixtures.mjs";

export default (committed) => [
  [
    "an operation added with the operationId of one still in place: added, not moved",
    petstore,
    (d) => {
      const responses = { 204: { description: "none" } };
      d.paths["/copies"] = { get: { operationId: "getPet", responses } };
    },
    [`${N}GET /copies: added`],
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
    "path-level parameter, the operation's own removed",
    petstore,
    (d) => {
      delete pets(d).get.parameters;
    },
    [`${N}${GET} header parameter X-Trace: no longer required`],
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
      `${B}webhook proofSigned POST payload: no longer required`,
      `${B}webhook proofSigned POST payload (application/json), property id: removed (was required)`,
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
      `${N}webhook proofSigned POST payload (application/json), property at: added (required)`,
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
    "a path item without operations, its parameter a component's that changed: said where it changed",
    petstore,
    (d) => {
      d.components.parameters.Limit.schema.type = "integer";
    },
    [`${B}/later: parameters.limit.schema.type changed from "string" to "integer"`],
    (d) => {
      d.components.parameters.Limit = { name: "limit", in: "query", schema: { type: "string" } };
      d.paths["/later"] = { parameters: [{ $ref: "#/components/parameters/Limit" }] };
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
      `${B}webhook proofSigned POST payload: removed (was required)`,
      `${D}webhook proofSigned: description added: "签名"`,
    ],
    withWebhook,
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
    "webhook response headers: a required one added, another removed",
    committed,
    (d) => {
      d.webhooks.proofSigned.post.responses["200"].headers = {
        "X-Ack": { required: true, schema: { type: "string" } },
      };
    },
    [
      `${B}webhook proofSigned POST response 200 header X-Ack: added (required)`,
      `${N}webhook proofSigned POST response 200 header X-Seen: removed (was required)`,
    ],
    (d) => {
      withWebhook(d);
      d.webhooks.proofSigned.post.responses["200"].headers = {
        "X-Seen": { required: true, schema: { type: "string" } },
      };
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
    "webhook: its optional request body removed",
    committed,
    (d) => {
      delete d.webhooks.proofSigned.post.requestBody;
    },
    [`${N}webhook proofSigned POST payload: removed`],
    (d) => {
      withWebhook(d);
      d.webhooks.proofSigned.post.requestBody.required = false;
    },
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
    "a path parameter renamed beside a query parameter of its old name, kept",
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
    (d) => {
      pets(d).get.parameters.push({ name: "petId", in: "query", schema: { type: "string" } });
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
];
