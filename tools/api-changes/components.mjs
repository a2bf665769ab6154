// Comparing components: a component that no operation uses in one of the two documents is
// compared at the component, judged for both sides (the web front end may build types from it);
// the others are compared at each of their uses.
import { unescapePointer } from "./documents.mjs";
import { compareBody, compareParameter, compareResponse } from "./messages.mjs";
import { comparePathItems } from "./operations.mjs";
import { reportSchema } from "./schemas.mjs";
import { compareSecuritySchemes } from "./security.mjs";
import { BOTH, COMPONENT_KINDS, has, isObject, keysOf, own } from "./values.mjs";

// The components of the main file that operations and webhooks use, through references from any
// file, each as "kind/name"; a reference inside an extension (`x-`) is no use. The walk keeps its
// own list of values to visit: a document's references may lead on and on. Where the main file
// is a tree, its references are known with where each is held (reading.mjs): those of the paths
// and webhooks, and those of a component a reference leads to, are taken from there instead of
// walking every value around them.
// Stryker disable next-line BooleanLiteral: a shortcut: the walk finds the same components (test/run.mjs compares the two)
export function usedComponents(document, { walked = false } = {}) {
  const used = new Set();
  const { main } = document.files;
  const held = walked ? undefined : heldIn(document.files.held?.get(main));
  // The component a pointer of the main file names, if any, per pointer: [key, kind, name].
  const named = new Map();
  const componentOf = (pointer) => {
    // Stryker disable next-line all: the memo; a pointer read again names the same component
    if (!named.has(pointer)) {
      const match = /^\/components\/([^/]+)\/([^/]+)$/.exec(pointer);
      // Stryker disable next-line ArrayDeclaration: kind and name are read only where the pointer matched
      const [kind, name] = match ? match.slice(1).map(unescapePointer) : [];
      named.set(pointer, match ? [componentKey(kind, name), kind, name] : undefined);
    }
    return named.get(pointer);
  };
  // The values still to walk, and the file of each. Values reached inside one another are a
  // tree's (or, in YAML, shared by aliases the reading limits): only what references lead to is
  // kept once walked, so that references round in a circle end. The references still to follow,
  // of the main file, where they are known.
  // (An item more at the bottom of a list leads nowhere: a string is passed over when taken, a
  // file left over is never taken, a reference of no $ref is followed to nothing.)
  // Stryker disable next-line ArrayDeclaration: an item more leads nowhere (above)
  const values = [];
  // Stryker disable next-line ArrayDeclaration: an item more leads nowhere (above)
  const files = [];
  // Stryker disable next-line ArrayDeclaration: an item more leads nowhere (above)
  const references = held === undefined ? [] : [...held.uses];
  // Stryker disable next-line ConditionalExpression: a shortcut: the paths walked as well give the same uses again
  if (held === undefined) values.push(document.root.paths, document.root.webhooks, document.root["x-webhooks"]);
  files.push(...values.map(() => main));
  const visited = new Set();
  const follow = (holder, file) => {
    const to = document.step(holder.$ref, file);
    if (to === undefined) return;
    const component = to.file === main ? componentOf(to.pointer) : undefined;
    // Stryker disable next-line all: no component is named undefined
    if (component !== undefined) used.add(component[0]);
    if (visited.has(to.value)) return;
    visited.add(to.value);
    if (
      // Stryker disable next-line ConditionalExpression: a shortcut: the component's value walked meets the same references
      component !== undefined &&
      held !== undefined
    ) {
      // Stryker disable next-line ArrayDeclaration: an item more leads nowhere (above)
      references.push(...(held.components.get(component[1])?.get(component[2]) ?? []));
    } else {
      values.push(to.value);
      files.push(to.file);
    }
  };
  while (values.length > 0 || references.length > 0) {
    if (references.length > 0) {
      follow(references.pop(), main);
      continue;
    }
    const value = values.pop();
    const file = files.pop();
    // Either guard (this or the one below) keeps the walk to objects: a string's characters,
    // walked, would be strings again for ever.
    // Stryker disable next-line ConditionalExpression,LogicalOperator: the guard below passes objects only
    if (value === null || typeof value !== "object") continue;
    // Stryker disable next-line ConditionalExpression: an object of no $ref is followed to nothing
    if (has(value, "$ref")) follow(value, file);
    // The document's objects have no prototype: `in` gives their own keys (a list's, its indices,
    // which no extension's name is).
    for (const key in value) {
      const inner = value[key];
      // Stryker disable next-line ConditionalExpression,LogicalOperator: a value not an object is passed over when taken (above)
      if (inner !== null && typeof inner === "object" && !key.startsWith("x-")) {
        values.push(inner);
        files.push(file);
      }
    }
  }
  return used;
}

