// Rows of the change report: compositions judged by the values they accept: allOf parts merged,
// oneOf and anyOf alternatives matched by content, a schema made a union or a union made one
// schema, a value that may match two oneOf alternatives; closed objects; examples.
// Each row: [name, base document (committed or petstore), edit of a copy of it, the exact lines
// of its report (the summary follows them), and optionally an edit of the base made first].
// Pet is both read (GET) and sent (PUT): most changes give a line for each side.
import { B, D, GR, N, pet, petstore, PR, schemas } from "../fixtures.mjs";

const ref = (name) => ({ $ref: `#/components/schemas/${name}` });
const text = { type: "string" };
const short = { type: "string", maxLength: 3 };
const long = { type: "string", minLength: 5 };
// The places of the schemas themselves.
const G = GR.replace(", property", "");
const P = PR.replace(", property", "");

const unions = () => [
  [
    "allOf parts reordered, and properties moved between the parts and the schema",
    petstore,
    (d) => {
      pet(d).tagged.allOf.reverse();
      const { properties, ...rest } = pet(d).boxed;
      pet(d).boxed = { ...rest, allOf: [{ properties }] };
    },
    [
      `${D}${GR} tagged: allOf parts reordered`,
      `${D}${GR} boxed: properties and allOf written another way, with the same meaning`,
      `${D}${PR} tagged: allOf parts reordered`,
      `${D}${PR} boxed: properties and allOf written another way, with the same meaning`,
    ],
    (d) => {
      pet(d).tagged = { allOf: [ref("Person"), { required: ["name"] }] };
      pet(d).boxed = { type: "object", properties: { size: { type: "integer" } } };
    },
  ],
  [
    "allOf: a change inside a part is the merged schema's, at the property's own place",
    petstore,
    (d) => {
      schemas(d).Person.properties.name.maxLength = 5;
      pet(d).tagged.allOf[1].properties.code.type = "integer";
    },
    [
      `${B}${GR} tagged.code: type changed from "string" to "integer"`,
      `${B}${PR} tagged.code: type changed from "string" to "integer"`,
      `${B}${PR} tagged.name: maxLength added: 5`,
      `${B}${PR} tagged.parent.name: maxLength added: 5`,
      `${B}${PR} owner.oneOf[Person].name: maxLength added: 5`,
      `${N}${GR} tagged.name: maxLength added: 5`,
      `${N}${GR} tagged.parent.name: maxLength added: 5`,
      `${N}${GR} owner.oneOf[Person].name: maxLength added: 5`,
    ],
    (d) => {
      pet(d).tagged = { allOf: [ref("Person"), { properties: { code: text } }] };
    },
  ],
  [
    "allOf parts that cannot be merged (two patterns) are matched by content",
    petstore,
    (d) => {
      pet(d).code.allOf = [{ pattern: "b$" }, { minLength: 2 }, { pattern: "^a" }];
      pet(d).kind.allOf = [{ pattern: "^a" }];
    },
    [
      `${B}${PR} code: allOf part 1 added`,
      `${B}${GR} kind: allOf part 1 removed`,
      `${N}${GR} code: allOf part 1 added`,
      `${N}${PR} kind: allOf part 1 removed`,
    ],
    (d) => {
      pet(d).code = { allOf: [{ pattern: "^a" }, { pattern: "b$" }] };
      pet(d).kind = { allOf: [{ pattern: "^a" }, { pattern: "b$" }] };
    },
  ],
  [
    "a value made a oneOf of itself and a value of another type: an alternative added",
    petstore,
    (d) => {
      pet(d).tag = { oneOf: [{ type: "array", items: text }, text] };
    },
    [`${B}${GR} tag: oneOf alternative 0 added`, `${N}${PR} tag: oneOf alternative 0 added`],
  ],
  [
    "a value made a oneOf of itself and an alternative its values may match",
    petstore,
    (d) => {
      pet(d).tag = { oneOf: [text, short] };
    },
    [
      `${B}${GR} tag: oneOf alternative 1 added, and a value valid before may match it too (oneOf takes exactly one)`,
      `${B}${PR} tag: oneOf alternative 1 added, and a value valid before may match it too (oneOf takes exactly one)`,
    ],
  ],
  [
    "an anyOf made one of its alternatives: an alternative removed",
    petstore,
    (d) => {
      pet(d).tag = { type: "string" };
    },
    [`${B}${PR} tag: anyOf alternative 1 removed`, `${N}${GR} tag: anyOf alternative 1 removed`],
    (d) => {
      pet(d).tag = { anyOf: [text, { type: "integer" }] };
    },
  ],
  [
    "a oneOf alternative removed that a value of another may match too",
    petstore,
    (d) => {
      pet(d).tag.oneOf.splice(1, 1);
    },
    [
      `${B}${GR} tag: oneOf alternative 1 removed, and a value of alternative 0 read now may match it too (the old oneOf takes exactly one)`,
      `${B}${PR} tag: oneOf alternative 1 removed, and a value of alternative 0 read now may match it too (the old oneOf takes exactly one)`,
    ],
    (d) => {
      pet(d).tag = { oneOf: [short, { type: "string", minLength: 2 }, { type: "integer" }] };
    },
  ],
  [
    "oneOf alternatives reordered; an inline alternative moved into a component of the same content",
    petstore,
    (d) => {
      pet(d).owner.oneOf.reverse();
      schemas(d).Label = { type: "string", maxLength: 3 };
      pet(d).tag.oneOf[0] = ref("Label");
    },
    [
      `${N}component schema Label: added`,
      `${D}${GR} owner: oneOf alternatives reordered`,
      `${D}${GR} tag.oneOf[Label]: now Label instead of an inline schema`,
      `${D}${PR} owner: oneOf alternatives reordered`,
      `${D}${PR} tag.oneOf[Label]: now Label instead of an inline schema`,
    ],
    (d) => {
      pet(d).tag = { oneOf: [short, { type: "integer" }] };
    },
  ],
  [
    "a required property written as an anyOf of one alternative",
    petstore,
    (d) => {
      delete schemas(d).Pet.required;
      schemas(d).Pet.anyOf = [{ required: ["name"] }];
    },
    [
      `${D}${G}: required and anyOf written another way, with the same meaning`,
      `${D}${P}: required and anyOf written another way, with the same meaning`,
    ],
  ],
];

