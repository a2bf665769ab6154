// Comparing components: a component that no operation uses in one of the two documents is
// compared at the component, judged for both sides (the web front end may build types from it);
// the others are compared at each of their uses.
import { escapePointer } from "./documents.mjs";
import { compareBody, compareParameter, compareResponse } from "./messages.mjs";
import { comparePathItems } from "./operations.mjs";
import { reportSchema } from "./schemas.mjs";
import { compareSecuritySchemes } from "./security.mjs";
import { BOTH, COMPONENT_KINDS, isObject, keysOf } from "./values.mjs";

function usedComponents(document) {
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
      cx.generic(componentsA[kind], componentsB[kind], [kind], (rule, what) =>
        cx.add(rule, BOTH, "components", what),
      );
      continue;
    }
    const a = componentsA[kind] ?? {};
    const b = componentsB[kind] ?? {};
    for (const name of keysOf(a, b)) {
      const ref = `#/components/${kind}/${escapePointer(name)}`;
      const place = `component ${noun} ${name}`;
      if (kind === "examples" && !(Object.hasOwn(a, name) && Object.hasOwn(b, name))) {
        // An example is shown to a reader only.
        cx.add("documentation", BOTH, place, Object.hasOwn(b, name) ? "added" : "removed");
      } else if (!Object.hasOwn(b, name)) {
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

function compareComponent(cx, kind, a, b, place) {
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
    return comparePathItems(cx, ra, rb, BOTH, (entry) => `${place}${method(entry)} ${entry.path}`);
  }
  if (kind === "pathItems") {
    return comparePathItems(
      cx,
      { [place]: ra },
      { [place]: rb },
      BOTH,
      (e) => `${place}${method(e)}`,
    );
  }
  // Examples and links: what a reader is shown.
  cx.generic(ra, rb, [], (rule, what) => cx.add("documentation", BOTH, place, what));
}

