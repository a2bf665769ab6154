// Comparing schemas: the changes between two schemas, as a list of changes.mjs, each change with
// its path inside the schema (".name" a property, "[]" array items, "{}" map values, ".oneOf[X]" an
// alternative). Two schemas are compared once per pair and the list is kept; the list of a schema
// held inside is linked to, named where it is a component's. Schemas are compared
// as the values they allow: allOf parts merged (merge.mjs), oneOf and anyOf alternatives matched by
// content (compositions.mjs).
import { compareMembers, compareUnions, unionKey } from "./compositions.mjs";
import { asComponent, change, hasChanges, linkedLists, NONE, plus, within } from "./changes.mjs";
import { merged, schemaOf } from "./merge.mjs";
import { patternMatches } from "./patterns.mjs";
import {
  changeText,
  has,
  isDocumentation,
  isObject,
  keysOf,
  own,
  said,
  sameSet,
  show,
} from "./values.mjs";

const LOWER_BOUNDS = ["minimum", "minLength", "minItems", "minProperties", "minContains"];
const UPPER_BOUNDS = ["maximum", "maxLength", "maxItems", "maxProperties", "maxContains"];
const OPAQUE_CONSTRAINTS = ["pattern", "format"];
const COMPOSITIONS = ["allOf", "anyOf", "oneOf"];

export function compareSchema(cx, rawA, rawB) {
  const ra = cx.base.resolve(rawA);
  const rb = cx.next.resolve(rawB);
  const found = [];
  if (ra.name !== rb.name && ra.name !== undefined && rb.name !== undefined) {
    found.push(change("documentation", `now ${rb.name} instead of ${ra.name}`));
  }
  const a = schemaOf(ra.value);
  const b = schemaOf(rb.value);
  let row = cx.schemaMemo.get(a);
  if (row === undefined) cx.schemaMemo.set(a, (row = new WeakMap()));
  // A pair the same in every respect has no change: the walk below is left out.
  if (!row.has(b) && cx.unchanged(a, b)) row.set(b, NONE);
  if (!row.has(b)) {
    // The list is kept before it is filled: a recursive schema links to it on its way round.
    const list = [];
    row.set(b, list);
    cx.filling ??= new Set();
    cx.filling.add(list);
    const changes = compareSchemaObjects(cx, a, b, ra.name, rb.name);
    cx.filling.delete(list);
    for (const change of changes) {
      // The pair of schemas a change was found between, for its proof (proofs.mjs).
      if (change.link === undefined) change.pair ??= [rawA, rawB, change.path];
      list.push(change);
    }
    if (list.length === 0) row.set(b, NONE);
  }
  // Changes inside one named component keep their place in it, wherever the component is used
  // (and whether or not the pair was first compared through its name).
  const name = ra.name !== undefined && ra.name === rb.name ? ra.name : undefined;
  const list = name === undefined ? row.get(b) : asComponent(row.get(b), name);
  return plus(found, list);
}

// Two schemas compared as the values they allow; where that finds nothing but they differ, they
// are written another way with the same meaning.
function compareSchemaObjects(cx, a, b, nameA, nameB) {
  let viewA = merged(cx.base, nullView(cx.base, a));
  let viewB = merged(cx.next, nullView(cx.next, b));
  // Parts one side cannot merge are compared part by part with the other side's.
  if (has(viewA, "allOf") && has(b, "allOf")) viewB = b;
  if (has(viewB, "allOf") && has(a, "allOf")) viewA = a;
  const changes =
    unionKey(viewA) !== undefined || unionKey(viewB) !== undefined
      ? compareUnions(cx, viewA, viewB, nameA, nameB)
      : comparePlain(cx, viewA, viewB);
  if (hasChanges(changes) || stillFilling(cx, changes) || cx.same(a, b)) return changes;
  return [{ path: [], rule: "same-meaning", what: rewritten(cx, a, b) }];
}

