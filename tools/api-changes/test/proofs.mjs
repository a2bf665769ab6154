// Every proof checked by an independent validator (Ajv 8 with ajv-formats): its value must be
// accepted by the schema its `accepts` names and refused by the one its `refuses` names. The
// documents are read as the report reads them: `nullable: true` lets null through wherever it
// stands, and a boolean `exclusiveMinimum`/`exclusiveMaximum` excludes its bound (written out
// below in forms the validator knows, each schema at the same pointer). A proof the validator
// refutes is a failure.
import Ajv from "ajv";
import Ajv2020 from "ajv/dist/2020.js";
import addFormats from "ajv-formats";
import { accepts, findValue, minimal, proofOf } from "../proofs.mjs";
import { mkdirSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";
import { Document } from "../documents.mjs";
import { Reader } from "../reading.mjs";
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
  // One schema object held at two places, as a YAML alias makes it: each place's change is proven
  // at the one place a walk of the document first finds it.
  const withShared = structuredClone(petstore);
  const shared = { type: "integer" };
  Object.assign(withShared.components.schemas.Pet.properties, { a: shared, b: shared });
  const withTilde = structuredClone(petstore);
  withTilde.components.schemas.Pet.properties["a~b"] = { type: "string" };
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
      "a pattern's class widened where the client reads: a string of a character only the new class holds",
      withPattern("^[a-z]+$"),
      (d) => {
        d.components.schemas.Pet.properties.key.pattern = "^[a-z0-9-]+$";
      },
      [{ rule: "constraint-changed", side: "reads", proof: { value: "0", ...bothAt(`${at}/key`) } }],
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
      "one schema held at two places (a YAML alias): both changes proven at the place found first",
      withShared,
      (d) => {
        d.components.schemas.Pet.properties.a.maximum = 3;
      },
      [0, 1].map(() => ({ rule: "constraint-tightened", side: "sends", proof: { value: 4, ...bothAt(`${at}/b`) } })),
    ],
    [
      "names holding \"~\" and \"/\" escaped in the pointers: a property's, a path's",
      withTilde,
      (d) => {
        d.components.schemas.Pet.properties["a~b"].type = "integer";
        d.paths["/pets/{petId}"].parameters[1].schema.type = "integer";
      },
      [`${at}/a~0b`, "/paths/~1pets~1{petId}/parameters/1/schema"].map((pointer) => ({
        rule: "type-changed",
        side: "sends",
        proof: { value: "", accepts: { file: "", pointer }, refuses: { file: "", pointer } },
      })),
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
  // The changes no value shows, each proven in words: the words of every entry of its rule.
  const bare = structuredClone(petstore);
  delete bare.security;
  bare.components.schemas.Spare = { type: "string" };
  bare.components.schemas.Pet.properties.tag.default = "a";
  const pets = (d) => d.paths["/pets/{petId}"];
  const SENT = "a message the client sends without it was valid before and is refused now";
  const READ = "a message the client reads may now come without it; the client counted on it";
  const inWords = [
    [petstore, (d) => pets(d).get.parameters.push({ name: "q", in: "query", required: true, schema: { type: "string" } }), "required-added", SENT],
    [petstore, (d) => (pets(d).parameters[1].required = true), "now-required", SENT],
    [petstore, (d) => (d.components.responses.Pet.headers["X-Rate-Limit"].required = false), "no-longer-required", READ],
    [petstore, (d) => delete d.components.responses.Pet.headers["X-Rate-Limit"], "required-removed", READ],
    [bare, (d) => {
      d.paths["/animals/{petId}"] = pets(d);
      delete d.paths["/pets/{petId}"];
    }, "operation-moved", "a request to the old path and method finds no operation in the new application"],
    [petstore, (d) => (pets(d).put.responses = { 201: { description: "made" } }), "success-status-removed", "the client expected this success status; the new application never sends it"],
    [petstore, (d) => (d.components.requestBodies.Pet.content = { "text/plain": { schema: { type: "string" } } }), "media-type-removed", "a message of this media type was valid before and is not described now"],
    [bare, (d) => (d.security = [{ apiKey: [] }]), "security-added", "a request without credentials was answered before and is refused now"],
    [petstore, (d) => (pets(d).get.security = [{ apiKey: [], oauth: [] }]), "security-alternative-removed", "a request with only these credentials is refused now"],
    [petstore, (d) => (pets(d).put.security = [{ oauth: ["pets:write", "pets:admin"] }]), "scope-added", "a token without the new scope was enough before and is refused now"],
    [petstore, (d) => delete d.components.securitySchemes.apiKey, "security-scheme-removed", "a request using this scheme is refused now"],
    [petstore, (d) => (d.servers = [{ url: "https://other.example.test" }]), "server-changed", "a request to the old server address reaches no server of the new document"],
    [bare, (d) => delete d.components.schemas.Spare, "unused-component-removed", "code built from the old component no longer finds it"],
    [petstore, (d) => (d.components.schemas.Pet.properties.tag.readOnly = true), "read-only-set", "a request that sets it was taken before; the server now ignores or refuses it"],
    [petstore, (d) => (d.components.schemas.Pet.properties.tag.writeOnly = true), "write-only-set", "a response held it before; the server no longer returns it"],
    [bare, (d) => (d.components.schemas.Pet.properties.tag.default = "b"), "default-changed", "a request that leaves it out now means the new default, not the old one"],
  ];
  for (const [start, edit, rule, words] of inWords) {
    const got = proofs(start, edit, rule);
    const wrong = got.filter((proof) => JSON.stringify(proof.proof) !== JSON.stringify({ text: words }));
    checks.push([
      `proof in words: ${rule}`,
      got.length === 0 ? ["no such entry"] : wrong.map((proof) => `got ${JSON.stringify(proof)}`),
    ]);
  }
  return checks;
}

const jsonProofOf = (entry) => {
  const proof = proofOf(entry);
  if (proof.unproven !== undefined) return { unproven: proof.unproven };
  if (proof.text !== undefined) return { proof: { text: proof.text } };
  return { proof: { value: proof.value, accepts: proof.accepts, refuses: proof.refuses } };
};

