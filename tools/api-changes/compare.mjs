// Walks two OpenAPI 3.0 or 3.1 documents side by side and lists every change, each with the rule
// of rules.mjs that judges it, the side it is on (what the client sends or reads), its place in a
// reader's words and what became of it. The steps, one module each:
//
//   reading.mjs     files read, references to them      parsing.mjs     JSON and YAML, depth
//   documents.mjs   references followed                 match.mjs       which item is which
//   operations.mjs  paths, webhooks, callbacks          messages.mjs    parameters, bodies,
//   schemas.mjs     schemas                                             responses
//   security.mjs    security and servers                components.mjs  components no operation
//   report.mjs      the report's forms                                  uses
import { Comparison } from "./comparison.mjs";
import { compareComponents } from "./components.mjs";
import { comparePathItems } from "./operations.mjs";
import { compareSecurity, compareServers } from "./security.mjs";
import { BOTH, has, isDocumentation, isObject, keysOf, READS, SENDS } from "./values.mjs";

// The whole comparison of BASE and NEW: a list of { kind, side, rule, place, what, line, origin }.
// `files` holds the files each was read from (reading.mjs), where it was read from disk.
export function compareDocuments(baseRoot, nextRoot, files = {}) {
  const cx = new Comparison(baseRoot, nextRoot, files);
  const operationPlace = (entry) =>
    entry.method ? `${entry.method.toUpperCase()} ${entry.path}` : entry.path;
  comparePathItems(cx, baseRoot.paths, nextRoot.paths, SENDS, operationPlace);
  comparePathItems(cx, webhooksOf(cx.base), webhooksOf(cx.next), READS, (entry) =>
    entry.method ? `webhook ${entry.path} ${entry.method.toUpperCase()}` : `webhook ${entry.path}`,
  );
  compareWebhookLists(cx);
  compareComponents(cx);
  compareSecurity(
    cx,
    baseRoot.security,
    nextRoot.security,
    "security of every operation without its own",
  );
  compareServers(cx, baseRoot.servers, nextRoot.servers, "servers");
  compareTags(cx, baseRoot.tags, nextRoot.tags);
  const handled = ["paths", "webhooks", "x-webhooks", "components", "security", "servers", "tags"];
  for (const key of keysOf(baseRoot, nextRoot)) {
    if (handled.includes(key)) continue;
    const documentation = ["info", "openapi", "externalDocs"].includes(key) || isDocumentation(key);
    const emit = (rule, what) => cx.add(rule, BOTH, key, what);
    cx.generic(baseRoot[key], nextRoot[key], [], emit, documentation);
  }
  return cx.changes;
}

// A document's webhooks: those of 3.1 and the x-webhooks of 3.0 (the same, named the same).
function webhooksOf(document) {
  const extension = document.get(document.root["x-webhooks"]);
  const webhooks = document.get(document.root.webhooks);
  if (!isObject(extension)) return webhooks;
  return { ...extension, ...(isObject(webhooks) ? webhooks : {}) };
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
      cx.add("documentation", BOTH, `webhook ${name}`, `now under ${b} instead of ${a}`);
    }
  }
}

// The document's tags, matched by name: documentation.
function compareTags(cx, before, after) {
  const named = (list) => new Map((Array.isArray(list) ? list : []).map((tag) => [tag.name, tag]));
  const a = named(before);
  const b = named(after);
  for (const name of keysOf(Object.fromEntries(a), Object.fromEntries(b))) {
    const place = `tag ${name}`;
    if (!b.has(name)) cx.add("documentation", BOTH, place, "removed");
    else if (!a.has(name)) cx.add("documentation", BOTH, place, "added");
    else
      cx.generic(a.get(name), b.get(name), [], (_, what) =>
        cx.add("documentation", BOTH, place, what),
      );
  }
  if (!cx.same(before, after) && a.size === b.size && [...a.keys()].every((name) => b.has(name))) {
    if ([...a.keys()].join("\n") !== [...b.keys()].join("\n"))
      cx.add("documentation", BOTH, "tags", "reordered");
  }
}