// Null written as an alternative of its own ({ type: "null" }, { enum: [null] }, { const: null })
// means what `nullable: true` beside the alternatives means: the union seen with the flag in its
// place, so that a 3.0 union made 3.1 is compared by the values it accepts. (A union of one
// schema and null stays as written: it is compared as that schema made a union.)
const nullViews = new WeakMap();
function nullView(document, schema) {
  const key = unionKey(schema);
  if (key === undefined || !Array.isArray(schema[key])) return schema;
  let views = nullViews.get(document);
  if (views === undefined) nullViews.set(document, (views = new WeakMap()));
  if (views.has(schema)) return views.get(schema);
  const kept = schema[key].filter((member) => !onlyNull(document.get(member)));
  const view =
    kept.length === schema[key].length || kept.length < 2
      ? schema
      : { __proto__: null, ...schema, [key]: kept, nullable: true };
  views.set(schema, view);
  return view;
}

// Whether a schema allows null and nothing else.
function onlyNull(schema) {
  if (!isObject(schema)) return false;
  const keys = Object.keys(schema).filter((key) => !isDocumentation(key));
  if (keys.length !== 1) return false;
  const [key] = keys;
  const value = schema[key];
  if (key === "type") return value === "null" || (Array.isArray(value) && value.length === 1 && value[0] === "null");
  if (key === "enum") return Array.isArray(value) && value.length === 1 && value[0] === null;
  return key === "const" && value === null;
}

// Whether a list links to one still being filled (a schema that holds itself, on its way round):
// its changes are not all known yet, so the pair is not taken as written another way.
function stillFilling(cx, list) {
  if (cx.filling === undefined || cx.filling.size === 0) return false;
  for (const current of linkedLists(list)) if (cx.filling.has(current)) return true;
  return false;
}

// What was written another way: the keys that differ, or a list reordered.
function rewritten(cx, a, b) {
  const keys = keysOf(a, b).filter((key) => !cx.same(a[key], b[key]));
  const [key] = keys;
  if (keys.length === 1 && COMPOSITIONS.includes(key) && reordered(cx, a[key], b[key])) {
    return `${key} ${key === "allOf" ? "parts" : "alternatives"} reordered`;
  }
  const list = keys.length > 1 ? `${keys.slice(0, -1).join(", ")} and ${keys.at(-1)}` : key;
  return `${list} written another way, with the same meaning`;
}

const reordered = (cx, before, after) =>
  Array.isArray(before) &&
  Array.isArray(after) &&
  before.length === after.length &&
  before.every((member) => after.some((other) => cx.same(member, other)));

