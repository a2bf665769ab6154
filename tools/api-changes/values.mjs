// Facts about JSON values that every step of the comparison shares, and values as the report
// shows them.
import { jsonOf, Written } from "./numbers.mjs";

export const METHODS = ["get", "put", "post", "delete", "options", "head", "patch", "trace"];

// Keys whose values only a reader is shown: a change under them is documentation.
const DOCUMENTATION_KEYS = new Set([
  "description",
  "summary",
  "title",
  "example",
  "examples",
  "externalDocs",
  "operationId",
  "links",
  "$comment",
]);
export const isDocumentation = (key) => DOCUMENTATION_KEYS.has(key) || key.startsWith("x-");

// The components of each kind, as the report names them ("component schema Pet").
export const COMPONENT_KINDS = {
  schemas: "schema",
  parameters: "parameter",
  requestBodies: "request body",
  responses: "response",
  headers: "header",
  examples: "example",
  links: "link",
  callbacks: "callback",
  pathItems: "path item",
};

// An object of JSON (not a list, nor a number kept as written).
export const isObject = (value) =>
  value !== null && typeof value === "object" && !Array.isArray(value) && !(value instanceof Written);
export const has = (object, key) => isObject(object) && Object.hasOwn(object, key);
// An object's own value at `key` (undefined where it has none: nothing is read from a prototype).
export const own = (object, key) => (has(object, key) ? object[key] : undefined);
// The keys of two objects, those of the first first (most pairs have the same keys in order).
export function keysOf(a, b) {
  const keysA = Object.keys(a ?? {});
  const keysB = Object.keys(b ?? {});
  if (keysA.length === keysB.length && keysA.every((key, i) => key === keysB[i])) return keysA;
  return [...new Set([...keysA, ...keysB])];
}
// An object of these [key, value] entries whose keys are its own only (a document's keys, such as
// "constructor", are never looked up on a prototype).
export const ownObject = (entries) => Object.assign(Object.create(null), Object.fromEntries(entries));
export const sameSet = (a, b) => a.size === b.size && [...a].every((item) => b.has(item));

// The sides of a change: what the client sends, what it reads, and BOTH for a change judged alike
// on both or in a component the client may use either way (the worse of the two classes).
export const SENDS = "sends";
export const READS = "reads";
export const BOTH = undefined;
export const opposite = (side) => (side === SENDS ? READS : SENDS);

// Values in the report's words are marked, so that each form shows them its own way: the text
// forms drop the marks (`plain`), Markdown sets each value in a code span. JSON escapes every
// control character inside a value, so a value never holds a mark itself.
export const OPEN = "\u0001";
export const CLOSE = "\u0002";
const MARKS = /[\u0001\u0002]/g;
export const plain = (text) => text.replace(MARKS, "");
const mark = (text) => `${OPEN}${text}${CLOSE}`;

// A value's JSON, cut to 60 characters.
const WIDTH = 60;
const cut = (text) => (text.length > WIDTH ? `${text.slice(0, WIDTH - 3)}...` : text);

// A value as the report shows it: JSON, cut to 60 characters.
export function show(value) {
  return mark(cut(String(jsonOf(value))));
}

// What became of a value: "added: X", "removed (was X)" or "changed from X to Y".
export function changeText(before, after) {
  let text;
  if (before === undefined) text = `added: ${show(after)}`;
  else if (after === undefined) text = `removed (was ${show(before)})`;
  else {
    const [a, b] = showPair(before, after);
    text = `changed from ${mark(a)} to ${mark(b)}`;
  }
  return text;
}

// A change in words that ends with what became of one value: `words`, then changeText. The values
// travel with the words, for the JSON form.
export const said = (words, before, after) => ({
  text: `${words}${changeText(before, after)}`,
  before,
  after,
});

// The text of a change's words (a string, or said()) and the values it ends with, if any.
export const wordsOf = (what) =>
  typeof what === "string"
    ? { text: what, values: undefined }
    : { text: what.text, values: { before: what.before, after: what.after } };

// Two values shown so that a reader sees how they differ: each cut to 60 characters where that
// keeps them apart; else (the first 57 characters alike, so both objects, both strings or both
// lists) the keys of an object that changed, or a window round the first difference, with "…"
// where text is left out.
export function showPair(before, after) {
  const a = String(jsonOf(before));
  const b = String(jsonOf(after));
  if (a === b || cut(a) !== cut(b)) return [cut(a), cut(b)];
  if (isObject(before)) return objectPair(before, after);
  if (typeof before === "string") {
    return windowPair(a.slice(1, -1), b.slice(1, -1)).map((text) => `"${text}"`);
  }
  return windowPair(a, b);
}

// The keys of two objects whose values differ, the first three of them, with their values (a
// key one of them lacks is left out of its side).
function objectPair(before, after) {
  const keys = keysOf(before, after);
  const changed = keys.filter((key) => jsonOf(before[key]) !== jsonOf(after[key]));
  const shown = changed.slice(0, 3);
  const side = (object, index) => {
    const parts = shown
      .filter((key) => Object.hasOwn(object, key))
      .map((key) => `${JSON.stringify(key)}:${showPair(before[key], after[key])[index]}`);
    if (changed.length < keys.length) parts.unshift("…");
    if (shown.length < changed.length) parts.push("…");
    return `{${parts.join(",")}}`;
  };
  return [side(before, 0), side(after, 1)];
}

// 20 characters before the first difference (which is past the 57th) and 40 from there, never
// splitting an escape sequence or a surrogate pair.
function windowPair(a, b) {
  // The texts are often long (descriptions): compared a stretch at a time, then character by
  // character. (They differ: past the end of one, its stretch is shorter than the other's, and its
  // character code NaN, equal to none.)
  let first = 0;
  // Stryker disable next-line ConditionalExpression,MethodExpression,ArithmeticOperator: a loop that stops sooner leaves the rest to the character loop, which finds the same difference (a whole text equals a stretch of the other only where it starts the other and is a stretch long: its end is the difference)
  while (a.slice(first, first + STRETCH) === b.slice(first, first + STRETCH)) {
    first += STRETCH;
  }
  while (a.charCodeAt(first) === b.charCodeAt(first)) first += 1;
  const start = align(a, first - 20);
  const side = (text) => {
    const end = align(text, Math.min(text.length, start + 40));
    return `…${text.slice(start, end)}${end < text.length ? "…" : ""}`;
  };
  return [side(a), side(b)];
}

const STRETCH = 256;

// What starts an escape sequence or a surrogate pair in JSON text: everything else is one
// character.
const SPECIAL = /[\\\uD800-\uDBFF]/g;

// The start of the escape sequence, surrogate pair or character of JSON text at `at` (0 for a
// place before the text): found from the start, passing at once over the text between those.
function align(text, at) {
  let i = 0;
  for (;;) {
    SPECIAL.lastIndex = i;
    const next = SPECIAL.exec(text)?.index ?? Infinity;
    // Stryker disable next-line EqualityOperator: one at `at` itself starts there: `at` either way
    if (next > at) return Math.max(i, at);
    i = next;
    const size =
      // Stryker disable next-line ConditionalExpression: JSON text holds a high surrogate only before its low one, never before "u"
      text.charCodeAt(i) === 0x5c
        ? text.charCodeAt(i + 1) === 0x75
          ? 6
          : 2
        : 2;
    if (i + size > at) return i;
    i += size;
  }
}
