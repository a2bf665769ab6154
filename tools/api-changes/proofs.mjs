// The evidence of a breaking verdict. For a change to what a schema accepts it is a value: for what
// the client sends, one that BASE's schema accepts and NEW's refuses; for what it reads, one that
// NEW's schema allows and BASE's refuses. Candidate values are made from both schemas' keywords
// (the smallest value each allows, its enum and bound values, strings made from its pattern,
// values of other types, objects with required properties filled in minimally) and each is
// checked by the small validator below; the smallest that one schema accepts and the other
// refuses is the proof. Where the validator cannot tell (a format it does not know, a keyword it
// does not follow), no proof is given: the entry says why it is unproven.
import { relative } from "node:path";
import { escapePointer } from "./documents.mjs";
import { matchOfLength, patternStrings } from "./pattern-strings.mjs";
import { patternMatches } from "./patterns.mjs";
import { classOf } from "./rules.mjs";
import { pointerOf } from "./shapes.mjs";
import { isObject, show } from "./values.mjs";

// How deep a value or a check goes, and how many candidates are tried for one change.
const DEPTH = 24;
const CANDIDATES = 400;
// How many patterns of one side (its own and its allOf parts') give strings.
const PATTERNS = 2;

// ---- The validator: true, false, or undefined where it cannot tell.

// The checks of one value against one schema each give true, false, or undefined where they
// cannot tell: the first false decides (the checks after it are not made), and otherwise any
// undefined. `and` adds one check's result to what the others gave.
const and = (known, result) =>
  known === false || result === false ? false : known === undefined || result === undefined ? undefined : true;

// Strings of each format a validator surely accepts, and strings it surely refuses.
const FORMAT_EXAMPLES = {
  "date-time": "2020-01-01T00:00:00Z",
  date: "2020-01-01",
  time: "00:00:00Z",
  email: "a@example.com",
  uri: "https://example.com",
  "uri-reference": "https://example.com",
  url: "https://example.com",
  uuid: "00000000-0000-0000-0000-000000000000",
  ipv4: "127.0.0.1",
  ipv6: "::1",
  hostname: "example.com",
};
// The formats a validator checks on strings; any other ("password", "binary", one it does not
// know) it leaves to the application, and any string passes.
const STRING_FORMATS = new Set([
  "date", "time", "date-time", "iso-time", "iso-date-time", "duration", "uri", "uri-reference",
  "uri-template", "url", "email", "hostname", "ipv4", "ipv6", "regex", "uuid", "json-pointer",
  "json-pointer-uri-fragment", "relative-json-pointer", "byte",
]);
const FORMAT_REFUSES = new Set(["date-time", "date", "time", "email", "uri", "uuid", "ipv4", "ipv6"]);

function typeOf(value) {
  if (value === null) return "null";
  if (Array.isArray(value)) return "array";
  // Stryker disable next-line StringLiteral: typeMatches lets any number through as "number"
  if (typeof value === "number") return Number.isInteger(value) ? "integer" : "number";
  return typeof value;
}

const typeMatches = (type, value) =>
  type === typeOf(value) || (type === "number" && typeof value === "number");

// Deep equality of two JSON values.
export function equal(a, b) {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const keysA = Object.keys(a);
  if (keysA.length !== Object.keys(b).length) return false;
  return keysA.every((key) => Object.hasOwn(b, key) && equal(a[key], b[key]));
}

// Whether `doc`'s schema accepts `value`. `nullable: true` lets null through wherever it stands
// (with or without `type`, beside alternatives or an enum): what its writers mean by it.
export function accepts(doc, raw, value, depth = 0) {
  if (depth > DEPTH) return undefined;
  const schema = doc.get(raw);
  if (schema === true || schema === undefined) return true;
  if (schema === false) return false;
  if (!isObject(schema)) return undefined;
  if (typeof schema.$ref === "string") return undefined; // a reference not followed
  if (schema.nullable === true && value === null) return true;
  const type = schema.type;
  if (type !== undefined) {
    const types = Array.isArray(type) ? type : [type];
    if (!types.some((t) => typeMatches(t, value))) return false;
  }
  if (Array.isArray(schema.enum) && !schema.enum.some((item) => equal(item, value))) return false;
  if (Object.hasOwn(schema, "const") && !equal(schema.const, value)) return false;
  let known = true;
  if (typeof value === "number") {
    known = numberChecks(schema, value);
    if (known === false) return false;
    if (schema.format === "int32" || schema.format === "int64") {
      const limit = schema.format === "int32" ? 2 ** 31 : Number.MAX_SAFE_INTEGER;
      if (!Number.isInteger(value) || value < -limit || value >= limit) known = undefined;
    }
  } else if (typeof value === "string") known = stringChecks(schema, value);
  else if (Array.isArray(value)) known = arrayChecks(doc, schema, value, depth);
  else if (isObject(value)) known = objectChecks(doc, schema, value, depth);
  if (known === false) return false;
  for (const part of list(schema.allOf)) {
    known = and(known, accepts(doc, part, value, depth + 1));
    if (known === false) return false;
  }
  if (Array.isArray(schema.anyOf)) {
    // One alternative that takes the value is enough.
    let any = false;
    for (const alt of schema.anyOf) {
      const result = accepts(doc, alt, value, depth + 1);
      if (result === true) {
        any = true;
        break;
      }
      if (result === undefined) any = undefined;
    }
    known = and(known, any);
    if (known === false) return false;
  }
  if (Array.isArray(schema.oneOf)) {
    // Two alternatives that take the value are too many.
    let yes = 0;
    let unknown = false;
    for (const alt of schema.oneOf) {
      const result = accepts(doc, alt, value, depth + 1);
      if (result === true) yes += 1;
      if (yes > 1) return false;
      if (result === undefined) unknown = true;
    }
    known = and(known, unknown ? undefined : yes === 1);
    if (known === false) return false;
  }
  if (schema.not !== undefined) {
    const inner = accepts(doc, schema.not, value, depth + 1);
    known = and(known, inner === undefined ? undefined : !inner);
    if (known === false) return false;
  }
  for (const key of UNFOLLOWED) if (schema[key] !== undefined) return undefined;
  return known;
}

