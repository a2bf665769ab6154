// --check-version: the `info.version` of BASE and NEW as semantic versions (MAJOR.MINOR.PATCH,
// with an optional pre-release and build). A breaking change, accepted or not, needs a major bump
// (a minor one below 1.0.0), a non-breaking change a minor bump, a documentation change a patch.
// A smaller bump, or a version that is not a semantic one, is a breaking entry of its own; the
// report always names the smallest version NEW may carry.
import { BOTH, CLOSE, OPEN, show } from "./values.mjs";

const SEMVER =
  /^(0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*)(?:-((?:0|[1-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*)(?:\.(?:0|[1-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*))*))?(?:\+([0-9a-zA-Z-]+(?:\.[0-9a-zA-Z-]+)*))?$/;

// A semantic version's parts, or undefined. Numbers past 2^53 are not versions anyone writes.
export function parseVersion(text) {
  const match = typeof text === "string" && text.length <= 256 ? SEMVER.exec(text) : null;
  if (match === null) return undefined;
  const numbers = match.slice(1, 4).map(Number);
  if (!numbers.every(Number.isSafeInteger)) return undefined;
  return { major: numbers[0], minor: numbers[1], patch: numbers[2], pre: match[4], text };
}

// Semantic version precedence: negative, zero or positive (build metadata ignored).
export function compareVersions(a, b) {
  for (const key of ["major", "minor", "patch"]) {
    if (a[key] !== b[key]) return a[key] - b[key];
  }
  if (a.pre === b.pre) return 0;
  if (a.pre === undefined) return 1;
  if (b.pre === undefined) return -1;
  const pa = a.pre.split(".");
  const pb = b.pre.split(".");
  // Stryker disable next-line EqualityOperator: two different pre-releases differ before the end of the longer
  for (let i = 0; i < Math.max(pa.length, pb.length); i += 1) {
    if (pa[i] === undefined) return -1;
    if (pb[i] === undefined) return 1;
    const na = /^\d+$/.test(pa[i]);
    const nb = /^\d+$/.test(pb[i]);
    if (na && nb && Number(pa[i]) !== Number(pb[i])) return Number(pa[i]) - Number(pb[i]);
    if (na !== nb) return na ? -1 : 1;
    // Stryker disable next-line EqualityOperator: the two differ here, so < and <= are one
    if (pa[i] !== pb[i]) return pa[i] < pb[i] ? -1 : 1;
  }
  return 0;
}

const plural = (n, kind) => `${n} ${kind} change${n === 1 ? "" : "s"}`;
const value = (text) => `${OPEN}${text}${CLOSE}`;

// The smallest version after `base` that the entries allow, and why: { version, count, kind }
// (kind undefined where nothing changed).
export function required(base, entries) {
  const count = (kind) => entries.filter((entry) => entry.kind === kind).length;
  const { major, minor, patch } = base;
  if (count("breaking") > 0) {
    const version = major === 0 ? `0.${minor + 1}.0` : `${major + 1}.0.0`;
    return { version, count: count("breaking"), kind: "breaking" };
  }
  if (count("non-breaking") > 0)
    return { version: `${major}.${minor + 1}.0`, count: count("non-breaking"), kind: "non-breaking" };
  if (count("documentation") > 0)
    return { version: `${major}.${minor}.${patch + 1}`, count: count("documentation"), kind: "documentation" };
  return { version: `${major}.${minor}.${patch}`, count: 0, kind: undefined };
}

// Checks the versions of BASE and NEW against the comparison's entries: adds the entry of a
// version too low (or not a semantic version) to `cx`, and returns the verdict for the report:
// { base, next, needed, because, ok } (needed undefined where a version is not a semantic one).
export function checkVersion(cx) {
  const entries = [...cx.entries];
  const baseText = cx.base.get(cx.base.get(cx.base.root.info)?.version);
  const nextText = cx.next.get(cx.next.get(cx.next.root.info)?.version);
  const place = cx.place("info.version", { kind: "document", name: "info" });
  const base = parseVersion(baseText);
  const next = parseVersion(nextText);
  const notSemantic = (side, text) =>
    cx.add(
      "version-too-low",
      BOTH,
      place,
      `${side} ${text === undefined ? "has none" : `${show(text)} is not a semantic version (MAJOR.MINOR.PATCH)`}, so the bump the changes need cannot be checked`,
    );
  if (base === undefined || next === undefined) {
    if (base === undefined) notSemantic("BASE", baseText);
    if (next === undefined) notSemantic("NEW", nextText);
    return { base: baseText, next: nextText, needed: undefined, ok: false };
  }
  const need = required(base, entries);
  const ok = compareVersions(next, parseVersion(need.version)) >= 0;
  if (!ok) {
    // Where nothing changed, NEW's version is BASE's (a version changed is a documentation
    // change): a version too low always follows changes.
    const because = plural(need.count, need.kind);
    const verb = need.count === 1 ? "needs" : "need";
    cx.add(
      "version-too-low",
      BOTH,
      place,
      `${value(base.text)} → ${value(next.text)}, but ${because} ${verb} ${value(need.version)}`,
    );
  }
  return { base: base.text, next: next.text, needed: need.version, need, ok };
}

// The line that names the smallest version NEW may carry.
export function versionLine(verdict) {
  if (verdict.needed === undefined)
    return "info.version: not semantic versions, so no smallest version can be named";
  const { need } = verdict;
  const why = need.kind === undefined ? "no change" : plural(need.count, need.kind);
  return `info.version: NEW may carry ${verdict.needed} or later (${why}; BASE ${verdict.base}, NEW ${verdict.next})`;
}