// The report's own validator and its values, case by case: what `accepts` answers for a schema and
// a value (true, false, or undefined where it cannot tell), the value `minimal` makes of a schema,
// and the value `findValue` finds that one schema accepts and the other refuses.
export function validatorChecks() {
  const checks = [];
  const doc = new Document({ $defs: { Text: { type: "string" }, Loop: { $ref: "#/$defs/Loop" }, Alt: { oneOf: [{ $ref: "#/$defs/Alt" }] } } });
  const nested = (n, leaf) => (n === 0 ? leaf : { allOf: [nested(n - 1, leaf)] });
  const deep = (n) => (n === 0 ? { type: "string" } : { type: "object", properties: { a: deep(n - 1) } });
  const deepValue = (n) => (n === 0 ? 0 : { a: deepValue(n - 1) });
  const unknownString = { type: "string", format: "uri-template" };
  const acceptsCases = [
    // Types, one or a list; an integer is a number too.
    [{ type: "integer" }, 1, true],
    [{ type: "integer" }, 1.5, false],
    [{ type: "number" }, 1, true],
    [{ type: "number" }, 1.5, true],
    [{ type: "number" }, "1", false],
    [{ type: "string" }, null, false],
    [{ type: ["string", "null"] }, null, true],
    [{ type: ["string", "null"] }, 0, false],
    [{ type: "array" }, {}, false],
    [{ type: "object" }, [], false],
    [{ type: "object" }, null, false],
    [{ type: "boolean" }, false, true],
    [true, 1, true],
    [false, 1, false],
    [undefined, 1, true],
    [5, 1, undefined],
    [{ $ref: "#/$defs/Text" }, 1, false],
    [{ $ref: "#/$defs/Text" }, "a", true],
    [{ $ref: "#/$defs/Loop" }, "a", undefined],
    [{ $ref: "#/$defs/Nowhere" }, "a", undefined],
    // nullable lets null through beside a type, an enum, alternatives.
    [{ type: "string", nullable: true }, null, true],
    [{ type: "string", nullable: false }, null, false],
    [{ enum: ["a"], nullable: true }, null, true],
    [{ oneOf: [{ type: "string" }], nullable: true }, null, true],
    [{ type: "string", nullable: true }, 1, false],
    // enum and const, by deep equality.
    [{ enum: [{ a: 1 }] }, { a: 1 }, true],
    [{ enum: [{ a: 1 }] }, { a: 2 }, false],
    [{ enum: [{ a: 1 }] }, { b: 1 }, false],
    [{ enum: [{ a: 1 }] }, { a: 1, b: 1 }, false],
    [{ enum: [[1, 2]] }, [1, 2], true],
    [{ enum: [[1, 2]] }, [2, 1], false],
    [{ enum: [[1, 2]] }, [1], false],
    [{ enum: [[]] }, {}, false],
    [{ enum: [{}] }, [], false],
    [{ enum: [null] }, {}, false],
    [{ enum: [{}] }, null, false],
    [{ enum: ["1"] }, 1, false],
    [{ enum: [] }, 1, false],
    [{ enum: "a" }, 1, true],
    [{ const: 0 }, 0, true],
    [{ const: 0 }, false, false],
    [{ const: null }, null, true],
    [{ const: { a: [1] } }, { a: [1] }, true],
    [{ const: { a: [1] } }, { a: [2] }, false],
    [{ enum: [0] }, {}, false],
    [{ enum: [{}] }, 0, false],
    [{ enum: [{ a: 1, b: 1 }] }, { a: 1, b: 2 }, false],
    // Bounds: inclusive, exclusive as a flag (3.0), exclusive as a number (3.1).
    [{ minimum: 1 }, 1, true],
    [{ minimum: 1 }, 0.5, false],
    [{ minimum: 1, exclusiveMinimum: true }, 1, false],
    [{ minimum: 1, exclusiveMinimum: true }, 1.5, true],
    [{ minimum: 1, exclusiveMinimum: false }, 1, true],
    [{ maximum: 1 }, 1, true],
    [{ maximum: 1 }, 1.5, false],
    [{ maximum: 1, exclusiveMaximum: true }, 1, false],
    [{ maximum: 1, exclusiveMaximum: true }, 0.5, true],
    [{ maximum: 1, exclusiveMaximum: false }, 1, true],
    [{ exclusiveMinimum: 1 }, 1, false],
    [{ exclusiveMinimum: 1 }, 1.5, true],
    [{ exclusiveMaximum: 1 }, 1, false],
    [{ exclusiveMaximum: 1 }, 0.5, true],
    [{ minimum: "1" }, 0, true],
    [{ maximum: 1 }, "5", true],
    // A bound that is no number bounds nothing.
    [{ maximum: "1" }, 5, true],
    [{ exclusiveMinimum: true }, 1, true],
    [{ multipleOf: "2" }, 3, true],
    [{ maxLength: "1" }, "ab", true],
    [{ minItems: "1" }, [], true],
    [{ maxItems: "0" }, [0], true],
    [{ minProperties: "1" }, {}, true],
    [{ maxProperties: "0" }, { a: 1 }, true],
    // multipleOf: a ratio off an integer by a rounding error cannot be told.
    [{ multipleOf: 2 }, 4, true],
    [{ multipleOf: 2 }, 3, false],
    [{ multipleOf: 0.5 }, 1.5, true],
    [{ multipleOf: 0.1 }, 0.3, undefined],
    [{ multipleOf: 0.1 }, 0.35, false],
    [{ multipleOf: 1 }, 1e-9, undefined],
    [{ multipleOf: 0 }, 3, true],
    [{ multipleOf: -2 }, 3, true],
    // int32 and int64: a value beyond them cannot be told.
    [{ type: "integer", format: "int32" }, 2 ** 31 - 1, true],
    [{ type: "integer", format: "int32" }, 2 ** 31, undefined],
    [{ type: "integer", format: "int32" }, -(2 ** 31), true],
    [{ type: "integer", format: "int32" }, -(2 ** 31) - 1, undefined],
    [{ type: "integer", format: "int64" }, 2 ** 31, true],
    [{ type: "integer", format: "int64" }, Number.MAX_SAFE_INTEGER - 1, true],
    [{ type: "integer", format: "int64" }, Number.MAX_SAFE_INTEGER, undefined],
    [{ type: "integer", format: "int64" }, -Number.MAX_SAFE_INTEGER, true],
    [{ type: "integer", format: "int64" }, -Number.MAX_SAFE_INTEGER - 2, undefined],
    [{ type: "number", format: "int32" }, 1.5, undefined],
    [{ type: "number", format: "int32", maximum: 1 }, 1.5, false],
    [{ format: "int32" }, "a", true],
    // Lengths in code points; patterns; formats.
    [{ minLength: 2 }, "😀😀", true],
    [{ minLength: 2 }, "a", false],
    [{ minLength: 2 }, "ab", true],
    [{ maxLength: 1 }, "😀", true],
    [{ maxLength: 1 }, "ab", false],
    [{ maxLength: 1 }, "a", true],
    [{ minLength: "2" }, "", true],
    [{ pattern: "^a" }, "ab", true],
    [{ pattern: "^a" }, "b", false],
    [{ pattern: "(" }, "a", undefined],
    [{ pattern: "(", minLength: 2 }, "a", false],
    [{ pattern: 5 }, "a", true],
    [{ format: "date-time" }, "2020-01-01T00:00:00Z", true],
    [{ format: "date-time" }, "", false],
    [{ format: "date-time" }, "x", undefined],
    [{ format: "date" }, "2020-01-01", true],
    [{ format: "date" }, "", false],
    [{ format: "time" }, "", false],
    [{ format: "email" }, "", false],
    [{ format: "uri" }, "", false],
    [{ format: "uuid" }, "", false],
    [{ format: "ipv4" }, "", false],
    [{ format: "ipv6" }, "", false],
    [{ format: "ipv6" }, "::1", true],
    [{ format: "hostname" }, "", undefined],
    [{ format: "hostname" }, "example.com", true],
    [{ format: "uri-reference" }, "", undefined],
    [{ format: "url" }, "", undefined],
    [{ format: "url" }, "https://example.com", true],
    [{ format: "uri-template" }, "", undefined],
    [{ format: "iso-time" }, "", undefined],
    [{ format: "iso-date-time" }, "", undefined],
    [{ format: "duration" }, "", undefined],
    [{ format: "regex" }, "", undefined],
    [{ format: "json-pointer" }, "", undefined],
    [{ format: "json-pointer-uri-fragment" }, "", undefined],
    [{ format: "relative-json-pointer" }, "", undefined],
    [{ format: "byte" }, "", undefined],
    [{ format: "password" }, "", true],
    [{ format: "binary" }, "x", true],
    [{ format: "color" }, "", true],
    [{ format: "date" }, 1, true],
    [{ format: "password", pattern: "(" }, "x", undefined],
    [{ format: "date", pattern: "(" }, "2020-01-01", undefined],
    [{ format: "binary", pattern: "^a" }, "b", false],
    // Arrays.
    [{ minItems: 1 }, [], false],
    [{ minItems: 1 }, [0], true],
    [{ maxItems: 1 }, [0, 1], false],
    [{ maxItems: 1 }, [0], true],
    [{ uniqueItems: true }, [1, 1], false],
    [{ uniqueItems: true }, [1, 2, 1], false],
    [{ uniqueItems: true }, [1, 2, 3], true],
    [{ uniqueItems: true }, [{ a: 1 }, { a: 1 }], false],
    [{ uniqueItems: false }, [1, 1], true],
    [{ items: { type: "string" } }, ["a", 1], false],
    [{ items: { type: "string" } }, [1, "a"], false],
    [{ items: { type: "string" } }, ["a", "b"], true],
    [{ items: unknownString }, ["x"], undefined],
    [{ items: unknownString }, ["x", 1], false],
    [{ prefixItems: [{ type: "string" }], items: { type: "integer" } }, ["a", 1], true],
    [{ prefixItems: [{ type: "string" }], items: { type: "integer" } }, [1], false],
    [{ prefixItems: [{ type: "string" }], items: { type: "integer" } }, ["a", "b"], false],
    [{ prefixItems: [{ type: "string" }] }, ["a", "b"], true],
    [{ items: [{ type: "string" }] }, ["a"], undefined],
    [{ items: [{ type: "string" }], maxItems: 0 }, ["a"], false],
    [{ items: [{ type: "string" }] }, [], undefined],
    [{ minItems: 1 }, {}, true],
    // Objects.
    [{ minProperties: 1 }, {}, false],
    [{ minProperties: 1 }, { a: 1 }, true],
    [{ maxProperties: 1 }, { a: 1, b: 2 }, false],
    [{ maxProperties: 1 }, { a: 1 }, true],
    [{ required: ["a"] }, {}, false],
    [{ required: ["a"] }, { a: null }, true],
    [{ required: ["a", "b"] }, { a: null }, false],
    [{ required: ["a"] }, [], true],
    [{ properties: { a: { type: "string" } } }, { a: 1 }, false],
    [{ properties: { a: { type: "string" } } }, { a: "" }, true],
    [{ properties: { a: { type: "string" } } }, { b: 1 }, true],
    [{ properties: { a: unknownString } }, { a: "x" }, undefined],
    [{ properties: { a: unknownString, b: { type: "string" } } }, { a: "x", b: 1 }, false],
    [{ properties: { toString: { type: "string" } } }, { toString: 1 }, false],
    [{ type: "object" }, { S: 1 }, true],
    [{ properties: 5, additionalProperties: false }, { a: 1 }, false],
    [{ patternProperties: { "^x": { type: "integer" } } }, { xa: "s" }, false],
    [{ patternProperties: { "^x": { type: "integer" } } }, { xa: 1 }, true],
    [{ patternProperties: { "^x": { type: "integer" } } }, { y: "s" }, true],
    [{ patternProperties: { "^x": { type: "integer" } }, properties: { xa: { minimum: 5 } } }, { xa: 3 }, false],
    [{ patternProperties: { "^x": { type: "integer" } }, properties: { xa: { minimum: 5 } } }, { xa: 5.5 }, false],
    [{ patternProperties: { "(": { type: "integer" } } }, { a: 1 }, undefined],
    [{ patternProperties: { "(": { type: "integer" } }, required: ["b"] }, { a: 1 }, false],
    // A key whose pattern cannot be told leaves the object untold, even after a value refused.
    [{ properties: { a: { type: "string" } }, patternProperties: { "(": {} } }, { a: 1 }, undefined],
    [{ properties: { a: { type: "string" } }, propertyNames: { maxLength: 3 } }, { a: 1 }, false],
    [{ items: { type: "string" }, if: {} }, [1], false],
    [{ items: [{ type: "string" }] }, [1], undefined],
    // A refusal decides whatever else cannot be told; one alternative taking the value is enough,
    // two are too many for oneOf.
    [{ allOf: [{ if: {} }, { type: "string" }] }, 1, false],
    [{ minimum: 5, if: {} }, 1, false],
    [{ allOf: [{ type: "string" }], if: {} }, 1, false],
    [{ anyOf: [{ type: "string" }], if: {} }, 1, false],
    [{ oneOf: [{ type: "string" }], if: {} }, 1, false],
    [{ oneOf: [{ type: "integer" }, { minimum: 0 }, { if: {} }] }, 1, false],
    [{ not: { type: "integer" }, if: {} }, 1, false],
    [{ anyOf: [{ if: {} }, { type: "integer" }] }, 1, true],
    [{ anyOf: [{ if: {} }, { type: "string" }] }, 1, undefined],
    [{ anyOf: [{ type: "string" }, { type: "boolean" }] }, 1, false],
    [{ oneOf: [{ if: {} }, { type: "integer" }, { minimum: 0 }] }, 1, false],
    [{ oneOf: [{ if: {} }, { type: "integer" }] }, 1, undefined],
    [{ oneOf: [{ type: "string" }, { type: "integer" }] }, 1, true],
    [{ not: { if: {} } }, 1, undefined],
    [{ not: { type: "string" }, if: {} }, 1, undefined],
    [{ type: "integer", format: "int32", maximum: 5 }, 2 ** 31, false],
    [{ type: "integer", format: "int32" }, 2 ** 31, undefined],
    [{ patternProperties: "^x", additionalProperties: false }, { xa: 1 }, false],
    [{ properties: { a: {} }, additionalProperties: false }, { a: 1 }, true],
    [{ properties: { a: {} }, additionalProperties: false }, { b: 1 }, false],
    [{ patternProperties: { "^x": {} }, additionalProperties: false }, { xa: 1 }, true],
    [{ patternProperties: { "^x": {} }, additionalProperties: false }, { a: 1 }, false],
    [{ additionalProperties: { type: "integer" } }, { b: "s" }, false],
    [{ additionalProperties: { type: "integer" } }, { b: 1 }, true],
    [{ propertyNames: { maxLength: 1 } }, { a: 1 }, undefined],
    [{ propertyNames: { maxLength: 1 }, required: ["b"] }, { a: 1 }, false],
    [{ propertyNames: { maxLength: 1 } }, "a", true],
    // Compositions; the keywords it does not follow.
    [{ allOf: [{ type: "string" }, { minLength: 2 }] }, "a", false],
    [{ allOf: [{ type: "string" }, { minLength: 2 }] }, "ab", true],
    [{ allOf: [unknownString, { minLength: 2 }] }, "a", false],
    [{ allOf: [unknownString, { minLength: 2 }] }, "ab", undefined],
    [{ allOf: { type: "string" } }, 1, true],
    [{ anyOf: [{ type: "string" }, { type: "integer" }] }, 1, true],
    [{ anyOf: [{ type: "string" }, { type: "integer" }] }, null, false],
    [{ anyOf: [unknownString, { type: "integer" }] }, "x", undefined],
    [{ anyOf: [unknownString, { type: "string" }] }, "x", true],
    [{ anyOf: [] }, 1, false],
    [{ oneOf: [{ type: "integer" }, { type: "number" }] }, 1, false],
    [{ oneOf: [{ type: "integer" }, { type: "number" }] }, 1.5, true],
    [{ oneOf: [{ type: "integer" }, { type: "number" }] }, "a", false],
    [{ oneOf: [unknownString, { type: "integer" }] }, "x", undefined],
    [{ oneOf: [unknownString, { type: "string" }] }, "x", undefined],
    [{ oneOf: [unknownString, { type: "string" }, { minLength: 0 }] }, "x", false],
    [{ oneOf: [] }, 1, false],
    [{ not: { type: "string" } }, "a", false],
    [{ not: { type: "string" } }, 1, true],
    [{ not: unknownString }, "x", undefined],
    [{ not: false }, 1, true],
    [{ if: { type: "string" } }, 1, undefined],
    [{ contains: { type: "string" } }, [1], undefined],
    [{ dependentSchemas: {} }, {}, undefined],
    [{ dependencies: {} }, {}, undefined],
    [{ unevaluatedProperties: false }, {}, undefined],
    [{ if: { type: "string" }, type: "string" }, 1, false],
    [{ then: { type: "string" }, else: false }, 1, true],
    // How deep a check goes.
    [nested(24, { type: "string" }), 1, false],
    [nested(25, { type: "string" }), 1, undefined],
    [deep(24), deepValue(24), false],
    [deep(25), deepValue(25), undefined],
    // Items and properties no keyword speaks of are not checked, however deep.
    [nested(24, { type: "array" }), [1], true],
    [nested(24, { type: "object" }), { a: 1 }, true],
    [{ type: "array", items: deep(23) }, [deepValue(23)], false],
    [{ type: "array", items: deep(24) }, [deepValue(24)], undefined],
    [{ patternProperties: { "^a": deep(23) } }, { a: deepValue(23) }, false],
    [{ patternProperties: { "^a": deep(24) } }, { a: deepValue(24) }, undefined],
    [{ additionalProperties: deep(23) }, { a: deepValue(23) }, false],
    [{ additionalProperties: deep(24) }, { a: deepValue(24) }, undefined],
    [{ anyOf: [nested(23, { type: "string" })] }, 1, false],
    [{ anyOf: [nested(24, { type: "string" })] }, 1, undefined],
    [{ oneOf: [nested(23, { type: "string" })] }, 1, false],
    [{ oneOf: [nested(24, { type: "string" })] }, 1, undefined],
    [{ not: nested(23, { type: "integer" }) }, 1, false],
    [{ not: nested(24, { type: "integer" }) }, 1, undefined],
  ];
  const text = (value) => JSON.stringify(value) ?? String(value);
  const wrong = [];
  for (const [schema, value, want] of acceptsCases) {
    const got = accepts(doc, schema, value);
    if (got !== want) wrong.push(`accepts ${text(schema)} ${text(value)}: got ${got}, want ${want}`);
  }
  checks.push(["validator: what accepts answers, case by case", wrong]);

  const nestedArray = (n, leaf = { type: "integer" }) => (n === 0 ? leaf : { type: "array", minItems: 1, items: nestedArray(n - 1, leaf) });
  const nestedObject = (n) => (n === 0 ? { type: "integer" } : { type: "object", required: ["a"], properties: { a: nestedObject(n - 1) } });
  const inArrays = (n, value) => (n === 0 ? value : [inArrays(n - 1, value)]);
  // One schema met at several depths of a value (made fresh for each case): `inner`, 20 levels
  // deep, as property a (where `first`), then inside `held` as b, then `held` again in `m` arrays
  // as c; the value is made only where c still ends within the depth limit.
  // `held` is an allOf of `inner`, or an object of `inner` and a shallow property after it.
  const pair = (inner) => ({ type: "object", required: ["x", "y"], properties: { x: inner, y: { type: "integer" } } });
  const sharedDeep = (m, first, holder = (inner) => ({ allOf: [inner] })) => {
    const inner = nestedArray(20);
    const held = holder(inner);
    return { type: "object", required: first ? ["a", "b", "c"] : ["b", "c"], properties: { a: inner, b: held, c: nestedArray(m, held) } };
  };
  // A schema met first where its first alternative is too deep, then where it is not.
  const deepFirst = () => {
    const held = { anyOf: [nestedArray(20), { type: "string" }] };
    return { type: "object", required: ["a", "b"], properties: { a: nested(5, held), b: held } };
  };
  const minimalCases = [
    [true, null],
    [undefined, null],
    [false, undefined],
    [5, undefined],
    [{ $ref: "#/$defs/Text" }, ""],
    [{ const: 0, type: "string" }, 0],
    [{ const: null }, null],
    [{ enum: [null, "a"] }, "a"],
    [{ enum: [null] }, null],
    [{ enum: [], type: "integer" }, 0],
    [{ enum: ["b", "a"] }, "b"],
    // The first alternative whose value the whole schema accepts.
    [{ oneOf: [{ type: "string", minLength: 2 }, { type: "integer" }] }, "aa"],
    [{ oneOf: [{ type: "integer" }, { type: "number" }], type: "string" }, ""],
    [{ anyOf: [{ enum: [3] }, { type: "integer" }], minimum: 2 }, 3],
    [{ anyOf: [{ type: "integer" }, { enum: [3] }], minimum: 2 }, 3],
    [{ oneOf: [false, { type: "boolean" }] }, false],
    [{ anyOf: [false, true] }, null],
    [{ $ref: "#/$defs/Alt" }, {}],
    [{ type: ["null", "string"] }, ""],
    [{ type: ["null", "integer"], minimum: 2 }, 2],
    // Strings: a format's example, else the shortest.
    [{ type: "string", format: "date", minLength: 30 }, "2020-01-01"],
    [{ type: "string", minLength: 3 }, "aaa"],
    [{ type: "string", minLength: 5000 }, "a".repeat(1000)],
    [{ type: "string", minLength: -2 }, ""],
    [{ type: "string", format: "color", minLength: 1 }, "a"],
    [{ type: "string", pattern: 5 }, ""],
    // Numbers: 0 where the bounds allow it, else the nearest the bounds and multipleOf allow.
    [{ type: "integer", minimum: 3 }, 3],
    [{ type: "integer", minimum: -5 }, 0],
    [{ type: "number", exclusiveMinimum: 0 }, 1],
    [{ type: "number", minimum: 0, exclusiveMinimum: true }, 1],
    [{ type: "number", minimum: 0, exclusiveMinimum: false }, 0],
    [{ type: "integer", multipleOf: 5, minimum: 7 }, 10],
    [{ type: "integer", maximum: -3 }, -3],
    [{ type: "integer", exclusiveMaximum: 0 }, -1],
    [{ type: "integer", maximum: 0, exclusiveMaximum: true }, -1],
    [{ type: "integer", maximum: 0, exclusiveMaximum: false }, 0],
    [{ type: "number", multipleOf: 0.5, minimum: 0.7 }, 1],
    [{ type: "integer", multipleOf: 0.4, minimum: 1 }, 1],
    [{ type: "number", exclusiveMinimum: 2, minimum: 5 }, 5],
    [{ type: "number", exclusiveMinimum: 5, minimum: 2 }, 6],
    [{ type: "number", maximum: -1, exclusiveMaximum: -5 }, -6],
    [{ type: "number", maximum: -7, exclusiveMaximum: -5 }, -7],
    [{ type: "number", maximum: -7.5, multipleOf: 2 }, -8],
    [{ type: "number", minimum: 0.5 }, 1],
    [{ type: "number", multipleOf: "2", minimum: 3 }, 3],
    [{ type: "number", minimum: "3", maximum: "-3" }, 0],
    [{ type: "number", exclusiveMinimum: 0, multipleOf: 0.25 }, 0.25],
    [{ type: "number", exclusiveMaximum: 0, multipleOf: 0.25 }, -0.25],
    [{ type: "integer", maximum: 10 }, 0],
    [{ type: "number", minimum: 0, multipleOf: 0 }, 0],
    [{ type: "number", maximum: 0, multipleOf: 0 }, 0],
    // The type a schema's keywords imply.
    [{ properties: { a: {} } }, {}],
    [{ required: ["a"] }, { a: null }],
    [{ required: ["a", "a"] }, { a: null }],
    [{ additionalProperties: false }, {}],
    [{ items: {} }, []],
    [{ prefixItems: [{}] }, []],
    [{ minLength: 2 }, "aa"],
    // A patterned string: the shortest match of its pattern.
    [{ pattern: "x" }, "x"],
    [{ pattern: "^x+$", minLength: 2 }, "xx"],
    [{ pattern: "^abc$", maxLength: 3 }, "abc"],
    [{ pattern: "^abc$", maxLength: 2 }, ""],
    [{ format: "uuid" }, "00000000-0000-0000-0000-000000000000"],
    [{ minimum: 2 }, 2],
    [{ maximum: -2 }, -2],
    [{}, {}],
    [{ nullable: true }, null],
    // Arrays: as many of the smallest item as minItems asks (up to 50); equal items where they
    // must differ are no value.
    [{ type: "array", minItems: 2, items: { type: "integer", minimum: 1 } }, [1, 1]],
    [{ type: "array", minItems: 2, uniqueItems: true }, undefined],
    [{ type: "array", minItems: 1, uniqueItems: true }, [null]],
    [{ type: "array", minItems: 2, items: false }, undefined],
    [{ type: "array", minItems: 100 }, Array(50).fill(null)],
    [{ type: "array", minItems: 1 }, [null]],
    [{ type: "array", minItems: -1 }, []],
    [{ type: "array", items: false }, []],
    // Objects: the required properties, each its smallest value, allOf parts' included.
    [{ type: "object", required: ["a", "b"], properties: { a: { type: "integer" } } }, { a: 0, b: null }],
    [{ type: "object", required: ["b"], additionalProperties: { type: "string" } }, { b: "" }],
    [{ type: "object", required: ["b"], additionalProperties: true }, { b: null }],
    [{ allOf: [{ type: "object", required: ["a"], properties: { a: { type: "string" } } }, { required: ["b"] }] }, { a: "", b: null }],
    [{ required: ["a"], properties: { a: { type: "string" } }, allOf: [{ properties: { a: { type: "integer" } } }] }, { a: "" }],
    [{ required: ["a"], allOf: [{ properties: { a: { type: "integer" } } }, { properties: { a: { type: "string" } } }] }, { a: 0 }],
    [{ required: ["a"], properties: { a: false } }, undefined],
    [{ type: "object", required: ["a"], properties: { a: { $ref: "#/$defs/Text" } } }, { a: "" }],
    [{ type: "object", properties: { $ref: "#/$defs/Nowhere" }, required: ["a"] }, { a: null }],
    [{ allOf: [{ type: "string", minLength: 1 }] }, "a"],
    [{ allOf: [{ minLength: 1 }, { type: "object" }] }, {}],
    [{ allOf: [{ minimum: 1 }, { properties: {} }] }, {}],
    [{ allOf: [{ $ref: "#/$defs/Text" }] }, ""],
    [{ allOf: [5, { required: ["a"] }] }, { a: null }],
    [{ allOf: [null, { required: ["a"] }] }, { a: null }],
    [{ type: "object", allOf: [nested(25, { required: ["a"] })] }, {}],
    [{ type: "integer", allOf: [{ description: "a number" }] }, 0],
    [{ type: "object", required: ["toString"], properties: { toString: { type: "string" } } }, { toString: "" }],
    [{ required: ["__proto__"] }, JSON.parse('{"__proto__": null}')],
    // How deep a value goes.
    [nested(24, { type: "string" }), ""],
    [nested(25, { type: "string" }), undefined],
    [nestedArray(24), inArrays(24, 0)],
    [nestedArray(25), undefined],
    [nestedObject(25), undefined],
    [sharedDeep(2, true), { a: inArrays(20, 0), b: inArrays(20, 0), c: inArrays(22, 0) }],
    [sharedDeep(3, true), undefined],
    [sharedDeep(2, false), { b: inArrays(20, 0), c: inArrays(22, 0) }],
    [sharedDeep(3, false), undefined],
    [sharedDeep(2, false, pair), { b: { x: inArrays(20, 0), y: 0 }, c: inArrays(2, { x: inArrays(20, 0), y: 0 }) }],
    [sharedDeep(3, false, pair), undefined],
    [deepFirst(), { a: "", b: inArrays(20, 0) }],
  ];
  const wrongValues = [];
  for (const [schema, want] of minimalCases) {
    const got = minimal(doc, schema);
    if (text(got) !== text(want)) wrongValues.push(`minimal ${text(schema)}: got ${text(got)}, want ${text(want)}`);
  }
  checks.push(["validator: the smallest value minimal makes, case by case", wrongValues]);
  // Two schemas told apart along a path: the smallest value found, or why there is none.
  const deepObject = (n, leaf, wrap = (inner) => ({ type: "object", properties: { a: inner } })) =>
    n === 0 ? leaf : wrap(deepObject(n - 1, leaf, wrap));
  const UNKNOWN = "a keyword the report does not check stands in the way: a format, a pattern or a condition";
  const NONE = "no value found that one side accepts and the other refuses";
  // An array whose smallest value cannot be made (its items must differ): a value it accepts
  // comes from elsewhere, or not at all.
  const distinct = { items: {}, minItems: 2, uniqueItems: true };
  const object = (required, properties = {}) => ({ type: "object", required, properties });
  const xs = { type: "string", pattern: "^x+$" };
  const arrays = (n, leaf) => (n === 0 ? leaf : { type: "array", minItems: 1, items: arrays(n - 1, leaf) });
  const upTo70 = Array.from({ length: 70 }, (_, i) => i + 1);
  // A pattern of ten alternatives, nine of which the other side's enum of codes may hold.
  const tenCodes = { type: "string", pattern: `^(${[...Array.from({ length: 9 }, (_, i) => `e${i + 1}`), "zz"].join("|")})$` };
  const codesUpTo = (n) => ({ type: "string", enum: Array.from({ length: n }, (_, i) => `e${i}`) });
  const findCases = [
    [{ type: "integer", maximum: 10 }, { type: "integer", maximum: 5 }, [], { value: 9 }],
    [{ type: "integer", maximum: 10 }, { type: "integer", maximum: 5, exclusiveMaximum: true }, [], { value: 9 }],
    [{ type: "number" }, { type: "number", exclusiveMaximum: -3 }, [], { value: 0 }],
    [{ type: "integer", minimum: 2 }, { type: "integer", minimum: 7 }, [], { value: 2 }],
    [{ type: "number", minimum: 0 }, { type: "number", exclusiveMinimum: 0 }, [], { value: 0 }],
    [{ type: "number" }, { type: "number", minimum: 0 , exclusiveMinimum:true, maximum: 0.7}, [], { value: 0 }],
    [{ type: "number", minimum: 0 }, { type: "number", multipleOf: 0.5 }, [], { value: 0.25 }],
    [{ type: "number", minimum: 1 }, { type: "number", multipleOf: 3 }, [], { value: 1 }],
    [{ type: "number", multipleOf: 3 , minimum: 1}, { type: "number", multipleOf: 6 }, [], { value: 3 }],
    [{ type: "string" }, { type: "string", maxLength: 3 }, [], { value: "aaaa" }],
    [{ type: "string", minLength: 5 }, { type: "string", minLength: 6 }, [], { value: "aaaaa" }],
    [{ type: "string", minLength: 2 }, { type: "string", minLength: 2, maxLength: 2 }, [], { value: "aaa" }],
    [{ type: "string" }, { type: "string", minLength: 2000 }, [], { value: "" }],
    [{ type: "string" }, { type: "string", minLength: 1999 }, [], { value: "" }],
    [{ type: "string" }, { type: "string", format: "date" }, [], { value: "" }],
    [{ type: "string", format: "email" }, { type: "string", format: "date" }, [], { why: UNKNOWN }],
    [{ type: "string" }, { type: "string", pattern: "^a" }, [], { value: "" }],
    [{ type: "string" }, { type: "string", pattern: "(" }, [], { why: UNKNOWN }],
    [{ type: "string", enum: ["x", "y"] }, { type: "string", enum: ["x"] }, [], { value: "y" }],
    [{ type: "string" }, { type: "string", enum: ["x"] }, [], { value: "" }],
    [{ type: "string", const: "q" }, { type: "string", const: "r" }, [], { value: "q" }],
    [{ type: "array", items: { type: "integer" } }, { type: "array", items: { type: "integer" }, maxItems: 3 }, [], { value: [0, 0, 0, 0] }],
    [{ type: "array", items: { type: "integer" } }, { type: "array", items: { type: "integer" }, minItems: 3 }, [], { value: [] }],
    [{ type: "array", items: { type: "integer" }, maxItems: 60 }, { type: "array", items: { type: "integer" }, maxItems: 52 }, [], { why: NONE }],
    [{ type: "array", items: { type: "integer" }, minItems: 2 }, { type: "array", items: { type: "integer" }, minItems: 2, maxItems: 2 }, [], { value: [0, 0, 0] }],
    [{ type: "array" }, { type: "array", items: { type: "integer" } }, [], { value: [null] }],
    [{ type: "array", items: { type: "integer" } }, { type: "array", uniqueItems: true }, [], { value: [0, 0] }],
    [{ type: "object", properties: { a: { type: "string" } } }, { type: "object", properties: { a: { type: "string" } }, additionalProperties: false }, [], { value: {"x-any": 0} }],
    [{ type: "object", properties: { a: { type: "string" } } }, { type: "object", properties: { a: { type: "integer" } } }, [], { value: {"a": ""} }],
    [{ type: "object", properties: { a: { type: "string" } } }, { type: "object", required: ["a"] }, [], { value: {} }],
    [{ type: "object" }, { type: "object", required: ["z"], properties: {z: {type:"integer"}} }, [], { value: {} }],
    [{ type: "object", required: ["a"], properties: {a: {type:"integer"}} }, { type: "object", required: ["a"], properties: {a: {type:"integer"}}, maxProperties: 1 }, [], { value: {"a": 0, "x-any": 0} }],
    // The smallest object found, the first of equal lengths: a property set anew keeps its place.
    [{ type: "object", required: ["a"] }, { type: "object", properties: { a: { type: "integer" } }, maxProperties: 0 }, [], { value: { a: 0 } }],
    [{ type: "object", properties: { ab: { type: "integer" }, a: { type: "integer" } } }, { type: "object", maxProperties: 0 }, [], { value: { a: 0 } }],
    [object(["r"], { r: { type: "integer" }, ab: { type: "integer" }, ba: { type: "integer" } }), { type: "object", maxProperties: 1 }, [], { value: { r: 0, ab: 0 } }],
    [{ oneOf: [{ type: "string" }, { type: "integer" }] }, { type: "string" }, [], { value: 0 }],
    [{ type: "integer" }, { oneOf: [{ type: "string" }, { type: "boolean" }] }, [], { value: 0 }],
    [{ anyOf: [{ type: "object", required: ["a"] }, { type: "object", required: ["b"] }] }, { oneOf: [{ type: "object", required: ["a"] }, { type: "object", required: ["b"] }] }, [], { value: {"b": null, "a": null} }],
    [{ type: "object", required: ["a"] }, { oneOf: [{ type: "object", required: ["a"] }, { type: "object", required: ["b"] }] }, [], { value: {"b": null, "a": null} }],
    [{ oneOf: [{ type: "object", required: ["a"] }, { type: "object", required: ["c"] }] }, { oneOf: [{ type: "object", required: ["a"] }, { type: "object", required: ["b"] }] }, [], { value: {"c": null} }],
    [{ type: "string", nullable: true }, { type: "string" }, [], { value: null }],
    [{ type: "boolean" }, { type: "boolean", enum: [true] }, [], { value: false }],
    [{ type: "integer" }, { type: "integer", not: { enum: [0] } , minimum: -1}, [], { value: 0 }],
    [{ type: "string" }, { type: "string" }, [], { why: NONE }],
    [{ type: "array", items: { type: "integer" } }, { type: "array", items: { type: "integer", maximum: 3 } }, ["[]"], { value: [4] }],
    [{ type: "array", minItems: 2, items: { type: "integer" } }, { type: "array", items: { type: "integer", maximum: 3 } }, ["[]"], { value: [4, 4] }],
    // A smaller value found later along a path replaces one found before.
    [{ type: "array", items: { type: "number" } }, { type: "array", items: { type: "number", not: { enum: [0.5, -1] } } }, ["[]"], { value: [-1] }],
    [{ type: "object", additionalProperties: { type: "integer" } }, { type: "object", additionalProperties: { type: "integer", maximum: 3 } }, ["{}"], { value: {"x-any": 4} }],
    [{ type: "object", required: ["r"], additionalProperties: { type: "integer" } }, { type: "object", additionalProperties: { type: "integer", maximum: 3 } }, ["{}"], { value: {"r": 0, "x-any": 4} }],
    [{ type: "array", prefixItems: [{ type: "string" }, { type: "integer" }] }, { type: "array", prefixItems: [{ type: "string" }, { type: "integer", maximum: 3 }] }, ["[1]"], { value: ["", 4] }],
    [{ type: "object", required: ["b"], properties: { a: { type: "integer" }, b: { type: "string" } } }, { type: "object", properties: { a: { type: "integer", maximum: 3 } } }, [".a"], { value: {"b": "", "a": 4} }],
    [{ type: "object", properties: { a: { type: "object", properties: { c: { type: "integer" } } } } }, { type: "object", properties: { a: { type: "object", properties: { c: { type: "string" } } } } }, [".a", ".c"], { value: {"a": {"c": 0}} }],
    [{ type: "object", allOf: [{ properties: { a: { type: "integer" } } }] }, { type: "object", properties: { a: { type: "integer", maximum: 3 } } }, [".a"], { value: {"a": 4} }],
    [{ type: "object", additionalProperties: { type: "integer" } }, { type: "object", additionalProperties: { type: "integer", maximum: 3 } }, [".zz"], { value: {"zz": 4} }],
    [{ type: "object", properties: { a: { type: "integer" } } }, { type: "object", properties: { a: { type: "integer", maximum: 3 } } }, [".oneOf[0]"], { why: NONE }],
    [{ oneOf: [{ type: "integer" }] }, { oneOf: [{ type: "integer", maximum: 3 }] }, [".oneOf[0]"], { value: 4 }],
    [{ type: "array", items: { type: "integer" } }, { type: "array", items: { type: "integer" }, maxItems: 51 }, [], { value: Array(52).fill(0) }],
    [{ type: "array", items: { type: "integer" } }, { type: "array", items: { type: "integer" }, maxItems: 0 }, [], { value: [0] }],
    [{ type: "array", items: { type: "string", minLength: 2 } }, { type: "array", items: { type: "string", minLength: 2 }, maxItems: 1 }, [], { value: ["aa", "aa"] }],
    [{ type: "array", items: { type: "integer" }, minItems: 0 }, { type: "array", items: { type: "integer", maximum: 3 } }, ["[]"], { value: [4] }],
    [deepObject(5, { type: "integer" }), deepObject(5, { type: "string" }), Array(5).fill(".a"), { value: deepObject(5, 0, (inner) => ({ a: inner })) }],
    [true, { type: "string" }, [], { value: null }],
    [{ type: "integer" }, true, [], { why: NONE }],
    [{ type: "array", prefixItems: [false, { type: "integer" }] }, { type: "array", prefixItems: [{ type: "string" }, { type: "integer", maximum: 3 }] }, ["[1]"], { why: NONE }],
    [{ type: "object", properties: { a: { type: "integer" } } }, { type: "object", properties: { a: { type: "integer", maximum: 3 } } }, ["x"], { why: NONE }],
    [{ type: "integer" }, { type: "integer", maximum: 3 }, [".a"], { value: 4 }],
    [{ type: "number", multipleOf: 0.5 }, { type: "number", multipleOf: 1 }, [], { value: 0.5 }],
    [{ type: "number", exclusiveMinimum: 2 }, { type: "number", minimum: 3 }, [], { value: 2.5 }],
    [{ type: "number", exclusiveMaximum: 2, minimum: 1 }, { type: "number", maximum: 1.2 }, [], { value: 1.5 }],
    [{ type: "string", maxLength: 4 }, { type: "string", maxLength: 3 }, [], { value: "aaaa" }],
    [{ type: "string", format: "uuid" }, { type: "string", format: "uuid", maxLength: 5 }, [], { value: "00000000-0000-0000-0000-000000000000" }],
    [{ type: "string", minLength: 1999, maxLength: 1999 }, { type: "string", maxLength: 3 }, [], { value: "a".repeat(1999) }],
    [{ type: "object", required: ["a"], properties: { a: { type: "string", minLength: 2 } } }, { type: "object", required: ["a", "b"], properties: { a: { type: "string" } } }, [], { value: { a: "aa" } }],
    [{ type: "object", additionalProperties: { type: "integer" } }, { type: "object", additionalProperties: false }, [], { value: { "x-any": 0 } }],
    [{ additionalProperties: { type: "integer" } }, { additionalProperties: false }, [], { value: { "x-any": 0 } }],
    [{ anyOf: [{ type: "integer", minimum: 5 }, { type: "string" }] }, { anyOf: [{ type: "integer", minimum: 6 }, { type: "string" }] }, [], { value: 5 }],
    // Values of the alternatives of either side, and objects that two alternatives both accept.
    [{ anyOf: [{ enum: ["a", "b"] }] }, { enum: ["a"] }, [], { value: "b" }],
    [{ type: ["null", "integer"], minimum: 999, maximum: 1000 }, { oneOf: [true, { enum: [null, 1000] }] }, [], { value: 1000 }],
    [object(["a", "c"], { a: { type: "string" }, c: { type: "string" } }), { type: "object", anyOf: [{ required: ["a"], maxProperties: 2 }, { required: ["b"], maxProperties: 1 }] }, [], { value: { a: "", c: "", b: null } }],
    [{ ...object(["a", "c"], { a: { type: "string" }, c: { type: "string" } }), anyOf: [{ required: ["a"] }] }, { type: "object", anyOf: [{ required: ["a"], maxProperties: 2 }, { required: ["b"], maxProperties: 1 }] }, [], { value: { a: "", c: "", "x-any": 0 } }],
    [{ anyOf: [{ const: "ab" }, object(["0"], { 0: { const: "a" } })] }, { anyOf: [{ const: "ab" }, { maxProperties: 1 }] }, [], { value: { 0: "a", "x-any": 0 } }],
    [{ anyOf: [{ const: "ab" }, object(["0"], { 0: { const: "a" } })] }, { maxProperties: 1 }, [], { value: { 0: "a", "x-any": 0 } }],
    [{ anyOf: [object(["a"]), object(["b"], { b: { type: "integer" } })] }, { type: "object", maxProperties: 1 }, [], { value: { a: null, b: 0 } }],
    [{ oneOf: [{ ...object(["a"]), not: { required: ["b"] } }, object(["b"], { b: { type: "integer" } })] }, { type: "object", maxProperties: 1 }, [], { value: { a: null, b: 0 } }],
    [{ anyOf: [object(["a"], { a: { type: "integer" } }), object(["a", "b"], { a: { type: "string" } })] }, { type: "object", maxProperties: 1 }, [], { value: { a: 0, "x-any": 0 } }],
    [{ type: ["null", "integer"], maximum: 1000 }, { type: "integer", maximum: 999 }, [], { value: null }],
    // Values at and beside either side's bounds and lengths, its format's example, and the few
    // values of every type.
    [{ type: "number", exclusiveMinimum: 2 }, { type: "number", multipleOf: 1 }, [], { value: 2.5 }],
    [{ type: "number", exclusiveMaximum: -2 }, { type: "number", multipleOf: 1 }, [], { value: -2.5 }],
    [{ type: "number", maximum: 2 }, { type: "number", multipleOf: 1 }, [], { value: 1.5 }],
    [{ type: "string", minLength: 3 }, { type: "string", not: { minLength: 4 } }, [], { value: "aaaa" }],
    [{ type: "string", maxLength: 5 }, { type: "string", not: { minLength: 4, maxLength: 4 } }, [], { value: "aaaa" }],
    [{ maxLength: 1, maximum: 1000 }, { type: "number", minimum: 0 }, [], { value: "" }],
    [{ type: "string", maxLength: "3" }, { type: "string", not: { minLength: 30 } }, [], { why: NONE }],
    [{ type: "string" }, { type: "string", maxLength: 2000 }, [], { why: NONE }],
    [{ type: "string" }, { type: "string", maxLength: 5000, not: { minLength: 2000 } }, [], { why: NONE }],
    [{ type: "string" }, { type: "string", maxLength: 2000, not: { minLength: 1999 } }, [], { why: NONE }],
    [{ type: "string", minLength: 10 }, { type: "string", format: "date", not: { pattern: "-" } }, [], { value: "2020-01-01" }],
    [{ type: "string" }, { type: "string", format: ["date"], not: { pattern: "-" } }, [], { why: NONE }],
    [{ minimum: 5 }, { not: { const: "" } }, [], { value: "" }],
    [{ minimum: 5 }, { not: { const: "a" } }, [], { value: "a" }],
    [{ minimum: 5 }, { not: { const: false } }, [], { value: false }],
    [{ type: "integer" }, { type: "integer", not: { maximum: -1 } }, [], { value: -1 }],
    [{ minimum: 5 }, { not: { type: "object", required: ["x-any"] } }, [], { why: NONE }],
    // Strings of the patterns, of the lengths the bounds ask; a pattern of an allOf part four
    // levels down, not five; at most two patterns a side.
    [{ ...xs, minLength: 2 }, { ...xs, not: { minLength: 3 } }, [], { value: "xxx" }],
    [{ ...xs, maxLength: 5 }, { ...xs, not: { minLength: 4, maxLength: 4 } }, [], { value: "xxxx" }],
    [{ type: "string", pattern: "^x*$", minLength: 0 }, { type: "string", not: { minLength: 1, maxLength: 1 } }, [], { value: "x" }],
    [{ ...xs, maxLength: "3" }, { ...xs, not: { minLength: 30 } }, [], { why: NONE }],
    [xs, { ...xs, maxLength: 5000, not: { minLength: 2000 } }, [], { why: NONE }],
    [xs, { ...xs, maxLength: 2000, not: { minLength: 1999 } }, [], { why: NONE }],
    [{ type: "string", pattern: "x", minLength: "3" }, { type: "string", pattern: "^x*$" }, [], { value: " x" }],
    [{ type: "string", pattern: "x", minLength: 2000 }, { type: "string", pattern: "^x*$" }, [], { why: NONE }],
    [{ type: "string", allOf: [nested(3, { pattern: "^x" })] }, { type: "string", not: { pattern: "^x" } }, [], { value: "x" }],
    [{ type: "string", allOf: [nested(4, { pattern: "^x" })] }, { type: "string", not: { pattern: "^x" } }, [], { why: NONE }],
    [{ type: "string", allOf: [{ pattern: "^a" }, { pattern: "^ab" }, { pattern: "^abc" }] }, { type: "string", not: { pattern: "^abc" } }, [], { why: NONE }],
    [{ type: "string", allOf: [{ pattern: "^x" }, { pattern: "^xy" }] }, { type: "string", not: { pattern: "^xy" } }, [], { value: "xy" }],
    // Arrays of the lengths the bounds ask; objects with a property of either side set.
    [{ type: "array", items: distinct }, { type: "array", maxItems: 0 }, [], { why: NONE }],
    [{ type: "array", items: { type: "integer" } }, true, [], { why: NONE }],
    [{ type: "array", items: { type: "integer" }, maxItems: "3" }, { type: "array", items: { type: "integer" }, not: { minItems: 31 } }, [], { why: NONE }],
    [{ type: "array", items: { type: "integer" }, maxItems: 5 }, { type: "array", items: { type: "integer" }, not: { minItems: 4, maxItems: 4 } }, [], { value: [0, 0, 0, 0] }],
    [object(["a"], { a: distinct }), object(["a"], { a: { type: "array" } }), [], { why: NONE }],
    [object(["a"], { a: { type: "string", nullable: true } }), object(["a"], { a: { type: "string" } }), [], { why: NONE }],
    [{ type: "object", properties: { a: { type: "integer" } } }, true, [], { why: NONE }],
    // Along a path: what each segment names, on either side.
    [object(["a"], { a: { type: "array", minItems: 2, uniqueItems: true } }), object(["a"], { a: { type: "array", maxItems: 1, anyOf: [{ enum: [[0, 1]] }] } }), [".a"], { value: { a: [0, 1] } }],
    [{ type: "object", properties: { a: null } }, { type: "object", properties: { a: null } }, [".a", ".b"], { why: NONE }],
    [{ type: "object" }, { type: "object", additionalProperties: { type: "integer" } }, ["{}"], { value: { "x-any": null } }],
    [{}, { items: { type: "integer" } }, ["[]"], { value: [null] }],
    [{ type: "object", required: ["x-any"], properties: { "x-any": distinct }, additionalProperties: { enum: [[0, 1]] } }, { type: "object", additionalProperties: { type: "integer" } }, ["{}"], { why: NONE }],
    [{ type: "object" }, { type: "object", properties: { zz: { type: "integer" } } }, [".zz"], { value: { zz: null } }],
    [{ type: "object", properties: { "x[1]": { type: "integer" } } }, { type: "object", properties: { "x[1]": { type: "integer", maximum: 3 } } }, [".x[1]"], { value: { "x[1]": 4 } }],
    [{ type: "object", properties: { "x.oneOf[0]": { type: "integer" } } }, { type: "object", properties: { "x.oneOf[0]": { type: "integer", maximum: 3 } } }, [".x.oneOf[0]"], { value: { "x.oneOf[0]": 4 } }],
    [{ type: "array", prefixItems: Array(11).fill({ type: "integer" }) }, { type: "array", prefixItems: [...Array(10).fill({ type: "integer" }), { type: "integer", maximum: 3 }] }, ["[10]"], { value: [...Array(10).fill(0), 4] }],
    [{ type: "array", prefixItems: [{ type: "integer" }] }, { type: "array", prefixItems: [{ type: "integer" }, { type: "integer" }] }, ["[1]"], { value: [0, null] }],
    [{ type: "array", prefixItems: [distinct, { type: "integer" }] }, { type: "array", prefixItems: [{}, { type: "integer", maximum: 3 }] }, ["[1]"], { why: NONE }],
    [null, { type: "array", prefixItems: [{ type: "integer" }] }, ["[0]"], { why: UNKNOWN }],
    [{ required: ["r"], properties: { r: distinct, a: { type: "integer" } } }, { type: "object", properties: { a: { type: "integer", maximum: 3 } } }, [".a"], { value: 0 }],
    [{ type: "object", properties: { a: { type: "integer" } }, patternProperties: { "^x": false } }, { type: "object", properties: { a: { type: "integer" } }, additionalProperties: false }, [".oneOf[0]"], { why: NONE }],
    [{ type: "object", properties: { a: { type: "integer" } }, patternProperties: { "^x": false } }, { type: "object", properties: { a: { type: "integer" } }, additionalProperties: false }, ["x"], { why: NONE }],
    // At most 400 values tried: a pattern's strings that values before them hold are not tried
    // again (its last here is the 400th; with one enum value more, the 401st, not tried).
    [tenCodes, codesUpTo(387), [], { value: "zz" }],
    [tenCodes, codesUpTo(388), [], { why: NONE }],
    // The values along a path: the first 60 of each level; no deeper than 9 levels.
    [deepObject(9, { type: "integer" }), deepObject(9, { type: "string" }), Array(9).fill(".a"), { why: NONE }],
    [{ type: "object", properties: { a: { enum: upTo70 } } }, { type: "object", properties: { a: { enum: upTo70.filter((n) => n !== 65) } } }, [".a"], { why: NONE }],
    [true, { not: arrays(9, { type: "null" }) }, Array(9).fill("[]"), { value: [[[[[[[[[null]]]]]]]]] }],
    [true, { not: arrays(10, { type: "null" }) }, Array(10).fill("[]"), { why: NONE }],
  ];
  const wrongFinds = [];
  const found = (a, b, path, subject) =>
    subject === undefined ? findValue({ doc, schema: a }, { doc, schema: b }, path) : findValue({ doc, schema: a }, { doc, schema: b }, path, subject);
  for (const [a, b, path, want] of findCases) {
    const got = found(a, b, path);
    if (text(got) !== text(want)) wrongFinds.push(`findValue ${text(a)} ${text(b)} ${text(path)}: got ${text(got)}, want ${text(want)}`);
  }
  // A value the change is about is shown where it proves the change; else the smallest.
  const subjectCases = [
    [{ type: "string", enum: ["a", "bbb"] }, { type: "string", enum: ["a"] }, [], "bbb", { value: "bbb" }],
    [{ type: "string", enum: ["a", "bbb"] }, { type: "string", enum: ["a"] }, [], "zzz", { value: "bbb" }],
    [{ type: "string", enum: ["a", "bbb", "c"] }, { type: "string", enum: ["a"] }, [], "bbb", { value: "bbb" }],
    [{ type: "array", items: { enum: ["a", "bbb"] } }, { type: "array", items: { enum: ["a"] } }, ["[]"], "bbb", { value: ["bbb"] }],
    [{ enum: [null, 1] }, { enum: [1] }, [], null, { value: null }],
    [{ type: "array", items: { enum: ["a", "bbb", "c"] } }, { type: "array", items: { enum: ["a"] } }, ["[]"], "bbb", { value: ["bbb"] }],
    [{ type: "array", maxItems: 3, items: { enum: ["a", "bbbbbbbbbb"] } }, { type: "array", maxItems: 2, items: { enum: ["a"] } }, ["[]"], "bbbbbbbbbb", { value: ["bbbbbbbbbb"] }],
  ];
  for (const [a, b, path, subject, want] of subjectCases) {
    const got = found(a, b, path, subject);
    if (text(got) !== text(want)) wrongFinds.push(`findValue ${text(a)} ${text(b)} ${text(path)} about ${text(subject)}: got ${text(got)}, want ${text(want)}`);
  }
  checks.push(["validator: the value findValue finds, case by case", wrongFinds]);
  return checks;
}

