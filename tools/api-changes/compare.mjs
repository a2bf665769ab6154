// Walks two OpenAPI 3.0 or 3.1 documents side by side and lists every change, each with the rule
// of rules.mjs that judges it, the side it is on (what the client sends or reads), its place in a
// reader's words and what became of it.
//
// - Every local reference ("#/...") is resolved before judging: schemas, parameters, request
//   bodies, responses, headers, path items, examples. A reference that names another component
//   of the same content is documentation; its content is compared as any other.
// - Operations are matched by method and path template, whatever their path parameters are
//   called; then by operationId, so that an operation that moved is one change.
// - Path-level parameters are merged with the operation's by place and name (the operation's own
//   win); parameters, tags, enum values, security requirements and servers are matched by their
//   name or value, never by their index.
// - Two schemas are compared once per pair (the result is kept) and the changes found are listed
//   at each use, with the side of that use. A component that no operation uses in one of the two
//   documents is compared at the component, judged for both sides.
// - Webhooks and callbacks are operations called by the API: their request is what the client
//   reads and their responses are what it sends.

import { classOf, CLASSES } from "./rules.mjs";

const METHODS = ["get", "put", "post", "delete", "options", "head", "patch", "trace"];
const DOCUMENTATION_KEYS = new Set([
  "description",
  "summary",
  "title",
  "example",
  "examples",
  "externalDocs",
  "operationId",
  "links",
  "$comment",
]);
const isDocumentation = (key) => DOCUMENTATION_KEYS.has(key) || key.startsWith("x-");
const COMPONENT_KINDS = {
  schemas: "schema",
  parameters: "parameter",
  requestBodies: "request body",
  responses: "response",
  headers: "header",
  examples: "example",
  links: "link",
  callbacks: "callback",
  pathItems: "path item",
};
const LOWER_BOUNDS = ["minimum", "minLength", "minItems", "minProperties", "minContains"];
const UPPER_BOUNDS = ["maximum", "maxLength", "maxItems", "maxProperties", "maxContains"];
const OPAQUE_CONSTRAINTS = ["pattern", "format"];

const isObject = (value) => value !== null && typeof value === "object" && !Array.isArray(value);
const has = (object, key) => isObject(object) && Object.hasOwn(object, key);
const keysOf = (a, b) => [...new Set([...Object.keys(a ?? {}), ...Object.keys(b ?? {})])];
const opposite = (side) => (side === "sends" ? "reads" : "sends");
// The side of a change judged alike on both, or of a component the client may use either way:
// the worse of the two classes.
const BOTH = undefined;

// A value as the report shows it: JSON, cut to 60 characters.
export function show(value) {
  const text = JSON.stringify(value);
  return text.length > 60 ? `${text.slice(0, 57)}...` : text;
}

// What became of a value: "added: X", "removed (was X)" or "changed from X to Y".
export function changeText(before, after) {
  if (before === undefined) return `added: ${show(after)}`;
  if (after === undefined) return `removed (was ${show(before)})`;
  return `changed from ${show(before)} to ${show(after)}`;
}

// One document's references ("#/a/b"), resolved.
class Document {
  constructor(root) {
    this.root = root;
  }

  target(ref) {
    if (!String(ref).startsWith("#/")) return undefined;
    let value = this.root;
    for (const part of ref.split("/").slice(1)) {
      const key = decodeURIComponent(part).replaceAll("~1", "/").replaceAll("~0", "~");
      if (value === null || typeof value !== "object") return undefined;
      value = value[key];
    }
    return value;
  }

  // The value with its references followed (the sibling keys a 3.1 reference may carry laid over
  // its target); `name` is the last component it came through.
  resolve(value) {
    let name;
    for (let hops = 0; hops < 64 && has(value, "$ref"); hops += 1) {
      const target = this.target(value.$ref);
      if (target === undefined) break;
      const match = /^#\/components\/[^/]+\/([^/]+)$/.exec(value.$ref);
      if (match) name = decodeURIComponent(match[1]).replaceAll("~1", "/").replaceAll("~0", "~");
      const { $ref, ...siblings } = value;
      const merge = Object.keys(siblings).length > 0 && isObject(target);
      value = merge ? { ...target, ...siblings } : target;
    }
    return { value, name };
  }

  get(value) {
    return this.resolve(value).value;
  }
}

