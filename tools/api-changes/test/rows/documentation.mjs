// Rows of the change report: what only a reader is shown, and what no rule judges.
// Each row: [name, base document (committed or petstore), edit of a copy of it, the exact lines
// of its report (the summary follows them), and optionally an edit of the base made first]; the
// lines are those of --every-use and of the grouped report, or { everyUse, grouped } where the
// two differ.
import { B, BOTH, D, GET, GR, N, P, PB, petstore, pets, PR, proof, request, schemas, without } from "../fixtures.mjs";

export default (committed) => [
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
    "an extension that refers back into itself, changed: each change once round the loop",
    petstore,
    (d) => {
      d["x-loop"].v = 2;
    },
    [`${D}x-loop: v changed from 1 to 2`],
    (d) => {
      d["x-loop"] = { v: 1, next: { $ref: "#/x-loop" } };
    },
  ],
  [
    "an extension that refers to a changed schema: the change where the schema is used, not again",
    petstore,
    (d) => {
      d.components.schemas.Person.properties.name.type = "integer";
    },
    {
      everyUse: [
        `${B}${PR} owner.oneOf[Person].name: type changed from "string" to "integer"`,
        `${B}${GR} owner.oneOf[Person].name: type changed from "string" to "integer"`,
      ],
      grouped: [`${B}component schema Person, property name: type changed from "string" to "integer"${BOTH}`],
    },
    (d) => {
      d["x-model"] = { $ref: "#/components/schemas/Person" };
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
  ],  [
    "a key no rule judges: what stands beside a schema reference, a list grown, another component referred to",
    petstore,
    (d) => {
      const get = pets(d).get;
      get.model.description = "b";
      get.model.size = 2;
      get.sizes.push(2);
      d.components.examples.Rex.value = "rex";
    },
    [
      `${B}${GET}: model.size changed from 1 to 2`,
      `${B}${GET}: sizes changed from [1] to [1,2]`,
      `${B}${GET}: sample.value changed from "Rex" to "rex"`,
      `${D}${GET}: model.description changed from "a" to "b"`,
    ],
    (d) => {
      d.components.examples = { Rex: { value: "Rex" } };
      const get = pets(d).get;
      get.model = { $ref: "#/components/schemas/Pet", description: "a", size: 1 };
      get.sizes = [1];
      get.sample = { $ref: "#/components/examples/Rex" };
    },
  ],  [
    "a key no rule judges: a reference whose text is the same, its component now another",
    petstore,
    (d) => {
      schemas(d).Alias = { $ref: "#/components/schemas/Long" };
    },
    [`${B}${GET}: model.maxLength changed from 8 to 80`],
    (d) => {
      schemas(d).Short = { type: "string", maxLength: 8 };
      schemas(d).Long = { type: "string", maxLength: 80 };
      schemas(d).Alias = { $ref: "#/components/schemas/Short" };
      pets(d).get.model = { $ref: "#/components/schemas/Alias" };
    },
  ],  [
    "a key no rule judges: a reference through another to the same component, the component changed",
    petstore,
    (d) => {
      schemas(d).Short.maxLength = 80;
      pets(d).get.model = { $ref: "#/components/schemas/Short" };
    },
    // Alias, used nowhere now, is compared at itself.
    [`${B}${GET}: model.maxLength changed from 8 to 80`, `${B}component schema Alias: maxLength changed from 8 to 80`],
    (d) => {
      schemas(d).Short = { type: "string", maxLength: 8 };
      schemas(d).Alias = { $ref: "#/components/schemas/Short" };
      pets(d).get.model = { $ref: "#/components/schemas/Alias" };
    },
  ],
];
