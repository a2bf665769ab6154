// Matching: which operation, parameter and header of BASE is which of NEW. Operations are matched
// by method and path template, whatever their path parameters are called, then by operationId;
// parameters by place and name (a header's name in any case), never by their index.
import { isObject, METHODS } from "./values.mjs";

// A path template with its parameters unnamed, and the names in order.
export const template = (path) => ({
  shape: path.replace(/\{[^}]*\}/g, "{}"),
  names: [...path.matchAll(/\{([^}]*)\}/g)].map((match) => match[1]),
});

// Operations of a set of path items (paths, webhooks or a callback), keyed by method and path
// shape: [key, { path, shape, method, pathItem, operation }].
export function operationsOf(document, pathItems) {
  const operations = new Map();
  // Stryker disable next-line ObjectLiteral: Object.entries lists own keys alone, none for either
  for (const [path, raw] of Object.entries(document.get(pathItems) ?? { __proto__: null })) {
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
}

// The operations of two sets of path items, matched: `pairs` of [entryA, entryB] (those in the
// same place first, then those that moved, with `moved` set), `removed` and `added` entries.
export function matchOperations(base, itemsA, next, itemsB) {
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
  const result = { pairs: [], removed: [], added: [] };
  for (const [key, entryA] of a) {
    if (b.has(key)) result.pairs.push([entryA, b.get(key), false]);
    else if (!moved.has(key)) result.removed.push(entryA);
  }
  for (const key of added) {
    const from = movedTo.get(key);
    if (from === undefined) result.added.push(b.get(key));
    else result.pairs.push([a.get(from), b.get(key), true]);
  }
  return result;
}

// The parameters of an operation with its path item's, keyed by place and name (the operation's
// own win); path parameters renamed through `rename` (old name to new). Each is { value, raw,
// component }: the parameter (as written, in `raw`), and the component it was taken from, if any.
export function parameterMap(document, pathItem, operation, rename = new Map()) {
  const map = new Map();
  for (const list of [pathItem.parameters, operation.parameters]) {
    // Stryker disable next-line ArrayDeclaration: a string in the list is no parameter and is passed over below
    for (const raw of Array.isArray(document.get(list)) ? document.get(list) : []) {
      const parameter = document.get(raw);
      if (!isObject(parameter)) continue;
      const name =
        parameter.in === "path" ? (rename.get(parameter.name) ?? parameter.name) : parameter.name;
      const key = `${parameter.in}\n${parameter.in === "header" ? String(name).toLowerCase() : name}`;
      map.set(key, { value: { __proto__: null, ...parameter, name }, raw: parameter, component: document.component(raw) });
    }
  }
  return map;
}

// A response's headers, keyed by their name in lower case: { value, raw, component }.
export function headerMap(document, headers) {
  const map = new Map();
  // Stryker disable next-line ObjectLiteral: Object.entries lists own keys alone, none for either
  for (const [name, raw] of Object.entries(document.get(headers) ?? { __proto__: null })) {
    const header = document.get(raw);
    if (isObject(header)) {
      const value = { __proto__: null, ...header, name, in: "header" };
      map.set(name.toLowerCase(), { value, raw: header, component: document.component(raw) });
    }
  }
  return map;
}
