// Every proof checked by an independent validator (Ajv 8 with ajv-formats): its value must be
// accepted by the schema its `accepts` names and refused by the one its `refuses` names. The
// documents are read as the report reads them: `nullable: true` lets null through wherever it
// stands, and a boolean `exclusiveMinimum`/`exclusiveMaximum` excludes its bound (written out
// below in forms the validator knows, each schema at the same pointer). A proof the validator
// refutes is a failure.
import Ajv from "ajv";
import Ajv2020 from "ajv/dist/2020.js";
import addFormats from "ajv-formats";
import { proofOf } from "../proofs.mjs";
import { compare } from "../compare.mjs";
import { eachUse } from "../report.mjs";
import { generatedProblems } from "./generated.mjs";

export const validatorsOf = (base, next) => ({
  base: validatorOf(base, "base.json"),
  next: validatorOf(next, "next.json"),
});

// Every verdict of the report on BASE and NEW checked: each proof by the validator, each pair of
// schemas found non-breaking by generated values. `counts` gathers the figures.
// `fakerMs` bounds the time of generating values per schema (test/generated.mjs).
export function verdictProblems(base, next, counts, files = {}, { fakerMs } = {}) {
  const cx = compare(base, next, files);
  const validators = validatorsOf(base, next);
  const problems = proofProblems(base, next, cx.entries, counts, validators);
  const generated = generatedProblems(cx, cx.entries, validators, { fakerMs });
  counts.checked = (counts.checked ?? 0) + generated.checked;
  counts.values = (counts.values ?? 0) + generated.values;
  counts.counterexamples = (counts.counterexamples ?? 0) + generated.counterexamples;
  return [...problems, ...generated.problems];
}

const escape = (key) => String(key).replaceAll("~", "~0").replaceAll("/", "~1");

// The keys whose values are maps of names (a property may be called "example").
const NAME_MAPS = new Set(["properties", "patternProperties", "$defs", "definitions", "dependentSchemas"]);

// A copy of `document` as plain JSON Schema, and where each schema of it went: a schema with
// `nullable: true` becomes { anyOf: [{ type: "null" }, itself] } at its own pointer, so what it
// holds moves below "/anyOf/1" (references to it are written again).
export function plainSchemas(document) {
  const moved = new Map();
  const copy = (value, from, to) => {
    if (value === null || typeof value !== "object") return value;
    if (Array.isArray(value)) return value.map((item, i) => copy(item, `${from}/${i}`, `${to}/${i}`));
    const names = NAME_MAPS.has(from.slice(from.lastIndexOf("/") + 1));
    const nullable = !names && value.nullable === true;
    const inner = nullable ? `${to}/anyOf/1` : to;
    if (from !== inner) moved.set(from, inner);
    const out = {};
    for (const [key, item] of Object.entries(value)) {
      if (key === "nullable" && !names) continue;
      // An example is data, which the validator would still search for "$id" (two equal ids in
      // two examples make it refuse the whole document): left out, as it judges nothing.
      if ((key === "example" || key === "examples") && !names) continue;
      out[key] = copy(item, `${from}/${escape(key)}`, `${inner}/${escape(key)}`);
    }
    for (const [bound, exclusive] of [["minimum", "exclusiveMinimum"], ["maximum", "exclusiveMaximum"]]) {
      if (typeof out[exclusive] !== "boolean") continue;
      if (out[exclusive] === true && typeof out[bound] === "number") {
        out[exclusive] = out[bound];
        delete out[bound];
      } else delete out[exclusive];
    }
    if (nullable) moved.set(`${from}\u0000wrapped`, to);
    return nullable ? { anyOf: [{ type: "null" }, out] } : out;
  };
  const result = copy(document, "", "");
  // References into a schema whose content moved follow it; one to the schema itself still
  // names the wrapper, at the same place.
  const fix = (value) => {
    if (value === null || typeof value !== "object") return;
    if (typeof value.$ref === "string" && value.$ref.startsWith("#/")) {
      value.$ref = `#${where(value.$ref.slice(1))}`;
    }
    for (const item of Object.values(value)) fix(item);
  };
  const where = (pointer) => {
    if (moved.has(`${pointer}\u0000wrapped`)) return moved.get(`${pointer}\u0000wrapped`);
    // The longest moved prefix decides.
    const parts = pointer.split("/");
    for (let n = parts.length; n >= 1; n -= 1) {
      const prefix = parts.slice(0, n).join("/");
      if (moved.has(prefix)) return moved.get(prefix) + pointer.slice(prefix.length);
    }
    return pointer;
  };
  fix(result);
  return { schema: result, where };
}

