// Comparing what an operation sends and receives: parameters, headers, request bodies, media
// types and responses. A part that both documents take from the same component is compared
// through it, so that its changes name the component as their origin.
import { headerMap } from "./match.mjs";
import { merged, schemaOf } from "./merge.mjs";
import { reportSchema } from "./schemas.mjs";
import { isDocumentation, isObject, keysOf, said } from "./values.mjs";

// The component both sides come from, where it is the same one.
const sameComponent = (a, b) => (a !== undefined && a === b ? a : undefined);

// One parameter or header, present in both.
export function compareParameter(cx, a, b, side, place, alwaysRequired) {
  const requiredA = alwaysRequired || a.required === true;
  const requiredB = alwaysRequired || b.required === true;
  // A header's name in another case (names of path parameters are the template's).
  if (a.name !== b.name && a.in !== "path") {
    cx.add("same-meaning", side, place, said("name ", a.name, b.name));
  }
  if (requiredA !== requiredB) {
    cx.add(
      requiredB ? "now-required" : "no-longer-required",
      side,
      place,
      requiredB ? "now required" : "no longer required",
    );
  } else if (!cx.same(a.required, b.required)) {
    cx.add("same-meaning", side, place, said("required ", a.required, b.required));
  }
  if (a.schema !== undefined || b.schema !== undefined) {
    reportSchema(cx, a.schema ?? true, b.schema ?? true, side, place);
  }
  if (a.content !== undefined || b.content !== undefined) {
    compareContent(cx, a.content, b.content, side, place);
  }
  cx.addDeprecation(a, b, side, place);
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
    cx.add(
      "other",
      side,
      place,
      `serialised as ${style(b)}${explode(b) ? ", exploded" : ""} instead of ${style(a)}${explode(a) ? ", exploded" : ""}`,
    );
  } else if (!cx.same(a.style, b.style) || !cx.same(a.explode, b.explode)) {
    cx.add("same-meaning", side, place, "serialisation written another way");
  }
  for (const key of keysOf(a, b)) {
    if (!handled.has(key))
      cx.generic(a[key], b[key], [key], (rule, what) => cx.add(rule, side, place, what));
  }
}

// Named items on one side of an operation: parameters or headers, keyed by place and name.
// The maps hold { value, component } (match.mjs).
export function compareNamed(cx, mapA, mapB, side, placeOf, requiredOf) {
  for (const [key, entryA] of mapA) {
    const a = entryA.value;
    const b = mapB.get(key)?.value;
    const place = placeOf(b ?? a);
    if (b === undefined) {
      cx.add(requiredOf(a) ? "required-removed" : "optional-removed", side, place, "removed");
    } else if (a.name !== b.name || !cx.unchanged(entryA.raw, mapB.get(key).raw)) {
      const component = sameComponent(entryA.component, mapB.get(key).component);
      cx.through(component, place, () =>
        compareParameter(cx, a, b, side, place, requiredOf(a) && requiredOf(b) && a.in === "path"),
      );
    }
  }
  for (const [key, { value: b }] of mapB) {
    if (!mapA.has(key)) {
      const required = requiredOf(b);
      cx.add(
        required ? "required-added" : "optional-added",
        side,
        placeOf(b),
        required ? "added (required)" : "added",
      );
    }
  }
}

export function compareContent(cx, contentA, contentB, side, place) {
  const a = cx.base.get(contentA) ?? { __proto__: null };
  const b = cx.next.get(contentB) ?? { __proto__: null };
  for (const type of keysOf(a, b)) {
    const where = cx.place(`${place} (${type})`, { mediaType: type }, place);
    if (!Object.hasOwn(b, type)) cx.add("media-type-removed", side, where, "removed");
    else if (!Object.hasOwn(a, type)) cx.add("media-type-added", side, where, "added");
    else {
      const ma = cx.base.get(a[type]) ?? { __proto__: null };
      const mb = cx.next.get(b[type]) ?? { __proto__: null };
      if (ma.schema !== undefined || mb.schema !== undefined) {
        reportSchema(cx, ma.schema ?? true, mb.schema ?? true, side, where);
      }
      const emit = (rule, what) => cx.add(rule, side, where, what);
      for (const key of keysOf(ma, mb)) {
        if (key === "encoding") compareEncoding(cx, ma, mb, emit);
        else if (key !== "schema") cx.generic(ma[key], mb[key], [key], emit);
      }
    }
  }
}

