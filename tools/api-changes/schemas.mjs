// Comparing schemas: the changes between two schemas, each { path, rule, what, origin }, with its
// path inside the schema (".name" a property, "[]" array items, "{}" map values, ".allOf[X]" a
// part). Two schemas are compared once per pair and the result is kept; a change found inside a
// named component carries `origin`, its path inside that component.
import {
  changeText,
  has,
  isObject,
  keysOf,
  sameSet,
  show,
  takeValues,
} from "./values.mjs";

const LOWER_BOUNDS = ["minimum", "minLength", "minItems", "minProperties", "minContains"];
const UPPER_BOUNDS = ["maximum", "maxLength", "maxItems", "maxProperties", "maxContains"];
const OPAQUE_CONSTRAINTS = ["pattern", "format"];

const TRUE_SCHEMA = {};
const FALSE_SCHEMA = { not: {} };
// A schema as an object: true (or anything a valid document would not hold) allows anything.
const schemaOf = (value) =>
  value === false ? FALSE_SCHEMA : isObject(value) ? value : TRUE_SCHEMA;

export function compareSchema(cx, rawA, rawB) {
  const ra = cx.base.resolve(rawA);
  const rb = cx.next.resolve(rawB);
  const found = [];
  if (ra.name !== rb.name && ra.name !== undefined && rb.name !== undefined) {
    found.push({ path: [], rule: "documentation", what: `now ${rb.name} instead of ${ra.name}` });
  }
  const a = schemaOf(ra.value);
  const b = schemaOf(rb.value);
  let row = cx.schemaMemo.get(a);
  if (row === undefined) cx.schemaMemo.set(a, (row = new WeakMap()));
  // A pair the same in every respect has no change: the walk below is left out.
  if (!row.has(b) && cx.unchanged(a, b)) row.set(b, []);
  if (!row.has(b)) {
    row.set(b, []); // a recursive schema compares equal on its way round
    row.set(b, oncePerOrigin(compareSchemaObjects(cx, a, b)));
  }
  // Changes inside one named component keep their place in it, wherever the component is used
  // (and whether or not the pair was first compared through its name).
  const name = ra.name !== undefined && ra.name === rb.name ? ra.name : undefined;
  return [...found, ...(name === undefined ? row.get(b) : named(cx, row.get(b), name))];
}