// Two schemas compared keyword by keyword.
export function comparePlain(cx, a, b) {
  const found = [];
  // The change made, for a caller that adds what it is about (an enum value: its `subject`).
  const emit = (rule, what, path = []) => {
    const made = change(rule, what, path);
    found.push(made);
    return made;
  };
  const handled = new Set();
  const take = (...keys) => keys.forEach((key) => handled.add(key));

  take("type", "nullable");
  compareTypes(cx, a, b, emit);

  take("enum");
  compareEnum(cx, a.enum, b.enum, emit);

  take("const");
  if (has(a, "const") || has(b, "const")) {
    if (!has(a, "const")) emit("const-added", `const added: ${show(b.const)}`);
    else if (!has(b, "const")) emit("const-removed", `const removed (was ${show(a.const)})`);
    else if (!cx.same(a.const, b.const))
      emit("const-changed", said("const ", a.const, b.const));
  }

  take(...LOWER_BOUNDS, ...UPPER_BOUNDS, ...OPAQUE_CONSTRAINTS);
  take("exclusiveMinimum", "exclusiveMaximum", "multipleOf", "uniqueItems");
  compareConstraints(cx, a, b, emit);

  take("default");
  if (has(a, "default") || has(b, "default")) {
    if (!has(a, "default")) emit("default-added", `default added: ${show(b.default)}`);
    else if (!cx.same(a.default, b.default))
      emit("default-changed", said("default ", a.default, b.default));
  }

  take("properties", "required");
  compareProperties(cx, a, b, found);

  take("additionalProperties");
  compareOpenMember(cx, a, b, "additionalProperties", "{}", found);
  take("items");
  if (!Array.isArray(a.items) && !Array.isArray(b.items)) {
    compareOpenMember(cx, a, b, "items", "[]", found);
  } else {
    handled.delete("items");
  }

  take("prefixItems");
  const prefixA = a.prefixItems ?? [];
  const prefixB = b.prefixItems ?? [];
  for (let i = 0; i < Math.max(prefixA.length, prefixB.length); i += 1) {
    if (i >= prefixA.length) emit("constraint-tightened", `prefixItems[${i}] added`);
    else if (i >= prefixB.length) emit("constraint-relaxed", `prefixItems[${i}] removed`);
    else found.push(...within(`[${i}]`, compareSchema(cx, prefixA[i], prefixB[i])));
  }

  for (const key of COMPOSITIONS) {
    take(key);
    found.push(...compareMembers(cx, key, a, b));
  }

  take("readOnly", "writeOnly");
  for (const [key, rule] of [
    ["readOnly", "read-only-set"],
    ["writeOnly", "write-only-set"],
  ]) {
    if ((a[key] === true) !== (b[key] === true)) {
      emit(
        b[key] === true ? rule : "access-cleared",
        `${key} ${b[key] === true ? "set" : "cleared"}`,
      );
    } else if (!cx.same(a[key], b[key])) {
      emit("same-meaning", said(`${key} `, a[key], b[key]));
    }
  }

  take("deprecated");
  if ((a.deprecated === true) !== (b.deprecated === true)) {
    emit("deprecated", b.deprecated === true ? "now deprecated" : "no longer deprecated");
  } else if (!cx.same(a.deprecated, b.deprecated)) {
    emit("same-meaning", said("deprecated ", a.deprecated, b.deprecated));
  }

  for (const key of keysOf(a, b)) {
    if (handled.has(key)) continue;
    cx.generic(own(a, key), own(b, key), [key], (rule, what) => emit(rule, what));
  }
  return found;
}

// The types a schema allows; undefined for any type.
export const typesOf = (schema) => {
  if (!has(schema, "type")) return undefined;
  const types = new Set(Array.isArray(schema.type) ? schema.type : [schema.type]);
  if (schema.nullable === true) types.add("null");
  return types;
};
export const allows = (types, type) =>
  types === undefined || types.has(type) || (type === "integer" && types.has("number"));
const covers = (wide, narrow) =>
  wide === undefined || (narrow !== undefined && [...narrow].every((type) => allows(wide, type)));
const showTypes = (types) =>
  types === undefined ? "any" : show(types.size === 1 ? [...types][0] : [...types]);
const withoutNull = (types) =>
  types === undefined ? undefined : new Set([...types].filter((type) => type !== "null"));

function compareTypes(cx, a, b, emit) {
  if (cx.same(a.type, b.type) && cx.same(a.nullable, b.nullable)) return;
  const before = typesOf(a);
  const after = typesOf(b);
  const wider = covers(after, before);
  const narrower = covers(before, after);
  const plainBefore = withoutNull(before);
  const plainAfter = withoutNull(after);
  const nullOnly =
    before !== undefined &&
    after !== undefined &&
    covers(plainBefore, plainAfter) &&
    covers(plainAfter, plainBefore);
  if (wider && narrower) {
    const nullable = cx.same(a.nullable, b.nullable)
      ? ""
      : `, nullable ${changeText(a.nullable, b.nullable)}`;
    const type = said("type ", a.type, b.type);
    emit("same-meaning", nullable === "" ? type : `${type.text}${nullable}`);
  } else if (nullOnly) {
    emit(
      after.has("null") ? "null-allowed" : "null-disallowed",
      after.has("null") ? "may now be null" : "may no longer be null",
    );
  } else {
    const rule = wider ? "type-widened" : narrower ? "type-narrowed" : "type-changed";
    emit(rule, `type changed from ${showTypes(before)} to ${showTypes(after)}`);
  }
}
function compareEnum(cx, before, after, emit) {
  if (before === undefined && after === undefined) return;
  if (before === undefined) return emit("enum-added", `now one of ${show(after)}`);
  if (after === undefined) return emit("enum-dropped", `no longer limited to ${show(before)}`);
  const keyed = (list) =>
    new Map((Array.isArray(list) ? list : [list]).map((v) => [JSON.stringify(v), v]));
  const a = keyed(before);
  const b = keyed(after);
  let changed = false;
  for (const [key, value] of a) {
    if (!b.has(key)) {
      emit("enum-value-removed", `enum value ${show(value)} removed`).subject = value;
      changed = true;
    }
  }
  for (const [key, value] of b) {
    if (!a.has(key)) {
      emit("enum-value-added", `enum value ${show(value)} added`).subject = value;
      changed = true;
    }
  }
  if (!changed && !cx.same(before, after)) emit("same-meaning", "enum values reordered");
}