const objects = () => [
  [
    "a closed object: properties added and removed; a name its patterns allow",
    petstore,
    (d) => {
      const box = pet(d).box;
      box.properties.d = { type: "integer" };
      box.properties.e = { type: "integer" };
      box.required = ["e"];
      delete box.properties.w;
      delete box.properties.h;
      box.properties["x-note"] = text;
    },
    [
      `${B}${GR} box.w: removed, where additionalProperties: false now refuses it`,
      `${B}${GR} box.d: added, where additionalProperties: false refused it before`,
      `${B}${GR} box.e: added (required), where additionalProperties: false refused it before`,
      `${B}${PR} box.w: removed, where additionalProperties: false now refuses it`,
      `${B}${PR} box.h: removed, where additionalProperties: false now refuses it`,
      `${B}${PR} box.e: added (required), where additionalProperties: false refused it before`,
      `${N}${GR} box.h: removed, where additionalProperties: false now refuses it`,
      `${N}${GR} box.x-note: added`,
      `${N}${PR} box.d: added, where additionalProperties: false refused it before`,
      `${N}${PR} box.x-note: added`,
    ],
    (d) => {
      pet(d).box = {
        type: "object",
        additionalProperties: false,
        patternProperties: { "^x-": {}, "(": {} },
        required: ["w"],
        properties: { w: { type: "integer" }, h: { type: "integer" } },
      };
    },
  ],
];

const animal = (name, own) => ({
  type: "object",
  required: ["sound"],
  properties: { sound: text, [own]: { type: "boolean" } },
});
const animals = (d) => {
  Object.assign(schemas(d), {
    Cat: animal("Cat", "claws"),
    Dog: animal("Dog", "bark"),
    Bird: animal("Bird", "wings"),
  });
};

