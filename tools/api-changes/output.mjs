// The report's output, made as it is written. With every use of a change on its own line, the
// report of a large description (Stripe's) runs to hundreds of megabytes: more than node can hold
// as one string, and many times the memory of the comparison itself. So each form gives its
// lines one at a time (a generator), a JSON form gives its long list the same way (JsonList)
// with its text made piece by piece, byte for byte what JSON.stringify(value, null, 2) writes,
// and the command writes the lines in chunks as they come.
import { once } from "node:events";
import { Written } from "./numbers.mjs";

// A list in a JSON text whose items are made one at a time, as the text is written.
export class JsonList {
  constructor(items) {
    this.items = items;
  }
}

// The text of JSON.stringify(value, null, 2) as lines, in groups of one or more whole lines
// (without their line feed): each JsonList in `value` (in objects and arrays) written as the
// array of its items. `value` is made of plain objects, arrays and JSON values.
export function* jsonLines(value) {
  let line = "";
  for (const piece of jsonPieces(value, "")) {
    const end = piece.lastIndexOf("\n");
    // Stryker disable next-line EqualityOperator: a piece that starts a line, kept in the group, is written the same
    if (end < 0) {
      line += piece;
    } else {
      yield line + piece.slice(0, end);
      line = piece.slice(end + 1);
    }
  }
  yield line;
}

// The pieces of `value`'s text at the indentation `indent`; a value that holds no JsonList is
// one piece.
function* jsonPieces(value, indent) {
  // A number kept as written, as written.
  if (value instanceof Written) {
    yield value.text;
    return;
  }
  if (!needsPieces(value)) {
    // An item JSON leaves out (undefined, a function) is null in an array.
    yield text(value, indent) ?? "null";
    return;
  }
  const inner = `${indent}  `;
  const array = value instanceof JsonList || Array.isArray(value);
  const members = value instanceof JsonList ? value.items : array ? value : Object.entries(value);
  const [open, close] = array ? "[]" : "{}";
  let empty = true;
  for (const member of members) {
    const [key, item] = array ? [undefined, member] : member;
    // A member JSON leaves out of an object.
    if (!array && !needsPieces(item) && text(item, inner) === undefined) continue;
    yield `${empty ? open : ","}\n${inner}`;
    if (!array) yield `${JSON.stringify(key)}: `;
    yield* jsonPieces(item, inner);
    empty = false;
  }
  yield empty ? `${open}${close}` : `\n${indent}${close}`;
}

// A value's JSON text at `indent`, as JSON.stringify gives it (undefined for what JSON leaves
// out).
function text(value, indent) {
  return JSON.stringify(value, null, 2)?.replaceAll("\n", `\n${indent}`);
}

// Whether a value holds what JSON.stringify cannot write, a JsonList or a number kept as written
// (numbers.mjs), in itself or in its objects and arrays.
function needsPieces(value) {
  if (value instanceof JsonList || value instanceof Written) return true;
  if (value === null || typeof value !== "object") return false;
  return Object.values(value).some(needsPieces);
}

// A report up to this many characters is held until it is whole, then written at once: so a
// report that fails on its way writes nothing on standard output. A longer one is written as it
// is made, in chunks of about CHUNK characters.
export const HELD = 16 * 1024 * 1024;
export const CHUNK = 64 * 1024;

// Writes `lines` to `stream`, each with a line feed, held and then in chunks as above, each chunk
// once the stream has taken the last (a pipe to a slow reader is waited on, never filled up in
// memory). `first()` runs once, before anything is written, or at the end where nothing is (the
// notes on standard error come before the report). Stops where the stream fails (its "error"
// handlers say why, a reader gone (EPIPE) among them): false then, true once all is written. An
// error in making the lines is thrown, with the chunks before it written.
export async function writeLines(lines, stream, { first = () => {}, held = HELD, chunk = CHUNK } = {}) {
  let text = "";
  let limit = held;
  let started = false;
  const start = () => {
    if (!started) first();
    started = true;
  };
  const put = async () => {
    start();
    const taken = stream.write(text);
    text = "";
    // Waits until the stream has taken it, or has failed.
    if (!taken && !stream.errored) await once(stream, "drain").catch(() => {});
    return !stream.errored;
  };
  for (const line of lines) {
    text += `${line}\n`;
    if (text.length >= limit) {
      if (!(await put())) return false;
      limit = chunk;
    }
  }
  if (text === "") {
    start();
    return true;
  }
  return put();
}
