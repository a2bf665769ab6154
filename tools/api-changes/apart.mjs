// Whether two schemas can hold no value in common, as far as a quick look shows: types that share
// no value, const or enum values the other schema refuses, bounds that leave no room between them,
// a property one requires that the other forbids or holds apart, discriminator values. A oneOf
// whose alternatives are apart can never find a value matching two of them. Where the look cannot
// show it, the schemas are taken to overlap.
import { amongValues, merged, schemaOf } from "./merge.mjs";
import { allows, typesOf } from "./schemas.mjs";
import { has } from "./values.mjs";

const JSON_TYPES = ["null", "boolean", "object", "array", "number", "integer", "string"];
// A lower and an upper bound, and the types they apply to.
const RANGES = [
  ["minLength", "maxLength", ["string"]],
  ["minItems", "maxItems", ["array"]],
  ["minProperties", "maxProperties", ["object"]],
  ["minimum", "maximum", ["number", "integer"]],
];
// Properties are followed this deep.
const DEPTH = 3;

// Two alternatives ({ value, document, marks }, of either document).
export function apart(x, y) {
  const { marks: a } = x;
  const { marks: b } = y;
  if (a && b && a.property === b.property && ![...a.values].some((v) => b.values.has(v)))
    return true;
  return apartValues(x.value, x.document, y.value, y.document, 0);
}

export function apartValues(rawX, documentX, rawY, documentY, depth) {
  const x = merged(documentX, schemaOf(documentX.get(rawX)));
  const y = merged(documentY, schemaOf(documentY.get(rawY)));
  const both = sharedTypes(x, y);
  if (both.length === 0 || valuesApart(x, y) || valuesApart(y, x)) return true;
  const bounded = RANGES.some(
    ([low, high, kinds]) =>
      both.every((type) => kinds.includes(type)) &&
      (above(x[low], y[high]) || above(y[low], x[high])),
  );
  if (bounded) return true;
  return (
    depth < DEPTH &&
    both.every((type) => type === "object") &&
    propertiesApart(x, documentX, y, documentY, depth)
  );
}

// The JSON types both schemas allow.
export function sharedTypes(x, y) {
  const typesX = typesOf(x);
  const typesY = typesOf(y);
  return JSON_TYPES.filter((type) => allows(typesX, type) && allows(typesY, type));
}

// Bounds are numbers: a bound not given compares false.
const above = (low, high) => low > high;
const valuesOf = (schema) =>
  has(schema, "const") ? [schema.const] : Array.isArray(schema.enum) ? schema.enum : undefined;

function jsonType(value) {
  if (value === null) return "null";
  if (Array.isArray(value)) return "array";
  if (typeof value === "number") return Number.isInteger(value) ? "integer" : "number";
  return typeof value;
}

// Every value x lists is one y refuses, by its type or its own list.
function valuesApart(x, y) {
  const listed = valuesOf(x);
  if (listed === undefined) return false;
  const types = typesOf(y);
  const others = valuesOf(y);
  const among = others === undefined ? undefined : amongValues(others);
  return listed.every((value) => !allows(types, jsonType(value)) || (among !== undefined && !among(value)));
}

// A property one object requires that the other forbids, or that both hold apart.
function propertiesApart(x, documentX, y, documentY, depth) {
  for (const [p, dp, q, dq] of [
    [x, documentX, y, documentY],
    [y, documentY, x, documentX],
  ]) {
    // Stryker disable next-line ObjectLiteral: properties are only looked up by has(), own keys alone
    const ownP = dp.get(p.properties) ?? { __proto__: null };
    // Stryker disable next-line ObjectLiteral: properties are only looked up by has(), own keys alone
    const ownQ = dq.get(q.properties) ?? { __proto__: null };
    for (const name of Array.isArray(p.required) ? p.required : []) {
      if (forbids(q, ownQ, name)) return true;
      if (
        has(ownP, name) &&
        has(ownQ, name) &&
        apartValues(ownP[name], dp, ownQ[name], dq, depth + 1)
      )
        return true;
    }
  }
  return false;
}

const forbids = (schema, properties, name) =>
  (schema.additionalProperties === false &&
    !has(properties, name) &&
    !has(schema, "patternProperties")) ||
  (has(properties, name) && properties[name] === false);