// A proof's files where a document is split: the document's own named as it was given, another
// file relative to the working folder.
export async function fileProofChecks(scratch) {
  const folder = join(scratch, "proof-files");
  const given = {};
  for (const [side, type] of [["base", "string"], ["next", "integer"]]) {
    mkdirSync(join(folder, side, "schemas"), { recursive: true });
    const schema = `{type: object, properties: {a: {type: ${type}}, tag: {$ref: "schemas/tag.json"}}}`;
    writeFileSync(
      join(folder, side, "openapi.yaml"),
      'openapi: 3.0.3\ninfo: {title: t, version: "1"}\npaths:\n  /pets:\n    post:\n' +
        `      requestBody: {content: {application/json: {schema: ${schema}}}}\n` +
        '      responses: {"204": {description: stored}}\n',
    );
    writeFileSync(join(folder, side, "schemas", "tag.json"), JSON.stringify({ type }));
    given[side] = `${join(folder, side)}/./openapi.yaml`;
  }
  const reader = new Reader(undefined);
  const base = await reader.read(given.base);
  const next = await reader.read(given.next);
  const files = { base: { ...base.files, given: given.base }, next: { ...next.files, given: given.next } };
  const got = compare(base.root, next.root, files)
    .entries.filter((entry) => entry.kind === "breaking")
    .map((entry) => [proofOf(entry).accepts, proofOf(entry).refuses]);
  const body = "/paths/~1pets/post/requestBody/content/application~1json/schema/properties/a";
  const tag = (side) => relative(process.cwd(), join(folder, side, "schemas", "tag.json"));
  const want = [
    [{ file: given.base, pointer: body }, { file: given.next, pointer: body }],
    [{ file: tag("base"), pointer: "" }, { file: tag("next"), pointer: "" }],
  ];
  const same = JSON.stringify(got) === JSON.stringify(want);
  return [["proof: the files of a split document's proofs", same ? [] : [`got ${JSON.stringify(got)}`, `want ${JSON.stringify(want)}`]]];
}
