// Rows of the change report: components and references: listed at their uses (the grouped report
// says a change once, at the component, naming its uses), or at the component when unused.
// Each row: [name, base document (committed or petstore), edit of a copy of it, the exact lines
// of its report (the summary follows them), and optionally an edit of the base made first]; the
// lines are those of --every-use and of the grouped report, or { everyUse, grouped } where the
// two differ.
import { B, BOTH, D, GET, GR, healthData, HR, inForms, N, P, PB, pet, pets, petstore, PR, proof, proofBody, PUT, request, schemas, without } from "../fixtures.mjs";

export default (committed) => [
  [
    "a changed component parameter, reported at each use",
    petstore,
    (d) => {
      d.components.parameters.PetId.schema.type = "string";
    },
    {
      everyUse: [
        `${B}${GET} path parameter petId: type changed from "integer" to "string"`,
        `${B}${PUT} path parameter petId: type changed from "integer" to "string"`,
      ],
      grouped: [
        `${B}component parameter PetId: type changed from "integer" to "string" — in 2 operations: ${GET} path parameter petId; ${PUT} path parameter petId`,
      ],
    },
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
    "required response header in components removed",
    petstore,
    (d) => {
      delete d.components.responses.Pet.headers;
    },
    [`${B}${GET} response 200 header X-Rate-Limit: removed (was required)`],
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
    "references: escaped names, siblings beside a reference",
    committed,
    (d) => {
      schemas(d)["a/b~c"].properties.x.type = "integer";
      proofBody(d)["application/json"].schema.description = "请求";
    },
    [
      `${B}${PB}, property item.x: type changed from "string" to "integer"`,
      `${D}${PB}: description changed from "证明" to "请求"`,
    ],
    (d) => {
      schemas(d)["a/b~c"] = { type: "object", properties: { x: { type: "string" } } };
      request(d).properties.item = { $ref: "#/components/schemas/a~1b~0c" };
      proofBody(d)["application/json"].schema.description = "证明";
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
    inForms(
      [`${N}${GET} query parameter mood: removed`, `${D}component schema Loop: description changed from "loop" to "环"`],
      [
        `${B}${GR} owner.oneOf[Person].name: type changed from "string" to "integer"`,
        `${B}${PR} owner.oneOf[Person].name: type changed from "string" to "integer"`,
      ],
      [`${B}component schema Person, property name: type changed from "string" to "integer"${BOTH}`],
    ),
    (d) => {
      pets(d).get.parameters.push({ name: "mood", in: "query", schema: { type: "string" } });
      d.components.schemas.Loop = { $ref: "#/components/schemas/Loop", description: "loop" };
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
    },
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
    "an unused component: a required property removed",
    committed,
    (d) => {
      const health = schemas(d).HealthResponse;
      delete health.properties.binding_state;
      health.required = without(health.required, "binding_state");
    },
    [`${B}component schema HealthResponse, property binding_state: removed (was required)`],
  ],
  [
    "examples are documentation wherever they stand, components too",
    petstore,
    (d) => {
      delete d.components.examples.Old;
      d.components.examples.New = { value: { name: "Max" } };
      d.components.responses.Pet.content["application/json"].examples = {
        rex: { $ref: "#/components/examples/New" },
      };
    },
    [
      `${D}component example Old: removed`,
      `${D}component example New: added`,
      `${D}GET /pets/{petId} response 200 (application/json): examples.rex.value.name changed from "Rex" to "Max"`,
    ],
    (d) => {
      d.components.examples = { Old: { value: { name: "Rex" } } };
      d.components.responses.Pet.content["application/json"].examples = {
        rex: { $ref: "#/components/examples/Old" },
      };
    },
  ],
  [
    "a component example a response refers to, changed: the change at the response",
    petstore,
    (d) => {
      d.components.examples.Rex.value.name = "Max";
    },
    [
      `${D}GET /pets/{petId} response 200 (application/json): examples.rex.value.name changed from "Rex" to "Max"`,
    ],
    (d) => {
      d.components.examples = { Rex: { value: { name: "Rex" } } };
      d.components.responses.Pet.content["application/json"].examples = {
        rex: { $ref: "#/components/examples/Rex" },
      };
    },
  ],
  [
    "a schema an operation's extension refers to, changed: no use, so compared at itself, once",
    petstore,
    (d) => {
      d.components.schemas.Model.properties.size.type = "string";
      d.paths["/pets/{petId}"].get["x-model"].title = "n";
    },
    [
      `${B}component schema Model, property size: type changed from "integer" to "string"`,
      `${D}${GET}: x-model.title changed from "m" to "n"`,
    ],
    (d) => {
      d.components.schemas.Model = { type: "object", properties: { size: { type: "integer" } } };
      d.paths["/pets/{petId}"].get["x-model"] = { $ref: "#/components/schemas/Model", title: "m" };
    },
  ],
  [
    "an extension's list of references to a changed schema: the same components, no change there",
    petstore,
    (d) => {
      d.components.schemas.Model.properties.size.type = "string";
    },
    [`${B}component schema Model, property size: type changed from "integer" to "string"`],
    (d) => {
      d.components.schemas.Model = { type: "object", properties: { size: { type: "integer" } } };
      d.paths["/pets/{petId}"].get["x-models"] = {
        oneOf: [{ $ref: "#/components/schemas/Model" }, [{ $ref: "#/components/schemas/Model" }]],
      };
    },
  ],
  [
    "a tree of parts of one component: a change reaching 32,768 paths, laid out at 1,001 of them",
    partTree(),
    (d) => {
      d.components.schemas.Holder.properties.l0.properties.v.type = "integer";
    },
    [
      ...treePaths(1001).map((path) => `GET /tree response 200 (application/json), property ${path}`),
      "component schema Holder, property l0",
      ...[1, 2, 3, 4].flatMap((depth) =>
        treePaths(depth === 4 ? 416 : 8 ** depth, depth).map(
          (path) => `component schema Holder, property l${depth}.${path}`,
        ),
      ),
    ].map((place) => `${B}${place}.v: type changed from "string" to "integer"`),
  ],
  [
    "a tree of shared components: a change reaching 32,768 paths, laid out at the paths of the first 1,000 steps",
    tree(),
    (d) => {
      d.components.schemas.Leaf.properties.v.type = "integer";
    },
    {
      everyUse: treePaths(465).map(
        (path) =>
          `${B}GET /tree response 200 (application/json), property ${path}.v: type changed from "string" to "integer"`,
      ),
      grouped: [
        `${B}component schema Leaf, property v: type changed from "string" to "integer" — in 1 operation: GET /tree response 200 (application/json)`,
      ],
    },
  ],
  [
    "a reference to a place named like a component inside an extension: no use of the component",
    petstore,
    (d) => {
      d.components.schemas.Tag.type = "integer";
    },
    [`${B}component schema Tag: type changed from "string" to "integer"`],
    (d) => {
      d["x-lib"] = { components: { schemas: { Tag: { type: "string" } } } };
      d.components.schemas.Tag = { type: "string" };
      d.components.schemas.Pet.properties.tag = { $ref: "#/x-lib/components/schemas/Tag" };
    },
  ],
  [
    "components of a kind named like an object's own method, added",
    petstore,
    (d) => {
      d.components = { toString: { a: 1 } };
    },
    [`${B}components: toString added: {"a":1}`],
    (d) => {
      d.paths = {};
      delete d.components;
    },
  ],
  [
    "an unused path parameter made a query parameter: no longer required",
    petstore,
    (d) => {
      d.components.parameters.Odd.in = "query";
      delete d.components.parameters.Odd.required;
    },
    [
      `${B}component parameter Odd: no longer required`,
      `${B}component parameter Odd: serialised as form, exploded instead of simple`,
    ],
    (d) => {
      d.components.parameters.Odd = { name: "id", in: "path", required: true, schema: { type: "string" } };
    },
  ],
  [
    "an unused required query parameter made a path parameter, its required flag dropped: no longer required",
    petstore,
    (d) => {
      d.components.parameters.Odd.in = "path";
      delete d.components.parameters.Odd.required;
    },
    [
      `${B}component parameter Odd: no longer required`,
      `${B}component parameter Odd: serialised as simple instead of form, exploded`,
    ],
    (d) => {
      d.components.parameters.Odd = { name: "id", in: "query", required: true, schema: { type: "string" } };
    },
  ],
  [
    "an unused callback's path item given a summary",
    petstore,
    (d) => {
      d.components.callbacks.Done["{$url}"].summary = "done";
    },
    [`${D}component callback Done {$url}: summary added: "done"`],
    (d) => {
      d.components.callbacks = { Done: { "{$url}": { post: { responses: { 200: { description: "ok" } } } } } };
    },
  ],
];

// The first `count` paths of the trees below, `depth` levels deep, in the order they are walked:
// a.a.a.a.a, a.a.a.a.b...
const treePaths = (count, depth = 5) =>
  Array.from({ length: Math.min(count, 8 ** depth) }, (_, i) =>
    [...i.toString(8).padStart(depth, "0")].map((digit) => "abcdefgh"[Number(digit)]).join("."),
  );

// The same tree of parts of one component: level N's eight properties refer to level N-1, a
// property of the same component, so no level is a component of its own.
function partTree() {
  const properties = { l0: { type: "object", properties: { v: { type: "string" } } } };
  for (let level = 1; level <= 5; level += 1) {
    const below = { $ref: `#/components/schemas/Holder/properties/l${level - 1}` };
    properties[`l${level}`] = {
      type: "object",
      properties: Object.fromEntries([..."abcdefgh"].map((name) => [name, below])),
    };
  }
  const schema = { $ref: "#/components/schemas/Holder/properties/l5" };
  return {
    openapi: "3.1.0",
    info: { title: "Tree", version: "1" },
    paths: {
      "/tree": {
        get: {
          responses: {
            200: { description: "a tree", content: { "application/json": { schema } } },
          },
        },
      },
    },
    components: { schemas: { Holder: { type: "object", properties } } },
  };
}

// Five levels of components, each with eight properties that all name the level below: the leaf's
// one property is reached along 8^5 = 32,768 paths.
function tree() {
  const schemas = { Leaf: { type: "object", properties: { v: { type: "string" } } } };
  let below = "Leaf";
  for (let level = 1; level <= 5; level += 1) {
    const properties = {};
    for (const name of "abcdefgh") properties[name] = { $ref: `#/components/schemas/${below}` };
    schemas[`Level${level}`] = { type: "object", properties };
    below = `Level${level}`;
  }
  const content = { "application/json": { schema: { $ref: `#/components/schemas/${below}` } } };
  return {
    openapi: "3.1.0",
    info: { title: "Tree", version: "1" },
    paths: { "/tree": { get: { responses: { 200: { description: "a tree", content } } } } },
    components: { schemas },
  };
}
