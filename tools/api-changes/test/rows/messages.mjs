// Rows of the change report: parameters, headers, request bodies, media types and response statuses.
// Each row: [name, base document (committed or petstore), edit of a copy of it, the exact lines
// of its report (the summary follows them), and optionally an edit of the base made first]; the
// lines are those of --every-use and of the grouped report, or { everyUse, grouped } where the
// two differ.
import { B, BOTH, D, GET, inForms, N, P, PB, PET, pets, petstore, proof, proofBody, PUT, request } from "../fixtures.mjs";

export default (committed) => [
  [
    "a query parameter whose name differs from another's only in case: another parameter",
    petstore,
    (d) => {
      d.paths["/pets/{petId}"].get.parameters.push({ name: "Page", in: "query", schema: {} });
    },
    [`${N}${GET} query parameter Page: added`],
    (d) => {
      d.paths["/pets/{petId}"].get.parameters.push({ name: "page", in: "query", schema: {} });
    },
  ],
  [
    "a parameter compared through its component, then one whose name starts with its name: the second at itself",
    petstore,
    (d) => {
      d.components.parameters.Page.description = "pages";
      for (const method of ["get", "put"]) pets(d)[method].parameters[1].description = "more";
    },
    {
      everyUse: [
        `${D}${GET} query parameter page: description changed from "page" to "pages"`,
        `${D}${GET} query parameter pagex: description changed from "page" to "more"`,
        `${D}${PUT} query parameter page: description changed from "page" to "pages"`,
        `${D}${PUT} query parameter pagex: description changed from "page" to "more"`,
      ],
      grouped: [
        `${D}component parameter Page: description changed from "page" to "pages" — in 2 operations: ${GET} query parameter page; ${PUT} query parameter page`,
        `${D}${GET} query parameter pagex: description changed from "page" to "more"`,
        `${D}${PUT} query parameter pagex: description changed from "page" to "more"`,
      ],
    },
    (d) => {
      d.components.parameters.Page = { name: "page", in: "query", description: "page", schema: {} };
      for (const method of ["get", "put"]) {
        pets(d)[method].parameters = [
          { $ref: "#/components/parameters/Page" },
          { name: "pagex", in: "query", description: "page", schema: {} },
        ];
      }
    },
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
    [`${N}${P} header parameter Origin: removed (was required)`],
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
    "request body added and removed",
    committed,
    (d) => {
      delete proof(d).requestBody;
      d.paths["/health"].get.requestBody = { content: { "text/plain": {} } };
    },
    [`${N}GET /health request body: added`, `${N}${P} request body: removed (was required)`],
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
    inForms(
      [
        `${B}${GET} query parameter filter (application/json): type changed from "object" to "array"`,
        `${B}${GET} cookie parameter session: serialised as form instead of form, exploded`,
        `${D}${GET} query parameter filter (application/json): example added: "[]"`,
      ],
      [
        `${B}${GET} path parameter petId: serialised as simple, exploded instead of simple`,
        `${B}${PUT} path parameter petId: serialised as simple, exploded instead of simple`,
        `${D}${GET} path parameter petId: required removed (was true)`,
        `${D}${PUT} path parameter petId: required removed (was true)`,
      ],
      [
        `${B}component parameter PetId: serialised as simple, exploded instead of simple — in 2 operations: ${GET} path parameter petId; ${PUT} path parameter petId`,
        `${D}component parameter PetId: required removed (was true) — in 2 operations: ${GET} path parameter petId; ${PUT} path parameter petId`,
      ],
    ),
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
    "the encoding of a property added with it: documentation; of a property kept: judged",
    petstore,
    (d) => {
      const media = d.components.requestBodies.Pet.content["application/json"];
      media.encoding.photo = { contentType: "image/png" };
      media.encoding.tag.contentType = "text/csv";
      d.components.schemas.Pet.properties.photo = { type: "string" };
    },
    inForms(
      [
        `${B}${PUT} request body (application/json): encoding.tag.contentType changed from "text/plain" to "text/csv"`,
        `${D}${PUT} request body (application/json): encoding.photo added: {"contentType":"image/png"}`,
      ],
      [
        `${N}${PUT} request body (application/json), property photo: added`,
        `${N}${GET} response 200 (application/json), property photo: added`,
      ],
      [`${N}${PET} photo: added${BOTH}`],
    ),
    (d) => {
      d.components.requestBodies.Pet.content["application/json"].encoding = {
        tag: { contentType: "text/plain" },
      };
    },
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
];