// The whole comparison of BASE and NEW: a list of { kind, side, rule, place, what }.
export function compareDocuments(baseRoot, nextRoot) {
  const base = new Document(baseRoot);
  const next = new Document(nextRoot);
  const changes = [];
  const add = (rule, side, place, what) => {
    changes.push({ kind: classOf(rule, side), rule, side, place, what, line: `${place}: ${what}` });
  };
  // An operation or a parameter that became deprecated, or no longer is.
  const addDeprecation = (a, b, side, place) => {
    if ((a.deprecated === true) !== (b.deprecated === true)) {
      const what = b.deprecated === true ? "now deprecated" : "no longer deprecated";
      add("deprecated", side, place, what);
    }
  };

  // Deep equality of two values, references followed in each document.
  const equalMemo = new WeakMap();
  const same = (rawA, rawB) => {
    const a = base.get(rawA);
    const b = next.get(rawB);
    if (a === b) return true;
    if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
    if (Array.isArray(a) !== Array.isArray(b)) return false;
    let row = equalMemo.get(a);
    if (row === undefined) equalMemo.set(a, (row = new WeakMap()));
    if (row.has(b)) return row.get(b);
    row.set(b, true); // a cycle compares equal on its way round
    let equal;
    if (Array.isArray(a)) {
      equal = a.length === b.length && a.every((item, i) => same(item, b[i]));
    } else {
      const keys = keysOf(a, b);
      equal = keys.every((key) => same(a[key], b[key]));
    }
    row.set(b, equal);
    return equal;
  };

  // Changes of plain values not otherwise judged: documentation keys are documentation, the rest
  // "other"; objects are followed key by key so that each changed leaf is one change.
  const generic = (a, b, path, emit, documentation = false) => {
    if (same(a, b)) return;
    const ra = base.get(a);
    const rb = next.get(b);
    if (isObject(ra) && isObject(rb)) {
      for (const key of keysOf(ra, rb)) {
        generic(ra[key], rb[key], [...path, key], emit, documentation || isDocumentation(key));
      }
      return;
    }
    const rule = documentation || isDocumentation(path[0] ?? "") ? "documentation" : "other";
    const at = path.length > 0 ? `${path.join(".")} ` : "";
    emit(rule, `${at}${changeText(ra, rb)}`);
  };

  // ---- Schemas: relative changes { path, rule, what }, one list per pair of schemas.
  const schemaMemo = new WeakMap();
  const TRUE_SCHEMA = {};
  const FALSE_SCHEMA = { not: {} };
  // A schema as an object: true (or anything a valid document would not hold) allows anything.
  const schemaOf = (value) =>
    value === false ? FALSE_SCHEMA : isObject(value) ? value : TRUE_SCHEMA;

  const compareSchema = (rawA, rawB) => {
    const ra = base.resolve(rawA);
    const rb = next.resolve(rawB);
    const found = [];
    if (ra.name !== rb.name && ra.name !== undefined && rb.name !== undefined) {
      found.push({ path: [], rule: "documentation", what: `now ${rb.name} instead of ${ra.name}` });
    }
    const a = schemaOf(ra.value);
    const b = schemaOf(rb.value);
    let row = schemaMemo.get(a);
    if (row === undefined) schemaMemo.set(a, (row = new WeakMap()));
    if (!row.has(b)) {
      row.set(b, []); // a recursive schema compares equal on its way round
      row.set(b, compareSchemaObjects(a, b));
    }
    return [...found, ...row.get(b)];
  };

  const within = (segment, list) =>
    list.map((change) => ({ ...change, path: [segment, ...change.path] }));

  const compareSchemaObjects = (a, b) => {
    const found = [];
    const emit = (rule, what, path = []) => found.push({ path, rule, what });
    const handled = new Set();
    const take = (...keys) => keys.forEach((key) => handled.add(key));

    take("type", "nullable");
    compareTypes(a, b, emit);

    take("enum");
    compareEnum(a.enum, b.enum, emit);

    take("const");
    if (has(a, "const") || has(b, "const")) {
      if (!has(a, "const")) emit("const-added", `const added: ${show(b.const)}`);
      else if (!has(b, "const")) emit("const-removed", `const removed (was ${show(a.const)})`);
      else if (!same(a.const, b.const))
        emit("const-changed", `const ${changeText(a.const, b.const)}`);
    }

    take(...LOWER_BOUNDS, ...UPPER_BOUNDS, ...OPAQUE_CONSTRAINTS);
    take("exclusiveMinimum", "exclusiveMaximum", "multipleOf", "uniqueItems");
    compareConstraints(a, b, emit);

    take("default");
    if (has(a, "default") || has(b, "default")) {
      if (!has(a, "default")) emit("default-added", `default added: ${show(b.default)}`);
      else if (!same(a.default, b.default))
        emit("default-changed", `default ${changeText(a.default, b.default)}`);
    }

    take("properties", "required");
    compareProperties(a, b, found);

    take("additionalProperties");
    compareOpenMember(a, b, "additionalProperties", "{}", found);
    take("items");
    if (!Array.isArray(a.items) && !Array.isArray(b.items)) {
      compareOpenMember(a, b, "items", "[]", found);
    } else {
      handled.delete("items");
    }

    take("prefixItems");
    const prefixA = a.prefixItems ?? [];
    const prefixB = b.prefixItems ?? [];
    for (let i = 0; i < Math.max(prefixA.length, prefixB.length); i += 1) {
      if (i >= prefixA.length) emit("constraint-tightened", `prefixItems[${i}] added`);
      else if (i >= prefixB.length) emit("constraint-relaxed", `prefixItems[${i}] removed`);
      else found.push(...within(`[${i}]`, compareSchema(prefixA[i], prefixB[i])));
    }

    for (const key of ["allOf", "anyOf", "oneOf"]) {
      take(key);
      compareMembers(key, a[key], b[key], found);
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
      } else if (!same(a[key], b[key])) {
        emit("same-meaning", `${key} ${changeText(a[key], b[key])}`);
      }
    }

    take("deprecated");
    if ((a.deprecated === true) !== (b.deprecated === true)) {
      emit("deprecated", b.deprecated === true ? "now deprecated" : "no longer deprecated");
    } else if (!same(a.deprecated, b.deprecated)) {
      emit("same-meaning", `deprecated ${changeText(a.deprecated, b.deprecated)}`);
    }

    for (const key of keysOf(a, b)) {
      if (handled.has(key)) continue;
      generic(a[key], b[key], [key], (rule, what) => emit(rule, what));
    }
    return found;
  };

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

  const compareTypes = (a, b, emit) => {
    if (same(a.type, b.type) && same(a.nullable, b.nullable)) return;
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
      emit("same-meaning", `type ${changeText(a.type, b.type)}${nullableText(a, b)}`);
    } else if (nullOnly) {
      emit(
        after.has("null") ? "null-allowed" : "null-disallowed",
        after.has("null") ? "may now be null" : "may no longer be null",
      );
    } else {
      const rule = wider ? "type-widened" : narrower ? "type-narrowed" : "type-changed";
      emit(rule, `type changed from ${showTypes(before)} to ${showTypes(after)}`);
    }
  };
  const nullableText = (a, b) =>
    same(a.nullable, b.nullable) ? "" : `, nullable ${changeText(a.nullable, b.nullable)}`;

  const compareEnum = (before, after, emit) => {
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
    if (!changed && !same(before, after)) emit("same-meaning", "enum values reordered");
  };

  const compareConstraints = (a, b, emit) => {
    const judge = (key, direction) => {
      const before = a[key];
      const after = b[key];
      if (same(before, after)) return;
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
          if (!same(before, after)) emit("same-meaning", `${key} ${changeText(before, after)}`);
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
    if (!same(stepBefore, stepAfter)) {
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
    } else if (!same(a.uniqueItems, b.uniqueItems)) {
      emit("same-meaning", `uniqueItems ${changeText(a.uniqueItems, b.uniqueItems)}`);
    }
  };

  // Properties and the required list together: one change per property.
  const compareProperties = (a, b, found) => {
    const propertiesA = base.get(a.properties) ?? {};
    const propertiesB = next.get(b.properties) ?? {};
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
            ...within(segment, compareSchema(propertiesA[name] ?? true, propertiesB[name] ?? true)),
          );
      }
    }
    if (!same(a.required, b.required) && sameSet(requiredA, requiredB)) {
      found.push({ path: [], rule: "same-meaning", what: "required properties reordered" });
    }
  };
  const sameSet = (a, b) => a.size === b.size && [...a].every((item) => b.has(item));

  // additionalProperties or items: absent and true allow anything, false allows nothing.
  const compareOpenMember = (a, b, key, segment, found) => {
    const before = a[key];
    const after = b[key];
    if (before === after) return;
    if (before === false || after === false) {
      const rule = after === false ? "constraint-tightened" : "constraint-relaxed";
      found.push({ path: [], rule, what: `${key} ${changeText(before, after)}` });
      return;
    }
    const wasOpen = before === undefined || before === true;
    const isOpen = after === undefined || after === true;
    if (wasOpen && isOpen) {
      found.push({ path: [], rule: "same-meaning", what: `${key} ${changeText(before, after)}` });
      return;
    }
    found.push(...within(segment, compareSchema(before ?? true, after ?? true)));
  };

  // allOf/anyOf/oneOf members, matched by the component they name, or else by position.
  const compareMembers = (key, before, after, found) => {
    if (before === undefined && after === undefined) return;
    // A list where there was none limits the values; none where there was one frees them.
    if (before === undefined || after === undefined) {
      const rule = before === undefined ? "constraint-tightened" : "constraint-relaxed";
      found.push({ path: [], rule, what: `${key} ${changeText(before, after)}` });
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
    const a = keyed(before, base);
    const b = keyed(after, next);
    const [addedRule, removedRule, noun] =
      key === "allOf"
        ? ["part-added", "part-removed", "part"]
        : ["alternative-added", "alternative-removed", "alternative"];
    for (const [k, { member, label }] of a) {
      if (!b.has(k))
        found.push({ path: [], rule: removedRule, what: `${key} ${noun} ${label} removed` });
      else
        found.push(...within(`.${key}[${b.get(k).label}]`, compareSchema(member, b.get(k).member)));
    }
    for (const [k, { label }] of b) {
      if (!a.has(k))
        found.push({ path: [], rule: addedRule, what: `${key} ${noun} ${label} added` });
    }
  };

  // A schema's changes listed at one use.
  const reportSchema = (rawA, rawB, side, place) => {
    for (const { path, rule, what } of compareSchema(rawA, rawB)) {
      add(rule, side, place + schemaPlace(path), what);
    }
  };

  // ---- Parameters, headers, bodies, media types, responses.

  // One parameter or header, present in both.
  const compareParameter = (a, b, side, place, alwaysRequired) => {
    const requiredA = alwaysRequired || a.required === true;
    const requiredB = alwaysRequired || b.required === true;
    // A header's name in another case (names of path parameters are the template's).
    if (a.name !== b.name && a.in !== "path") {
      add("same-meaning", side, place, `name ${changeText(a.name, b.name)}`);
    }
    if (requiredA !== requiredB) {
      add(
        requiredB ? "now-required" : "no-longer-required",
        side,
        place,
        requiredB ? "now required" : "no longer required",
      );
    } else if (!same(a.required, b.required)) {
      add("same-meaning", side, place, `required ${changeText(a.required, b.required)}`);
    }
    if (a.schema !== undefined || b.schema !== undefined) {
      reportSchema(a.schema ?? true, b.schema ?? true, side, place);
    }
    if (a.content !== undefined || b.content !== undefined) {
      compareContent(a.content, b.content, side, place);
    }
    addDeprecation(a, b, side, place);
    const style = (p) => p.style ?? (["query", "cookie"].includes(p.in) ? "form" : "simple");
    const explode = (p) => p.explode ?? style(p) === "form";
    const handled = new Set([
      "name",
      "in",
      "required",
      "schema",
      "content",
      "deprecated",
      "style",
      "explode",
    ]);
    if (style(a) !== style(b) || explode(a) !== explode(b)) {
      add(
        "other",
        side,
        place,
        `serialised as ${style(b)}${explode(b) ? ", exploded" : ""} instead of ${style(a)}${explode(a) ? ", exploded" : ""}`,
      );
    } else if (!same(a.style, b.style) || !same(a.explode, b.explode)) {
      add("same-meaning", side, place, "serialisation written another way");
    }
    for (const key of keysOf(a, b)) {
      if (!handled.has(key))
        generic(a[key], b[key], [key], (rule, what) => add(rule, side, place, what));
    }
  };

  // Named items on one side of an operation: parameters or headers, keyed by place and name.
  const compareNamed = (mapA, mapB, side, placeOf, requiredOf) => {
    for (const [key, a] of mapA) {
      const b = mapB.get(key);
      const place = placeOf(b ?? a);
      if (b === undefined) {
        add(requiredOf(a) ? "required-removed" : "optional-removed", side, place, "removed");
      } else {
        compareParameter(a, b, side, place, requiredOf(a) && requiredOf(b) && a.in === "path");
      }
    }
    for (const [key, b] of mapB) {
      if (!mapA.has(key)) {
        const required = requiredOf(b);
        add(
          required ? "required-added" : "optional-added",
          side,
          placeOf(b),
          required ? "added (required)" : "added",
        );
      }
    }
  };

  const compareContent = (contentA, contentB, side, place) => {
    const a = base.get(contentA) ?? {};
    const b = next.get(contentB) ?? {};
    for (const type of keysOf(a, b)) {
      const where = `${place} (${type})`;
      if (!Object.hasOwn(b, type)) add("media-type-removed", side, where, "removed");
      else if (!Object.hasOwn(a, type)) add("media-type-added", side, where, "added");
      else {
        const ma = base.get(a[type]) ?? {};
        const mb = next.get(b[type]) ?? {};
        if (ma.schema !== undefined || mb.schema !== undefined) {
          reportSchema(ma.schema ?? true, mb.schema ?? true, side, where);
        }
        for (const key of keysOf(ma, mb)) {
          if (key !== "schema")
            generic(ma[key], mb[key], [key], (rule, what) => add(rule, side, where, what));
        }
      }
    }
  };

  const compareBody = (rawA, rawB, side, place) => {
    if (rawA === undefined && rawB === undefined) return;
    const a = base.get(rawA);
    const b = next.get(rawB);
    if (b === undefined) {
      add(a?.required === true ? "required-removed" : "optional-removed", side, place, "removed");
      return;
    }
    if (a === undefined) {
      const required = b.required === true;
      add(
        required ? "required-added" : "optional-added",
        side,
        place,
        required ? "added (required)" : "added",
      );
      return;
    }
    if ((a.required === true) !== (b.required === true)) {
      add(
        b.required === true ? "now-required" : "no-longer-required",
        side,
        place,
        b.required === true ? "now required" : "no longer required",
      );
    } else if (!same(a.required, b.required)) {
      add("same-meaning", side, place, `required ${changeText(a.required, b.required)}`);
    }
    compareContent(a.content, b.content, side, place);
    for (const key of keysOf(a, b)) {
      if (key !== "content" && key !== "required") {
        generic(a[key], b[key], [key], (rule, what) => add(rule, side, place, what));
      }
    }
  };

  const headerMap = (document, headers) => {
    const map = new Map();
    for (const [name, raw] of Object.entries(document.get(headers) ?? {})) {
      const header = document.get(raw);
      if (isObject(header)) map.set(name.toLowerCase(), { ...header, name, in: "header" });
    }
    return map;
  };

  const compareResponse = (a, b, side, place) => {
    compareContent(a.content, b.content, side, place);
    compareNamed(
      headerMap(base, a.headers),
      headerMap(next, b.headers),
      side,
      (header) => `${place} header ${header.name}`,
      (header) => header.required === true,
    );
    for (const key of keysOf(a, b)) {
      if (key !== "content" && key !== "headers") {
        generic(a[key], b[key], [key], (rule, what) => add(rule, side, place, what));
      }
    }
  };

  const compareResponses = (rawA, rawB, side, place) => {
    const a = base.get(rawA) ?? {};
    const b = next.get(rawB) ?? {};
    for (const status of keysOf(a, b)) {
      const where = `${place} response ${status}`;
      if (isDocumentation(status)) {
        generic(a[status], b[status], [status], (rule, what) => add(rule, side, place, what));
      } else if (!Object.hasOwn(b, status)) {
        add(
          /^2/.test(status) ? "success-status-removed" : "other-status-removed",
          side,
          where,
          "removed",
        );
      } else if (!Object.hasOwn(a, status)) {
        add("status-added", side, where, "added");
      } else {
        compareResponse(base.get(a[status]) ?? {}, next.get(b[status]) ?? {}, side, where);
      }
    }
  };

  // ---- Security.
  const requirementName = (requirement) => {
    const names = Object.keys(requirement).sort();
    return names.length === 0 ? "anonymous access" : names.join(" + ");
  };
  const compareSecurity = (before, after, place) => {
    if (same(before, after)) return;
    const requirements = (list) =>
      new Map((Array.isArray(list) ? list : []).map((r) => [requirementName(r), r]));
    const a = requirements(before);
    const b = requirements(after);
    const open = (map) => map.size === 0 || map.has("anonymous access");
    if (open(a) && !open(b)) {
      add("security-added", BOTH, place, `security now required: ${[...b.keys()].join(" or ")}`);
      return;
    }
    if (!open(a) && open(b)) {
      add("security-dropped", BOTH, place, "security no longer required");
      return;
    }
    let changed = false;
    for (const [name, requirement] of a) {
      if (!b.has(name)) {
        add(
          open(b) ? "security-dropped" : "security-alternative-removed",
          BOTH,
          place,
          `security requirement ${name} removed`,
        );
        changed = true;
        continue;
      }
      for (const scheme of Object.keys(requirement)) {
        const scopesA = new Set(requirement[scheme] ?? []);
        const scopesB = new Set(b.get(name)[scheme] ?? []);
        for (const scope of scopesB) {
          if (!scopesA.has(scope)) {
            add("scope-added", BOTH, place, `security scope ${show(scope)} of ${scheme} added`);
            changed = true;
          }
        }
        for (const scope of scopesA) {
          if (!scopesB.has(scope)) {
            add("scope-removed", BOTH, place, `security scope ${show(scope)} of ${scheme} removed`);
            changed = true;
          }
        }
      }
    }
    for (const name of b.keys()) {
      if (!a.has(name)) {
        add("security-alternative-added", BOTH, place, `security requirement ${name} added`);
        changed = true;
      }
    }
    if (!changed) add("same-meaning", BOTH, place, "security requirements reordered");
  };

  // ---- Servers: matched by url; a url that changed in place is one change.
  const compareServers = (before, after, place) => {
    if (same(before, after)) return;
    const listA = Array.isArray(before) ? before : [];
    const listB = Array.isArray(after) ? after : [];
    // A server is matched by its url and, where a url is listed more than once, by which of
    // them it is (the first with the first).
    const keysOfList = (list) => {
      const seen = new Map();
      return list.map((server) => {
        const nth = seen.get(server.url) ?? 0;
        seen.set(server.url, nth + 1);
        return `${nth} ${server.url}`;
      });
    };
    const keysA = keysOfList(listA);
    const keysB = keysOfList(listB);
    const removed = listA.filter((_, i) => !keysB.includes(keysA[i]));
    const added = listB.filter((_, i) => !keysA.includes(keysB[i]));
    const paired = Math.min(removed.length, added.length);
    for (let i = 0; i < paired; i += 1) {
      add("server-changed", BOTH, place, `server url ${changeText(removed[i].url, added[i].url)}`);
    }
    for (const server of removed.slice(paired))
      add("server-changed", BOTH, place, `server ${show(server.url)} removed`);
    for (const server of added.slice(paired))
      add("server-added", BOTH, place, `server ${show(server.url)} added`);
    for (const [i, server] of listA.entries()) {
      const other = listB[keysB.indexOf(keysA[i])];
      if (other !== undefined) {
        for (const key of keysOf(server, other)) {
          if (key !== "url")
            generic(server[key], other[key], [key], (rule, what) =>
              add(
                rule,
                BOTH,
                `${place === "servers" ? "" : `${place} `}server ${show(server.url)}`,
                what,
              ),
            );
        }
      }
    }
    if (
      removed.length === 0 &&
      added.length === 0 &&
      !keysA.every((key, i) => key === keysB[i])
    ) {
      add("same-meaning", BOTH, place, "servers reordered");
    }
  };

  // ---- Operations.

  // The parameters of an operation with its path item's, keyed by place and name; path
  // parameters renamed through `rename` (old name to new).
  const parameterMap = (document, pathItem, operation, rename = new Map()) => {
    const map = new Map();
    for (const list of [pathItem.parameters, operation.parameters]) {
      for (const raw of Array.isArray(document.get(list)) ? document.get(list) : []) {
        const parameter = document.get(raw);
        if (!isObject(parameter)) continue;
        const name =
          parameter.in === "path" ? (rename.get(parameter.name) ?? parameter.name) : parameter.name;
        const key = `${parameter.in}\n${parameter.in === "header" ? String(name).toLowerCase() : name}`;
        map.set(key, { ...parameter, name });
      }
    }
    return map;
  };

  const compareOperation = (pathItemA, a, pathItemB, b, side, place, rename) => {
    compareNamed(
      parameterMap(base, pathItemA, a, rename),
      parameterMap(next, pathItemB, b),
      side,
      (parameter) => `${place} ${parameter.in} parameter ${parameter.name}`,
      (parameter) => parameter.required === true || parameter.in === "path",
    );
    compareBody(a.requestBody, b.requestBody, side, `${place} request body`);
    compareResponses(a.responses, b.responses, opposite(side), place);
    if (a.security !== undefined || b.security !== undefined) {
      compareSecurity(a.security ?? baseRoot.security, b.security ?? nextRoot.security, place);
    }
    // An operation's servers, where it or its path item has its own (the document's are
    // compared once).
    const serversA = a.servers ?? pathItemA.servers;
    const serversB = b.servers ?? pathItemB.servers;
    if (serversA !== undefined || serversB !== undefined) {
      compareServers(serversA ?? baseRoot.servers, serversB ?? nextRoot.servers, place);
    }
    addDeprecation(a, b, side, place);
    if (!same(a.tags, b.tags)) {
      const tagsA = new Set(Array.isArray(a.tags) ? a.tags : []);
      const tagsB = new Set(Array.isArray(b.tags) ? b.tags : []);
      for (const tag of tagsA)
        if (!tagsB.has(tag)) add("documentation", side, place, `tag ${show(tag)} removed`);
      for (const tag of tagsB)
        if (!tagsA.has(tag)) add("documentation", side, place, `tag ${show(tag)} added`);
      if (sameSet(tagsA, tagsB)) add("documentation", side, place, "tags reordered");
    }
    compareCallbacks(a.callbacks, b.callbacks, side, place);
    const handled = [
      "parameters",
      "requestBody",
      "responses",
      "security",
      "servers",
      "deprecated",
      "tags",
      "callbacks",
    ];
    for (const key of keysOf(a, b)) {
      if (!handled.includes(key))
        generic(a[key], b[key], [key], (rule, what) => add(rule, side, place, what));
    }
  };

  // A path template with its parameters unnamed, and the names in order.
  const template = (path) => ({
    shape: path.replace(/\{[^}]*\}/g, "{}"),
    names: [...path.matchAll(/\{([^}]*)\}/g)].map((match) => match[1]),
  });

  // Operations of a set of path items (paths, webhooks or a callback), keyed by method and path
  // shape: [key, { path, method, pathItem, operation }].
  const operationsOf = (document, pathItems) => {
    const operations = new Map();
    for (const [path, raw] of Object.entries(document.get(pathItems) ?? {})) {
      const pathItem = document.get(raw);
      if (!isObject(pathItem)) continue;
      const shape = template(path).shape;
      for (const method of METHODS) {
        const operation = pathItem[method];
        if (isObject(operation)) {
          operations.set(`${method} ${shape}`, { path, shape, method, pathItem, operation });
        }
      }
    }
    return operations;
  };

  // Two sets of path items: every operation compared, added, removed or moved.
  const comparePathItems = (itemsA, itemsB, side, placeOf) => {
    const a = operationsOf(base, itemsA);
    const b = operationsOf(next, itemsB);
    const removed = [...a.keys()].filter((key) => !b.has(key));
    const added = [...b.keys()].filter((key) => !a.has(key));
    const movedTo = new Map();
    for (const key of removed) {
      const id = a.get(key).operation.operationId;
      const target =
        id === undefined
          ? undefined
          : added.find((other) => b.get(other).operation.operationId === id);
      if (target !== undefined) movedTo.set(target, key);
    }
    const moved = new Set(movedTo.values());
    for (const [key, entryA] of a) {
      const entryB = b.get(key);
      if (entryB === undefined) {
        if (!moved.has(key)) add("operation-removed", side, placeOf(entryA), "removed");
        continue;
      }
      compareEntries(entryA, entryB, side, placeOf);
    }
    for (const key of added) {
      const entryB = b.get(key);
      const from = movedTo.get(key);
      if (from === undefined) {
        add("operation-added", side, placeOf(entryB), "added");
        continue;
      }
      const entryA = a.get(from);
      add("operation-moved", side, placeOf(entryB), `moved from ${placeOf(entryA)}`);
      compareEntries(entryA, entryB, side, placeOf);
    }
    comparePathItemLevel(itemsA, itemsB, side, placeOf);
  };

  const compareEntries = (entryA, entryB, side, placeOf) => {
    const place = placeOf(entryB);
    const rename = new Map();
    if (entryA.path !== entryB.path) {
      const namesA = template(entryA.path).names;
      const namesB = template(entryB.path).names;
      namesA.forEach((name, i) => rename.set(name, namesB[i] ?? name));
      if (entryA.shape === entryB.shape) {
        add("path-renamed", side, place, `path template changed from ${show(entryA.path)}`);
      }
    }
    compareOperation(
      entryA.pathItem,
      entryA.operation,
      entryB.pathItem,
      entryB.operation,
      side,
      place,
      rename,
    );
  };

  // What a path item says beside its operations: descriptions, servers (judged at each
  // operation), parameters (judged at each operation, or here when it has none).
  const comparePathItemLevel = (itemsA, itemsB, side, placeOf) => {
    const a = base.get(itemsA) ?? {};
    const b = next.get(itemsB) ?? {};
    for (const path of keysOf(a, b)) {
      if (!Object.hasOwn(a, path) || !Object.hasOwn(b, path)) {
        // A path item without operations (those are reported one by one), or an extension.
        const item = base.get(a[path]) ?? next.get(b[path]);
        if (!METHODS.some((method) => isObject(item[method]))) {
          generic(a[path], b[path], [path], (rule, what) => add(rule, side, "paths", what));
        }
        continue;
      }
      const itemA = base.get(a[path]) ?? {};
      const itemB = next.get(b[path]) ?? {};
      const hasOperations = METHODS.some(
        (method) => isObject(itemA[method]) || isObject(itemB[method]),
      );
      for (const key of keysOf(itemA, itemB)) {
        if (METHODS.includes(key) || key === "servers") continue;
        if (key === "parameters" && hasOperations) continue;
        generic(itemA[key], itemB[key], [key], (rule, what) =>
          add(rule, side, placeOf({ path }), what),
        );
      }
      if (!hasOperations) compareServers(itemA.servers, itemB.servers, placeOf({ path }));
    }
  };

  const compareCallbacks = (rawA, rawB, side, place) => {
    const a = base.get(rawA) ?? {};
    const b = next.get(rawB) ?? {};
    for (const name of keysOf(a, b)) {
      comparePathItems(
        a[name],
        b[name],
        opposite(side),
        (entry) =>
          `${place} callback ${name}${entry.method ? ` ${entry.method.toUpperCase()}` : ""} ${entry.path}`,
      );
    }
  };

  // ---- Components: reported at the component when no operation uses it in one of the documents.
  const usedComponents = (document) => {
    const used = new Set();
    const visited = new WeakSet();
    const walk = (value) => {
      if (value === null || typeof value !== "object" || visited.has(value)) return;
      visited.add(value);
      if (typeof value.$ref === "string") {
        if (value.$ref.startsWith("#/components/")) used.add(value.$ref);
        walk(document.target(value.$ref));
      }
      for (const item of Array.isArray(value) ? value : Object.values(value)) walk(item);
    };
    walk(document.root.paths);
    walk(document.root.webhooks);
    return used;
  };

  const compareComponents = () => {
    const componentsA = baseRoot.components ?? {};
    const componentsB = nextRoot.components ?? {};
    const usedA = usedComponents(base);
    const usedB = usedComponents(next);
    for (const kind of keysOf(componentsA, componentsB)) {
      if (kind === "securitySchemes") {
        compareSecuritySchemes(componentsA[kind], componentsB[kind]);
        continue;
      }
      const noun = COMPONENT_KINDS[kind];
      if (noun === undefined) {
        generic(componentsA[kind], componentsB[kind], [kind], (rule, what) =>
          add(rule, BOTH, "components", what),
        );
        continue;
      }
      const a = componentsA[kind] ?? {};
      const b = componentsB[kind] ?? {};
      for (const name of keysOf(a, b)) {
        const ref = `#/components/${kind}/${name.replaceAll("~", "~0").replaceAll("/", "~1")}`;
        const place = `component ${noun} ${name}`;
        if (!Object.hasOwn(b, name)) {
          if (usedA.has(ref))
            add(
              "component-removed",
              BOTH,
              place,
              "removed (its uses are listed under their operations)",
            );
          else add("unused-component-removed", BOTH, place, "removed");
        } else if (!Object.hasOwn(a, name)) {
          add("component-added", BOTH, place, "added");
        } else if (!usedA.has(ref) || !usedB.has(ref)) {
          compareComponent(kind, a[name], b[name], place);
        }
      }
    }
  };

  const compareComponent = (kind, a, b, place) => {
    if (kind === "schemas") return reportSchema(a, b, BOTH, place);
    const ra = base.get(a);
    const rb = next.get(b);
    if (!isObject(ra) || !isObject(rb))
      return generic(ra, rb, [], (rule, what) => add(rule, BOTH, place, what));
    if (kind === "parameters" || kind === "headers")
      return compareParameter(ra, rb, BOTH, place, ra.in === "path" && rb.in === "path");
    if (kind === "requestBodies") return compareBody(a, b, BOTH, place);
    if (kind === "responses") return compareResponse(ra, rb, BOTH, place);
    const method = (entry) => (entry.method ? ` ${entry.method.toUpperCase()}` : "");
    if (kind === "callbacks") {
      return comparePathItems(ra, rb, BOTH, (entry) => `${place}${method(entry)} ${entry.path}`);
    }
    if (kind === "pathItems") {
      return comparePathItems(
        { [place]: ra },
        { [place]: rb },
        BOTH,
        (e) => `${place}${method(e)}`,
      );
    }
    // Examples and links: what a reader is shown.
    generic(ra, rb, [], (rule, what) => add("documentation", BOTH, place, what));
  };

  const compareSecuritySchemes = (rawA, rawB) => {
    const a = base.get(rawA) ?? {};
    const b = next.get(rawB) ?? {};
    for (const name of keysOf(a, b)) {
      const place = `security scheme ${name}`;
      if (!Object.hasOwn(b, name)) add("security-scheme-removed", BOTH, place, "removed");
      else if (!Object.hasOwn(a, name)) add("security-scheme-added", BOTH, place, "added");
      else generic(a[name], b[name], [], (rule, what) => add(rule, BOTH, place, what));
    }
  };

  // ---- The whole document.
  const operationPlace = (entry) =>
    entry.method ? `${entry.method.toUpperCase()} ${entry.path}` : entry.path;
  comparePathItems(baseRoot.paths, nextRoot.paths, "sends", operationPlace);
  comparePathItems(baseRoot.webhooks, nextRoot.webhooks, "reads", (entry) =>
    entry.method ? `webhook ${entry.path} ${entry.method.toUpperCase()}` : `webhook ${entry.path}`,
  );
  compareComponents();
  compareSecurity(
    baseRoot.security,
    nextRoot.security,
    "security of every operation without its own",
  );
  compareServers(baseRoot.servers, nextRoot.servers, "servers");
  compareTags(baseRoot.tags, nextRoot.tags);
  const handled = ["paths", "webhooks", "components", "security", "servers", "tags"];
  for (const key of keysOf(baseRoot, nextRoot)) {
    if (handled.includes(key)) continue;
    const documentation = ["info", "openapi", "externalDocs"].includes(key) || isDocumentation(key);
    const emit = (rule, what) => add(rule, BOTH, key, what);
    generic(baseRoot[key], nextRoot[key], [], emit, documentation);
  }
  return changes;

  function compareTags(before, after) {
    const named = (list) =>
      new Map((Array.isArray(list) ? list : []).map((tag) => [tag.name, tag]));
    const a = named(before);
    const b = named(after);
    for (const name of keysOf(Object.fromEntries(a), Object.fromEntries(b))) {
      const place = `tag ${name}`;
      if (!b.has(name)) add("documentation", BOTH, place, "removed");
      else if (!a.has(name)) add("documentation", BOTH, place, "added");
      else
        generic(a.get(name), b.get(name), [], (rule, what) =>
          add("documentation", BOTH, place, what),
        );
    }
    if (!same(before, after) && a.size === b.size && [...a.keys()].every((name) => b.has(name))) {
      if ([...a.keys()].join("\n") !== [...b.keys()].join("\n"))
        add("documentation", BOTH, "tags", "reordered");
    }
  }
}

