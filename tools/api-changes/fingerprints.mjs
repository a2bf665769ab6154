// The fingerprint of an entry: what carries a review decision (an accepted change) from one
// commit to the next. It is made of what the change is, never of how a file is written: the
// class, the rule, the place in the report's words (the component's place for a change inside a
// named component, wherever that component lives and however many uses it has), and what became
// of it, with the values it names in a canonical form (keys sorted). Reformatting, key order,
// moving a component to another file and changes elsewhere leave it as it is; the same change
// gives the same fingerprint on every machine.
import { createHash } from "node:crypto";
import { OPEN, plain } from "./values.mjs";

// The hexadecimal digits of a fingerprint, and of its short form (text and Markdown).
export const FINGERPRINT_LENGTH = 16;
export const SHORT_LENGTH = 8;

// What stands before a fingerprint's parts: a new way of making them gets a new tag.
const TAG = "api-changes fingerprint 1";

const memo = new WeakMap();

// The fingerprint of an entry (comparison.mjs: Entry), or of one use of it (--every-use gives
// each use the fingerprint of its entry).
export function fingerprintOf(entry) {
  const known = memo.get(entry);
  // Stryker disable next-line ConditionalExpression: the memo; a fingerprint made again is the same
  if (known !== undefined) return known;
  // A place the report now names in other words keeps its former words here, so that an
  // acceptance made before still matches.
  const use = entry.uses[0];
  // Stryker disable next-line OptionalChaining: every entry is made by a comparison
  const place = entry.origin ?? entry.comparison?.formerPlace(use) ?? use.place;
  const parts = [TAG, entry.kind, entry.rule, plain(place), whatOf(entry)];
  const print = createHash("sha256")
    .update(parts.join("\n"))
    .digest("hex")
    .slice(0, FINGERPRINT_LENGTH);
  memo.set(entry, print);
  return print;
}

export const shortFingerprint = (entry) => fingerprintOf(entry).slice(0, SHORT_LENGTH);

// What became of the change: its words up to the first value, then its values in canonical form
// where it names a value that changed; else its words, each value in them as written.
function whatOf(entry) {
  const what = entry.what;
  if (entry.values === undefined) return plain(what);
  const open = what.indexOf(OPEN);
  // Stryker disable next-line ConditionalExpression,EqualityOperator: words with values always hold one after their first words
  const words = plain(open < 0 ? what : what.slice(0, open));
  return `${words}\n${canonical(entry.values.before)}\n${canonical(entry.values.after)}`;
}

// A value's JSON with the keys of every object sorted (undefined for a value absent).
export function canonical(value) {
  // Stryker disable next-line ConditionalExpression: a shortcut: undefined in a template is "undefined" too
  if (value === undefined) return "undefined";
  return JSON.stringify(sortKeys(value, 0));
}

function sortKeys(value, depth) {
  if (value === null || typeof value !== "object") return value;
  // Stryker disable next-line ConditionalExpression,EqualityOperator: documents are read at most DEPTH_LIMIT (256) deep, so the bound is never reached
  if (depth > 300) return value;
  // Stryker disable next-line ArithmeticOperator: the depth only meets a bound never reached
  if (Array.isArray(value)) return value.map((item) => sortKeys(item, depth + 1));
  // With no prototype, a key such as "__proto__" is set as a key like any other.
  const sorted = { __proto__: null };
  // Stryker disable next-line ArithmeticOperator: the depth only meets a bound never reached
  for (const key of Object.keys(value).sort()) sorted[key] = sortKeys(value[key], depth + 1);
  return sorted;
}