// Keywords the validator does not follow: a schema with one cannot be told to take a value.
const UNFOLLOWED = ["if", "contains", "dependentSchemas", "dependencies", "unevaluatedProperties"];

const list = (value) => (Array.isArray(value) ? value : []);

function numberChecks(schema, value) {
  const { minimum, maximum, exclusiveMinimum: exMin, exclusiveMaximum: exMax } = schema;
  if (typeof minimum === "number" && (exMin === true ? value <= minimum : value < minimum))
    return false;
  if (typeof maximum === "number" && (exMax === true ? value >= maximum : value > maximum))
    return false;
  if (typeof exMin === "number" && value <= exMin) return false;
  if (typeof exMax === "number" && value >= exMax) return false;
  if (typeof schema.multipleOf === "number" && schema.multipleOf > 0) {
    const ratio = value / schema.multipleOf;
    if (!Number.isInteger(ratio)) return Math.abs(ratio - Math.round(ratio)) > 1e-9 ? false : undefined;
  }
  return true;
}

function stringChecks(schema, value) {
  const length = [...value].length;
  if (typeof schema.minLength === "number" && length < schema.minLength) return false;
  if (typeof schema.maxLength === "number" && length > schema.maxLength) return false;
  let result = true;
  if (typeof schema.pattern === "string") {
    const matched = patternMatches(schema.pattern, value);
    if (matched === false) return false;
    if (matched === undefined) result = undefined;
  }
  if (STRING_FORMATS.has(schema.format)) {
    const example = FORMAT_EXAMPLES[schema.format];
    if (value === example) return result;
    if (value === "" && FORMAT_REFUSES.has(schema.format)) return false;
    return undefined;
  }
  return result;
}

function arrayChecks(doc, schema, value, depth) {
  if (typeof schema.minItems === "number" && value.length < schema.minItems) return false;
  if (typeof schema.maxItems === "number" && value.length > schema.maxItems) return false;
  if (schema.uniqueItems === true) {
    if (value.some((item, i) => value.slice(i + 1).some((later) => equal(item, later)))) return false;
  }
  const prefix = list(schema.prefixItems);
  if (Array.isArray(schema.items)) return undefined; // the older form of item lists
  let known = true;
  for (let i = 0; i < value.length; i += 1) {
    const itemSchema = i < prefix.length ? prefix[i] : schema.items;
    if (itemSchema !== undefined) known = and(known, accepts(doc, itemSchema, value[i], depth + 1));
    // Stryker disable next-line ConditionalExpression: a shortcut: `and` keeps a false whatever the items after it give
    if (known === false) return false;
  }
  return known;
}

function objectChecks(doc, schema, value, depth) {
  const keys = Object.keys(value);
  if (typeof schema.minProperties === "number" && keys.length < schema.minProperties) return false;
  if (typeof schema.maxProperties === "number" && keys.length > schema.maxProperties) return false;
  for (const name of list(schema.required)) if (!Object.hasOwn(value, name)) return false;
  const properties = isObject(doc.get(schema.properties)) ? doc.get(schema.properties) : {};
  const patterns = isObject(schema.patternProperties) ? Object.entries(schema.patternProperties) : [];
  // A key whose pattern cannot be told leaves the whole object untold, even after a false: each
  // key's patterns are tested, and its values checked only while nothing is false yet.
  let known = true;
  for (const key of keys) {
    let matched = false;
    if (Object.hasOwn(properties, key)) {
      matched = true;
      // Stryker disable next-line ConditionalExpression: a shortcut: `and` keeps a false whatever the value's check gives
      if (known !== false) known = and(known, accepts(doc, properties[key], value[key], depth + 1));
    }
    for (const [pattern, inner] of patterns) {
      const test = patternMatches(pattern, key);
      if (test === undefined) return undefined;
      if (test) {
        matched = true;
        // Stryker disable next-line ConditionalExpression: a shortcut: `and` keeps a false whatever the value's check gives
        if (known !== false) known = and(known, accepts(doc, inner, value[key], depth + 1));
      }
    }
    if (
      !matched &&
      schema.additionalProperties !== undefined &&
      // Stryker disable next-line ConditionalExpression: a shortcut: `and` keeps a false whatever the value's check gives
      known !== false
    ) {
      known = and(known, accepts(doc, schema.additionalProperties, value[key], depth + 1));
    }
  }
  if (schema.propertyNames !== undefined) return and(known, undefined);
  return known;
}

