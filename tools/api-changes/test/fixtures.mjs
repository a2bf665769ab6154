// What the rows of rows/ share: a small 3.0 document beside the committed one, a webhook to add to
// the committed one, accessors of the parts the rows edit, and the starts of the report's lines.

// A small 3.0 document: references to every kind of component, path-level parameters with an
// operation's own of the same name, global and operation security, one schema read and sent.
export const petstore = {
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
export const withWebhook = (d) => {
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

export const schemas = (d) => d.components.schemas;
export const healthData = (d) => schemas(d).ApiResponse_HealthResponse.properties.data;
export const proof = (d) => d.paths["/v1/proof"].post;
export const proofBody = (d) => proof(d).requestBody.content;
export const request = (d) => schemas(d).ProofRequest;
export const pet = (d) => schemas(d).Pet.properties;
export const pets = (d) => d.paths["/pets/{petId}"];
export const petsById = (d) => d.paths["/pets/{id}"];
export const hook = (d) => d.webhooks.proofSigned.post.requestBody.content["application/json"].schema;
export const without = (list, name) => list.filter((item) => item !== name);
export const B = "breaking      ";
export const N = "non-breaking  ";
export const D = "documentation ";
export const P = "POST /v1/proof";
export const PB = `${P} request body (application/json)`;
export const HR = "GET /health response 200 (application/json), property data";
export const GET = "GET /pets/{petId}";
export const PUT = "PUT /pets/{petId}";
export const GR = `${GET} response 200 (application/json), property`;
export const PR = `${PUT} request body (application/json), property`;
// The grouped report's place of a change in a property of Pet, and the tail naming its two uses
// (read by GET, sent by PUT).
export const PET = "component schema Pet, property";
export const BOTH = ` — in 2 operations: ${GET} response 200 (application/json); ${PUT} request body (application/json)`;

// A row's lines where the grouped report says some of them otherwise: the lines both forms show,
// those --every-use shows instead (each use on its own line), those the grouped report shows instead.
export const inForms = (both, everyUse, grouped) => ({
  everyUse: [...both, ...everyUse],
  grouped: [...both, ...grouped],
});

// A report line without its proof (` — e.g. sends 1.5`, ` (unproven: why)`) and a summary without
// its count of unproven entries: the rows pin the changes, test/proofs.mjs the proofs.
// A report line without the side its change is on, where its class depends on the side
// (` (the client reads it)`): the rows pin the changes, forms.mjs checks these words on every line.
export const withoutSide = (line) =>
  line.replace(/ \(the client (sends|reads) it\)|; the client (sends|reads) it\)/, (words) =>
    words.startsWith(";") ? ")" : "",
  );

export const withoutProof = (line) =>
  line
    .replace(/ — e\.g\. (sends|reads) .*$| \(unproven: [^()]*\)$/, "")
    .replace(/^(API changes: \d+ breaking) \(\d+ unproven\)/, "$1");