// A schema path as a reader says it: property names with dots, [] for array items, {} for the
// values of a map, allOf[Name] (or its position) for a part.
export function schemaPlace(path) {
  if (path.length === 0) return "";
  const text = path.join("").replace(/^\./, "");
  const property = path[0].startsWith(".") && !/^\.(allOf|anyOf|oneOf)\[/.test(path[0]);
  return property ? `, property ${text}` : `, schema ${text}`;
}

// The report: one line per change, breaking first, then the summary line.
export function reportLines(changes, colours = false) {
  const paint = { breaking: "\x1b[31m", "non-breaking": "\x1b[32m", documentation: "\x1b[36m" };
  const lines = [];
  for (const kind of CLASSES) {
    for (const change of changes.filter((c) => c.kind === kind)) {
      const label = kind.padEnd(14);
      lines.push(`${colours ? `${paint[kind]}${label}\x1b[0m` : label}${change.line}`);
    }
  }
  lines.push(summary(changes));
  return lines;
}

export function summary(changes) {
  const count = (kind) => changes.filter((change) => change.kind === kind).length;
  return (
    `API changes: ${count("breaking")} breaking, ${count("non-breaking")} non-breaking, ` +
    `${count("documentation")} documentation`
  );
}

// The report for a pull-request comment: the summary as a heading, then one table per class.
export function reportMarkdown(changes) {
  const cell = (text) => text.replace(/[\\`*_[\]<>|]/g, (c) => `\\${c}`);
  const lines = [`### ${summary(changes)}`];
  for (const kind of CLASSES) {
    const rows = changes.filter((change) => change.kind === kind);
    if (rows.length === 0) continue;
    lines.push(
      "",
      `#### ${kind[0].toUpperCase()}${kind.slice(1)}`,
      "",
      "| Where | What |",
      "| --- | --- |",
    );
    for (const change of rows) lines.push(`| ${cell(change.place)} | ${cell(change.what)} |`);
  }
  return lines;
}