function compareConstraints(cx, a, b, emit) {
  const judge = (key, direction) => {
    const before = a[key];
    const after = b[key];
    if (cx.same(before, after)) return;
    const what = said(`${key} `, before, after);
    if (before === undefined) return emit("constraint-tightened", what);
    if (after === undefined) return emit("constraint-relaxed", what);
    if (typeof before !== "number" || typeof after !== "number" || direction === 0) {
      return emit("constraint-changed", what);
    }
    emit((after - before) * direction > 0 ? "constraint-tightened" : "constraint-relaxed", what);
  };
  for (const key of LOWER_BOUNDS) judge(key, 1);
  for (const key of UPPER_BOUNDS) judge(key, -1);
  for (const key of OPAQUE_CONSTRAINTS) judge(key, 0);
  for (const [key, direction] of [
    ["exclusiveMinimum", 1],
    ["exclusiveMaximum", -1],
  ]) {
    const before = a[key];
    const after = b[key];
    if (typeof before === "boolean" || typeof after === "boolean") {
      if ((before === true) === (after === true)) {
        if (!cx.same(before, after)) emit("same-meaning", said(`${key} `, before, after));
      } else {
        emit(
          after === true ? "constraint-tightened" : "constraint-relaxed",
          said(`${key} `, before, after),
        );
      }
    } else {
      judge(key, direction);
    }
  }
  const stepBefore = a.multipleOf;
  const stepAfter = b.multipleOf;
  if (!cx.same(stepBefore, stepAfter)) {
    const what = said("multipleOf ", stepBefore, stepAfter);
    if (stepBefore === undefined) emit("constraint-tightened", what);
    else if (stepAfter === undefined) emit("constraint-relaxed", what);
    else if (stepAfter % stepBefore === 0) emit("constraint-tightened", what);
    else if (stepBefore % stepAfter === 0) emit("constraint-relaxed", what);
    else emit("constraint-changed", what);
  }
  if ((a.uniqueItems === true) !== (b.uniqueItems === true)) {
    emit(
      b.uniqueItems === true ? "constraint-tightened" : "constraint-relaxed",
      said("uniqueItems ", a.uniqueItems, b.uniqueItems),
    );
  } else if (!cx.same(a.uniqueItems, b.uniqueItems)) {
    emit("same-meaning", said("uniqueItems ", a.uniqueItems, b.uniqueItems));
  }
}

// Properties and the required list together: one change per property.
function compareProperties(cx, a, b, found) {
  const propertiesA = cx.base.get(a.properties) ?? { __proto__: null };
  const propertiesB = cx.next.get(b.properties) ?? { __proto__: null };
  const requiredA = new Set(Array.isArray(a.required) ? a.required : []);
  const requiredB = new Set(Array.isArray(b.required) ? b.required : []);
  const names = [...new Set([...keysOf(propertiesA, propertiesB), ...requiredA, ...requiredB])];
  for (const name of names) {
    const inA = Object.hasOwn(propertiesA, name);
    const inB = Object.hasOwn(propertiesB, name);
    const segment = `.${name}`;
    const emit = (rule, what) => found.push(change(rule, what, [segment]));
    if (inA && !inB && !requiredB.has(name)) {
      const [rule, what] = PROPERTY_GONE[requiredA.has(name)][closedTo(b, name)];
      emit(rule, what);
      found.push(...againstOthers(cx, propertiesA[name], b.additionalProperties, segment, false));
    } else if (inB && !inA && !requiredA.has(name)) {
      const [rule, what] = PROPERTY_NEW[requiredB.has(name)][closedTo(a, name)];
      emit(rule, what);
      found.push(...againstOthers(cx, a.additionalProperties, propertiesB[name], segment, true));
    } else {
      if (requiredA.has(name) !== requiredB.has(name)) {
        emit(
          requiredB.has(name) ? "now-required" : "no-longer-required",
          requiredB.has(name) ? "now required" : "no longer required",
        );
      }
      if (inA || inB) {
        const changes = compareSchema(cx, propertiesA[name] ?? true, propertiesB[name] ?? true);
        found.push(...within(segment, changes));
      }
    }
  }
  if (!cx.same(a.required, b.required) && sameSet(requiredA, requiredB)) {
    found.push(change("same-meaning", "required properties reordered"));
  }
}