const oneOfs = () => [
  [
    "a oneOf alternative widened so that a value of another may match it too",
    petstore,
    (d) => {
      pet(d).tag.oneOf[0].maxLength = 6;
    },
    [
      `${B}${GR} tag.oneOf[0]: maxLength changed from 3 to 6`,
      `${B}${PR} tag: oneOf alternative 0 widened: a value of alternative 1 valid before may now match it too (oneOf takes exactly one)`,
      `${N}${GR} tag: oneOf alternative 0 widened: a value of alternative 1 valid before may now match it too (oneOf takes exactly one)`,
      `${N}${PR} tag.oneOf[0]: maxLength changed from 3 to 6`,
    ],
    (d) => {
      pet(d).tag = { oneOf: [{ ...short }, long] };
    },
  ],
  [
    "a oneOf alternative narrowed so that a value read now may match another as it was",
    petstore,
    (d) => {
      pet(d).tag.oneOf[1].minLength = 7;
    },
    [
      `${B}${GR} tag: oneOf alternative 1 narrowed: a value of alternative 0 read now may match it as it was (the old oneOf takes exactly one)`,
      `${B}${PR} tag.oneOf[1]: minLength changed from 5 to 7`,
      `${N}${GR} tag.oneOf[1]: minLength changed from 5 to 7`,
      `${N}${PR} tag: oneOf alternative 1 narrowed: a value of alternative 0 read now may match it as it was (the old oneOf takes exactly one)`,
    ],
    (d) => {
      pet(d).tag = { oneOf: [{ type: "string", maxLength: 6 }, { ...long }] };
    },
  ],
  [
    "anyOf made oneOf and oneOf made anyOf, where values may match two and where none can",
    petstore,
    (d) => {
      pet(d).tag.oneOf = pet(d).tag.anyOf;
      delete pet(d).tag.anyOf;
      pet(d).code.oneOf = pet(d).code.anyOf;
      delete pet(d).code.anyOf;
      pet(d).kind.anyOf = pet(d).kind.oneOf;
      delete pet(d).kind.oneOf;
      pet(d).weight.anyOf = pet(d).weight.oneOf;
      delete pet(d).weight.oneOf;
    },
    [
      `${B}${GR} weight: now anyOf instead of oneOf: a value may match two alternatives`,
      `${B}${PR} tag: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
      `${N}${GR} tag: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
      `${N}${PR} weight: now anyOf instead of oneOf: a value may match two alternatives`,
      `${D}${GR} code: now oneOf instead of anyOf (no value matches two alternatives)`,
      `${D}${GR} kind: now anyOf instead of oneOf (no value matches two alternatives)`,
      `${D}${PR} code: now oneOf instead of anyOf (no value matches two alternatives)`,
      `${D}${PR} kind: now anyOf instead of oneOf (no value matches two alternatives)`,
    ],
    (d) => {
      pet(d).tag = { anyOf: [text, short] };
      pet(d).code = { anyOf: [short, long] };
      pet(d).kind = { oneOf: [short, long] };
      pet(d).weight = { oneOf: [text, short] };
    },
  ],
  [
    "alternatives that a discriminator keeps apart, and the same without one",
    petstore,
    (d) => {
      pet(d).mapped.oneOf.push(ref("Bird"));
      pet(d).named.oneOf.push(ref("Bird"));
      pet(d).plain.oneOf.push(ref("Bird"));
    },
    [
      `${B}${GR} mapped: oneOf alternative Bird added`,
      `${B}${GR} named: oneOf alternative Bird added`,
      `${B}${GR} plain: oneOf alternative Bird added, and a value of alternative Cat valid before may match it too (oneOf takes exactly one)`,
      `${B}${PR} plain: oneOf alternative Bird added, and a value of alternative Cat valid before may match it too (oneOf takes exactly one)`,
      `${N}${PR} mapped: oneOf alternative Bird added`,
      `${N}${PR} named: oneOf alternative Bird added`,
    ],
    (d) => {
      animals(d);
      const both = () => [ref("Cat"), ref("Dog")];
      pet(d).mapped = {
        oneOf: both(),
        discriminator: {
          propertyName: "sound",
          mapping: {
            meow: "#/components/schemas/Cat",
            woof: "#/components/schemas/Dog",
            tweet: "#/components/schemas/Bird",
          },
        },
      };
      pet(d).named = { oneOf: both(), discriminator: { propertyName: "sound" } };
      pet(d).plain = { oneOf: both() };
    },
  ],
];

const shape = {
  type: "object",
  additionalProperties: false,
  maxProperties: 5,
  required: ["kind"],
  properties: { kind: { type: "string", const: "a" }, size: { type: "integer", maximum: 9 } },
};
const object = (more) => ({ type: "object", ...more });