// A schema's changes, each change of another named component at every path that reaches it; but
// where they pass PATHS_KEPT, each such change once, at the first path. Components used along many
// paths inside others (a tree of shared components, as large generated descriptions have) would
// otherwise list a change once a path, and the paths multiply with every level.
const PATHS_KEPT = 5000;
function oncePerOrigin(changes) {
  if (changes.length <= PATHS_KEPT) return changes;
  const seen = new Set();
  return changes.filter((change) => {
    if (change.origin === undefined) return true;
    const key = `${change.origin.name}\n${change.origin.path.join("")}\n${change.rule}\n${change.what}`;
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

// A schema's changes as changes of the component `name`, made once per list and name.
function named(cx, changes, name) {
  let byName = cx.namedMemo.get(changes);
  if (byName === undefined) cx.namedMemo.set(changes, (byName = new Map()));
  if (!byName.has(name)) {
    const origin = (change) => (change.origin ? change : { ...change, origin: { name, path: change.path } });
    byName.set(name, changes.map(origin));
  }
  return byName.get(name);
}

const within = (segment, list) =>
  list.map((change) => ({ ...change, path: [segment, ...change.path] }));

function compareSchemaObjects(cx, a, b) {
  const found = [];
  const emit = (rule, what, path = []) =>
    found.push({ path, rule, what, values: takeValues(what) });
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
      emit("const-changed", `const ${changeText(a.const, b.const)}`);
  }

  take(...LOWER_BOUNDS, ...UPPER_BOUNDS, ...OPAQUE_CONSTRAINTS);
  take("exclusiveMinimum", "exclusiveMaximum", "multipleOf", "uniqueItems");
  compareConstraints(cx, a, b, emit);

  take("default");
  if (has(a, "default") || has(b, "default")) {
    if (!has(a, "default")) emit("default-added", `default added: ${show(b.default)}`);
    else if (!cx.same(a.default, b.default))
      emit("default-changed", `default ${changeText(a.default, b.default)}`);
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

  for (const key of ["allOf", "anyOf", "oneOf"]) {
    take(key);
    compareMembers(cx, key, a[key], b[key], found);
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
      emit("same-meaning", `${key} ${changeText(a[key], b[key])}`);
    }
  }

  take("deprecated");
  if ((a.deprecated === true) !== (b.deprecated === true)) {
    emit("deprecated", b.deprecated === true ? "now deprecated" : "no longer deprecated");
  } else if (!cx.same(a.deprecated, b.deprecated)) {
    emit("same-meaning", `deprecated ${changeText(a.deprecated, b.deprecated)}`);
  }

  for (const key of keysOf(a, b)) {
    if (handled.has(key)) continue;
    cx.generic(a[key], b[key], [key], (rule, what) => emit(rule, what));
  }
  return found;
}

// The types a schema allows; undefined for any type.
const typesOf = (schema) => {
  if (!has(schema, "type")) return undefined;
  const types = new Set(Array.isArray(schema.type) ? schema.type : [schema.type]);
  if (schema.nullable === true) types.add("null");
  return types;
};
const allows = (types, type) =>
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
    emit("same-meaning", `type ${changeText(a.type, b.type)}${nullableText(cx, a, b)}`);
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
const nullableText = (cx, a, b) =>
  cx.same(a.nullable, b.nullable) ? "" : `, nullable ${changeText(a.nullable, b.nullable)}`;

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
      emit("enum-value-removed", `enum value ${show(value)} removed`);
      changed = true;
    }
  }
  for (const [key, value] of b) {
    if (!a.has(key)) {
      emit("enum-value-added", `enum value ${show(value)} added`);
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
    const what = `${key} ${changeText(before, after)}`;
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
        if (!cx.same(before, after)) emit("same-meaning", `${key} ${changeText(before, after)}`);
      } else {
        emit(
          after === true ? "constraint-tightened" : "constraint-relaxed",
          `${key} ${changeText(before, after)}`,
        );
      }
    } else {
      judge(key, direction);
    }
  }
  const stepBefore = a.multipleOf;
  const stepAfter = b.multipleOf;
  if (!cx.same(stepBefore, stepAfter)) {
    const what = `multipleOf ${changeText(stepBefore, stepAfter)}`;
    if (stepBefore === undefined) emit("constraint-tightened", what);
    else if (stepAfter === undefined) emit("constraint-relaxed", what);
    else if (stepAfter % stepBefore === 0) emit("constraint-tightened", what);
    else if (stepBefore % stepAfter === 0) emit("constraint-relaxed", what);
    else emit("constraint-changed", what);
  }
  if ((a.uniqueItems === true) !== (b.uniqueItems === true)) {
    emit(
      b.uniqueItems === true ? "constraint-tightened" : "constraint-relaxed",
      `uniqueItems ${changeText(a.uniqueItems, b.uniqueItems)}`,
    );
  } else if (!cx.same(a.uniqueItems, b.uniqueItems)) {
    emit("same-meaning", `uniqueItems ${changeText(a.uniqueItems, b.uniqueItems)}`);
  }
}

