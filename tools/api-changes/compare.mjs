// Walks two OpenAPI 3.0 or 3.1 documents side by side and lists every change, each with the rule
// of rules.mjs that judges it, the side it is on (what the client sends or reads), its place in a
// reader's words and what became of it. The steps, one module each:
//
//   reading.mjs     files read, references to them      parsing.mjs     JSON and YAML, depth
//   documents.mjs   references followed                 match.mjs       which item is which
//   operations.mjs  paths, webhooks, callbacks          messages.mjs    parameters, bodies,
//   schemas.mjs     schemas                                             responses
//   merge.mjs       allOf parts merged into one         apart.mjs       schemas sharing no value
//   compositions.mjs  oneOf and anyOf alternatives matched by content
//   security.mjs    security and servers                components.mjs  components no operation
//   report.mjs      the report's forms                                  uses
import { Comparison } from "./comparison.mjs";
import { compareComponents } from "./components.mjs";
import { comparePathItems } from "./operations.mjs";
import { compareSecurity, compareServers } from "./security.mjs";
import { BOTH, has, isDocumentation, isObject, keysOf, READS, SENDS } from "./values.mjs";

// The report's entries (comparison.mjs: Entry), each change once, with every place it was found.
// `files` holds the files each document was read from (reading.mjs), where it was read from disk.
export function compareDocuments(baseRoot, nextRoot, files = {}) {
  return compare(baseRoot, nextRoot, files).entries;
}

// The whole comparison of BASE and NEW: its entries, and the parts of every place it names.
export function compare(baseRoot, nextRoot, files = {}) {
  const cx = new Comparison(baseRoot, nextRoot, files);
  const operationPlace = ({ method, path }) =>
    method
      ? cx.place(`${method.toUpperCase()} ${path}`, {
          kind: "operation",
          method: method.toUpperCase(),
          path,
        })
      : cx.place(path, { kind: "path", path });
  comparePathItems(cx, baseRoot.paths, nextRoot.paths, SENDS, operationPlace);
  comparePathItems(cx, webhooksOf(cx.base), webhooksOf(cx.next), READS, ({ method, path }) =>
    method
      ? cx.place(`webhook ${path} ${method.toUpperCase()}`, {
          kind: "webhook",
          name: path,
          method: method.toUpperCase(),
        })
      : cx.place(`webhook ${path}`, { kind: "webhook", name: path }),
  );
  compareWebhookLists(cx);
  compareComponents(cx);
  compareSecurity(
    cx,
    baseRoot.security,
    nextRoot.security,
    cx.place("security of every operation without its own", { kind: "document", name: "security" }),
  );
  compareServers(
    cx,
    baseRoot.servers,
    nextRoot.servers,
    cx.place("servers", { kind: "document", name: "servers" }),
  );
  compareTags(cx, baseRoot.tags, nextRoot.tags);
  const handled = ["paths", "webhooks", "x-webhooks", "components", "security", "servers", "tags"];
  for (const key of keysOf(baseRoot, nextRoot)) {
    if (handled.includes(key)) continue;
    const documentation = ["info", "openapi", "externalDocs"].includes(key) || isDocumentation(key);
    const place = cx.place(key, { kind: "document", name: key });
    const emit = (rule, what) => cx.add(rule, BOTH, place, what);
    cx.generic(baseRoot[key], nextRoot[key], [], emit, documentation);
  }
  return cx;
}

// A document's webhooks: those of 3.1 and the x-webhooks of 3.0 (the same, named the same).
function webhooksOf(document) {
  const extension = document.get(document.root["x-webhooks"]);
  const webhooks = document.get(document.root.webhooks);
  if (!isObject(extension)) return webhooks;
  return { __proto__: null, ...extension, ...(isObject(webhooks) ? webhooks : {}) };
}

// A webhook under webhooks in one document and under x-webhooks in the other: the same webhook
// (its operations are compared as such), written another way.
function compareWebhookLists(cx) {
  const listOf = (document, name) => {
    for (const key of ["webhooks", "x-webhooks"]) {
      if (has(document.get(document.root[key]), name)) return key;
    }
    return undefined;
  };
  for (const name of keysOf(webhooksOf(cx.base))) {
    const a = listOf(cx.base, name);
    const b = listOf(cx.next, name);
    if (b !== undefined && a !== b) {
      const place = cx.place(`webhook ${name}`, { kind: "webhook", name });
      cx.add("documentation", BOTH, place, `now under ${b} instead of ${a}`);
    }
  }
}

// The document's tags, matched by name: documentation.
function compareTags(cx, before, after) {
  const named = (list) => new Map((Array.isArray(list) ? list : []).map((tag) => [tag.name, tag]));
  const a = named(before);
  const b = named(after);
  for (const name of keysOf(Object.fromEntries(a), Object.fromEntries(b))) {
    const place = cx.place(`tag ${name}`, { kind: "tag", name });
    if (!b.has(name)) cx.add("documentation", BOTH, place, "removed");
    else if (!a.has(name)) cx.add("documentation", BOTH, place, "added");
    else
      cx.generic(a.get(name), b.get(name), [], (_, what) =>
        cx.add("documentation", BOTH, place, what),
      );
  }
  if (!cx.same(before, after) && a.size === b.size && [...a.keys()].every((name) => b.has(name))) {
    if ([...a.keys()].join("\n") !== [...b.keys()].join("\n"))
      cx.add(
        "documentation",
        BOTH,
        cx.place("tags", { kind: "document", name: "tags" }),
        "reordered",
      );
  }
}