const splits = () => [
  [
    "a schema split into alternatives named by their const: each compared with it",
    petstore,
    (d) => {
      const kind = (value) => ({ type: "string", ...value });
      pet(d).event = {
        oneOf: [
          object({ required: ["kind", "note"], properties: { kind: kind({ const: "a" }), note: text } }),
          object({
            required: ["kind", "note"],
            properties: { kind: kind({ enum: ["b"] }), note: { type: ["string", "null"] } },
          }),
          object({ required: ["kind"], properties: { kind: kind({ const: "c" }) } }),
        ],
      };
    },
    [
      `${B}${GR} event.oneOf["b"].note: may now be null`,
      `${B}${GR} event.oneOf["c"].note: removed`,
      `${B}${PR} event.oneOf["a"].kind: const added: "a"`,
      `${B}${PR} event.oneOf["b"].kind: now one of ["b"]`,
      `${B}${PR} event.oneOf["c"].kind: const added: "c"`,
      `${N}${GR} event.oneOf["a"].kind: const added: "a"`,
      `${N}${GR} event.oneOf["b"].kind: now one of ["b"]`,
      `${N}${GR} event.oneOf["c"].kind: const added: "c"`,
      `${N}${PR} event.oneOf["b"].note: may now be null`,
      `${N}${PR} event.oneOf["c"].note: removed`,
    ],
    (d) => {
      pet(d).event = object({ required: ["kind", "note"], properties: { kind: text, note: text } });
    },
  ],
  [
    "a schema made an anyOf of itself with a property added, and another alternative",
    petstore,
    (d) => {
      pet(d).filter.properties.assignee = text;
      pet(d).filter.anyOf = [{ required: ["state"] }, { required: ["assignee"] }];
      delete pet(d).filter.required;
    },
    [
      `${B}${GR} filter: anyOf alternative 1 added`,
      `${N}${GR} filter.anyOf[0].assignee: added`,
      `${N}${PR} filter.anyOf[0].assignee: added`,
      `${N}${PR} filter: anyOf alternative 1 added`,
    ],
    (d) => {
      pet(d).filter = object({ required: ["state"], properties: { state: text } });
    },
  ],
  [
    "alternatives joined into one schema: each compared with it",
    petstore,
    (d) => {
      pet(d).tag = text;
      pet(d).code = text;
    },
    [
      `${B}${GR} tag.oneOf[0]: maxLength removed (was 3)`,
      `${B}${GR} tag.oneOf[1]: minLength removed (was 2)`,
      `${B}${GR} tag: oneOf alternatives 0 and 1: a value read now may match two of them (the old oneOf takes exactly one)`,
      `${B}${GR} code.oneOf[0]: maxLength removed (was 3)`,
      `${B}${PR} code: oneOf alternative 1 removed`,
      `${N}${GR} code: oneOf alternative 1 removed`,
      `${N}${PR} tag.oneOf[0]: maxLength removed (was 3)`,
      `${N}${PR} tag.oneOf[1]: minLength removed (was 2)`,
      `${N}${PR} tag: oneOf alternatives 0 and 1: a value read now may match two of them (the old oneOf takes exactly one)`,
      `${N}${PR} code.oneOf[0]: maxLength removed (was 3)`,
    ],
    (d) => {
      pet(d).tag = { oneOf: [short, { type: "string", minLength: 2 }] };
      pet(d).code = { oneOf: [short, { type: "integer" }] };
    },
  ],
  [
    "alternatives added that values valid before cannot match, and one they can",
    petstore,
    (d) => {
      pet(d).shape = {
        oneOf: [
          structuredClone(shape),
          text,
          object({ required: ["kind"], properties: { kind: { type: "string", const: "b" } } }),
          object({ required: ["kind"], properties: { kind: { enum: ["a", "c"] } } }),
          object({ required: ["extra"] }),
          object({ required: ["size"], properties: { size: { type: "integer", minimum: 10 } } }),
          object({ minProperties: 6 }),
          { const: "x" },
          { enum: [1, 2] },
          object({ properties: { kind: { const: "b" } } }),
        ],
      };
    },
    [
      `${B}${GR} shape: oneOf alternative 1 added`,
      `${B}${GR} shape: oneOf alternative "b" added`,
      `${B}${GR} shape: oneOf alternative 3 added, and a value valid before may match it too (oneOf takes exactly one)`,
      `${B}${GR} shape: oneOf alternative 4 added`,
      `${B}${GR} shape: oneOf alternative 5 added`,
      `${B}${GR} shape: oneOf alternative 6 added`,
      `${B}${GR} shape: oneOf alternative "x" added`,
      `${B}${GR} shape: oneOf alternative 8 added`,
      `${B}${GR} shape: oneOf alternative 9 added`,
      `${B}${PR} shape: oneOf alternative 3 added, and a value valid before may match it too (oneOf takes exactly one)`,
      `${N}${PR} shape: oneOf alternative 1 added`,
      `${N}${PR} shape: oneOf alternative "b" added`,
      `${N}${PR} shape: oneOf alternative 4 added`,
      `${N}${PR} shape: oneOf alternative 5 added`,
      `${N}${PR} shape: oneOf alternative 6 added`,
      `${N}${PR} shape: oneOf alternative "x" added`,
      `${N}${PR} shape: oneOf alternative 8 added`,
      `${N}${PR} shape: oneOf alternative 9 added`,
    ],
    (d) => {
      pet(d).shape = structuredClone(shape);
    },
  ],
];

