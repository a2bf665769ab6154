// Schemas as the values they allow: the parts of an allOf merged into one schema, so that their
// order and how keywords are split between them do not matter; a oneOf or anyOf of one alternative
// read as a part too. The merge is conservative: where parts disagree in a way no keyword below
// can join (two patterns, two items schemas, an object closed by additionalProperties beside the
// properties of another part, ...), the schema is left as it is and its parts are compared one by
// one (compositions.mjs).
import { has, isDocumentation, isObject } from "./values.mjs";

const LOWEST = ["maximum", "maxLength", "maxItems", "maxProperties", "maxContains"];
const HIGHEST = ["minimum", "minLength", "minItems", "minProperties", "minContains"];
// true in any part is true in the merge.
const ANY_TRUE = ["uniqueItems", "readOnly", "writeOnly", "deprecated"];
const CONFLICT = Symbol("conflict");

// The merged view of each schema object, per document (a part is resolved in its own document).
const views = new WeakMap();

// Stryker disable next-line ObjectLiteral: read by keyword names only, none of which Object.prototype holds
const TRUE_SCHEMA = { __proto__: null };
// Stryker disable next-line ObjectLiteral: read by keyword names only, none of which Object.prototype holds
const FALSE_SCHEMA = { __proto__: null, not: { __proto__: null } };
// A schema as an object: true (or anything a valid document would not hold) allows anything.
export const schemaOf = (value) =>
  value === false ? FALSE_SCHEMA : isObject(value) ? value : TRUE_SCHEMA;

// `value` (resolved in `document`) with its allOf parts and a lone oneOf or anyOf alternative
// merged in; `value` itself where there is nothing to merge or the parts cannot be merged.
export function merged(document, value) {
  if (!isObject(value) || !composed(value)) return value;
  let memo = views.get(document);
  if (memo === undefined) views.set(document, (memo = new WeakMap()));
  if (memo.has(value)) return memo.get(value);
  memo.set(value, value); // a part that holds itself is not merged
  const result = mergeParts(partsOf(document, value)) ?? value;
  memo.set(value, result);
  return result;
}

const lone = (value, key) => Array.isArray(value[key]) && value[key].length === 1;
const composed = (value) =>
  Array.isArray(value.allOf) || lone(value, "oneOf") || lone(value, "anyOf");

// The parts of a schema: its own keywords, each allOf part and a lone alternative, each merged.
function partsOf(document, value) {
  const own = { __proto__: null, ...value };
  // Stryker disable next-line ArrayDeclaration: a member that is no schema allows anything, and adds nothing to the merge
  const members = Array.isArray(value.allOf) ? [...value.allOf] : [];
  delete own.allOf;
  for (const key of ["oneOf", "anyOf"]) {
    if (lone(value, key)) {
      members.push(value[key][0]);
      delete own[key];
    }
  }
  return [own, ...members.map((member) => merged(document, schemaOf(document.get(member))))];
}

// One schema holding what every part holds, or undefined where two parts cannot be joined.
export function mergeParts(parts) {
  if (!closedAlone(parts) || parts.filter(hasUnion).length > 1) return undefined;
  const result = { __proto__: null };
  const notes = new Map();
  for (const part of parts) {
    for (const [key, value] of Object.entries(part)) {
      if (key === "type" || key === "nullable") continue;
      if (isDocumentation(key)) {
        const seen = notes.get(key) ?? [];
        if (!seen.some((note) => sameValue(note, value))) notes.set(key, [...seen, value]);
      } else if (!Object.hasOwn(result, key)) {
        result[key] = value;
      } else {
        const joined = join(key, result[key], value);
        if (joined === CONFLICT) return undefined;
        result[key] = joined;
      }
    }
  }
  // A documentation keyword the parts give differently keeps each value, so that none is lost.
  for (const [key, values] of notes) result[key] = values.length === 1 ? values[0] : values;
  return mergeTypes(parts, result);
}

const hasUnion = (part) => Array.isArray(part.oneOf) || Array.isArray(part.anyOf);

// additionalProperties (other than true) closes an object to its own part's properties: merged
// with the properties of another part it would mean something else.
function closedAlone(parts) {
  const closed = parts.filter((part) => ![undefined, true].includes(part.additionalProperties));
  const described = parts.filter(
    (part) => isObject(part.properties) || isObject(part.patternProperties),
  );
  if (closed.length === 0) return true;
  return closed.length === 1 && described.every((part) => part === closed[0]);
}

