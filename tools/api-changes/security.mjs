// Comparing who may call and where: security requirements (alternatives, each a set of schemes
// with their scopes), security schemes and servers (matched by url).
import { BOTH, keysOf, said, show } from "./values.mjs";

function requirementName(requirement) {
  const names = Object.keys(requirement).sort();
  return names.length === 0 ? "anonymous access" : names.join(" + ");
}
export function compareSecurity(cx, before, after, place) {
  if (cx.same(before, after)) return;
  const requirements = (list) =>
    new Map((Array.isArray(list) ? list : []).map((r) => [requirementName(r), r]));
  const a = requirements(before);
  const b = requirements(after);
  const open = (map) => map.size === 0 || map.has("anonymous access");
  if (open(a) && !open(b)) {
    cx.add("security-added", BOTH, place, `security now required: ${[...b.keys()].join(" or ")}`);
    return;
  }
  if (!open(a) && open(b)) {
    cx.add("security-dropped", BOTH, place, "security no longer required");
    return;
  }
  let changed = false;
  for (const [name, requirement] of a) {
    if (!b.has(name)) {
      cx.add(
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
          cx.add("scope-added", BOTH, place, `security scope ${show(scope)} of ${scheme} added`);
          changed = true;
        }
      }
      for (const scope of scopesA) {
        if (!scopesB.has(scope)) {
          cx.add("scope-removed", BOTH, place, `security scope ${show(scope)} of ${scheme} removed`);
          changed = true;
        }
      }
    }
  }
  for (const name of b.keys()) {
    if (!a.has(name)) {
      cx.add("security-alternative-added", BOTH, place, `security requirement ${name} added`);
      changed = true;
    }
  }
  if (!changed) cx.add("same-meaning", BOTH, place, "security requirements reordered");
}

// ---- Servers: matched by url; a url that changed in place is one change.
export function compareServers(cx, before, after, place) {
  if (cx.same(before, after)) return;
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
    cx.add("server-changed", BOTH, place, said("server url ", removed[i].url, added[i].url));
  }
  for (const server of removed.slice(paired))
    cx.add("server-changed", BOTH, place, `server ${show(server.url)} removed`);
  for (const server of added.slice(paired))
    cx.add("server-added", BOTH, place, `server ${show(server.url)} added`);
  for (const [i, server] of listA.entries()) {
    const other = listB[keysB.indexOf(keysA[i])];
    if (other !== undefined) {
      for (const key of keysOf(server, other)) {
        if (key !== "url")
          cx.generic(server[key], other[key], [key], (rule, what) =>
            cx.add(
              rule,
              BOTH,
              cx.place(
                `${place === "servers" ? "" : `${place} `}server ${show(server.url)}`,
                { location: "server", server: server.url },
                place,
              ),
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
    cx.add("same-meaning", BOTH, place, "servers reordered");
  }
}


export function compareSecuritySchemes(cx, rawA, rawB) {
  const a = cx.base.get(rawA) ?? { __proto__: null };
  const b = cx.next.get(rawB) ?? { __proto__: null };
  for (const name of keysOf(a, b)) {
    const place = cx.place(`security scheme ${name}`, { kind: "security scheme", name });
    if (!Object.hasOwn(b, name)) cx.add("security-scheme-removed", BOTH, place, "removed");
    else if (!Object.hasOwn(a, name)) cx.add("security-scheme-added", BOTH, place, "added");
    else cx.generic(a[name], b[name], [], (rule, what) => cx.add(rule, BOTH, place, what));
  }
}