const others = () => [
  [
    "properties added and removed where additionalProperties gives the schema of the others",
    petstore,
    (d) => {
      pet(d).labels.properties = { count: { type: "integer" } };
    },
    [
      `${B}${GR} labels.count: type changed from "string" to "integer"`,
      `${B}${GR} labels.name: maxLength removed (was 2)`,
      `${B}${PR} labels.count: type changed from "string" to "integer"`,
      `${N}${GR} labels.count: added`,
      `${N}${GR} labels.name: removed`,
      `${N}${PR} labels.count: added`,
      `${N}${PR} labels.name: removed`,
      `${N}${PR} labels.name: maxLength removed (was 2)`,
    ],
    (d) => {
      pet(d).labels.properties = { name: { type: "string", maxLength: 2 } };
    },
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
    "a oneOf beside an anyOf: alternatives matched by content, a oneOf's added one may overlap",
    petstore,
    (d) => {
      pet(d).both.oneOf.push({ type: "boolean" });
      pet(d).both.anyOf.shift();
      pet(d).both.oneOf[0].maxLength = 4;
    },
    [
      `${B}${GR} both: oneOf alternative 2 added, and a value may match it and another (oneOf takes exactly one)`,
      `${B}${GR} both.oneOf[0]: maxLength changed from 3 to 4`,
      `${B}${PR} both: oneOf alternative 2 added, and a value may match it and another (oneOf takes exactly one)`,
      `${B}${PR} both: anyOf alternative 0 removed`,
      `${N}${GR} both: anyOf alternative 0 removed`,
      `${N}${PR} both.oneOf[0]: maxLength changed from 3 to 4`,
    ],
    (d) => {
      pet(d).both = { oneOf: [{ ...short }, { type: "integer" }], anyOf: [short, long, text] };
    },
  ],
  [
    "a oneOf of one alternative is that alternative; alternatives matched by component, then closest",
    petstore,
    (d) => {
      pet(d).tag = { oneOf: [text] };
      pet(d).owner.oneOf.reverse();
      pet(d).owner.oneOf[0].maxLength = 9;
      schemas(d).Person.properties.age = { type: "integer" };
    },
    [
      `${N}${GR} owner.oneOf[Person].age: added`,
      `${N}${GR} owner.oneOf[0]: maxLength added: 9`,
      `${N}${PR} owner.oneOf[Person].age: added`,
      `${B}${PR} owner.oneOf[0]: maxLength added: 9`,
      `${D}${GR} tag: type and oneOf written another way, with the same meaning`,
      `${D}${PR} tag: type and oneOf written another way, with the same meaning`,
    ],
  ],
  [
    "alternatives with the union's own keywords merged in: another component of the same content",
    petstore,
    (d) => {
      schemas(d).Kitten = structuredClone(schemas(d).Cat);
      pet(d).typed.oneOf[0] = ref("Kitten");
      pet(d).typed.oneOf[1] = { ...schemas(d).Dog };
    },
    [
      `${N}component schema Kitten: added`,
      `${D}${GR} typed.oneOf[Kitten]: now Kitten instead of Cat`,
      `${D}${GR} typed.oneOf[1]: now an inline schema instead of Dog`,
      `${D}${PR} typed.oneOf[Kitten]: now Kitten instead of Cat`,
      `${D}${PR} typed.oneOf[1]: now an inline schema instead of Dog`,
    ],
    (d) => {
      animals(d);
      pet(d).typed = { type: "object", oneOf: [ref("Cat"), ref("Dog")] };
    },
  ],
];

export default () => [...unions(), ...objects(), ...oneOfs(), ...splits(), ...others()];
