// Rows of the change report: compositions judged by the values they accept: allOf parts merged,
// oneOf and anyOf alternatives matched by content, a schema made a union or a union made one
// schema, a value that may match two oneOf alternatives; closed objects; examples.
// Each row: [name, base document (committed or petstore), edit of a copy of it, the exact lines
// of its report (the summary follows them), and optionally an edit of the base made first]; the
// lines are those of --every-use and of the grouped report, or { everyUse, grouped } where the
// two differ.
// Pet is both read (GET) and sent (PUT): most changes give a line for each side; where the two
// are of one class, the grouped report says the change once, at Pet, naming both.
import { B, BOTH, D, GR, inForms, N, pet, PET, petstore, PR, schemas } from "../fixtures.mjs";

const ref = (name) => ({ $ref: `#/components/schemas/${name}` });
const text = { type: "string" };
const short = { type: "string", maxLength: 3 };
const long = { type: "string", minLength: 5 };
// The places of the schemas themselves.
const G = GR.replace(", property", "");
const P = PR.replace(", property", "");

const unions = () => [
  [
    "keywords beside the alternatives alike on both sides: a component alternative keeps its change",
    petstore,
    (d) => {
      schemas(d).Person.properties.name.type = "integer";
    },
    {
      everyUse: [
        `${B}${GR} owner.anyOf[Person].name: type changed from "string" to "integer"`,
        `${B}${PR} owner.anyOf[Person].name: type changed from "string" to "integer"`,
      ],
      grouped: [
        `${B}component schema Person, property name: type changed from "string" to "integer" — in 2 operations: ${G}; ${P}`,
      ],
    },
    (d) => {
      pet(d).owner = { anyOf: [ref("Person"), text], nullable: true };
    },
  ],
  [
    "allOf parts reordered, and properties moved between the parts and the schema",
    petstore,
    (d) => {
      pet(d).tagged.allOf.reverse();
      const { properties, ...rest } = pet(d).boxed;
      pet(d).boxed = { ...rest, allOf: [{ properties }] };
    },
    {
      everyUse: [
        `${D}${GR} tagged: allOf parts reordered`,
        `${D}${GR} boxed: properties and allOf written another way, with the same meaning`,
        `${D}${PR} tagged: allOf parts reordered`,
        `${D}${PR} boxed: properties and allOf written another way, with the same meaning`,
      ],
      grouped: [
        `${D}${PET} tagged: allOf parts reordered${BOTH}`,
        `${D}${PET} boxed: properties and allOf written another way, with the same meaning${BOTH}`,
      ],
    },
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
    // Grouped, the merged schema's name keeps its place; Person's, reached by reference, is said once.
    inForms(
      [`${B}${PR} tagged.name: maxLength added: 5`, `${N}${GR} tagged.name: maxLength added: 5`],
      [
        `${B}${GR} tagged.code: type changed from "string" to "integer"`,
        `${B}${PR} tagged.code: type changed from "string" to "integer"`,
        `${B}${PR} tagged.parent.name: maxLength added: 5`,
        `${B}${PR} owner.oneOf[Person].name: maxLength added: 5`,
        `${N}${GR} tagged.parent.name: maxLength added: 5`,
        `${N}${GR} owner.oneOf[Person].name: maxLength added: 5`,
      ],
      [
        `${B}${PET} tagged.code: type changed from "string" to "integer"${BOTH}`,
        `${B}component schema Person, property name: maxLength added: 5 — in 1 operation: ${P}`,
        `${N}component schema Person, property name: maxLength added: 5 — in 1 operation: ${G}`,
      ],
    ),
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
    [`${B}${GR} tag: oneOf alternative array added`, `${N}${PR} tag: oneOf alternative array added`],
  ],
  [
    "a value made a oneOf of itself and an alternative its values may match",
    petstore,
    (d) => {
      pet(d).tag = { oneOf: [text, short] };
    },
    {
      everyUse: [
        `${B}${GR} tag: oneOf alternative 1 added, and a value valid before may match it too (oneOf takes exactly one)`,
        `${B}${PR} tag: oneOf alternative 1 added, and a value valid before may match it too (oneOf takes exactly one)`,
      ],
      grouped: [
        `${B}${PET} tag: oneOf alternative 1 added, and a value valid before may match it too (oneOf takes exactly one)${BOTH}`,
      ],
    },
  ],
  [
    "an anyOf made one of its alternatives: an alternative removed",
    petstore,
    (d) => {
      pet(d).tag = { type: "string" };
    },
    [`${B}${PR} tag: anyOf alternative integer removed`, `${N}${GR} tag: anyOf alternative integer removed`],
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
    {
      everyUse: [
        `${B}${GR} tag: oneOf alternative 1 removed, and a value of alternative string read now may match it too (the old oneOf takes exactly one)`,
        `${B}${PR} tag: oneOf alternative 1 removed, and a value of alternative string read now may match it too (the old oneOf takes exactly one)`,
      ],
      grouped: [
        `${B}${PET} tag: oneOf alternative 1 removed, and a value of alternative string read now may match it too (the old oneOf takes exactly one)${BOTH}`,
      ],
    },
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
    inForms(
      [`${N}component schema Label: added`],
      [
        `${D}${GR} owner: oneOf alternatives reordered`,
        `${D}${GR} tag.oneOf[Label]: now Label instead of an inline schema`,
        `${D}${PR} owner: oneOf alternatives reordered`,
        `${D}${PR} tag.oneOf[Label]: now Label instead of an inline schema`,
      ],
      [
        `${D}${PET} owner: oneOf alternatives reordered${BOTH}`,
        `${D}${PET} tag.oneOf[Label]: now Label instead of an inline schema${BOTH}`,
      ],
    ),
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
    {
      everyUse: [
        `${D}${G}: required and anyOf written another way, with the same meaning`,
        `${D}${P}: required and anyOf written another way, with the same meaning`,
      ],
      grouped: [`${D}component schema Pet: required and anyOf written another way, with the same meaning${BOTH}`],
    },
  ],
];