// A property removed or added: [rule, what] by whether it is required and whether the schema
// without it allows no other property.
const CLOSED = "where additionalProperties: false";
const PROPERTY_GONE = {
  false: {
    false: ["optional-removed", "removed"],
    true: ["closed-optional-removed", `removed, ${CLOSED} now refuses it`],
  },
  true: {
    false: ["required-removed", "removed"],
    true: ["closed-required-removed", `removed, ${CLOSED} now refuses it`],
  },
};
const PROPERTY_NEW = {
  false: {
    false: ["optional-added", "added"],
    true: ["closed-optional-added", `added, ${CLOSED} refused it before`],
  },
  true: {
    false: ["required-added", "added (required)"],
    true: ["closed-required-added", `added (required), ${CLOSED} refused it before`],
  },
};

// Whether additionalProperties: false leaves no room for a property of that name.
function closedTo(schema, name) {
  if (schema.additionalProperties !== false) return false;
  const patterns = isObject(schema.patternProperties) ? Object.keys(schema.patternProperties) : [];
  // A pattern that cannot be read, or not in time, lets nothing in.
  return !patterns.some((pattern) => patternMatches(pattern, name) === true);
}

// A property added where additionalProperties gave the schema of every other (or removed where
// it now does): its values were, or are now, that schema's.
function againstOthers(cx, before, after, segment, added) {
  const others = added ? before : after;
  if (!isObject(others)) return [];
  return within(segment, compareSchema(cx, before, after));
}

// additionalProperties or items: absent and true allow anything, false allows nothing.
function compareOpenMember(cx, a, b, key, segment, found) {
  const before = a[key];
  const after = b[key];
  if (before === after) return;
  if (before === false || after === false) {
    const rule = after === false ? "constraint-tightened" : "constraint-relaxed";
    const what = said(`${key} `, before, after);
    found.push(change(rule, what));
    return;
  }
  const wasOpen = before === undefined || before === true;
  const isOpen = after === undefined || after === true;
  if (wasOpen && isOpen) {
    const what = said(`${key} `, before, after);
    found.push(change("same-meaning", what));
    return;
  }
  found.push(...within(segment, compareSchema(cx, before ?? true, after ?? true)));
}

// A schema's changes listed at one use.
export function reportSchema(cx, rawA, rawB, side, place) {
  cx.addSchemaChanges(compareSchema(cx, rawA, rawB), side, place);
}

// A schema path as a reader says it: property names with dots, [] for array items, {} for the
// values of a map, allOf[Name] (or its position) for a part.
export function schemaPlace(path) {
  if (path.length === 0) return "";
  const text = path.join("").replace(/^\./, "");
  const property = path[0].startsWith(".") && !/^\.(allOf|anyOf|oneOf)\[/.test(path[0]);
  return property ? `, property ${text}` : `, schema ${text}`;
}

// The same path as parts of a place: { property } or { schema }.
export function schemaFields(path) {
  if (path.length === 0) return {};
  const text = path.join("").replace(/^\./, "");
  return path[0].startsWith(".") && !/^\.(allOf|anyOf|oneOf)\[/.test(path[0])
    ? { property: text }
    : { schema: text };
}