// The encoding of each property: judged where the property is in both schemas; that of a property
// the old schema did not have (or the new one no longer has) changes nothing a client sent or
// reads, so it is documentation.
function compareEncoding(cx, ma, mb, emit) {
  const a = cx.base.get(ma.encoding);
  const b = cx.next.get(mb.encoding);
  if (!isObject(a) || !isObject(b)) return cx.generic(ma.encoding, mb.encoding, ["encoding"], emit);
  const namesA = propertyNames(cx.base, ma.schema);
  const namesB = propertyNames(cx.next, mb.schema);
  for (const name of keysOf(a, b)) {
    const judged = namesA.has(name) && namesB.has(name);
    cx.generic(a[name], b[name], ["encoding", name], emit, !judged);
  }
}

// The names of the properties a schema holds (its allOf parts merged).
function propertyNames(document, raw) {
  const schema = merged(document, schemaOf(document.get(raw)));
  const properties = document.get(schema?.properties);
  return new Set(isObject(properties) ? Object.keys(properties) : []);
}

export function compareBody(cx, rawA, rawB, side, place) {
  if (cx.unchanged(rawA, rawB)) return;
  const component = sameComponent(cx.base.component(rawA), cx.next.component(rawB));
  cx.through(component, place, () => compareBodies(cx, rawA, rawB, side, place));
}

function compareBodies(cx, rawA, rawB, side, place) {
  const a = cx.base.get(rawA);
  const b = cx.next.get(rawB);
  if (b === undefined) {
    cx.add(a?.required === true ? "required-removed" : "optional-removed", side, place, "removed");
    return;
  }
  if (a === undefined) {
    const required = b.required === true;
    cx.add(
      required ? "required-added" : "optional-added",
      side,
      place,
      required ? "added (required)" : "added",
    );
    return;
  }
  if ((a.required === true) !== (b.required === true)) {
    cx.add(
      b.required === true ? "now-required" : "no-longer-required",
      side,
      place,
      b.required === true ? "now required" : "no longer required",
    );
  } else if (!cx.same(a.required, b.required)) {
    cx.add("same-meaning", side, place, said("required ", a.required, b.required));
  }
  compareContent(cx, a.content, b.content, side, place);
  for (const key of keysOf(a, b)) {
    if (key !== "content" && key !== "required") {
      cx.generic(a[key], b[key], [key], (rule, what) => cx.add(rule, side, place, what));
    }
  }
}

export function compareResponse(cx, a, b, side, place) {
  compareContent(cx, a.content, b.content, side, place);
  compareNamed(
    cx,
    headerMap(cx.base, a.headers),
    headerMap(cx.next, b.headers),
    side,
    (header) =>
      cx.place(
        `${place} header ${header.name}`,
        { location: "response header", header: header.name },
        place,
      ),
    (header) => header.required === true,
  );
  for (const key of keysOf(a, b)) {
    if (key !== "content" && key !== "headers") {
      cx.generic(a[key], b[key], [key], (rule, what) => cx.add(rule, side, place, what));
    }
  }
}

export function compareResponses(cx, rawA, rawB, side, place) {
  const a = cx.base.get(rawA) ?? { __proto__: null };
  const b = cx.next.get(rawB) ?? { __proto__: null };
  for (const status of keysOf(a, b)) {
    const where = cx.place(
      `${place} response ${status}`,
      { location: "response", status },
      place,
    );
    if (isDocumentation(status)) {
      cx.generic(a[status], b[status], [status], (rule, what) => cx.add(rule, side, place, what));
    } else if (!Object.hasOwn(b, status)) {
      cx.add(
        /^2/.test(status) ? "success-status-removed" : "other-status-removed",
        side,
        where,
        "removed",
      );
    } else if (!Object.hasOwn(a, status)) {
      cx.add("status-added", side, where, "added");
    } else if (!cx.unchanged(a[status], b[status])) {
      const component = sameComponent(cx.base.component(a[status]), cx.next.component(b[status]));
      cx.through(component, where, () =>
        compareResponse(
          cx,
          cx.base.get(a[status]) ?? { __proto__: null },
          cx.next.get(b[status]) ?? { __proto__: null },
          side,
          where,
        ),
      );
    }
  }
}

