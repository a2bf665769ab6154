// Comparing components: a component that no operation uses in one of the two documents is
// compared at the component, judged for both sides (the web front end may build types from it);
// the others are compared at each of their uses.
import { escapePointer } from "./documents.mjs";
import { compareBody, compareParameter, compareResponse } from "./messages.mjs";
import { comparePathItems } from "./operations.mjs";
import { reportSchema } from "./schemas.mjs";
import { compareSecuritySchemes } from "./security.mjs";
import { BOTH, COMPONENT_KINDS, isObject, keysOf } from "./values.mjs";

// The components the operations and webhooks use, directly or through others. Each reference is
// followed once; the rest of a document is a tree, walked once without keeping what was seen.
function usedComponents(document) {
  const used = new Set();
  const followed = new Set();
  const walk = (value) => {
    const ref = value.$ref;
    if (typeof ref === "string" && !followed.has(ref)) {
      followed.add(ref);
      if (ref.startsWith("#/components/")) used.add(ref);
      const target = document.target(ref);
      if (target !== null && typeof target === "object") walk(target);
    }
    if (Array.isArray(value)) {
      for (const item of value) if (item !== null && typeof item === "object") walk(item);
    } else {
      for (const key in value) {
        const item = value[key];
        if (item !== null && typeof item === "object") walk(item);
      }
    }
  };
  for (const root of [document.root.paths, document.root.webhooks]) {
    if (root !== null && typeof root === "object") walk(root);
  }
  return used;
}

export function compareComponents(cx) {
  const componentsA = cx.base.root.components ?? {};
  const componentsB = cx.next.root.components ?? {};
  const usedA = usedComponents(cx.base);
  const usedB = usedComponents(cx.next);
  for (const kind of keysOf(componentsA, componentsB)) {
    if (kind === "securitySchemes") {
      compareSecuritySchemes(cx, componentsA[kind], componentsB[kind]);
      continue;
    }
    const noun = COMPONENT_KINDS[kind];
    if (noun === undefined) {
      const place = cx.place("components", { kind: "document", name: "components" });
      cx.generic(componentsA[kind], componentsB[kind], [kind], (rule, what) =>
        cx.add(rule, BOTH, place, what),
      );
      continue;
    }
    const a = componentsA[kind] ?? {};
    const b = componentsB[kind] ?? {};
    for (const name of keysOf(a, b)) {
      const ref = `#/components/${kind}/${escapePointer(name)}`;
      const place = cx.place(`component ${noun} ${name}`, {
        kind: "component",
        component: noun,
        name,
      });
      if (!Object.hasOwn(b, name)) {
        if (usedA.has(ref))
          cx.add(
            "component-removed",
            BOTH,
            place,
            "removed (its uses are listed under their operations)",
          );
        else cx.add("unused-component-removed", BOTH, place, "removed");
      } else if (!Object.hasOwn(a, name)) {
        cx.add("component-added", BOTH, place, "added");
      } else if (!usedA.has(ref) || !usedB.has(ref)) {
        compareComponent(cx, kind, a[name], b[name], place);
      }
    }
  }
}

// A component compared at itself is one of its own uses: a change found here and through its
// uses elsewhere is one entry.
function compareComponent(cx, kind, a, b, place) {
  cx.through(place, place, () => compareComponentAt(cx, kind, a, b, place));
}

function compareComponentAt(cx, kind, a, b, place) {
  if (kind === "schemas") return reportSchema(cx, a, b, BOTH, place);
  const ra = cx.base.get(a);
  const rb = cx.next.get(b);
  if (!isObject(ra) || !isObject(rb))
    return cx.generic(ra, rb, [], (rule, what) => cx.add(rule, BOTH, place, what));
  if (kind === "parameters" || kind === "headers")
    return compareParameter(cx, ra, rb, BOTH, place, ra.in === "path" && rb.in === "path");
  if (kind === "requestBodies") return compareBody(cx, a, b, BOTH, place);
  if (kind === "responses") return compareResponse(cx, ra, rb, BOTH, place);
  const method = (entry) => (entry.method ? ` ${entry.method.toUpperCase()}` : "");
  if (kind === "callbacks") {
    return comparePathItems(cx, ra, rb, BOTH, (entry) =>
      cx.place(`${place}${method(entry)} ${entry.path}`, {
        kind: "callback",
        ...(entry.method ? { method: entry.method.toUpperCase() } : {}),
        path: entry.path,
        in: cx.fieldsOf(place),
      }),
    );
  }
  if (kind === "pathItems") {
    return comparePathItems(cx, { [place]: ra }, { [place]: rb }, BOTH, (e) => {
      const fields = e.method ? { method: e.method.toUpperCase() } : {};
      return cx.place(`${place}${method(e)}`, fields, place);
    });
  }
  // Examples and links: what a reader is shown.
  cx.generic(ra, rb, [], (rule, what) => cx.add("documentation", BOTH, place, what));
}
