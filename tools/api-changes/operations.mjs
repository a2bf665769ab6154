// Comparing operations: each pair of matched operations (match.mjs) compared part by part, and
// the operations, webhooks and callbacks added, removed or moved. Webhooks and callbacks are
// operations the API calls: there the request is what the client reads and the responses are
// what it sends.
import { matchOperations, parameterMap, template } from "./match.mjs";
import { compareBody, compareNamed, compareResponses } from "./messages.mjs";
import { compareSecurity, compareServers } from "./security.mjs";
import { isObject, keysOf, METHODS, opposite, READS, sameSet, show } from "./values.mjs";

// Two sets of path items (paths, webhooks, a callback): every operation compared, added,
// removed or moved. `placeOf` names an entry { path, method } in the report.
export function comparePathItems(cx, itemsA, itemsB, side, placeOf) {
  const { pairs, removed, added } = matchOperations(cx.base, itemsA, cx.next, itemsB);
  for (const entryA of removed) cx.add("operation-removed", side, placeOf(entryA), "removed");
  for (const [entryA, entryB, moved] of pairs) {
    if (moved) cx.add("operation-moved", side, placeOf(entryB), `moved from ${placeOf(entryA)}`);
    compareEntries(cx, entryA, entryB, side, placeOf);
  }
  for (const entryB of added) cx.add("operation-added", side, placeOf(entryB), "added");
  comparePathItemLevel(cx, itemsA, itemsB, side, placeOf);
}

function compareEntries(cx, entryA, entryB, side, placeOf) {
  const place = placeOf(entryB);
  const rename = new Map();
  if (entryA.path !== entryB.path) {
    const namesA = template(entryA.path).names;
    const namesB = template(entryB.path).names;
    namesA.forEach((name, i) => rename.set(name, namesB[i] ?? name));
    if (entryA.shape === entryB.shape) {
      cx.add("path-renamed", side, place, `path template changed from ${show(entryA.path)}`);
    }
  }
  compareOperation(cx, entryA, entryB, side, place, rename);
}

function compareOperation(cx, entryA, entryB, side, place, rename) {
  const a = entryA.operation;
  const b = entryB.operation;
  compareNamed(
    cx,
    parameterMap(cx.base, entryA.pathItem, a, rename),
    parameterMap(cx.next, entryB.pathItem, b),
    side,
    (parameter) =>
      cx.place(
        `${place} ${parameter.in} parameter ${parameter.name}`,
        { location: `${parameter.in} parameter`, parameter: parameter.name },
        place,
      ),
    (parameter) => parameter.required === true || parameter.in === "path",
  );
  // The request of an operation the API calls (a webhook, a callback) is its payload: what the
  // client reads. Fingerprints keep the words they were made with ("request body").
  const body =
    side === READS
      ? cx.renamed(`${place} payload`, `${place} request body`, { location: "request body" }, place)
      : cx.place(`${place} request body`, { location: "request body" }, place);
  compareBody(cx, a.requestBody, b.requestBody, side, body);
  compareResponses(cx, a.responses, b.responses, opposite(side), place);
  if (a.security !== undefined || b.security !== undefined) {
    compareSecurity(
      cx,
      a.security ?? cx.base.root.security,
      b.security ?? cx.next.root.security,
      place,
    );
  }
  // An operation's servers, where it or its path item has its own (the document's are
  // compared once).
  const serversA = a.servers ?? entryA.pathItem.servers;
  const serversB = b.servers ?? entryB.pathItem.servers;
  if (serversA !== undefined || serversB !== undefined) {
    compareServers(cx, serversA ?? cx.base.root.servers, serversB ?? cx.next.root.servers, place);
  }
  cx.addDeprecation(a, b, side, place);
  compareTags(cx, a.tags, b.tags, side, place);
  compareCallbacks(cx, a.callbacks, b.callbacks, side, place);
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
  cx.rest(a, b, handled, side, place);
}

// An operation's tags: documentation, named by value.
function compareTags(cx, before, after, side, place) {
  if (cx.same(before, after)) return;
  const tagsA = new Set(Array.isArray(before) ? before : []);
  const tagsB = new Set(Array.isArray(after) ? after : []);
  for (const tag of tagsA)
    if (!tagsB.has(tag)) cx.add("documentation", side, place, `tag ${show(tag)} removed`);
  for (const tag of tagsB)
    if (!tagsA.has(tag)) cx.add("documentation", side, place, `tag ${show(tag)} added`);
  if (sameSet(tagsA, tagsB)) cx.add("documentation", side, place, "tags reordered");
}

// What a path item says beside its operations: descriptions, servers (judged at each
// operation), parameters (judged at each operation, or here when it has none).
function comparePathItemLevel(cx, itemsA, itemsB, side, placeOf) {
  const a = cx.base.get(itemsA) ?? { __proto__: null };
  const b = cx.next.get(itemsB) ?? { __proto__: null };
  for (const path of keysOf(a, b)) {
    if (!Object.hasOwn(a, path) || !Object.hasOwn(b, path)) {
      // A path item without operations (those are reported one by one), or an extension.
      const item = cx.base.get(a[path]) ?? cx.next.get(b[path]);
      if (!METHODS.some((method) => isObject(item[method]))) {
        const paths = cx.place("paths", { kind: "document", name: "paths" });
        cx.generic(a[path], b[path], [path], (rule, what) => cx.add(rule, side, paths, what));
      }
      continue;
    }
    const itemA = cx.base.get(a[path]) ?? { __proto__: null };
    const itemB = cx.next.get(b[path]) ?? { __proto__: null };
    const hasOperations = METHODS.some(
      (method) => isObject(itemA[method]) || isObject(itemB[method]),
    );
    for (const key of keysOf(itemA, itemB)) {
      if (METHODS.includes(key) || key === "servers") continue;
      if (key === "parameters" && hasOperations) continue;
      cx.generic(itemA[key], itemB[key], [key], (rule, what) =>
        cx.add(rule, side, placeOf({ path }), what),
      );
    }
    if (!hasOperations) compareServers(cx, itemA.servers, itemB.servers, placeOf({ path }));
  }
}

function compareCallbacks(cx, rawA, rawB, side, place) {
  const a = cx.base.get(rawA) ?? { __proto__: null };
  const b = cx.next.get(rawB) ?? { __proto__: null };
  for (const name of keysOf(a, b)) {
    comparePathItems(cx, a[name], b[name], opposite(side), (entry) =>
      cx.place(
        `${place} callback ${name}${entry.method ? ` ${entry.method.toUpperCase()}` : ""} ${entry.path}`,
        {
          kind: "callback",
          name,
          ...(entry.method ? { method: entry.method.toUpperCase() } : {}),
          path: entry.path,
          in: cx.fieldsOf(place),
        },
      ),
    );
  }
}