// The references of a tree's main file a walk would meet: `uses`, those of the paths and
// webhooks (no extension's key on the way below them), and by kind and name those of each
// component (none below its name).
// (Where it gives nothing, the walk finds the same: it is a shortcut.)
// Stryker disable next-line BlockStatement: a shortcut (above)
function heldIn(list) {
  // Stryker disable next-line ConditionalExpression: a shortcut (above)
  if (list === undefined) return undefined;
  // Stryker disable next-line ArrayDeclaration: an item more leads nowhere (as in the walk above)
  const uses = [];
  const components = new Map();
  const extension = (key) => key !== undefined && key.startsWith("x-");
  for (let i = 0; i < list.length; i += 1) {
    const holder = list[i][0];
    const { keys, below } = list[i][1];
    if (below) continue;
    const top = keys[0];
    const kind = keys[1];
    const name = keys[2];
    if (ROOTS.has(top) && !extension(kind) && !extension(name)) uses.push(holder);
    else if (
      top === "components" &&
      // Stryker disable next-line ConditionalExpression: one held above a component's name is kept under no name, which no pointer gives
      keys.length === 3
    ) {
      if (!components.has(kind)) components.set(kind, new Map());
      const inKind = components.get(kind);
      // Stryker disable next-line ArrayDeclaration: an item more leads nowhere (as in the walk above)
      if (!inKind.has(name)) inKind.set(name, []);
      inKind.get(name).push(holder);
    }
  }
  return { uses, components };
}

const ROOTS = new Set(["paths", "webhooks", "x-webhooks"]);
const componentKey = (kind, name) => `${kind}/${name}`;

export function compareComponents(cx) {
  // Stryker disable next-line ObjectLiteral: only its own keys are read (own), none of a prototype's
  const componentsA = cx.base.root.components ?? { __proto__: null };
  // Stryker disable next-line ObjectLiteral: only its own keys are read (own), none of a prototype's
  const componentsB = cx.next.root.components ?? { __proto__: null };
  const usedA = usedComponents(cx.base);
  const usedB = usedComponents(cx.next);
  for (const kind of keysOf(componentsA, componentsB)) {
    if (kind === "securitySchemes") {
      compareSecuritySchemes(cx, own(componentsA, kind), own(componentsB, kind));
      continue;
    }
    // (Only the kinds' own names: a kind such as "toString" is none of them.)
    const noun = own(COMPONENT_KINDS, kind);
    if (noun === undefined) {
      const place = cx.place("components", { kind: "document", name: "components" });
      cx.generic(own(componentsA, kind), own(componentsB, kind), [kind], (rule, what) =>
        cx.add(rule, BOTH, place, what),
      );
      continue;
    }
    // Stryker disable next-line ObjectLiteral: only its own keys are read (Object.hasOwn), none of a prototype's
    const a = own(componentsA, kind) ?? { __proto__: null };
    // Stryker disable next-line ObjectLiteral: only its own keys are read (Object.hasOwn), none of a prototype's
    const b = own(componentsB, kind) ?? { __proto__: null };
    for (const name of keysOf(a, b)) {
      const key = componentKey(kind, name);
      const place = cx.place(`component ${noun} ${name}`, {
        kind: "component",
        component: noun,
        name,
      });
      if (kind === "examples" && !(Object.hasOwn(a, name) && Object.hasOwn(b, name))) {
        // An example is shown to a reader only.
        cx.add("documentation", BOTH, place, Object.hasOwn(b, name) ? "added" : "removed");
      } else if (!Object.hasOwn(b, name)) {
        if (usedA.has(key))
          cx.add(
            "component-removed",
            BOTH,
            place,
            "removed (its uses are listed under their operations)",
          );
        else cx.add("unused-component-removed", BOTH, place, "removed");
      } else if (!Object.hasOwn(a, name)) {
        cx.add("component-added", BOTH, place, "added");
      } else if (!usedA.has(key) || !usedB.has(key)) {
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