// ---- Values made from a schema.

function typesOf(schema) {
  if (schema.type !== undefined) return Array.isArray(schema.type) ? schema.type : [schema.type];
  if (schema.properties || schema.required || schema.additionalProperties !== undefined)
    return ["object"];
  if (schema.items || schema.prefixItems) return ["array"];
  if (schema.minLength !== undefined || schema.pattern || schema.format) return ["string"];
  if (schema.minimum !== undefined || schema.maximum !== undefined) return ["number"];
  return [];
}

// The smallest value of `type` that `schema`'s own keywords allow, as far as they are read here.
function smallestOf(doc, schema, type, depth) {
  switch (type) {
    case "null":
      return null;
    case "boolean":
      return false;
    case "string": {
      const example = FORMAT_EXAMPLES[schema.format];
      if (typeof example === "string") return example;
      const least = Math.max(0, Math.min(schema.minLength ?? 0, 1000));
      // A string of its pattern, where one is made within the bounds.
      // (None where the pattern is no string, or none the engine reads.)
      const matched = matchOfLength(schema.pattern, least);
      const length = matched === undefined ? -1 : [...matched].length;
      if (length >= least && !(length > schema.maxLength)) return matched;
      return "a".repeat(least);
    }
    case "integer":
    case "number":
      return smallestNumber(schema, type === "integer");
    case "array": {
      const count = Math.max(0, Math.min(schema.minItems ?? 0, 50));
      if (count === 0) return [];
      const item = minimal(doc, schema.items ?? true, depth + 1);
      if (item === undefined) return undefined;
      if (count > 1 && schema.uniqueItems === true) return undefined;
      return Array.from({ length: count }, () => item);
    }
    case "object":
      return objectWith(doc, schema, {}, depth);
  }
  // Another type has no value here.
  return undefined;
}

function smallestNumber(schema, integer) {
  const { minimum, maximum, exclusiveMinimum: exMin, exclusiveMaximum: exMax } = schema;
  const step = typeof schema.multipleOf === "number" ? schema.multipleOf : integer ? 1 : 1;
  let low = typeof minimum === "number" ? minimum : undefined;
  if (typeof exMin === "number") low = low === undefined ? exMin + step : Math.max(low, exMin + step);
  else if (exMin === true) low += step;
  // Without a bound, low is undefined (or NaN), which no comparison holds for; so is high.
  let value = 0;
  if (low > 0) value = Math.ceil(low / step) * step;
  let high = typeof maximum === "number" ? maximum : undefined;
  if (typeof exMax === "number") high = high === undefined ? exMax - step : Math.min(high, exMax - step);
  else if (exMax === true) high -= step;
  if (high < value) value = Math.floor(high / step) * step;
  return integer ? Math.round(value) : value;
}

// What is made from one document's schemas, kept per schema (the same schemas are asked for
// again and again, for candidate after candidate): a value made from a schema is the same at any
// depth, as long as the making meets no depth limit on the way. Each is kept with its height, how
// far below the schema the making went, and used again only where it stays within the limit.
function makingOf(doc) {
  // Stryker disable next-line BooleanLiteral: `kept` sets `cut` anew for each making it keeps; the first is never read
  doc.making ??= { values: new WeakMap(), parts: new WeakMap(), reach: 0, cut: false };
  return doc.making;
}

// `make()`, the making for `key` at `depth`, or what it made before.
function kept(memo, making, key, depth, make) {
  const known = memo.get(key);
  // Stryker disable next-line ConditionalExpression,EqualityOperator,BlockStatement: a memo: the value made anew is the same, at the limit too (that a kept value is not used beyond it, the cases of `minimal` near the depth limit show)
  if (known !== undefined && depth + known.height <= DEPTH) {
    making.reach = Math.max(making.reach, depth + known.height);
    return known.value;
  }
  const reach = making.reach;
  const cut = making.cut;
  making.reach = depth;
  // Stryker disable next-line BooleanLiteral: a memo: with every making taken for cut, nothing is kept and each value is made anew, the same
  making.cut = false;
  const value = make();
  // Stryker disable next-line ConditionalExpression,ObjectLiteral,ArithmeticOperator: a memo: a value kept with a larger height (or none, or not kept) is made anew more often, the same
  if (!making.cut) memo.set(key, { value, height: making.reach - depth });
  making.reach = Math.max(reach, making.reach);
  making.cut ||= cut;
  return value;
}

// Whether a making at `depth` is within the depth limit (one that is not is cut: what it makes is
// not kept).
function within(making, depth) {
  if (depth > DEPTH) {
    making.cut = true;
    return false;
  }
  making.reach = Math.max(making.reach, depth);
  return true;
}