// A validator of one document: validate(pointer, value) → true or false.
export function validatorOf(document, id) {
  const version = String(document.openapi ?? "");
  // The document's schemas are not checked against the meta-schema: that would compile the
  // meta-schema again for every validator, most of the time these checks take; a keyword of the
  // wrong shape still fails to compile, and such a schema is left unchecked.
  const settings = { strict: false, logger: false, allErrors: false, validateSchema: false };
  const ajv = version.startsWith("3.1") ? new Ajv2020(settings) : new Ajv(settings);
  addFormats(ajv);
  const { schema, where } = plainSchemas(document);
  ajv.addSchema({ ...schema, $id: id }, id);
  // Stryker disable next-line all: a validator compiled once per pointer
  const compiled = new Map();
  const validate = (pointer, value) => {
    const at = where(pointer);
    const fragment = at.split("/").map(encodeURIComponent).join("/");
    if (!compiled.has(at)) compiled.set(at, ajv.compile({ $ref: `${id}#${fragment}` }));
    return compiled.get(at)(value);
  };
  // The plain JSON Schema the validator reads, for a generator of values (test/generated.mjs).
  validate.plain = { schema, where };
  return validate;
}

// The problems of every proof of a report on BASE and NEW: each value must be accepted where its
// proof says and refused where it says. `counts` gathers how many were proven, unproven, refuted.
export function proofProblems(base, next, entries, counts = { proven: 0, unproven: 0, refuted: 0, text: 0 }, validators = validatorsOf(base, next)) {
  const problems = [];
  const seen = new Set();
  for (const entry of [...entries, ...eachUse(entries)]) {
    const proof = proofOf(entry);
    if (proof === undefined || seen.has(proof)) continue;
    seen.add(proof);
    if (proof.unproven !== undefined) counts.unproven += 1;
    if (proof.text !== undefined) counts.text += 1;
    if (proof.value === undefined) continue;
    const [accepting, refusing] = proof.side === "sends" ? ["base", "next"] : ["next", "base"];
    let accepted;
    let refused;
    try {
      accepted = validators[accepting](proof.accepts.pointer, proof.value);
      refused = !validators[refusing](proof.refuses.pointer, proof.value);
    } catch {
      // A schema that is not JSON Schema of its version (a list of items in 3.1): the proof
      // cannot be checked here.
      counts.unchecked = (counts.unchecked ?? 0) + 1;
      continue;
    }
    if (accepted && refused) counts.proven += 1;
    else {
      counts.refuted += 1;
      const what = `${JSON.stringify(proof.value)} (${entry.rule}, ${proof.side})`;
      if (!accepted) problems.push(`refuted: ${accepting} ${proof.accepts.pointer} refuses ${what}`);
      if (!refused) problems.push(`refuted: ${refusing} ${proof.refuses.pointer} accepts ${what}`);
    }
  }
  return problems;
}