function join(key, a, b) {
  if (sameValue(a, b)) return a;
  if (HIGHEST.includes(key)) return numbers(a, b) ? Math.max(a, b) : CONFLICT;
  if (LOWEST.includes(key)) return numbers(a, b) ? Math.min(a, b) : CONFLICT;
  if (key === "exclusiveMinimum" && numbers(a, b)) return Math.max(a, b);
  if (key === "exclusiveMaximum" && numbers(a, b)) return Math.min(a, b);
  if (ANY_TRUE.includes(key)) return a === true || b === true;
  if (key === "required" && Array.isArray(a) && Array.isArray(b)) return [...new Set([...a, ...b])];
  if (key === "enum" && Array.isArray(a) && Array.isArray(b)) {
    const both = a.filter(amongValues(b));
    return both.length > 0 ? both : CONFLICT;
  }
  if (key === "properties" && isObject(a) && isObject(b)) return joinProperties(a, b);
  return CONFLICT;
}

const numbers = (a, b) => typeof a === "number" && typeof b === "number";

// A property two parts describe differently must match both.
function joinProperties(a, b) {
  const result = { __proto__: null, ...a };
  for (const [name, schema] of Object.entries(b)) {
    result[name] =
      !Object.hasOwn(a, name) || sameValue(a[name], schema) ? schema : { allOf: [a[name], schema] };
  }
  return result;
}

// The types every part allows; `nullable: true` without a type beside the parts (the schema's own
// keywords, first) adds null to them. Inside a part it lets null through that part alone: the
// others still refuse it.
function mergeTypes(parts, result) {
  const typed = parts.filter((part) => Object.hasOwn(part, "type"));
  const nullableAlone = parts[0].nullable === true && !has(parts[0], "type");
  const written = parts.filter((part) => has(part, "type") || has(part, "nullable"));
  const alike = (part) =>
    sameValue(part.type, written[0].type) && part.nullable === written[0].nullable;
  if (written.every(alike)) {
    if (written.length > 0) copyTypes(written[0], result);
    return result;
  }
  let types = typed.length > 0 ? typeSet(typed[0]) : new Set();
  // Stryker disable next-line MethodExpression: the first part's types intersected with themselves are the same
  for (const part of typed.slice(1)) types = intersect(types, typeSet(part));
  if (nullableAlone) types.add("null");
  if (types.size === 0) return undefined;
  const listed = [...types].filter((type) => type !== "null");
  if (parts.some((part) => Object.hasOwn(part, "nullable"))) {
    if (listed.length > 0) {
      // Stryker disable next-line ConditionalExpression: a list of one type is read as that type
      result.type = listed.length === 1 ? listed[0] : listed;
    }
    if (types.has("null")) result.nullable = true;
  } else {
    result.type = types.size === 1 ? [...types][0] : [...types];
  }
  return result;
}

function copyTypes(part, result) {
  // Stryker disable next-line ConditionalExpression: a type that is undefined is read as no type
  if (Object.hasOwn(part, "type")) result.type = part.type;
  if (Object.hasOwn(part, "nullable")) result.nullable = part.nullable;
}

const typeSet = (part) => {
  const types = new Set(Array.isArray(part.type) ? part.type : [part.type]);
  if (part.nullable === true) types.add("null");
  return types;
};

// Types both sets allow: an integer is a number.
function intersect(a, b) {
  const both = new Set();
  for (const type of a) {
    if (b.has(type)) both.add(type);
    else if (type === "integer" && b.has("number")) both.add("integer");
    else if (type === "number" && b.has("integer")) both.add("integer");
  }
  return both;
}

// Deep equality of two values of one document.
export function sameValue(a, b) {
  // Stryker disable next-line ConditionalExpression: a shortcut: one value has one JSON text
  return a === b || JSON.stringify(a) === JSON.stringify(b);
}

// Whether a value is one of `values`, as sameValue tells (each list's JSON made once, not once
// per pair: enums run to hundreds of values).
export function amongValues(values) {
  const texts = new Set(values.map((value) => JSON.stringify(value)));
  return (value) => texts.has(JSON.stringify(value));
}