// The properties and required names a schema holds, its allOf parts' included.
function objectParts(doc, schema, depth) {
  const making = makingOf(doc);
  const into = { properties: { __proto__: null }, required: new Set() };
  // Stryker disable next-line ConditionalExpression,LogicalOperator: a shortcut: partsInto makes the same check (and every caller gives an object)
  if (!within(making, depth) || !isObject(schema)) return into;
  return kept(making.parts, making, schema, depth, () => partsInto(doc, schema, depth, into));
}

function partsInto(doc, schema, depth, into) {
  if (!within(doc.making, depth) || !isObject(schema)) return into;
  const properties = doc.get(schema.properties);
  if (isObject(properties)) {
    for (const [name, inner] of Object.entries(properties)) into.properties[name] ??= inner;
  }
  for (const name of list(schema.required)) into.required.add(name);
  for (const part of list(schema.allOf)) partsInto(doc, doc.get(part), depth + 1, into);
  return into;
}

// An object `schema` allows: `given` with the required properties filled in minimally.
function objectWith(doc, schema, given, depth) {
  const { properties, required } = objectParts(doc, schema, depth);
  const value = { __proto__: null };
  for (const name of required) {
    if (Object.hasOwn(given, name)) continue;
    const inner = properties[name] ?? (isObject(schema.additionalProperties) ? schema.additionalProperties : true);
    const made = minimal(doc, inner, depth + 1);
    if (made === undefined) return undefined;
    value[name] = made;
  }
  return { __proto__: null, ...value, ...given };
}

// The smallest value `raw` allows, as far as this can tell (checked by `accepts` where it is used).
export function minimal(doc, raw, depth = 0) {
  const making = makingOf(doc);
  if (!within(making, depth)) return undefined;
  // Stryker disable next-line ConditionalExpression,StringLiteral: a memo: a value made anew is the same (only objects can be kept)
  if (raw === null || typeof raw !== "object") return minimalOf(doc, raw, depth);
  return kept(making.values, making, raw, depth, () => minimalOf(doc, raw, depth));
}

function minimalOf(doc, raw, depth) {
  const schema = doc.get(raw);
  if (schema === true || schema === undefined) return null;
  if (!isObject(schema)) return undefined;
  if (Object.hasOwn(schema, "const")) return schema.const;
  if (Array.isArray(schema.enum) && schema.enum.length > 0) {
    return schema.enum.find((item) => item !== null) ?? schema.enum[0];
  }
  for (const key of ["oneOf", "anyOf"]) {
    for (const alt of list(schema[key])) {
      const made = minimal(doc, alt, depth + 1);
      if (made !== undefined && accepts(doc, schema, made) === true) return made;
    }
  }
  const types = typesOf(schema).filter((type) => type !== "null");
  const parts = list(schema.allOf).map((part) => doc.get(part));
  if (types.length === 0 && parts.length > 0) {
    const object = parts.some((part) => isObject(part) && typesOf(part).includes("object"));
    if (object) return objectWith(doc, schema, {}, depth);
    return minimal(doc, parts[0], depth + 1);
  }
  if (types.length === 0) return schema.nullable === true ? null : {};
  return smallestOf(doc, schema, types[0], depth);
}

// ---- Candidates: values that may tell two schemas apart.