// The proofs of a few changes, exactly: the text line's end, the JSON form's fields.
export function proofChecks(committed, petstore) {
  const checks = [];
  const entriesOf = (start, edit) => {
    const next = structuredClone(start);
    edit(next);
    return compare(start, next).entries;
  };
  const proofs = (start, edit, rule) =>
    entriesOf(start, edit)
      .filter((entry) => entry.kind === "breaking" && entry.rule === rule)
      .map((entry) => ({ rule: entry.rule, side: proofOf(entry).side, ...jsonProofOf(entry) }));
  const at = "/components/schemas/Pet/properties";
  const withStatus = structuredClone(petstore);
  withStatus.components.schemas.Pet.properties.status = { type: "string", enum: ["sold"] };
  // Pet is read (GET) and sent (PUT); no value sent shows two alternatives of `near` overlapping.
  const strings = (...names) => ({ type: "object", properties: Object.fromEntries(names.map((name) => [name, { type: "string" }])) });
  const withNear = structuredClone(petstore);
  withNear.components.schemas.Pet.properties.near = { oneOf: [strings("a", "b", "c"), strings("a", "d")] };
  const bothAt = (pointer) => ({ accepts: { file: "", pointer }, refuses: { file: "", pointer } });
  const withProperty = (name, schema, more = () => {}) => {
    const d = structuredClone(petstore);
    d.components.schemas.Pet.properties[name] = schema;
    more(d);
    return d;
  };
  // Pet's properties with patterns (Pet is read and sent): a small form of a change seen in a
  // real description, a pattern of alternatives widened with its bounds.
  const withCpu = withProperty("cpu", { type: "string", pattern: "1024|2048|(1|2) vCPU", minLength: 4, maxLength: 6 });
  const newCpu = (d) => {
    const cpu = d.components.schemas.Pet.properties.cpu;
    Object.assign(cpu, { pattern: "256|512|1024|2048|4096|(0.25|0.5|1|2|4) vCPU", minLength: 3, maxLength: 9 });
  };
  const withPattern = (pattern) => withProperty("key", { type: "string", pattern });
  const withCodes = withProperty("codes", { type: "array", items: { type: "string", pattern: "^[A-Z]{2}-\\d{2}$" }, maxItems: 2 });
  const withCode = withProperty("code", { allOf: [{ $ref: "#/components/schemas/Code" }], description: "A code." }, (d) => {
    d.components.schemas.Code = { type: "string", pattern: "^[0-9]+$", minLength: 3 };
  });
  const withId = withProperty("id", { type: "string", pattern: "^id-[0-9]{4}$" }, (d) => {
    d.components.schemas.Pet.required.push("id");
  });
  const cases = [
    [
      "enum values added where the client reads: each entry shown with its own value, not the smallest",
      withStatus,
      (d) => {
        d.components.schemas.Pet.properties.status.enum.push("pending", "x");
      },
      ["pending", "x"].map((value) => ({
        rule: "enum-value-added",
        side: "reads",
        proof: { value, accepts: { file: "", pointer: `${at}/status` }, refuses: { file: "", pointer: `${at}/status` } },
      })),
    ],
    [
      "a type changed where the client sends: BASE's smallest value, refused by NEW",
      petstore,
      (d) => {
        d.components.schemas.Pet.properties.age = { type: "string" };
      },
      [{ rule: "type-changed", side: "sends", proof: { value: 0, accepts: { file: "", pointer: `${at}/age` }, refuses: { file: "", pointer: `${at}/age` } } }],
    ],
    [
      "a required property added where the client sends: the object without it, its siblings filled",
      petstore,
      (d) => {
        const pet = d.components.schemas.Pet;
        pet.required = [...(pet.required ?? []), "chip"];
        pet.properties.chip = { type: "string" };
      },
      [{ rule: "required-added", side: "sends", proof: { value: { name: "" }, accepts: { file: "", pointer: "/components/schemas/Pet" }, refuses: { file: "", pointer: "/components/schemas/Pet" } } }],
    ],
    [
      "null allowed where the client reads: null",
      petstore,
      (d) => {
        d.components.schemas.Pet.properties.tag.nullable = true;
      },
      [{ rule: "null-allowed", side: "reads", proof: { value: null, accepts: { file: "", pointer: `${at}/tag` }, refuses: { file: "", pointer: `${at}/tag` } } }],
    ],
    [
      "a component sent and read, its change proven only where the client reads: that side's value",
      withNear,
      (d) => {
        d.components.schemas.Pet.properties.near.oneOf = [strings("a", "b", "c", "f"), { type: "string" }];
      },
      [{ rule: "overlapping-alternative-removed", side: "reads", proof: { value: {}, accepts: { file: "", pointer: `${at}/near` }, refuses: { file: "", pointer: `${at}/near` } } }],
    ],
    [
      "bounds relaxed on a patterned string where the client reads: a string of the new pattern, too short before",
      withCpu,
      newCpu,
      [0, 1].map(() => ({ rule: "constraint-relaxed", side: "reads", proof: { value: "256", ...bothAt(`${at}/cpu`) } })),
    ],
    [
      "a pattern changed to a wider one: nothing the client sends shows it, a string it reads does",
      withCpu,
      newCpu,
      [{ rule: "constraint-changed", side: "reads", proof: { value: "256", ...bothAt(`${at}/cpu`) } }],
    ],
    [
      "a pattern no longer anchored where the client reads: its match with a character before it",
      withPattern("^(?!aws:)[a-zA-Z+-=._:/]+$"),
      (d) => {
        d.components.schemas.Pet.properties.key.pattern = "(?!aws:)[a-zA-Z+-=._:/]+";
      },
      [{ rule: "constraint-changed", side: "reads", proof: { value: " a", ...bothAt(`${at}/key`) } }],
    ],
    [
      "a lookahead added where the client sends: the text it refuses",
      withPattern("^[a-z:]+$"),
      (d) => {
        d.components.schemas.Pet.properties.key.pattern = "^(?!aws:)[a-z:]+$";
      },
      [{ rule: "constraint-changed", side: "sends", proof: { value: "aws:", ...bothAt(`${at}/key`) } }],
    ],
    [
      "maxItems raised on an array of patterned strings: items that match the pattern",
      withCodes,
      (d) => {
        d.components.schemas.Pet.properties.codes.maxItems = 3;
      },
      [{ rule: "constraint-relaxed", side: "reads", proof: { value: ["AA-00", "AA-00", "AA-00"], ...bothAt(`${at}/codes`) } }],
    ],
    [
      "a pattern of a component named by an allOf part, no longer anchored: a match as long as its minLength asks",
      withCode,
      (d) => {
        d.components.schemas.Code.pattern = "[0-9]+";
      },
      [{ rule: "constraint-changed", side: "reads", proof: { value: " 00", ...bothAt(`${at}/code`) } }],
    ],
    [
      "maxProperties added where the client sends: the object's required patterned property filled with a match",
      withId,
      (d) => {
        d.components.schemas.Pet.maxProperties = 2;
      },
      [{ rule: "constraint-tightened", side: "sends", proof: { value: { name: "", id: "id-0000", age: 0 }, ...bothAt("/components/schemas/Pet") } }],
    ],
    [
      "an operation removed: the request in words",
      petstore,
      (d) => delete d.paths["/pets/{petId}"].put,
      [{ rule: "operation-removed", side: undefined, proof: { text: "the old application answered it; the new one has no such operation" } }],
    ],
  ];
  for (const [name, start, edit, want] of cases) {
    const got = proofs(start, edit, want[0].rule);
    const same = JSON.stringify(got) === JSON.stringify(want);
    checks.push([`proof: ${name}`, same ? [] : [`got ${JSON.stringify(got)}`, `want ${JSON.stringify(want)}`]]);
  }
  return checks;
}

const jsonProofOf = (entry) => {
  const proof = proofOf(entry);
  if (proof.unproven !== undefined) return { unproven: proof.unproven };
  if (proof.text !== undefined) return { proof: { text: proof.text } };
  return { proof: { value: proof.value, accepts: proof.accepts, refuses: proof.refuses } };
};
