// Walks two OpenAPI 3.0 or 3.1 documents side by side and lists every change, each with the rule
// of rules.mjs that judges it, the side it is on (what the client sends or reads), its place in a
// reader's words and what became of it. The steps, one module each:
//
//   documents.mjs   references followed                 match.mjs       which item is which
//   operations.mjs  paths, webhooks, callbacks          messages.mjs    parameters, bodies, responses
//   schemas.mjs     schemas                             security.mjs    security and servers
//   components.mjs  components no operation uses        report.mjs      the report's forms
//   merge.mjs       allOf parts merged into one         apart.mjs       schemas sharing no value
//   compositions.mjs  oneOf and anyOf alternatives matched by content
import { Comparison } from "./comparison.mjs";
import { compareComponents } from "./components.mjs";
import { comparePathItems } from "./operations.mjs";
import { compareSecurity, compareServers } from "./security.mjs";
import { BOTH, isDocumentation, keysOf, READS, SENDS } from "./values.mjs";

// The whole comparison of BASE and NEW: a list of { kind, side, rule, place, what, line, origin }.
export function compareDocuments(baseRoot, nextRoot) {
  const cx = new Comparison(baseRoot, nextRoot);
  const operationPlace = (entry) =>
    entry.method ? `${entry.method.toUpperCase()} ${entry.path}` : entry.path;
  comparePathItems(cx, baseRoot.paths, nextRoot.paths, SENDS, operationPlace);
  comparePathItems(cx, baseRoot.webhooks, nextRoot.webhooks, READS, (entry) =>
    entry.method ? `webhook ${entry.path} ${entry.method.toUpperCase()}` : `webhook ${entry.path}`,
  );
  compareComponents(cx);
  compareSecurity(
    cx,
    baseRoot.security,
    nextRoot.security,
    "security of every operation without its own",
  );
  compareServers(cx, baseRoot.servers, nextRoot.servers, "servers");
  compareTags(cx, baseRoot.tags, nextRoot.tags);
  const handled = ["paths", "webhooks", "components", "security", "servers", "tags"];
  for (const key of keysOf(baseRoot, nextRoot)) {
    if (handled.includes(key)) continue;
    const documentation = ["info", "openapi", "externalDocs"].includes(key) || isDocumentation(key);
    const emit = (rule, what) => cx.add(rule, BOTH, key, what);
    cx.generic(baseRoot[key], nextRoot[key], [], emit, documentation);
  }
  return cx.changes;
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