const objects = () => [
  [
    "a property given beside a oneOf: its change at the property, in no alternative",
    petstore,
    (d) => {
      const campaign = pet(d).campaign;
      campaign.properties.alerts.nullable = true;
      campaign.properties.alerts.maxItems = 4;
      campaign.oneOf = [{ required: ["alerts"] }, { required: ["secrets"] }];
      campaign.required = ["name"];
    },
    // The schema split into both alternatives; what each requires stays in it.
    [
      `${N}${PR} campaign.alerts: may now be null`,
      `${B}${PR} campaign.alerts: maxItems added: 4`,
      `${N}${PR} campaign.oneOf[1].alerts: no longer required`,
      `${B}${PR} campaign.oneOf[1].secrets: now required`,
      `${B}${PR} campaign: oneOf alternatives 0 and 1: a value valid before may match two of them (oneOf takes exactly one)`,
      `${B}${GR} campaign.alerts: may now be null`,
      `${N}${GR} campaign.alerts: maxItems added: 4`,
      `${B}${GR} campaign.oneOf[1].alerts: no longer required`,
      `${N}${GR} campaign.oneOf[1].secrets: now required`,
      `${N}${GR} campaign: oneOf alternatives 0 and 1: a value valid before may match two of them (oneOf takes exactly one)`,
    ],
    (d) => {
      pet(d).campaign = object({
        properties: { name: text, alerts: { type: "array", items: text }, secrets: { type: "array", items: text } },
        required: ["name", "alerts"],
      });
    },
  ],
  [
    "a property given beside a oneOf and in one alternative too: its change at the property where the alternative does not give it",
    petstore,
    (d) => {
      delete pet(d).job.properties.a.type;
    },
    {
      everyUse: [
        `${B}${GR} job.a: type changed from "string" to any`,
        `${N}${PR} job.a: type changed from "string" to any`,
        `${D}${GR} job.oneOf[1].a: type and allOf written another way, with the same meaning`,
        `${D}${PR} job.oneOf[1].a: type and allOf written another way, with the same meaning`,
      ],
      grouped: [
        `${B}${GR} job.a: type changed from "string" to any`,
        `${N}${PR} job.a: type changed from "string" to any`,
        `${D}${PET} job.oneOf[1].a: type and allOf written another way, with the same meaning${BOTH}`,
      ],
    },
    (d) => {
      pet(d).job = object({
        properties: { a: { ...text }, b: { ...text } },
        oneOf: [{ required: ["a"] }, { required: ["b"], properties: { a: { ...text } } }],
      });
    },
  ],
  [
    "a property given beside a oneOf added or removed where one alternative gives it: its presence decided in the other alternative",
    petstore,
    (d) => {
      pet(d).gain.properties.a = { ...text };
      delete pet(d).lose.properties.a;
      pet(d).gainReq.properties.a = { ...text };
      pet(d).gainReq.required = ["a"];
      pet(d).closed.properties.a = { ...text };
      delete pet(d).closedLose.properties.a;
    },
    {
      everyUse: [
        `${B}${GR} closed.oneOf[0].a: added, where additionalProperties: false refused it before`,
        `${B}${GR} closed.oneOf[1].allOf[0].a: added, where additionalProperties: false refused it before`,
        `${B}${PR} gainReq.oneOf[1].a: now required`,
        `${B}${PR} gainReq.oneOf[0].a: added (required)`,
        `${B}${PR} closedLose.oneOf[0].a: removed, where additionalProperties: false now refuses it`,
        `${B}${PR} closedLose.oneOf[1].allOf[0].a: removed, where additionalProperties: false now refuses it`,
        `${N}${GR} gain.oneOf[0].a: added`,
        `${N}${GR} lose.oneOf[0].a: removed`,
        `${N}${GR} gainReq.oneOf[1].a: now required`,
        `${N}${GR} gainReq.oneOf[0].a: added (required)`,
        `${N}${GR} closedLose.oneOf[0].a: removed, where additionalProperties: false now refuses it`,
        `${N}${GR} closedLose.oneOf[1].allOf[0].a: removed, where additionalProperties: false now refuses it`,
        `${N}${PR} gain.oneOf[0].a: added`,
        `${N}${PR} lose.oneOf[0].a: removed`,
        `${N}${PR} closed.oneOf[0].a: added, where additionalProperties: false refused it before`,
        `${N}${PR} closed.oneOf[1].allOf[0].a: added, where additionalProperties: false refused it before`,
      ],
      grouped: [
        `${B}${GR} closed.oneOf[0].a: added, where additionalProperties: false refused it before`,
        `${B}${GR} closed.oneOf[1].allOf[0].a: added, where additionalProperties: false refused it before`,
        `${B}${PR} gainReq.oneOf[1].a: now required`,
        `${B}${PR} gainReq.oneOf[0].a: added (required)`,
        `${B}${PR} closedLose.oneOf[0].a: removed, where additionalProperties: false now refuses it`,
        `${B}${PR} closedLose.oneOf[1].allOf[0].a: removed, where additionalProperties: false now refuses it`,
        `${N}${PET} gain.oneOf[0].a: added${BOTH}`,
        `${N}${PET} lose.oneOf[0].a: removed${BOTH}`,
        `${N}${GR} gainReq.oneOf[1].a: now required`,
        `${N}${GR} gainReq.oneOf[0].a: added (required)`,
        `${N}${GR} closedLose.oneOf[0].a: removed, where additionalProperties: false now refuses it`,
        `${N}${GR} closedLose.oneOf[1].allOf[0].a: removed, where additionalProperties: false now refuses it`,
        `${N}${PR} closed.oneOf[0].a: added, where additionalProperties: false refused it before`,
        `${N}${PR} closed.oneOf[1].allOf[0].a: added, where additionalProperties: false refused it before`,
      ],
    },
    (d) => {
      const union = (properties, more) =>
        object({ ...more, properties, oneOf: [{ required: ["b"] }, { properties: { a: { ...text } } }] });
      const closed = { additionalProperties: false };
      pet(d).gain = union({ b: { ...text } });
      pet(d).lose = union({ a: { ...text }, b: { ...text } });
      pet(d).gainReq = union({ b: { ...text } });
      pet(d).closed = union({ b: { ...text } }, closed);
      pet(d).closedLose = union({ a: { ...text }, b: { ...text } }, closed);
    },
  ],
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
    inForms(
      [
        `${B}${GR} box.d: added, where additionalProperties: false refused it before`,
        `${B}${PR} box.h: removed, where additionalProperties: false now refuses it`,
        `${N}${GR} box.h: removed, where additionalProperties: false now refuses it`,
        `${N}${PR} box.d: added, where additionalProperties: false refused it before`,
      ],
      [
        `${B}${GR} box.w: removed (was required), where additionalProperties: false now refuses it`,
        `${B}${GR} box.e: added (required), where additionalProperties: false refused it before`,
        `${B}${PR} box.w: removed (was required), where additionalProperties: false now refuses it`,
        `${B}${PR} box.e: added (required), where additionalProperties: false refused it before`,
        `${N}${GR} box.x-note: added`,
        `${N}${PR} box.x-note: added`,
      ],
      [
        `${B}${PET} box.w: removed (was required), where additionalProperties: false now refuses it${BOTH}`,
        `${B}${PET} box.e: added (required), where additionalProperties: false refused it before${BOTH}`,
        `${N}${PET} box.x-note: added${BOTH}`,
      ],
    ),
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
    "a component beside the alternatives of a oneOf widened: in every alternative alike, so none overlaps",
    petstore,
    (d) => {
      schemas(d).Lang.enum.push("y");
    },
    [
      `${B}${GR} job.lang: enum value "y" added`,
      `${N}${PR} job.lang: enum value "y" added`,
    ],
    (d) => {
      schemas(d).Lang = { type: "string", enum: ["x"] };
      pet(d).job = {
        type: "object",
        properties: { lang: ref("Lang"), a: text, b: text },
        oneOf: [{ required: ["a"] }, { required: ["b"] }],
      };
    },
  ],
  [
    "a oneOf alternative widened so that a value of another may match it too",
    petstore,
    (d) => {
      pet(d).tag.oneOf[0].maxLength = 6;
    },
    [
      `${B}${GR} tag.oneOf[0]: maxLength changed from 3 to 6`,
      `${B}${PR} tag: oneOf alternative 0 widened: a value of alternative 1 valid before may now match it too (oneOf takes exactly one); by: maxLength changed from 3 to 6`,
      `${N}${GR} tag: oneOf alternative 0 widened: a value of alternative 1 valid before may now match it too (oneOf takes exactly one); by: maxLength changed from 3 to 6`,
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
      `${B}${GR} tag: oneOf alternative 1 narrowed: a value of alternative 0 read now may match it as it was (the old oneOf takes exactly one); by: minLength changed from 5 to 7`,
      `${B}${PR} tag.oneOf[1]: minLength changed from 5 to 7`,
      `${N}${GR} tag.oneOf[1]: minLength changed from 5 to 7`,
      `${N}${PR} tag: oneOf alternative 1 narrowed: a value of alternative 0 read now may match it as it was (the old oneOf takes exactly one); by: minLength changed from 5 to 7`,
    ],
    (d) => {
      pet(d).tag = { oneOf: [{ type: "string", maxLength: 6 }, { ...long }] };
    },
  ],
  [
    "the change that widened an alternative named by its place inside it, a component's by its words",
    petstore,
    (d) => {
      pet(d).tag.oneOf[0].description = "a";
      pet(d).tag.oneOf[0].properties.a.maxLength = 6;
      schemas(d).Short.properties.b = text;
      schemas(d).Short.properties.a.maxLength = 6;
    },
    {
      everyUse: [
        `${B}${GR} tag.oneOf[0].a: maxLength changed from 3 to 6`,
        `${B}${GR} code.oneOf[Short].a: maxLength changed from 3 to 6`,
        `${B}${PR} tag: oneOf alternative 0 widened: a value of alternative 1 valid before may now match it too (oneOf takes exactly one); by a: maxLength changed from 3 to 6`,
        // An alternative titled "" is named by its type.
        `${B}${PR} code: oneOf alternative Short widened: a value of alternative object valid before may now match it too (oneOf takes exactly one); by: maxLength changed from 3 to 6`,
        `${N}${GR} tag: oneOf alternative 0 widened: a value of alternative 1 valid before may now match it too (oneOf takes exactly one); by a: maxLength changed from 3 to 6`,
        `${N}${GR} code.oneOf[Short].b: added`,
        `${N}${GR} code: oneOf alternative Short widened: a value of alternative object valid before may now match it too (oneOf takes exactly one); by: maxLength changed from 3 to 6`,
        `${N}${PR} tag.oneOf[0].a: maxLength changed from 3 to 6`,
        `${N}${PR} code.oneOf[Short].a: maxLength changed from 3 to 6`,
        `${N}${PR} code.oneOf[Short].b: added`,
        `${D}${GR} tag.oneOf[0]: description added: "a"`,
        `${D}${PR} tag.oneOf[0]: description added: "a"`,
      ],
      grouped: [
        `${B}${GR} tag.oneOf[0].a: maxLength changed from 3 to 6`,
        `${B}${GR} code.oneOf[Short].a: maxLength changed from 3 to 6`,
        `${B}${PR} tag: oneOf alternative 0 widened: a value of alternative 1 valid before may now match it too (oneOf takes exactly one); by a: maxLength changed from 3 to 6`,
        `${B}${PR} code: oneOf alternative Short widened: a value of alternative object valid before may now match it too (oneOf takes exactly one); by: maxLength changed from 3 to 6`,
        `${N}${GR} tag: oneOf alternative 0 widened: a value of alternative 1 valid before may now match it too (oneOf takes exactly one); by a: maxLength changed from 3 to 6`,
        `${N}component schema Short, property b: added${BOTH}`,
        `${N}${GR} code: oneOf alternative Short widened: a value of alternative object valid before may now match it too (oneOf takes exactly one); by: maxLength changed from 3 to 6`,
        `${N}${PR} tag.oneOf[0].a: maxLength changed from 3 to 6`,
        `${N}${PR} code.oneOf[Short].a: maxLength changed from 3 to 6`,
        `${D}${PET} tag.oneOf[0]: description added: "a"${BOTH}`,
      ],
    },
    (d) => {
      const keyed = (a) => ({ type: "object", required: ["a"], properties: { a } });
      schemas(d).Short = keyed({ ...short });
      pet(d).tag = { oneOf: [keyed({ ...short }), keyed({ ...long })] };
      pet(d).code = { oneOf: [ref("Short"), { ...keyed({ ...long }), title: "" }] };
    },
  ],
  [
    "a component alternative widened by two changes: the first that widened it named; an alternative titled by no text",
    petstore,
    (d) => {
      schemas(d).Short.properties.a.maxLength = 6;
      schemas(d).Short.properties.b.maxLength = 2;
    },
    [
      `${B}${GR} code.oneOf[Short].a: maxLength changed from 3 to 6`,
      `${B}${GR} code.oneOf[Short].b: maxLength changed from 1 to 2`,
      `${B}${PR} code: oneOf alternative Short widened: a value of alternative object valid before may now match it too (oneOf takes exactly one); by: maxLength changed from 1 to 2`,
      `${N}${GR} code: oneOf alternative Short widened: a value of alternative object valid before may now match it too (oneOf takes exactly one); by: maxLength changed from 1 to 2`,
      `${N}${PR} code.oneOf[Short].a: maxLength changed from 3 to 6`,
      `${N}${PR} code.oneOf[Short].b: maxLength changed from 1 to 2`,
    ],
    (d) => {
      const keyed = (a) => ({ type: "object", required: ["a"], properties: { a } });
      schemas(d).Short = keyed({ ...short });
      schemas(d).Short.properties.b = { type: "string", maxLength: 1 };
      // A title that is no text names nothing: the alternative is named by its type.
      pet(d).code = { oneOf: [ref("Short"), { ...keyed({ ...long }), title: 7 }] };
    },
  ],
  [
    "the change that widened an alternative named by its path inside it: a property's property, an item's property",
    petstore,
    (d) => {
      pet(d).deep.oneOf[0].properties.a.properties.a.maxLength = 6;
      pet(d).list.oneOf[0].items.properties.a.maxLength = 6;
      // Not what widened it: a cause that narrows is passed over.
      pet(d).deep.oneOf[0].minProperties = 1;
    },
    [
      `${B}${GR} deep.oneOf[0].a.a: maxLength changed from 3 to 6`,
      `${B}${GR} list.oneOf[0][].a: maxLength changed from 3 to 6`,
      `${B}${PR} deep.oneOf[0]: minProperties added: 1`,
      `${B}${PR} deep: oneOf alternative 0 widened: a value of alternative 1 valid before may now match it too (oneOf takes exactly one); by a.a: maxLength changed from 3 to 6`,
      `${B}${PR} list: oneOf alternative 0 widened: a value of alternative 1 valid before may now match it too (oneOf takes exactly one); by [].a: maxLength changed from 3 to 6`,
      `${N}${GR} deep.oneOf[0]: minProperties added: 1`,
      `${N}${GR} deep: oneOf alternative 0 widened: a value of alternative 1 valid before may now match it too (oneOf takes exactly one); by a.a: maxLength changed from 3 to 6`,
      `${N}${GR} list: oneOf alternative 0 widened: a value of alternative 1 valid before may now match it too (oneOf takes exactly one); by [].a: maxLength changed from 3 to 6`,
      `${N}${PR} deep.oneOf[0].a.a: maxLength changed from 3 to 6`,
      `${N}${PR} list.oneOf[0][].a: maxLength changed from 3 to 6`,
    ],
    (d) => {
      const keyed = (a) => ({ type: "object", required: ["a"], properties: { a } });
      pet(d).deep = { oneOf: [keyed(keyed({ ...short })), keyed(keyed({ ...long }))] };
      const list = (items) => ({ type: "array", items });
      pet(d).list = { oneOf: [list(keyed({ ...short })), list(keyed({ ...long }))] };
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
    inForms(
      [
        `${B}${GR} weight: now anyOf instead of oneOf: a value may match two alternatives`,
        `${B}${PR} tag: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
        `${N}${GR} tag: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
        `${N}${PR} weight: now anyOf instead of oneOf: a value may match two alternatives`,
      ],
      [
        `${D}${GR} code: now oneOf instead of anyOf (no value matches two alternatives)`,
        `${D}${GR} kind: now anyOf instead of oneOf (no value matches two alternatives)`,
        `${D}${PR} code: now oneOf instead of anyOf (no value matches two alternatives)`,
        `${D}${PR} kind: now anyOf instead of oneOf (no value matches two alternatives)`,
      ],
      [
        `${D}${PET} code: now oneOf instead of anyOf (no value matches two alternatives)${BOTH}`,
        `${D}${PET} kind: now anyOf instead of oneOf (no value matches two alternatives)${BOTH}`,
      ],
    ),
    (d) => {
      pet(d).tag = { anyOf: [text, short] };
      pet(d).code = { anyOf: [short, long] };
      pet(d).kind = { oneOf: [short, long] };
      pet(d).weight = { oneOf: [text, short] };
    },
  ],
  [
    "oneOf made anyOf where bounds, a property refused or properties down to the third keep the alternatives apart, or not",
    petstore,
    (d) => {
      for (const name of ["k1", "k2", "k3", "k4", "k5"]) {
        pet(d)[name].anyOf = pet(d)[name].oneOf;
        delete pet(d)[name].oneOf;
      }
    },
    {
      everyUse: [
        `${B}${GR} k5: now anyOf instead of oneOf: a value may match two alternatives`,
        `${N}${PR} k5: now anyOf instead of oneOf: a value may match two alternatives`,
        ...["k1", "k2", "k3", "k4"].flatMap((name) => [
          `${D}${GR} ${name}: now anyOf instead of oneOf (no value matches two alternatives)`,
          `${D}${PR} ${name}: now anyOf instead of oneOf (no value matches two alternatives)`,
        ]),
      ],
      grouped: [
        `${B}${GR} k5: now anyOf instead of oneOf: a value may match two alternatives`,
        `${N}${PR} k5: now anyOf instead of oneOf: a value may match two alternatives`,
        `${D}${PET} {k1, k2, k3, k4}: now anyOf instead of oneOf (no value matches two alternatives)${BOTH}`,
      ],
    },
    (d) => {
      pet(d).k1 = { oneOf: [{ type: "number", maximum: 5 }, { type: "number", minimum: 6 }] };
      pet(d).k2 = { oneOf: [{ type: "array", maxItems: 2 }, { type: "array", minItems: 3 }] };
      pet(d).k3 = { oneOf: [object({ properties: { a: false } }), object({ required: ["a"] })] };
      pet(d).k4 = { oneOf: [nested(3, 1), nested(3, 2)] };
      pet(d).k5 = { oneOf: [nested(4, 1), nested(4, 2)] };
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
    {
      everyUse: [
        `${B}${GR} mapped: oneOf alternative Bird added`,
        `${B}${GR} named: oneOf alternative Bird added`,
        `${B}${GR} plain: oneOf alternative Bird added`,
        `${N}${PR} plain: oneOf alternative Bird added`,
        `${N}${PR} mapped: oneOf alternative Bird added`,
        `${N}${PR} named: oneOf alternative Bird added`,
      ],
      grouped: [
        `${B}${GR} {mapped, named, plain}: oneOf alternative Bird added`,
        `${N}${PR} {mapped, named, plain}: oneOf alternative Bird added`,
      ],
    },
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
    "null as an alternative of its own, or nullable beside the alternatives: the same values",
    petstore,
    (d) => {
      pet(d).either = { anyOf: [text, { type: "integer" }, { type: "null" }] };
      pet(d).choice = { oneOf: [ref("Tag"), { enum: [null] }, text] };
    },
    {
      everyUse: [
        `${D}${GR} either: nullable and anyOf written another way, with the same meaning`,
        `${D}${PR} either: nullable and anyOf written another way, with the same meaning`,
        `${D}${GR} choice: nullable and oneOf written another way, with the same meaning`,
        `${D}${PR} choice: nullable and oneOf written another way, with the same meaning`,
      ],
      grouped: [
        `${D}${PET} either: nullable and anyOf written another way, with the same meaning${BOTH}`,
        `${D}${PET} choice: nullable and oneOf written another way, with the same meaning${BOTH}`,
      ],
    },
    (d) => {
      schemas(d).Tag = { type: "object", properties: { label: text } };
      pet(d).either = { nullable: true, anyOf: [text, { type: "integer" }] };
      pet(d).choice = { nullable: true, oneOf: [ref("Tag"), text] };
    },
  ],
  [
    "a schema split into alternatives that both drop a property: that change once, at the union",
    petstore,
    (d) => {
      const number = { type: "integer" };
      pet(d).box = {
        oneOf: [
          { type: "object", required: ["a", "c"], properties: { a: text, c: number } },
          { type: "object", required: ["a", "d"], properties: { a: text, d: number } },
        ],
      };
    },
    inForms(
      [
        `${B}${PR} box.oneOf[0].c: added (required)`,
        `${B}${PR} box.oneOf[1].d: added (required)`,
        `${B}${PR} box: oneOf alternatives 0 and 1: a value valid before may match two of them (oneOf takes exactly one)`,
        `${N}${GR} box.oneOf[0].c: added (required)`,
        `${N}${GR} box.oneOf[1].d: added (required)`,
        `${N}${GR} box: oneOf alternatives 0 and 1: a value valid before may match two of them (oneOf takes exactly one)`,
      ],
      [`${N}${GR} box.b: removed`, `${N}${PR} box.b: removed`],
      [`${N}${PET} box.b: removed${BOTH}`],
    ),
    (d) => {
      pet(d).box = { type: "object", required: ["a"], properties: { a: text, b: text } };
    },
  ],
  [
    "a schema made a union of two alternatives that both keep it: itself is the one with fewer changes",
    petstore,
    (d) => {
      pet(d).one = {
        oneOf: [
          { type: "object", properties: { a: text, b: text, c: text } },
          { type: "object", properties: { a: text, d: text } },
        ],
      };
    },
    {
      everyUse: [
        `${B}${GR} one: oneOf alternative 0 added, and a value valid before may match it too (oneOf takes exactly one)`,
        `${B}${PR} one: oneOf alternative 0 added, and a value valid before may match it too (oneOf takes exactly one)`,
        `${N}${GR} one.oneOf[1].d: added`,
        `${N}${PR} one.oneOf[1].d: added`,
      ],
      grouped: [
        `${B}${PET} one: oneOf alternative 0 added, and a value valid before may match it too (oneOf takes exactly one)${BOTH}`,
        `${N}${PET} one.oneOf[1].d: added${BOTH}`,
      ],
    },
    (d) => {
      pet(d).one = { type: "object", properties: { a: text } };
    },
  ],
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
      `${B}${GR} event.oneOf["c"].note: removed (was required)`,
      `${B}${PR} event.oneOf["a"].kind: const added: "a"`,
      `${B}${PR} event.oneOf["b"].kind: now one of ["b"]`,
      `${B}${PR} event.oneOf["c"].kind: const added: "c"`,
      `${N}${GR} event.oneOf["a"].kind: const added: "a"`,
      `${N}${GR} event.oneOf["b"].kind: now one of ["b"]`,
      `${N}${GR} event.oneOf["c"].kind: const added: "c"`,
      `${N}${PR} event.oneOf["b"].note: may now be null`,
      `${N}${PR} event.oneOf["c"].note: removed (was required)`,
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
    inForms(
      [`${B}${GR} filter: anyOf alternative 1 added`, `${N}${PR} filter: anyOf alternative 1 added`],
      [`${N}${GR} filter.anyOf[0].assignee: added`, `${N}${PR} filter.anyOf[0].assignee: added`],
      [`${N}${PET} filter.anyOf[0].assignee: added${BOTH}`],
    ),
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
      `${B}${GR} code.oneOf[string]: maxLength removed (was 3)`,
      `${B}${PR} code: oneOf alternative integer removed`,
      `${N}${GR} code: oneOf alternative integer removed`,
      `${N}${PR} tag.oneOf[0]: maxLength removed (was 3)`,
      `${N}${PR} tag.oneOf[1]: minLength removed (was 2)`,
      `${N}${PR} tag: oneOf alternatives 0 and 1: a value read now may match two of them (the old oneOf takes exactly one)`,
      `${N}${PR} code.oneOf[string]: maxLength removed (was 3)`,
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
    inForms(
      [
        `${B}${GR} shape: oneOf alternative string added`,
        `${B}${GR} shape: oneOf alternative "b" added`,
        `${B}${GR} shape: oneOf alternative 4 added`,
        `${B}${GR} shape: oneOf alternative 5 added`,
        `${B}${GR} shape: oneOf alternative 6 added`,
        `${B}${GR} shape: oneOf alternative "x" added`,
        `${B}${GR} shape: oneOf alternative 8 added`,
        `${B}${GR} shape: oneOf alternative 9 added`,
        `${N}${PR} shape: oneOf alternative string added`,
        `${N}${PR} shape: oneOf alternative "b" added`,
        `${N}${PR} shape: oneOf alternative 4 added`,
        `${N}${PR} shape: oneOf alternative 5 added`,
        `${N}${PR} shape: oneOf alternative 6 added`,
        `${N}${PR} shape: oneOf alternative "x" added`,
        `${N}${PR} shape: oneOf alternative 8 added`,
        `${N}${PR} shape: oneOf alternative 9 added`,
      ],
      [
        `${B}${GR} shape: oneOf alternative 3 added, and a value valid before may match it too (oneOf takes exactly one)`,
        `${B}${PR} shape: oneOf alternative 3 added, and a value valid before may match it too (oneOf takes exactly one)`,
      ],
      [
        `${B}${PET} shape: oneOf alternative 3 added, and a value valid before may match it too (oneOf takes exactly one)${BOTH}`,
      ],
    ),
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
    inForms(
      [`${B}${GR} labels.name: maxLength removed (was 2)`, `${N}${PR} labels.name: maxLength removed (was 2)`],
      [
        `${B}${GR} labels.count: type changed from "string" to "integer"`,
        `${B}${PR} labels.count: type changed from "string" to "integer"`,
        `${N}${GR} labels.count: added`,
        `${N}${GR} labels.name: removed`,
        `${N}${PR} labels.count: added`,
        `${N}${PR} labels.name: removed`,
      ],
      [
        `${B}${PET} labels.count: type changed from "string" to "integer"${BOTH}`,
        `${N}${PET} labels.count: added${BOTH}`,
        `${N}${PET} labels.name: removed${BOTH}`,
      ],
    ),
    (d) => {
      pet(d).labels.properties = { name: { type: "string", maxLength: 2 } };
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
      `${B}${GR} both: oneOf alternative boolean added`,
      `${B}${GR} both.oneOf[string]: maxLength changed from 3 to 4`,
      `${N}${PR} both: oneOf alternative boolean added`,
      `${B}${PR} both: anyOf alternative 0 removed`,
      `${N}${GR} both: anyOf alternative 0 removed`,
      `${N}${PR} both.oneOf[string]: maxLength changed from 3 to 4`,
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
    inForms(
      [`${N}${GR} owner.oneOf[string]: maxLength added: 9`, `${B}${PR} owner.oneOf[string]: maxLength added: 9`],
      [
        `${N}${GR} owner.oneOf[Person].age: added`,
        `${N}${PR} owner.oneOf[Person].age: added`,
        `${D}${GR} tag: type and oneOf written another way, with the same meaning`,
        `${D}${PR} tag: type and oneOf written another way, with the same meaning`,
      ],
      [
        `${N}component schema Person, property age: added${BOTH}`,
        `${D}${PET} tag: type and oneOf written another way, with the same meaning${BOTH}`,
      ],
    ),
  ],
  [
    "alternatives with the union's own keywords merged in: another component of the same content",
    petstore,
    (d) => {
      schemas(d).Kitten = structuredClone(schemas(d).Cat);
      pet(d).typed.oneOf[0] = ref("Kitten");
      pet(d).typed.oneOf[1] = { ...schemas(d).Dog };
    },
    inForms(
      [`${N}component schema Kitten: added`],
      [
        `${D}${GR} typed.oneOf[Kitten]: now Kitten instead of Cat`,
        `${D}${GR} typed.oneOf[object]: now an inline schema instead of Dog`,
        `${D}${PR} typed.oneOf[Kitten]: now Kitten instead of Cat`,
        `${D}${PR} typed.oneOf[object]: now an inline schema instead of Dog`,
      ],
      [
        `${D}${PET} typed.oneOf[Kitten]: now Kitten instead of Cat${BOTH}`,
        `${D}${PET} typed.oneOf[object]: now an inline schema instead of Dog${BOTH}`,
      ],
    ),
    (d) => {
      animals(d);
      pet(d).typed = { type: "object", oneOf: [ref("Cat"), ref("Dog")] };
    },
  ],
];

// Each bound given twice in an allOf: the stricter holds.
const bounds = (low, high) => ({
  minimum: low,
  maximum: high,
  minLength: low,
  maxLength: high,
  minItems: low,
  maxItems: high,
  minProperties: low,
  maxProperties: high,
  minContains: low,
  maxContains: high,
  exclusiveMinimum: low - 1,
  exclusiveMaximum: high + 1,
});

// The parts whose title the row below adds.
const PARTS_TITLED = [
  "closed.allOf[1]",
  "twoClosed.allOf[1]",
  "unions.allOf[1]",
  "types.allOf[1]",
  "noType.allOf[1]",
  'enums.allOf["b"]',
  "flags.allOf[1]",
  "maxFlags.allOf[1]",
  "multiples.allOf[1]",
  "items.allOf[1]",
  "tuples.allOf[1]",
  "mixedFlags.allOf[1]",
  "flagFirst.allOf[1]",
];

const merges = () => [
  [
    "allOf parts merged: the stricter bound of each, true where any part says true",
    petstore,
    (d) => {
      pet(d).bounded = {
        allOf: [
          { ...bounds(2, 7), uniqueItems: false, readOnly: true, writeOnly: false, deprecated: false },
          { ...bounds(3, 8), uniqueItems: true, readOnly: false, writeOnly: true, deprecated: true },
        ],
      };
    },
    inForms(
      [
        ...[PR, GR].flatMap((at) =>
          [
            "minimum changed from 1 to 3",
            "maximum changed from 9 to 7",
            "minLength changed from 1 to 3",
            "maxLength changed from 9 to 7",
            "minItems changed from 1 to 3",
            "maxItems changed from 9 to 7",
            "minProperties changed from 1 to 3",
            "maxProperties changed from 9 to 7",
            "minContains changed from 1 to 3",
            "maxContains changed from 9 to 7",
            "exclusiveMinimum changed from 0 to 2",
            "exclusiveMaximum changed from 10 to 8",
            "uniqueItems added: true",
          ].map((what) => `${at === PR ? B : N}${at} bounded: ${what}`),
        ),
        `${B}${PR} bounded: readOnly set`,
        `${N}${GR} bounded: readOnly set`,
        `${B}${GR} bounded: writeOnly set`,
        `${N}${PR} bounded: writeOnly set`,
      ],
      [`${D}${GR} bounded: now deprecated`, `${D}${PR} bounded: now deprecated`],
      [`${D}${PET} bounded: now deprecated${BOTH}`],
    ),
    (d) => {
      pet(d).bounded = bounds(1, 9);
    },
  ],
  [
    "allOf parts merged: the types every part allows; a part with nullable alone lets null through only itself",
    petstore,
    (d) => {
      const p = pet(d);
      p.t1 = { allOf: [{ type: "number" }, { type: ["integer", "string"] }] };
      p.t2 = { allOf: [{ type: ["string", "integer"] }, { type: "number" }] };
      p.t3 = { allOf: [{ type: "string" }, { nullable: true }] };
      p.t4 = { allOf: [{ type: ["string", "null", "integer"] }, { type: ["null", "string"] }] };
      p.t5 = { allOf: [{ type: "string" }, { type: "string", nullable: false }] };
      p.t6 = { allOf: [{ type: "string", nullable: true }, { type: ["string"], nullable: true }] };
      p.t7 = { allOf: [{ type: "string" }, { minLength: 1 }] };
      p.t8 = { allOf: [{ type: "string", nullable: true }, { type: "string", minLength: 1 }] };
    },
    inForms(
      [
        `${B}${GR} t6: may now be null`,
        `${N}${PR} t6: may now be null`,
        `${B}${PR} t3: may no longer be null`,
        `${N}${GR} t3: may no longer be null`,
        `${B}${PR} t7: minLength added: 1`,
        `${N}${GR} t7: minLength added: 1`,
      ],
      [GR, PR].flatMap((at) => [
        `${D}${at} t1: type and allOf written another way, with the same meaning`,
        `${D}${at} t2: type and allOf written another way, with the same meaning`,
        `${D}${at} t4: type and allOf written another way, with the same meaning`,
        `${D}${at} t5: type and allOf written another way, with the same meaning`,
        `${D}${at} t8: type, minLength and allOf written another way, with the same meaning`,
      ]),
      // The siblings in the order the document gives them.
      [
        `${D}${PET} {t1, t2, t5, t4}: type and allOf written another way, with the same meaning${BOTH}`,
        `${D}${PET} t8: type, minLength and allOf written another way, with the same meaning${BOTH}`,
      ],
    ),
    (d) => {
      const p = pet(d);
      Object.assign(p, { t1: { type: "integer" }, t2: { type: "integer" }, t5: text });
      Object.assign(p, { t3: { type: "string", nullable: true }, t6: text, t7: text });
      p.t8 = { type: "string", minLength: 1 };
      p.t4 = { type: ["string", "null"] };
    },
  ],
  [
    "allOf parts merged: nullable beside the parts, nullable in every part, nullable with no type",
    petstore,
    (d) => {
      const p = pet(d);
      p.n1 = { nullable: true, allOf: [text, { type: "string", minLength: 1 }] };
      p.n2 = { allOf: [{ nullable: true }, { minLength: 1 }] };
      p.n3 = { allOf: [{ type: "string", nullable: true }, { type: "string", nullable: true, minLength: 1 }] };
      p.n4 = { nullable: true, allOf: [{ nullable: false }] };
    },
    inForms(
      [],
      [GR, PR].flatMap((at) => [
        `${D}${at} n1: type, minLength and allOf written another way, with the same meaning`,
        `${D}${at} n2: nullable, minLength and allOf written another way, with the same meaning`,
        `${D}${at} n3: type, nullable, minLength and allOf written another way, with the same meaning`,
        `${D}${at} n4: allOf written another way, with the same meaning`,
      ]),
      [
        `${D}${PET} n1: type, minLength and allOf written another way, with the same meaning${BOTH}`,
        `${D}${PET} n2: nullable, minLength and allOf written another way, with the same meaning${BOTH}`,
        `${D}${PET} n3: type, nullable, minLength and allOf written another way, with the same meaning${BOTH}`,
        `${D}${PET} n4: allOf written another way, with the same meaning${BOTH}`,
      ],
    ),
    (d) => {
      const p = pet(d);
      p.n1 = { type: "string", nullable: true, minLength: 1 };
      p.n2 = { nullable: true, minLength: 1 };
      p.n3 = { type: "string", nullable: true, minLength: 1 };
      p.n4 = { nullable: true };
    },
  ],
  [
    "allOf parts merged: enums intersected, required and properties joined, descriptions kept",
    petstore,
    (d) => {
      pet(d).joined = {
        allOf: [
          {
            description: "one",
            enum: ["a", "b", "c"],
            required: ["x"],
            properties: { x: text, y: { type: "integer" } },
          },
          {
            description: "two",
            enum: ["d", "c", "b"],
            required: ["y", "x"],
            properties: { x: { maxLength: 3 }, y: { type: "integer" } },
          },
        ],
      };
    },
    inForms(
      [`${B}${PR} joined: enum value "a" removed`, `${N}${GR} joined: enum value "a" removed`],
      [
        `${D}${GR} joined: description changed from "one" to ["one","two"]`,
        `${D}${GR} joined.x: type, maxLength and allOf written another way, with the same meaning`,
        `${D}${PR} joined: description changed from "one" to ["one","two"]`,
        `${D}${PR} joined.x: type, maxLength and allOf written another way, with the same meaning`,
      ],
      [
        `${D}${PET} joined: description changed from "one" to ["one","two"]${BOTH}`,
        `${D}${PET} joined.x: type, maxLength and allOf written another way, with the same meaning${BOTH}`,
      ],
    ),
    (d) => {
      pet(d).joined = {
        description: "one",
        enum: ["a", "b", "c"],
        required: ["x", "y"],
        properties: { x: { type: "string", maxLength: 3 }, y: { type: "integer" } },
      };
    },
  ],
  [
    "allOf parts that cannot be merged: a closed part beside properties, two unions, no common type",
    petstore,
    (d) => {
      for (const name of ["closed", "twoClosed", "unions", "types", "noType", "enums", "flags", "maxFlags", "multiples", "items", "tuples", "mixedFlags", "flagFirst"]) {
        pet(d)[name].allOf[1].title = "changed";
      }
      pet(d).alone.allOf[1].required = ["a", "b"];
    },
    // Grouped, each part's title is a line of its own: parts are not properties.
    inForms(
      [`${B}${PR} alone.b: now required`, `${N}${GR} alone.b: now required`],
      PARTS_TITLED.flatMap((at) => [
        `${D}${GR} ${at}: title added: "changed"`,
        `${D}${PR} ${at}: title added: "changed"`,
      ]),
      PARTS_TITLED.map((at) => `${D}${PET} ${at}: title added: "changed"${BOTH}`),
    ),
    (d) => {
      const a = { properties: { a: text } };
      pet(d).closed = { allOf: [{ additionalProperties: false, ...a }, { properties: { b: text } }] };
      pet(d).alone = { allOf: [{ additionalProperties: false, ...a }, { required: ["a"] }] };
      pet(d).unions = { allOf: [{ oneOf: [text, short] }, { anyOf: [text, long] }] };
      pet(d).types = { allOf: [text, { type: "integer" }] };
      pet(d).enums = { allOf: [{ enum: ["a"] }, { enum: ["b"] }] };
      pet(d).flags = { allOf: [{ exclusiveMinimum: true }, { exclusiveMinimum: false }] };
      pet(d).maxFlags = { allOf: [{ exclusiveMaximum: true }, { exclusiveMaximum: false }] };
      pet(d).twoClosed = {
        allOf: [{ additionalProperties: false, ...a }, { additionalProperties: false }],
      };
      pet(d).noType = { allOf: [{ type: ["string", "boolean"] }, { type: "number" }] };
      pet(d).multiples = { allOf: [{ multipleOf: 2 }, { multipleOf: 3 }] };
      pet(d).items = { allOf: [{ items: text }, { items: short }] };
      pet(d).tuples = { allOf: [{ prefixItems: [text] }, { prefixItems: [text, short] }] };
      pet(d).mixedFlags = { allOf: [{ exclusiveMinimum: 2 }, { exclusiveMinimum: true }] };
      pet(d).flagFirst = { allOf: [{ exclusiveMinimum: true }, { exclusiveMinimum: 2 }] };
    },
  ],
];

const withProperties = (...names) =>
  object({ properties: Object.fromEntries(names.map((name) => [name, { type: "string" }])) });
const keyed = (kind, own) =>
  object({
    required: ["kind"],
    properties: { kind: { type: "string", const: kind }, [own]: text },
  });

const matching = () => [
  [
    "alternatives keep their component, and their const value, when their contents change",
    petstore,
    (d) => {
      const { Cat, Dog } = schemas(d);
      [Cat.properties.bark, Dog.properties.claws] = [text, text];
      delete Cat.properties.claws;
      delete Dog.properties.bark;
      pet(d).tags.oneOf.reverse();
      pet(d).tags.oneOf[0].properties.z = text;
      pet(d).tags.oneOf[1].properties.w = text;
    },
    {
      everyUse: [GR, PR].flatMap((at) => [
        `${N}${at} zoo.oneOf[Cat].claws: removed`,
        `${N}${at} zoo.oneOf[Cat].bark: added`,
        `${N}${at} zoo.oneOf[Dog].bark: removed`,
        `${N}${at} zoo.oneOf[Dog].claws: added`,
        `${N}${at} tags.oneOf["b"].z: added`,
        `${N}${at} tags.oneOf["a"].w: added`,
      ]),
      // Grouped, the changes of Cat and Dog are said at those components.
      grouped: [
        `${N}component schema Cat, property claws: removed${BOTH}`,
        `${N}component schema Cat, property bark: added${BOTH}`,
        `${N}component schema Dog, property bark: removed${BOTH}`,
        `${N}component schema Dog, property claws: added${BOTH}`,
        `${N}${PET} tags.oneOf["b"].z: added${BOTH}`,
        `${N}${PET} tags.oneOf["a"].w: added${BOTH}`,
      ],
    },
    (d) => {
      animals(d);
      pet(d).zoo = { oneOf: [ref("Cat"), ref("Dog")] };
      pet(d).tags = { oneOf: [keyed("a", "x"), keyed("b", "y")] };
    },
  ],
  [
    "the closest alternatives paired first; different const values or types are never paired",
    petstore,
    (d) => {
      pet(d).near.oneOf = [withProperties("a", "d", "e"), withProperties("a", "b", "c", "f")];
      pet(d).kinds.oneOf[1] = { const: "c" };
      pet(d).typed.oneOf = [{ type: "string", maxLength: 4 }, { type: "boolean" }];
    },
    inForms(
      [
        `${B}${GR} kinds: oneOf alternative "c" added`,
        `${B}${PR} kinds: oneOf alternative "b" removed`,
        `${N}${GR} kinds: oneOf alternative "b" removed`,
        `${N}${PR} kinds: oneOf alternative "c" added`,
        `${B}${GR} typed.oneOf[string]: maxLength changed from 3 to 4`,
        `${B}${GR} typed: oneOf alternative boolean added`,
        `${B}${PR} typed: oneOf alternative integer removed`,
        `${N}${GR} typed: oneOf alternative integer removed`,
        `${N}${PR} typed.oneOf[string]: maxLength changed from 3 to 4`,
        `${N}${PR} typed: oneOf alternative boolean added`,
      ],
      [GR, PR].flatMap((at) => [`${N}${at} near.oneOf[0].e: added`, `${N}${at} near.oneOf[1].f: added`]),
      [`${N}${PET} near.oneOf[0].e: added${BOTH}`, `${N}${PET} near.oneOf[1].f: added${BOTH}`],
    ),
    (d) => {
      pet(d).near = { oneOf: [withProperties("a", "b", "c"), withProperties("a", "d")] };
      pet(d).kinds = { oneOf: [{ const: "a" }, { const: "b" }] };
      pet(d).typed = { oneOf: [short, { type: "integer" }] };
    },
  ],
  [
    "a schema made a union is itself in the alternative that keeps its values and properties",
    petstore,
    (d) => {
      pet(d).s1 = { anyOf: [withProperties("a", "b", "c", "d"), withProperties("a")] };
      pet(d).s2 = { anyOf: [withProperties("a", "c"), withProperties("a", "d")] };
      pet(d).s3 = withProperties("a", "c");
    },
    inForms(
      [`${B}${PR} s3: anyOf alternative 1 removed`, `${N}${GR} s3: anyOf alternative 1 removed`],
      [
        ...[GR, PR].flatMap((at) => [
          `${N}${at} s1.anyOf[0].c: added`,
          `${N}${at} s1.anyOf[0].d: added`,
          `${N}${at} s2.anyOf[0].c: added`,
          `${N}${at} s3.anyOf[0].d: removed`,
          `${N}${at} s3.anyOf[0].f: removed`,
        ]),
        `${B}${GR} s1: anyOf alternative 1 added`,
        `${B}${GR} s2: anyOf alternative 1 added`,
        `${N}${PR} s1: anyOf alternative 1 added`,
        `${N}${PR} s2: anyOf alternative 1 added`,
      ],
      [
        `${N}${PET} s1.anyOf[0].{c, d}: added${BOTH}`,
        `${N}${PET} s2.anyOf[0].c: added${BOTH}`,
        `${N}${PET} s3.anyOf[0].{d, f}: removed${BOTH}`,
        `${B}${GR} {s1, s2}: anyOf alternative 1 added`,
        `${N}${PR} {s1, s2}: anyOf alternative 1 added`,
      ],
    ),
    (d) => {
      pet(d).s1 = withProperties("a", "b");
      pet(d).s2 = withProperties("a");
      pet(d).s3 = { anyOf: [withProperties("a", "c", "d", "f"), withProperties("a")] };
    },
  ],
  [
    "what alternatives say of themselves: compared where the schema is itself, not where it split",
    petstore,
    (d) => {
      const described = (text) => ({ type: "string", description: text });
      pet(d).d1 = {
        anyOf: [object({ title: "A", properties: { a: described("y") } }), { type: "integer" }],
      };
      const kind = (value) => ({ type: "string", const: value });
      const one = (value) =>
        object({ required: ["k"], properties: { k: kind(value), n: described("y") } });
      pet(d).d2 = { oneOf: [one("a"), one("b")] };
    },
    inForms(
      [
        `${B}${GR} d1: anyOf alternative integer added`,
        `${N}${PR} d1: anyOf alternative integer added`,
        `${B}${PR} d2.oneOf["a"].k: const added: "a"`,
        `${B}${PR} d2.oneOf["b"].k: const added: "b"`,
        `${N}${GR} d2.oneOf["a"].k: const added: "a"`,
        `${N}${GR} d2.oneOf["b"].k: const added: "b"`,
      ],
      [GR, PR].flatMap((at) => [
        `${D}${at} d1: description removed (was "plain")`,
        `${D}${at} d1.anyOf[A].a: description changed from "x" to "y"`,
      ]),
      [
        `${D}${PET} d1: description removed (was "plain")${BOTH}`,
        `${D}${PET} d1.anyOf[A].a: description changed from "x" to "y"${BOTH}`,
      ],
    ),
    (d) => {
      const described = { type: "string", description: "x" };
      pet(d).d1 = object({ description: "plain", properties: { a: described } });
      pet(d).d2 = object({ required: ["k"], properties: { k: text, n: described } });
    },
  ],
  [
    "a union's own keywords: its properties are every alternative's, its notes said once",
    petstore,
    (d) => {
      Object.assign(pet(d).own, { description: "two", deprecated: true });
      pet(d).own.properties.a.maxLength = 3;
      pet(d).own.oneOf[1].required.push("c");
    },
    inForms(
      [
        `${B}${PR} own.a: maxLength added: 3`,
        `${B}${PR} own.oneOf[1].c: now required`,
        `${N}${GR} own.a: maxLength added: 3`,
        `${N}${GR} own.oneOf[1].c: now required`,
      ],
      [
        `${D}${GR} own: description changed from "one" to "two"`,
        `${D}${PR} own: description changed from "one" to "two"`,
        `${D}${GR} own: now deprecated`,
        `${D}${PR} own: now deprecated`,
      ],
      [`${D}${PET} own: description changed from "one" to "two"${BOTH}`, `${D}${PET} own: now deprecated${BOTH}`],
    ),
    (d) => {
      pet(d).own = {
        ...withProperties("a", "b"),
        description: "one",
        deprecated: false,
        oneOf: [{ required: ["a"] }, { required: ["b"] }],
      };
    },
  ],
];

// A property made a oneOf of what it was and one more alternative: "added" where no value valid
// before can match that alternative, "added, and ..." where one can.
const gained = (pairs) => (d) => {
  for (const [name, [before, other]] of Object.entries(pairs)) {
    pet(d)[name] = { oneOf: [structuredClone(before), other] };
  }
};
const had = (pairs) => (d) => {
  for (const [name, [before]] of Object.entries(pairs)) pet(d)[name] = before;
};
// The alternative added is named by its type where it has one of its own, else by its position.
const addedLines = (pairs) =>
  Object.entries(pairs).flatMap(([name, [before, other, overlap]]) => {
    const label = typeof other.type === "string" && other.type !== before.type ? other.type : 1;
    const what = overlap
      ? `oneOf alternative ${label} added, and a value valid before may match it too (oneOf takes exactly one)`
      : `oneOf alternative ${label} added`;
    return [`${B}${GR} ${name}: ${what}`, `${overlap ? B : N}${PR} ${name}: ${what}`];
  });
const nested = (depth, value) =>
  depth === 0
    ? { const: value }
    : object({ required: ["p"], properties: { p: nested(depth - 1, value) } });

// [what it was, the alternative added, whether a value valid before may match it]
const byTypes = {
  n1: [{ type: ["string", "null"] }, { type: ["integer", "null"] }, true],
  n2: [{ type: ["boolean", "string"] }, { type: ["boolean", "integer"] }, true],
  n3: [{ type: ["array", "string"] }, { type: ["array", "integer"] }, true],
  n4: [{ type: ["object", "string"] }, { type: ["object", "integer"] }, true],
  n5: [{ type: "array", maxItems: 2 }, { type: "array", minItems: 3 }, false],
  n6: [{ type: "number", maximum: 5 }, { type: "integer", minimum: 6 }, false],
  n7: [{ type: ["string", "integer"], maxLength: 2 }, { type: ["string", "integer"], minLength: 3 }, true],
  n8: [{ type: "string", maxLength: 3 }, { type: "string", minLength: 3 }, true],
  n9: [{ type: ["object", "string"], required: ["a"] }, { type: ["object", "string"], additionalProperties: false }, true],
  n10: [{ type: "number", maximum: 5 }, { type: "number", minimum: 6 }, false],
};
const byValues = {
  v1: [{ enum: [null] }, text, false],
  v2: [{ enum: [[1]] }, { type: "object" }, false],
  v3: [{ enum: [1.5] }, { type: "integer" }, false],
  v4: [{ enum: [2] }, { type: "integer" }, true],
  v5: [{ const: "a" }, text, true],
  v6: [object({ additionalProperties: false, properties: { a: text }, required: ["a"] }), object({}), true],
  v7: [object({ additionalProperties: false, patternProperties: { "^x-": {} } }), object({ required: ["b"] }), false],
  v8: [object({ properties: { secret: false } }), object({ required: ["secret"] }), false],
  v9: [nested(3, 1), nested(3, 2), false],
  v10: [nested(4, 1), nested(4, 2), false],
  v11: [{ enum: [null] }, { type: ["string", "null"] }, true],
  v12: [{ enum: [[1]] }, { type: "array" }, true],
  v13: [{ enum: [1.5] }, { type: "number" }, true],
  v15: [object({ additionalProperties: false, patternProperties: { "^x-": {} } }), object({ required: ["x-a"] }), true],
  v16: [object({ properties: { a: text } }), object({ required: ["a"], properties: { a: text } }), true],
};

const apartRows = () => [
  [
    "alternatives kept apart by their types and bounds, or not",
    petstore,
    gained(byTypes),
    {
      everyUse: addedLines(byTypes),
      grouped: [
        `${B}${PET} {n1, n2, n3, … 7 properties}: oneOf alternative 1 added, and a value valid before may match it too (oneOf takes exactly one)${BOTH}`,
        `${B}${GR} {n5, n10}: oneOf alternative 1 added`,
        `${N}${PR} {n5, n10}: oneOf alternative 1 added`,
        `${B}${GR} n6: oneOf alternative integer added`,
        `${N}${PR} n6: oneOf alternative integer added`,
      ],
    },
    had(byTypes),
  ],
  [
    "alternatives kept apart by values and properties, or not",
    petstore,
    gained(byValues),
    {
      everyUse: addedLines(byValues),
      grouped: [
        `${B}${GR} v1: oneOf alternative string added`,
        `${N}${PR} v1: oneOf alternative string added`,
        `${B}${GR} v2: oneOf alternative object added`,
        `${N}${PR} v2: oneOf alternative object added`,
        `${B}${GR} v3: oneOf alternative integer added`,
        `${N}${PR} v3: oneOf alternative integer added`,
        `${B}${PET} v4: oneOf alternative integer added, and a value valid before may match it too (oneOf takes exactly one)${BOTH}`,
        `${B}${PET} v5: oneOf alternative string added, and a value valid before may match it too (oneOf takes exactly one)${BOTH}`,
        `${B}${PET} {v6, v11, v15, v16}: oneOf alternative 1 added, and a value valid before may match it too (oneOf takes exactly one)${BOTH}`,
        `${B}${GR} {v7, v8, v9, v10}: oneOf alternative 1 added`,
        `${N}${PR} {v7, v8, v9, v10}: oneOf alternative 1 added`,
        `${B}${PET} v12: oneOf alternative array added, and a value valid before may match it too (oneOf takes exactly one)${BOTH}`,
        `${B}${PET} v13: oneOf alternative number added, and a value valid before may match it too (oneOf takes exactly one)${BOTH}`,
      ],
    },
    had(byValues),
  ],
  [
    "a schema split into three alternatives a value may match two of",
    petstore,
    (d) => {
      pet(d).three = { oneOf: ["a", "b", "c"].map((name) => object({ required: [name] })) };
    },
    [
      ...["a", "b", "c"].flatMap((name, i) => [
        `${B}${PR} three.oneOf[${i}].${name}: now required`,
        `${N}${GR} three.oneOf[${i}].${name}: now required`,
      ]),
      `${B}${PR} three: oneOf alternatives 0, 1 and 2: a value valid before may match two of them (oneOf takes exactly one)`,
      `${N}${GR} three: oneOf alternatives 0, 1 and 2: a value valid before may match two of them (oneOf takes exactly one)`,
    ],
    (d) => {
      pet(d).three = object({});
    },
  ],
  [
    "a schema made a union of values of other types: it is removed, they are added",
    petstore,
    (d) => {
      pet(d).unrelated = { oneOf: [text, { type: "boolean" }] };
    },
    [
      `${B}${GR} unrelated: oneOf alternative string added`,
      `${B}${GR} unrelated: oneOf alternative boolean added`,
      `${B}${PR} unrelated: oneOf alternative integer removed`,
      `${N}${GR} unrelated: oneOf alternative integer removed`,
      `${N}${PR} unrelated: oneOf alternative string added`,
      `${N}${PR} unrelated: oneOf alternative boolean added`,
    ],
    (d) => {
      pet(d).unrelated = { type: "integer" };
    },
  ],
  [
    "anyOf made oneOf while an alternative widened",
    petstore,
    (d) => {
      pet(d).tag = { oneOf: [short, text] };
    },
    [
      `${B}${GR} tag.oneOf[1]: minLength removed (was 5)`,
      `${B}${PR} tag: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
      `${B}${PR} tag: oneOf alternative 1 widened: a value of alternative 0 valid before may now match it too (oneOf takes exactly one); by: minLength removed (was 5)`,
      `${N}${GR} tag: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
      `${N}${GR} tag: oneOf alternative 1 widened: a value of alternative 0 valid before may now match it too (oneOf takes exactly one); by: minLength removed (was 5)`,
      `${N}${PR} tag.oneOf[1]: minLength removed (was 5)`,
    ],
    (d) => {
      pet(d).tag = { anyOf: [short, long] };
    },
  ],
  [
    "an alternative that names another component of the same content; a component made a union",
    petstore,
    (d) => {
      schemas(d).Kitten = structuredClone(schemas(d).Cat);
      schemas(d).Human = structuredClone(schemas(d).Person);
      pet(d).zoo.oneOf[0] = ref("Kitten");
      pet(d).person = { oneOf: [ref("Human"), text] };
    },
    inForms(
      [`${B}${GR} person: oneOf alternative string added`, `${N}${PR} person: oneOf alternative string added`],
      [
        `${N}component schema Kitten: added`,
        `${N}component schema Human: added`,
        ...[GR, PR].flatMap((at) => [
          `${D}${at} zoo.oneOf[Kitten]: now Kitten instead of Cat`,
          `${D}${at} person.oneOf[Human]: now Human instead of Person`,
        ]),
      ],
      [
        `${N}component schema {Kitten, Human}: added`,
        `${D}${PET} zoo.oneOf[Kitten]: now Kitten instead of Cat${BOTH}`,
        `${D}${PET} person.oneOf[Human]: now Human instead of Person${BOTH}`,
      ],
    ),
    (d) => {
      animals(d);
      pet(d).zoo = { oneOf: [ref("Cat"), ref("Dog")] };
      pet(d).person = ref("Person");
    },
  ],
];

const twoTags = (first, second) =>
  object({
    required: ["k", "t"],
    properties: { k: first === undefined ? text : { const: first }, t: { const: second } },
  });

const fallbacks = () => [
  [
    "a union whose own keywords cannot be merged with an alternative; an allOf beside a oneOf",
    petstore,
    (d) => {
      pet(d).closedU.oneOf[0].properties.b.maxLength = 3;
      pet(d).mixed.oneOf[0].maxLength = 4;
      pet(d).loneKept.oneOf[0].maxLength = 4;
    },
    [
      `${B}${PR} closedU.oneOf[0].b: maxLength added: 3`,
      `${N}${GR} closedU.oneOf[0].b: maxLength added: 3`,
      // Nothing shows that the alternatives as they were share no value.
      `${B}${GR} mixed.oneOf[0]: maxLength changed from 3 to 4`,
      `${N}${PR} mixed.oneOf[0]: maxLength changed from 3 to 4`,
      `${B}${GR} loneKept.oneOf[0]: maxLength changed from 3 to 4`,
      `${N}${PR} loneKept.oneOf[0]: maxLength changed from 3 to 4`,
    ],
    (d) => {
      pet(d).closedU = {
        additionalProperties: false,
        properties: { a: text },
        oneOf: [{ properties: { b: { type: "string" } } }, { required: ["a"] }],
      };
      const patterns = [{ pattern: "^a" }, { pattern: "b$" }];
      pet(d).mixed = { allOf: patterns, oneOf: [{ ...short }, long] };
      pet(d).loneKept = { pattern: "^a", oneOf: [{ pattern: "b$", maxLength: 3 }] };
    },
  ],
  [
    "allOf parts gained, lost, or no longer mergeable; an allOf that is no list",
    petstore,
    (d) => {
      pet(d).gainedParts.allOf = [{ pattern: "b$" }];
      delete pet(d).lostParts.allOf;
      pet(d).grown.allOf.push({ pattern: "b$" });
      pet(d).odd.allOf = "y";
    },
    inForms(
      [
        `${B}${PR} gainedParts: allOf added: [{"pattern":"b$"}]`,
        `${N}${GR} gainedParts: allOf added: [{"pattern":"b$"}]`,
        `${B}${GR} lostParts: allOf removed (was [{"pattern":"b$"}])`,
        `${N}${PR} lostParts: allOf removed (was [{"pattern":"b$"}])`,
        `${B}${PR} grown: allOf part 1 added`,
        `${N}${GR} grown: allOf part 1 added`,
      ],
      [`${B}${GR} odd: allOf changed from "x" to "y"`, `${B}${PR} odd: allOf changed from "x" to "y"`],
      [`${B}${PET} odd: allOf changed from "x" to "y"${BOTH}`],
    ),
    (d) => {
      pet(d).gainedParts = { pattern: "^a" };
      pet(d).lostParts = { pattern: "^a", allOf: [{ pattern: "b$" }] };
      pet(d).grown = { allOf: [{ pattern: "^a" }] };
      pet(d).odd = { allOf: "x" };
    },
  ],
  [
    "allOf parts written another way: the same parts twice, other parts of the same meaning",
    petstore,
    (d) => {
      pet(d).twice.allOf.push({ minimum: 1 });
      pet(d).other.allOf = [{ maximum: 5 }, { minimum: 1, maximum: 9 }];
    },
    {
      everyUse: [GR, PR].flatMap((at) => [
        `${D}${at} twice: allOf written another way, with the same meaning`,
        `${D}${at} other: allOf written another way, with the same meaning`,
      ]),
      grouped: [`${D}${PET} {twice, other}: allOf written another way, with the same meaning${BOTH}`],
    },
    (d) => {
      pet(d).twice = { allOf: [{ minimum: 1 }, { maximum: 5 }] };
      pet(d).other = { allOf: [{ minimum: 1 }, { maximum: 5 }] };
    },
  ],
  [
    "alternatives named by a discriminator's property, a required property's const, else position",
    petstore,
    (d) => {
      for (const name of ["byDiscriminator", "byFirst", "sameTag", "twoValues"]) {
        pet(d)[name].oneOf[1].properties.extra = text;
      }
    },
    {
      everyUse: [GR, PR].flatMap((at) => [
        `${N}${at} byDiscriminator.oneOf["t2"].extra: added`,
        `${N}${at} byFirst.oneOf["t2"].extra: added`,
        `${N}${at} sameTag.oneOf[1].extra: added`,
        `${N}${at} twoValues.oneOf[1].extra: added`,
      ]),
      // Each in an alternative of its own: not siblings.
      grouped: [
        `${N}${PET} byDiscriminator.oneOf["t2"].extra: added${BOTH}`,
        `${N}${PET} byFirst.oneOf["t2"].extra: added${BOTH}`,
        `${N}${PET} sameTag.oneOf[1].extra: added${BOTH}`,
        `${N}${PET} twoValues.oneOf[1].extra: added${BOTH}`,
      ],
    },
    (d) => {
      pet(d).byDiscriminator = {
        oneOf: [twoTags("k1", "t1"), twoTags("k2", "t2")],
        discriminator: { propertyName: "t" },
      };
      pet(d).byFirst = { oneOf: [twoTags(undefined, "t1"), twoTags(undefined, "t2")] };
      pet(d).sameTag = { oneOf: [keyed("x", "a"), keyed("x", "b")] };
      const two = (values) => object({ required: ["m"], properties: { m: { enum: values } } });
      pet(d).twoValues = { oneOf: [two(["p", "q"]), two(["r", "s"])] };
    },
  ],
  [
    "discriminators: an inline alternative removed that every value of the others matched too",
    petstore,
    (d) => {
      pet(d).inline.oneOf.pop();
    },
    // No value the new oneOf takes matched one alternative alone before: the alternative removed, as such.
    [`${B}${PR} inline: oneOf alternative 2 removed`, `${N}${GR} inline: oneOf alternative 2 removed`],
    (d) => {
      animals(d);
      const inline = ["Cat", "Dog", "Bird"].map((name) => structuredClone(schemas(d)[name]));
      pet(d).inline = { oneOf: inline, discriminator: { propertyName: "sound" } };
    },
  ],
  [
    "discriminators: mapping to names, inline alternatives, another property",
    petstore,
    (d) => {
      pet(d).byName.oneOf.push(ref("Bird"));
      pet(d).inline.oneOf.push(structuredClone(schemas(d).Bird));
      pet(d).renamed.oneOf.push(ref("Bird"));
      pet(d).renamed.discriminator.propertyName = "claws";
    },
    inForms(
      [
        // Every value of the old alternatives matched both already: no value shows an overlap, so the
        // alternatives added are judged as such.
        `${B}${GR} inline: oneOf alternative 2 added`,
        `${N}${PR} inline: oneOf alternative 2 added`,
      ],
      [
        `${B}${GR} byName: oneOf alternative Bird added`,
        `${N}${PR} byName: oneOf alternative Bird added`,
        `${B}${GR} renamed: oneOf alternative Bird added`,
        `${N}${PR} renamed: oneOf alternative Bird added`,
        ...[GR, PR].map((at) => `${B}${at} renamed: discriminator.propertyName changed from "sound" to "claws"`),
      ],
      [
        `${B}${GR} {byName, renamed}: oneOf alternative Bird added`,
        `${N}${PR} {byName, renamed}: oneOf alternative Bird added`,
        `${B}${PET} renamed: discriminator.propertyName changed from "sound" to "claws"${BOTH}`,
      ],
    ),
    (d) => {
      animals(d);
      const mapping = { meow: "Cat", woof: "Dog", tweet: "Bird" };
      const both = () => [ref("Cat"), ref("Dog")];
      pet(d).byName = { oneOf: both(), discriminator: { propertyName: "sound", mapping } };
      const inline = [structuredClone(schemas(d).Cat), structuredClone(schemas(d).Dog)];
      pet(d).inline = { oneOf: inline, discriminator: { propertyName: "sound" } };
      pet(d).renamed = { oneOf: both(), discriminator: { propertyName: "sound" } };
    },
  ],
  [
    "anyOf made oneOf: a discriminator mapping that gives one alternative's value the other's name keeps them from being apart",
    petstore,
    (d) => {
      for (const name of ["crossed", "crossedRef", "none"]) {
        pet(d)[name].oneOf = pet(d)[name].anyOf;
        delete pet(d)[name].anyOf;
      }
    },
    {
      everyUse: [
        `${B}${PR} crossed: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
        `${B}${PR} crossedRef: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
        `${B}${PR} none: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
        `${N}${GR} crossed: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
        `${N}${GR} crossedRef: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
        `${N}${GR} none: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
      ],
      grouped: [
        `${B}${PR} {crossed, crossedRef, none}: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
        `${N}${GR} {crossed, crossedRef, none}: now oneOf instead of anyOf: a value may match two alternatives (oneOf takes exactly one)`,
      ],
    },
    (d) => {
      animals(d);
      const both = () => [ref("Cat"), ref("Dog")];
      const by = (mapping) => ({ anyOf: both(), discriminator: { propertyName: "sound", mapping } });
      // "Dog" is mapped to Cat, by name and by reference, and is Dog's own name too.
      pet(d).crossed = by({ Dog: "Cat" });
      pet(d).crossedRef = by({ Dog: "#/components/schemas/Cat" });
      pet(d).none = { anyOf: both() };
    },
  ],
];

// n alternatives, each an object of one property of its own; changed, each keeps that property.
const many = (n, changed) => ({
  oneOf: Array.from({ length: n }, (_, i) =>
    object({
      additionalProperties: false,
      required: [`p${i}`],
      properties: { [`p${i}`]: changed ? { type: "string", maxLength: 1 } : text },
    }),
  ),
});
const indices = (n) => Array.from({ length: n }, (_, i) => i);

const bounded = () => [
  [
    "the closest alternatives looked for among 32 left on each side",
    petstore,
    (d) => {
      pet(d).many = many(32, true);
    },
    // Grouped, the breaking changes inside the alternatives are listed, the others counted.
    inForms(
      indices(32).map((i) => `${B}${PR} many.oneOf[${i}].p${i}: maxLength added: 1`),
      indices(32).map((i) => `${N}${GR} many.oneOf[${i}].p${i}: maxLength added: 1`),
      [
        `${N}${GR} many: 32 non-breaking changes inside 32 oneOf alternatives (0, 1, 2, … 32 alternatives), each listed with --every-use`,
      ],
    ),
    (d) => {
      pet(d).many = many(32, false);
    },
  ],
  [
    "not among 33: they are removed and added",
    petstore,
    (d) => {
      pet(d).many = many(33, true);
    },
    indices(33).flatMap((i) => [
      `${B}${GR} many: oneOf alternative ${i} added`,
      `${B}${PR} many: oneOf alternative ${i} removed`,
      `${N}${GR} many: oneOf alternative ${i} removed`,
      `${N}${PR} many: oneOf alternative ${i} added`,
    ]),
    (d) => {
      pet(d).many = many(33, false);
    },
  ],
];

const requiring = (required, ...names) => ({ ...withProperties(...names), required });

const edges = () => [
  [
    "allOf parts written another way: a part holding the union, a description or pattern twice",
    petstore,
    (d) => {
      const { oneOf, ...rest } = pet(d).unionPart;
      pet(d).unionPart = { allOf: [rest, { oneOf }] };
      pet(d).noted = {
        allOf: [{ description: "same" }, { description: "same", pattern: "^a" }, { pattern: "^a" }],
      };
    },
    {
      everyUse: [GR, PR].flatMap((at) => [
        `${D}${at} unionPart: type, oneOf and allOf written another way, with the same meaning`,
        `${D}${at} noted: description, pattern and allOf written another way, with the same meaning`,
      ]),
      grouped: [
        `${D}${PET} unionPart: type, oneOf and allOf written another way, with the same meaning${BOTH}`,
        `${D}${PET} noted: description, pattern and allOf written another way, with the same meaning${BOTH}`,
      ],
    },
    (d) => {
      pet(d).unionPart = { type: "string", oneOf: [short, long] };
      pet(d).noted = { description: "same", pattern: "^a" };
    },
  ],
  [
    "a union's notes beside an alternative added; a component made an anyOf of itself",
    petstore,
    (d) => {
      Object.assign(pet(d).flagged, { deprecated: true, discriminator: { propertyName: "b" } });
      pet(d).flagged.anyOf.push({ type: "boolean" });
      schemas(d).Box = { anyOf: [schemas(d).Box, text] };
    },
    inForms(
      [
        `${B}${GR} flagged: anyOf alternative boolean added`,
        `${N}${PR} flagged: anyOf alternative boolean added`,
        `${B}${GR} boxed2: anyOf alternative string added`,
        `${N}${PR} boxed2: anyOf alternative string added`,
      ],
      [GR, PR].flatMap((at) => [
        `${D}${at} flagged: now deprecated`,
        `${B}${at} flagged: discriminator.propertyName changed from "a" to "b"`,
      ]),
      [
        `${D}${PET} flagged: now deprecated${BOTH}`,
        `${B}${PET} flagged: discriminator.propertyName changed from "a" to "b"${BOTH}`,
      ],
    ),
    (d) => {
      const disc = { propertyName: "a" };
      pet(d).flagged = { deprecated: false, discriminator: disc, anyOf: [short, { type: "integer" }] };
      schemas(d).Box = withProperties("w");
      pet(d).boxed2 = ref("Box");
    },
  ],
  [
    "itself: an alternative that drops a required property, or a schema that adds one, is not",
    petstore,
    (d) => {
      pet(d).s4 = { anyOf: [requiring(["a", "b"], "a", "b", "c", "d"), requiring(["a"], "a")] };
      pet(d).s5 = requiring(["a", "b"], "a", "b");
    },
    inForms(
      [
        `${B}${GR} s4: anyOf alternative 1 added`,
        `${N}${PR} s4: anyOf alternative 1 added`,
        `${B}${PR} s5: anyOf alternative 1 removed`,
        `${N}${GR} s5: anyOf alternative 1 removed`,
      ],
      [GR, PR].flatMap((at) => [
        `${N}${at} s4.anyOf[0].c: added`,
        `${N}${at} s4.anyOf[0].d: added`,
        `${N}${at} s5.anyOf[0].c: removed`,
        `${N}${at} s5.anyOf[0].d: removed`,
      ]),
      [`${N}${PET} s4.anyOf[0].{c, d}: added${BOTH}`, `${N}${PET} s5.anyOf[0].{c, d}: removed${BOTH}`],
    ),
    (d) => {
      pet(d).s4 = requiring(["a", "b"], "a", "b");
      pet(d).s5 = { anyOf: [requiring(["a", "b"], "a", "b", "c", "d"), requiring(["a"], "a")] };
    },
  ],
  [
    "closest: one alternative for two, a const dropped, objects sharing no property name",
    petstore,
    (d) => {
      pet(d).near2.oneOf = [withProperties("a", "b", "c", "f")];
      pet(d).near2.oneOf.push(text);
      pet(d).loosened.oneOf[0] = text;
      pet(d).renamedProp.oneOf[0] = withProperties("b");
      pet(d).bare.oneOf[0] = withProperties("a");
    },
    inForms(
      [
        `${B}${GR} near2: oneOf alternative string added`,
        `${N}${PR} near2: oneOf alternative string added`,
        `${B}${GR} loosened.oneOf[string]: no longer limited to ["a"]`,
        `${N}${PR} loosened.oneOf[string]: no longer limited to ["a"]`,
        `${B}${PR} renamedProp: oneOf alternative object removed`,
        `${N}${GR} renamedProp: oneOf alternative object removed`,
        `${B}${GR} renamedProp: oneOf alternative object added`,
        `${N}${PR} renamedProp: oneOf alternative object added`,
      ],
      [
        ...[GR, PR].flatMap((at) => [
          `${N}${at} near2.oneOf[object].f: added`,
          `${N}${at} bare.oneOf[object].a: added`,
        ]),
        // A value of the object left may match the object removed too.
        `${B}${GR} near2: oneOf alternative 1 removed, and a value of alternative object read now may match it too (the old oneOf takes exactly one)`,
        // Where the client sends it, no value shows an overlap: the alternative removed, as such.
        `${B}${PR} near2: oneOf alternative 1 removed, and a value of alternative object read now may match it too (the old oneOf takes exactly one)`,
      ],
      [
        `${N}${PET} near2.oneOf[object].f: added${BOTH}`,
        `${N}${PET} bare.oneOf[object].a: added${BOTH}`,
        `${B}${PET} near2: oneOf alternative 1 removed, and a value of alternative object read now may match it too (the old oneOf takes exactly one)${BOTH}`,
      ],
    ),
    (d) => {
      pet(d).near2 = { oneOf: [withProperties("a", "b", "c"), withProperties("a", "d")] };
      pet(d).loosened = { oneOf: [{ type: "string", enum: ["a"] }, { type: "integer" }] };
      pet(d).renamedProp = { oneOf: [withProperties("a"), { type: "integer" }] };
      pet(d).bare = { oneOf: [object({}), { type: "integer" }] };
    },
  ],
  [
    "oneOf made anyOf where the old alternatives never overlap; a discriminator on one side only",
    petstore,
    (d) => {
      pet(d).relaxedKind = { anyOf: [short, text] };
      pet(d).mixedMarks.oneOf.push(structuredClone(schemas(d).Bird));
    },
    inForms(
      [
        `${B}${GR} relaxedKind.anyOf[1]: minLength removed (was 5)`,
        `${N}${PR} relaxedKind.anyOf[1]: minLength removed (was 5)`,
        `${B}${GR} mixedMarks: oneOf alternative object added`,
        `${N}${PR} mixedMarks: oneOf alternative object added`,
      ],
      [
        `${D}${GR} relaxedKind: now anyOf instead of oneOf (no value matches two alternatives)`,
        `${D}${PR} relaxedKind: now anyOf instead of oneOf (no value matches two alternatives)`,
      ],
      [`${D}${PET} relaxedKind: now anyOf instead of oneOf (no value matches two alternatives)${BOTH}`],
    ),
    (d) => {
      animals(d);
      pet(d).relaxedKind = { oneOf: [short, long] };
      pet(d).mixedMarks = {
        oneOf: [ref("Cat"), ref("Dog")],
        discriminator: { propertyName: "sound" },
      };
    },
  ],
];

export default () => [
  ...edges(),
  ...bounded(),
  ...fallbacks(),
  ...apartRows(),
  ...unions(),
  ...objects(),
  ...oneOfs(),
  ...splits(),
  ...others(),
  ...merges(),
  ...matching(),
];