// Properties and the required list together: one change per property.
function compareProperties(cx, a, b, found) {
  const propertiesA = cx.base.get(a.properties) ?? {};
  const propertiesB = cx.next.get(b.properties) ?? {};
  const requiredA = new Set(Array.isArray(a.required) ? a.required : []);
  const requiredB = new Set(Array.isArray(b.required) ? b.required : []);
  const names = [...new Set([...keysOf(propertiesA, propertiesB), ...requiredA, ...requiredB])];
  for (const name of names) {
    const inA = Object.hasOwn(propertiesA, name);
    const inB = Object.hasOwn(propertiesB, name);
    const segment = `.${name}`;
    const emit = (rule, what) => found.push({ path: [segment], rule, what });
    if (inA && !inB && !requiredB.has(name)) {
      emit(requiredA.has(name) ? "required-removed" : "optional-removed", "removed");
    } else if (inB && !inA && !requiredA.has(name)) {
      emit(
        requiredB.has(name) ? "required-added" : "optional-added",
        requiredB.has(name) ? "added (required)" : "added",
      );
    } else {
      if (requiredA.has(name) !== requiredB.has(name)) {
        emit(
          requiredB.has(name) ? "now-required" : "no-longer-required",
          requiredB.has(name) ? "now required" : "no longer required",
        );
      }
      if (inA || inB)
        found.push(
          ...within(segment, compareSchema(cx, propertiesA[name] ?? true, propertiesB[name] ?? true)),
        );
    }
  }
  if (!cx.same(a.required, b.required) && sameSet(requiredA, requiredB)) {
    found.push({ path: [], rule: "same-meaning", what: "required properties reordered" });
  }
}

// additionalProperties or items: absent and true allow anything, false allows nothing.
function compareOpenMember(cx, a, b, key, segment, found) {
  const before = a[key];
  const after = b[key];
  if (before === after) return;
  if (before === false || after === false) {
    const rule = after === false ? "constraint-tightened" : "constraint-relaxed";
    const what = `${key} ${changeText(before, after)}`;
    found.push({ path: [], rule, what, values: takeValues(what) });
    return;
  }
  const wasOpen = before === undefined || before === true;
  const isOpen = after === undefined || after === true;
  if (wasOpen && isOpen) {
    const what = `${key} ${changeText(before, after)}`;
    found.push({ path: [], rule: "same-meaning", what, values: takeValues(what) });
    return;
  }
  found.push(...within(segment, compareSchema(cx, before ?? true, after ?? true)));
}

// allOf/anyOf/oneOf members, matched by the component they name, or else by position.
function compareMembers(cx, key, before, after, found) {
  if (before === undefined && after === undefined) return;
  // A list where there was none limits the values; none where there was one frees them.
  if (before === undefined || after === undefined) {
    const rule = before === undefined ? "constraint-tightened" : "constraint-relaxed";
    const what = `${key} ${changeText(before, after)}`;
    found.push({ path: [], rule, what, values: takeValues(what) });
    return;
  }
  // Members without a component name are matched by their order among such members, and
  // named by their position in their list.
  const keyed = (list, document) => {
    const map = new Map();
    let unnamed = 0;
    (Array.isArray(list) ? list : []).forEach((member, i) => {
      const name = document.resolve(member).name;
      map.set(name ?? `#${unnamed++}`, { member, label: name ?? `${i}` });
    });
    return map;
  };
  const a = keyed(before, cx.base);
  const b = keyed(after, cx.next);
  const [addedRule, removedRule, noun] =
    key === "allOf"
      ? ["part-added", "part-removed", "part"]
      : ["alternative-added", "alternative-removed", "alternative"];
  for (const [k, { member, label }] of a) {
    if (!b.has(k))
      found.push({ path: [], rule: removedRule, what: `${key} ${noun} ${label} removed` });
    else
      found.push(...within(`.${key}[${b.get(k).label}]`, compareSchema(cx, member, b.get(k).member)));
  }
  for (const [k, { label }] of b) {
    if (!a.has(k))
      found.push({ path: [], rule: addedRule, what: `${key} ${noun} ${label} added` });
  }
}

// A schema's changes listed at one use.
export function reportSchema(cx, rawA, rawB, side, place) {
  for (const change of compareSchema(cx, rawA, rawB)) cx.addSchemaChange(change, side, place);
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
