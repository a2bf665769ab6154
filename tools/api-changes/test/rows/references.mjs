// Rows of the change report: references as real documents write them (sibling keys beside a
// reference inside a recursive schema, pointers that are not percent-encoding, keys an object
// does not own, references to what is not a schema, into part of a component, long chains) and
// the x-webhooks of 3.0.
// Each row: [name, base document (committed or petstore), edit of a copy of it, the exact lines
// of its report (the summary follows them), and optionally an edit of the base made first]; the
// lines are those of --every-use and of the grouped report, or { everyUse, grouped } where the
// two differ.
import { B, BOTH, D, GR, N, PET, PR, pet, petstore, schemas } from "../fixtures.mjs";

// A webhook of the petstore under 3.0's x-webhooks: the API calls the client.
const withExtensionWebhook = (d) => {
  d["x-webhooks"] = {
    petAdopted: {
      post: {
        requestBody: {
          content: {
            "application/json": {
              schema: {
                type: "object",
                required: ["id"],
                properties: { id: { type: "string" } },
              },
            },
          },
        },
        responses: { 204: { description: "taken" } },
      },
    },
  };
};
const adopted = (d) =>
  d["x-webhooks"].petAdopted.post.requestBody.content["application/json"].schema;
const WH = "webhook petAdopted POST";

export default () => [
  [
    "a reference with sibling keys inside a recursive schema",
    petstore,
    (d) => {
      schemas(d).Type.properties.name.type = "integer";
    },
    {
      everyUse: [
        `${B}${GR} type.name: type changed from "string" to "integer"`,
        `${B}${GR} type.element.name: type changed from "string" to "integer"`,
        `${B}${PR} type.name: type changed from "string" to "integer"`,
        `${B}${PR} type.element.name: type changed from "string" to "integer"`,
      ],
      grouped: [`${B}component schema Type, property name: type changed from "string" to "integer"${BOTH}`],
    },
    (d) => {
      schemas(d).Type = {
        type: "object",
        properties: {
          name: { type: "string" },
          element: { $ref: "#/components/schemas/Type", description: "its elements' type" },
        },
      };
      pet(d).type = { $ref: "#/components/schemas/Type", description: "the pet's type" };
    },
  ],
  [
    "a reference whose pointer is not percent-encoding",
    petstore,
    (d) => {
      schemas(d)["%zz"].maxLength = 4;
    },
    [
      `${N}${GR} code: maxLength added: 4`,
      `${B}${PR} code: maxLength added: 4`,
    ],
    (d) => {
      schemas(d)["%zz"] = { type: "string" };
      pet(d).code = { $ref: "#/components/schemas/%zz" };
    },
  ],
  [
    "references that are not strings: compared by their text",
    petstore,
    (d) => {
      pet(d).size.$ref = 6;
    },
    {
      everyUse: [`${B}${GR} size: $ref changed from 5 to 6`, `${B}${PR} size: $ref changed from 5 to 6`],
      grouped: [`${B}${PET} size: $ref changed from 5 to 6${BOTH}`],
    },
    (d) => {
      pet(d).size = { $ref: 5 };
      // A reference to a string: followed, and the string is no schema (anything is allowed).
      pet(d).label = { $ref: "#/info/title" };
    },
  ],
  [
    "a reference into part of a component, or to a schema outside components: named by no component",
    petstore,
    (d) => {
      pet(d).friend.$ref = "#/components/schemas/Tag";
      pet(d).old.$ref = "#/components/schemas/Tag";
    },
    {
      everyUse: [
        `${B}${PR} friend: maxLength added: 20`,
        `${B}${PR} old: maxLength added: 20`,
        `${N}${GR} friend: maxLength added: 20`,
        `${N}${GR} old: maxLength added: 20`,
      ],
      grouped: [`${B}${PR} {friend, old}: maxLength added: 20`, `${N}${GR} {friend, old}: maxLength added: 20`],
    },
    (d) => {
      schemas(d).Tag = { type: "string", maxLength: 20 };
      d["x-v1"] = { components: { schemas: { OldTag: { type: "string" } } } };
      pet(d).friend = { $ref: "#/components/schemas/Pet/properties/tag" };
      pet(d).old = { $ref: "#/x-v1/components/schemas/OldTag" };
    },
  ],
  [
    "a chain of 70 references: followed to its end",
    petstore,
    (d) => {
      schemas(d).Link70.maxLength = 8;
    },
    [`${B}${PR} chain: maxLength added: 8`, `${N}${GR} chain: maxLength added: 8`],
    (d) => {
      for (let i = 0; i < 70; i += 1) {
        schemas(d)[`Link${i}`] = { $ref: `#/components/schemas/Link${i + 1}` };
      }
      schemas(d).Link70 = { type: "string" };
      pet(d).chain = { $ref: "#/components/schemas/Link0" };
    },
  ],
  [
    "x-webhooks: a webhook's request, read by the client",
    petstore,
    (d) => {
      adopted(d).required = [];
      adopted(d).properties.id.maxLength = 8;
    },
    [
      `${B}${WH} payload (application/json), property id: no longer required`,
      `${N}${WH} payload (application/json), property id: maxLength added: 8`,
    ],
    withExtensionWebhook,
  ],
  [
    "x-webhooks: a component only a webhook uses, changed: at that use",
    petstore,
    (d) => {
      schemas(d).Adoption.properties.id.maxLength = 8;
    },
    [`${N}${WH} payload (application/json), property id: maxLength added: 8`],
    (d) => {
      withExtensionWebhook(d);
      schemas(d).Adoption = adopted(d);
      d["x-webhooks"].petAdopted.post.requestBody.content["application/json"].schema = {
        $ref: "#/components/schemas/Adoption",
      };
    },
  ],
  [
    "x-webhooks: a webhook added and one removed",
    petstore,
    (d) => {
      d["x-webhooks"].petReturned = d["x-webhooks"].petAdopted;
      delete d["x-webhooks"].petAdopted;
    },
    [`${B}${WH}: removed`, `${N}webhook petReturned POST: added`],
    withExtensionWebhook,
  ],
  [
    "x-webhooks of 3.0 become the webhooks of 3.1: the same webhooks",
    petstore,
    (d) => {
      d.openapi = "3.1.0";
      d.webhooks = d["x-webhooks"];
      delete d["x-webhooks"];
    },
    [
      `${D}openapi: changed from "3.0.3" to "3.1.0"`,
      `${D}webhook petAdopted: now under webhooks instead of x-webhooks`,
    ],
    withExtensionWebhook,
  ],
];