function leafCandidates(doc, schema, other, otherDoc, out, depth = 0) {
  const add = (value) => value !== undefined && out.push(value);
  add(minimal(doc, schema));
  if (!isObject(schema)) return;
  // The alternatives of either side, looked into once: a value of one that another takes too.
  if (depth === 0) {
    for (const [from, s, o, oDoc] of [[doc, schema, other, otherDoc], [otherDoc, other, schema, doc]]) {
      if (!isObject(s)) continue;
      for (const alt of [...list(s.oneOf), ...list(s.anyOf)]) {
        const resolved = from.get(alt);
        if (isObject(resolved)) leafCandidates(from, resolved, isObject(o) ? o : undefined, oDoc, out, 1);
      }
    }
    const others = [...list(other?.oneOf), ...list(other?.anyOf)];
    // Stryker disable next-line ConditionalExpression,EqualityOperator: with no alternative of theirs the loop below adds nothing
    if (others.length > 0) {
      const mine = [...list(schema.oneOf), ...list(schema.anyOf)].map((alt) => minimal(doc, alt));
      if (mine.length === 0) mine.push(minimal(doc, schema));
      for (const alt of others) {
        const theirs = minimal(otherDoc, alt);
        for (const made of mine) if (isObject(made) && isObject(theirs)) add({ __proto__: null, ...made, ...theirs });
      }
    }
  }
  for (const type of typesOf(schema)) add(smallestOf(doc, schema, type, 0));
  // (A const is the smallest value, added first.)
  for (const item of list(schema.enum)) add(item);
  for (const key of ["oneOf", "anyOf"]) {
    const alternatives = list(schema[key]).map((alt) => minimal(doc, alt));
    for (const made of alternatives) add(made);
    // Values that two alternatives both accept: objects that hold what each requires.
    alternatives.forEach((x, i) => {
      for (const y of alternatives.slice(i + 1)) if (isObject(x) && isObject(y)) add({ __proto__: null, ...x, ...y });
    });
  }
  for (const s of [schema, other]) {
    if (!isObject(s)) continue;
    for (const bound of ["minimum", "maximum", "exclusiveMinimum", "exclusiveMaximum"]) {
      const n = s[bound];
      if (typeof n === "number") for (const d of [0, -1, 1, -0.5, 0.5]) add(n + d);
    }
    if (typeof s.multipleOf === "number") for (const m of [1, 0.5, 1.5]) add(s.multipleOf * m);
    for (const bound of ["minLength", "maxLength"]) {
      const n = s[bound];
      if (typeof n === "number" && n < 2000) for (const d of [0, -1, 1]) if (n + d >= 0) add("a".repeat(n + d));
    }
    if (typeof s.format === "string") add(FORMAT_EXAMPLES[s.format]);
    for (const item of list(s.enum)) add(item);
  }
  for (const value of [null, 0, 0.5, -1, "", "a", false, true, [], {}]) out.push(value);
  // Strings of either side's patterns (pattern-strings.mjs), their allOf parts' included, of the
  // lengths either side's bounds ask; after the values above, which they do not repeat.
  const sides = [withParts(doc, schema), withParts(otherDoc, other)];
  const lengths = [];
  let least = 0;
  for (const s of sides.flat()) {
    for (const bound of ["minLength", "maxLength"]) {
      const n = s[bound];
      if (typeof n === "number" && n < 2000) for (const d of [0, -1, 1]) if (n + d >= 0) lengths.push(n + d);
    }
    if (typeof s.minLength === "number" && s.minLength < 2000) least = Math.max(least, s.minLength);
  }
  const patterns = sides.map((parts) =>
    [...new Set(parts.map((s) => s.pattern).filter((p) => typeof p === "string"))].slice(0, PATTERNS),
  );
  const made = new Set(out); // the strings among them, by value
  patterns.forEach((mine, i) => {
    for (const pattern of mine) {
      for (const text of patternStrings(pattern, { lengths, least, other: patterns[1 - i][0] })) {
        if (!made.has(text)) add(text);
        made.add(text);
      }
    }
  });
  if (typesOf(schema).includes("array")) {
    const item = minimal(doc, schema.items ?? true);
    if (item !== undefined) {
      for (const n of [1, 2, schema.minItems, schema.maxItems, other?.minItems, other?.maxItems]) {
        // (A length below 0 makes [], as 0 does.)
        if (typeof n === "number" && n <= 51) for (const m of [n - 1, n, n + 1]) add(Array.from({ length: m }, () => item));
      }
    }
  }
  if (typesOf(schema).includes("object") || isObject(schema.properties)) {
    objectCandidates(doc, schema, other, otherDoc, add);
  }
}

// `base` (whose JSON is `length` long) with the property `name` set to `value`, made when it is
// tried.
function withProperty(base, length, name, value) {
  const size = () => {
    const own = JSON.stringify(value).length;
    // Set again, the property keeps its place; a new one comes after the others.
    if (Object.hasOwn(base, name)) return length - JSON.stringify(base[name]).length + own;
    return length + (length > 2 ? 1 : 0) + JSON.stringify(name).length + 1 + own;
  };
  return new Candidate(undefined, () => ({ ...base, [name]: value }), size);
}

// A schema and its allOf parts, theirs included, as far as a few levels down.
// Stryker disable next-line ArrayDeclaration: another item of no schema's keywords changes no value made from these
function withParts(doc, schema, depth = 0, into = []) {
  if (!isObject(schema) || depth > 4 || into.includes(schema)) return into;
  into.push(schema);
  for (const part of list(schema.allOf)) withParts(doc, doc.get(part), depth + 1, into);
  return into;
}

// Objects: the smallest, with each property of either side set, with an unknown property.
function objectCandidates(doc, schema, other, otherDoc, add) {
  const base = objectWith(doc, schema, {}, 0);
  if (base === undefined) return;
  add(base);
  const length = JSON.stringify(base).length;
  const mine = objectParts(doc, schema, 0);
  const theirs = isObject(other) ? objectParts(otherDoc, other, 0) : { properties: {}, required: new Set() };
  for (const name of new Set([...Object.keys(mine.properties), ...Object.keys(theirs.properties)])) {
    const inner = mine.properties[name];
    const made = inner !== undefined ? minimal(doc, inner) : minimal(otherDoc, theirs.properties[name]);
    // Stryker disable next-line ConditionalExpression: a property set to undefined is the base object again as JSON, which valueAmong tries once
    if (made !== undefined) add(withProperty(base, length, name, made));
  }
  for (const name of theirs.required) {
    if (!Object.hasOwn(base, name)) add({ ...base, [name]: null });
  }
  add({ ...base, "x-any": 0 });
}

// The schema of a path's segment inside `schema` (a property, items, map values, prefix items).
function inside(doc, schema, segment) {
  if (!isObject(schema)) return true;
  if (segment === "[]") return schema.items ?? true;
  if (segment === "{}") return schema.additionalProperties ?? true;
  if (/^\[\d+\]$/.test(segment)) return list(schema.prefixItems)[Number(segment.slice(1, -1))] ?? true;
  if (segment.startsWith(".") && !/^\.(allOf|anyOf|oneOf)\[/.test(segment)) {
    const name = segment.slice(1);
    const { properties } = objectParts(doc, schema, 0);
    if (Object.hasOwn(properties, name)) return properties[name];
    return schema.additionalProperties ?? true;
  }
  return undefined;
}

// A value tried as a proof, with its JSON. A value made from another (`make`: set inside the
// value that holds it along a path, or an object with one more property) is made only when it
// is tried: the length of its JSON is known before (`length`), from the other's, and most
// candidates are longer than a proof found before them: objects that hold a document's large
// required parts, tens of them.
class Candidate {
  constructor(value, make = undefined, length = undefined) {
    this.made = make === undefined;
    this.value = value;
    this.key = undefined;
    this.make = make;
    this.length = length;
  }

  get json() {
    this.key ??= JSON.stringify(this.get());
    return this.key;
  }

  get() {
    if (!this.made) {
      this.value = this.make();
      // Stryker disable next-line BooleanLiteral: a memo: the value made again is the same
      this.made = true;
    }
    return this.value;
  }

  get size() {
    // Stryker disable next-line ConditionalExpression,EqualityOperator: a shortcut: the length known before is the JSON's
    return this.length === undefined || this.key !== undefined ? this.json.length : this.length();
  }
}

// How `make` sets a value inside its holder: the holder's JSON holds the value's `times` times,
// beside `outside` characters of its own (measured with two values of known lengths).
function holding(make) {
  const withNull = JSON.stringify(make(null)).length;
  const withZero = JSON.stringify(make(0)).length;
  const times = (withNull - withZero) / 3;
  return { times, outside: withZero - times };
}

// Values made along `path` from the schemas X (of `docX`) and Y (of `docY`): at its end the leaf
// candidates of X, and on the way each set into the value of the schema that holds it.
// `leaf`, when given, is the only values tried at the end of the path (and none on the way).
function candidatesAlong(docX, x, docY, y, path, depth = 0, leaf = undefined) {
  const sx = docX.get(x);
  const sy = docY.get(y);
  const own = [];
  if (path.length === 0 && leaf !== undefined) return leaf.map((value) => new Candidate(value));
  if (leaf === undefined) leafCandidates(docX, sx, isObject(sy) ? sy : undefined, docY, own);
  const out = own.map((value) => (value instanceof Candidate ? value : new Candidate(value)));
  if (path.length === 0 || depth > 8) return out;
  const [segment, ...rest] = path;
  const innerX = inside(docX, sx, segment);
  if (innerX === undefined) return out;
  // Stryker disable next-line BooleanLiteral: where the segment names nothing in Y, true and false alike leave Y no keyword to make values from
  const innerY = inside(docY, sy, segment) ?? true;
  const inner = candidatesAlong(docX, innerX, docY, innerY, rest, depth + 1, leaf).slice(0, 60);
  // Stryker disable next-line ConditionalExpression: a shortcut: with no inner value the loop below adds nothing
  if (inner.length === 0) return out;
  // What holds each inner value is the same for all of them: made once.
  let make;
  if (segment === "[]") {
    const count = Math.max(1, Math.min(isObject(sx) ? (sx.minItems ?? 1) : 1, 50));
    make = (value) => Array.from({ length: count }, () => value);
  } else if (segment === "{}") {
    const base = isObject(sx) ? objectWith(docX, sx, {}, 0) : {};
    if (base !== undefined) make = (value) => ({ ...base, "x-any": value });
  } else if (segment.startsWith("[")) {
    const prefix = list(sx?.prefixItems).map((item) => minimal(docX, item));
    const i = Number(segment.slice(1, -1));
    if (prefix.every((item) => item !== undefined)) make = (value) => [...prefix.slice(0, i), value];
  } else {
    // The object with the property set (last, as objectWith sets what it is given) and its
    // other required properties filled in.
    const name = segment.slice(1);
    const base = isObject(sx) ? objectWith(docX, sx, { [name]: null }, 0) : undefined;
    if (base !== undefined) make = (value) => ({ __proto__: null, ...base, [name]: value });
  }
  if (make === undefined) return out;
  const { times, outside } = holding(make);
  for (const candidate of inner) {
    out.push(new Candidate(undefined, () => make(candidate.get()), () => outside + times * candidate.size));
  }
  return out;
}

// A value that `accepting`'s schema accepts and `refusing`'s refuses, the smallest found; with
// `why` where none is found.
// A change about one value (an enum value added or removed: `subject`) is shown with that value
// where it proves the change, though a smaller value would too.
export function findValue(accepting, refusing, path, subject = NO_SUBJECT) {
  if (subject !== NO_SUBJECT) {
    const own = valueAmong(accepting, refusing, path, [subject]);
    if (own.value !== undefined) return own;
  }
  return valueAmong(accepting, refusing, path);
}

const NO_SUBJECT = Symbol("no subject");

function valueAmong(accepting, refusing, path, leaf = undefined) {
  const candidates = candidatesAlong(
    accepting.doc,
    accepting.schema,
    refusing.doc,
    refusing.schema,
    path,
    0,
    leaf,
  );
  let best;
  let bestSize = Infinity;
  let unknown = false;
  const seen = new Set();
  for (const candidate of candidates.slice(0, CANDIDATES)) {
    // A value no smaller than the best found is not made, nor its JSON (a value tried before is
    // tried again to no effect).
    if (candidate.size >= bestSize) continue;
    const key = candidate.json;
    // Stryker disable next-line ConditionalExpression: a shortcut: a value tried again gives the same answers
    if (seen.has(key)) continue;
    seen.add(key);
    const value = candidate.get();
    const yes = accepts(accepting.doc, accepting.schema, value);
    if (yes !== true) {
      if (yes === undefined) unknown = true;
      continue;
    }
    const no = accepts(refusing.doc, refusing.schema, value);
    if (no === false) [best, bestSize] = [value, key.length];
    else if (no === undefined) unknown = true;
  }
  if (best !== undefined) return { value: best };
  return {
    why: unknown
      ? "a keyword the report does not check stands in the way: a format, a pattern or a condition"
      : "no value found that one side accepts and the other refuses",
  };
}

// ---- Where a schema is: the file and JSON pointer of each object of a document, found once.

export function placeOf(doc, value) {
  // Stryker disable next-line ConditionalExpression,LogicalOperator: a shortcut: a value that is no object is in no index
  if (value === null || typeof value !== "object") return undefined;
  // A schema the reading's shape check met is where it found it (each object of a tree is at one
  // place only).
  const known = doc.files.places?.get(value);
  // Stryker disable next-line ConditionalExpression,BlockStatement: a shortcut: the walk below finds a tree's objects at the same places
  if (known !== undefined) {
    // A place of the main file is kept alone, one of another file with its file (shapes.mjs);
    // null is a file's root.
    // Stryker disable next-line ConditionalExpression: no schema is the root of the main file (the document is)
    const elsewhere = known !== null && Object.hasOwn(known, "file");
    return elsewhere
      ? { file: known.file, pointer: pointerOf(known.place) }
      : { file: doc.files.main, pointer: pointerOf(known) };
  }
  let index = doc.pointers;
  // Stryker disable next-line ConditionalExpression: a memo: the index made again is the same
  if (index === undefined) {
    // Each object or list of the files, first where a walk finds it: its file, the object that
    // holds it and its key there (its pointer is made from these only when it is asked for).
    index = doc.pointers = new Map();
    for (const [file, root] of doc.files.values) {
      // Stryker disable next-line ConditionalExpression,LogicalOperator: every file read is an object (reading.mjs refuses others)
      if (root === null || typeof root !== "object") continue;
      // Stryker disable next-line StringLiteral: the root's key is never read (it has no holder)
      const stack = [[root, undefined, ""]];
      while (stack.length > 0) {
        const [at, holder, key] = stack.pop();
        if (index.has(at)) continue;
        index.set(at, { file, holder, key });
        for (const name of Object.keys(at)) {
          const inner = at[name];
          if (inner !== null && typeof inner === "object") stack.push([inner, at, name]);
        }
      }
    }
  }
  const found = index.get(value);
  if (found === undefined) return undefined;
  let pointer = "";
  for (let at = found; at.holder !== undefined; at = index.get(at.holder)) {
    pointer = `/${escapePointer(at.key)}${pointer}`;
  }
  return { file: found.file, pointer };
}

// A file as the report names it: the document's own as given, another relative to the
// working directory.
function fileName(doc, file) {
  if (file === doc.files.main) return doc.files.given ?? file;
  return relative(process.cwd(), file);
}

// The proof of one breaking entry: { value, accepts, refuses }, { text }, or { unproven }.
// Only breaking entries carry one. A schema change's proof is kept with the change, per side.
export function proofOf(entry) {
  if (entry.kind !== "breaking") return undefined;
  // Stryker disable next-line OptionalChaining: every entry has a use (comparison.mjs)
  const change = entry.uses[0]?.change;
  // Stryker disable next-line ConditionalExpression: a memo: the proof made again is the same
  if (change === undefined) return makeProof(entry);
  // Stryker disable next-line StringLiteral: the key only tells lists of sides apart, which any separator does
  const sides = sidesOf(entry).join(" ");
  change.proofs ??= {};
  change.proofs[sides] ??= makeProof(entry);
  return change.proofs[sides];
}

// The proof as the end of a line: the value, or why there is none.
export function proofWords(entry) {
  const proof = proofOf(entry);
  if (proof === undefined || proof.text !== undefined) return "";
  if (proof.unproven !== undefined) return ` (unproven: ${proof.unproven})`;
  return ` — e.g. ${proof.side} ${show(proof.value)}`;
}

function makeProof(entry) {
  const cx = entry.comparison;
  // Stryker disable next-line OptionalChaining: every entry has a use (comparison.mjs)
  const change = entry.uses[0]?.change;
  const text = textProofs[entry.rule];
  let found;
  for (const side of change?.pair === undefined ? [] : sidesOf(entry)) {
    const made = valueProof(cx, change, side);
    if (found === undefined || made.value !== undefined) found = made;
    if (made.value !== undefined) break;
  }
  if (found?.value !== undefined) return found;
  if (text !== undefined && (change?.pair === undefined || !SCHEMA_ONLY.has(entry.rule))) {
    return { text: text(entry) };
  }
  if (entry.rule === "other") return { unproven: "a change the report does not judge" };
  // A breaking rule without words is a schema's change, which holds its pair (schemas.mjs): a side
  // was tried. The words below are for a change that came without its schemas.
  // Stryker disable next-line OptionalChaining,StringLiteral: no breaking entry of those rules lacks its schemas
  return { unproven: found?.unproven ?? "the change is not one of the values a schema accepts" };
}

// A value that shows a schema change breaking on `side`, kept with the change: { value, ... } or
// { unproven }.
export function valueProof(cx, change, side) {
  // Stryker disable next-line ConditionalExpression,StringLiteral,ObjectLiteral: every change asked about holds its pair: makeProof asks only then, and an overlap's (comparison.mjs) is found between two schemas
  if (change.pair === undefined) return { unproven: "no schemas to compare" };
  change.proofs ??= {};
  const subject = Object.hasOwn(change, "subject") ? change.subject : NO_SUBJECT;
  change.proofs[`value ${side}`] ??= schemaProof(cx, side, change.pair, subject);
  return change.proofs[`value ${side}`];
}

// The sides a proof may be made for, in order: what the client sends where a use is sent and the
// change breaks it there, then what it reads likewise (a component's change used both ways is
// proven on either); where no use breaks, the side the rule breaks.
const sidesOf = (entry) => {
  const breaks = (side) => classOf(entry.rule, side) === "breaking";
  const used = new Set(entry.uses.map((use) => use.side));
  const sides = ["sends", "reads"].filter((side) => used.has(side) && breaks(side));
  return sides.length > 0 ? sides : [breaks("sends") ? "sends" : "reads"];
};

function schemaProof(cx, side, [a, b, path], subject) {
  const base = { doc: cx.base, schema: a };
  const next = { doc: cx.next, schema: b };
  const [accepting, refusing] = side === "sends" ? [base, next] : [next, base];
  // Stryker disable next-line LogicalOperator,ArrayDeclaration: every change has a path, a list (changes.mjs)
  const found = findValue(accepting, refusing, path ?? [], subject);
  if (found.value === undefined) return { unproven: found.why };
  const where = (x) => {
    // A reference alone names its target: the pointer is the target's (a component's, mostly).
    // A schema without a reference is its own target, and a reference with siblings leads to a
    // merged object that has no place: either way the second look finds the same place.
    // Stryker disable next-line ConditionalExpression,LogicalOperator: the same place either way
    const only = isObject(x.schema) && Object.keys(x.schema).length === 1 && typeof x.schema.$ref === "string";
    const at = placeOf(x.doc, only ? x.doc.get(x.schema) : x.schema) ?? placeOf(x.doc, x.schema);
    return at === undefined ? undefined : { file: fileName(x.doc, at.file), pointer: at.pointer };
  };
  const [acceptsAt, refusesAt] = [where(accepting), where(refusing)];
  if (acceptsAt === undefined || refusesAt === undefined) {
    return { unproven: "the schema is made from parts and has no place of its own in the document" };
  }
  return { value: found.value, side, accepts: acceptsAt, refuses: refusesAt };
}

// Rules whose words name a request or a response only where they are no schema's change.
const SCHEMA_ONLY = new Set(["required-added", "now-required", "no-longer-required", "required-removed"]);

// Breaking rules whose proof is a request or a response, in words.
const textProofs = {
  "version-too-low": () => "a client that trusts the version number expects no change of this class",
  "required-added": () => "a message the client sends without it was valid before and is refused now",
  "now-required": () => "a message the client sends without it was valid before and is refused now",
  "no-longer-required": () => "a message the client reads may now come without it; the client counted on it",
  "required-removed": () => "a message the client reads may now come without it; the client counted on it",
  "operation-removed": () => "the old application answered it; the new one has no such operation",
  "operation-moved": () => "a request to the old path and method finds no operation in the new application",
  "success-status-removed": () => "the client expected this success status; the new application never sends it",
  "media-type-removed": () => "a message of this media type was valid before and is not described now",
  "security-added": () => "a request without credentials was answered before and is refused now",
  "security-alternative-removed": () => "a request with only these credentials is refused now",
  "scope-added": () => "a token without the new scope was enough before and is refused now",
  "security-scheme-removed": () => "a request using this scheme is refused now",
  "server-changed": () => "a request to the old server address reaches no server of the new document",
  "unused-component-removed": () => "code built from the old component no longer finds it",
  "read-only-set": () => "a request that sets it was taken before; the server now ignores or refuses it",
  "write-only-set": () => "a response held it before; the server no longer returns it",
  "default-changed": () => "a request that leaves it out now means the new default, not the old one",
};
