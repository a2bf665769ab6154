// One document as the comparison sees it: its value, and its references ($ref) followed, into the
// same file ("#/a/b") or into the other files it was read from (reading.mjs).
import { COMPONENT_KINDS, has, isObject } from "./values.mjs";

// A JSON pointer's part as the key it names ("~1" is "/", "~0" is "~"; a part may be
// percent-encoded, as in a URI fragment).
export function unescapePointer(part) {
  if (!part.includes("%") && !part.includes("~")) return part;
  let key = part;
  try {
    key = decodeURIComponent(part);
  } catch {
    // Not percent-encoding after all ("%zz"): the part as written.
  }
  return key.replaceAll("~1", "/").replaceAll("~0", "~");
}

// A key as a JSON pointer's part ("/" is "~1", "~" is "~0").
export const escapePointer = (key) => String(key).replaceAll("~", "~0").replaceAll("/", "~1");

// A reference as its file part and its JSON pointer ("" for the whole file); undefined where its
// fragment is not a pointer (a named anchor, which the report does not follow).
export function splitReference(ref) {
  if (typeof ref !== "string") return undefined;
  const hash = ref.indexOf("#");
  if (hash < 0) return { path: ref, pointer: "" };
  const pointer = ref.slice(hash + 1);
  if (pointer !== "" && !pointer.startsWith("/")) return undefined;
  return { path: ref.slice(0, hash), pointer };
}

// The value a JSON pointer names inside `root` ("" names it whole); only a value's own keys are
// followed.
export function pointerTarget(root, pointer) {
  let value = root;
  for (const part of pointer.split("/").slice(1)) {
    const key = unescapePointer(part);
    if (value === null || typeof value !== "object" || !Object.hasOwn(value, key)) return undefined;
    value = value[key];
  }
  return value;
}

// The files of one document (reading.mjs makes them for a document read from disk):
//   main     the document's own file
//   values   the value read from each file, by file
//   holders  the file each object holding a reference was read from (the main file otherwise)
//   held     by file, each object holding a reference with where it is held, for a file that is
//            a tree (parsing.mjs, inspect); absent for documents made otherwise
//   links    by file, the file each of its references to another file leads to, by the
//            reference's file part as written
//   names    by file, its name in messages (reading.mjs)
export const singleFile = (root) => ({
  main: "",
  values: new Map([["", root]]),
  holders: new WeakMap(),
  links: new Map(),
});

export class Document {
  constructor(root, files = singleFile(root)) {
    this.root = root;
    this.files = files;
    // The value each reference leads to, kept so that a reference with sibling keys gives the
    // same merged object every time (the comparison's memos are keyed on objects).
    this.resolved = new WeakMap();
    // The file of each merged object that still holds a reference (one not followed).
    this.made = new WeakMap();
    // Where each reference leads, by the file that holds it (step).
    this.steps = new Map();
  }

  fileOf(value) {
    return this.made.get(value) ?? this.files.holders.get(value) ?? this.files.main;
  }

  // Where `ref`, held in `file`, leads: { value, file, pointer }; undefined where it leads to no
  // value of a file that was read (a remote reference, a named anchor, no such key).
  step(ref, file) {
    // Found once per reference and file: a document holds most of its references many times.
    // Stryker disable next-line ConditionalExpression: the memo's map per file; made anew it only forgets
    if (!this.steps.has(file)) this.steps.set(file, new Map());
    const known = this.steps.get(file);
    // Stryker disable next-line ConditionalExpression: a memo; a reference followed again leads to the same place
    if (!known.has(ref)) known.set(ref, this.stepOnce(ref, file));
    return known.get(ref);
  }

  stepOnce(ref, file) {
    const at = splitReference(ref);
    if (at === undefined) return undefined;
    // No file (a remote reference, one not read) holds no value.
    const to = at.path === "" ? file : this.files.links.get(file)?.get(at.path);
    const value = pointerTarget(this.files.values.get(to), at.pointer);
    return value === undefined ? undefined : { value, file: to, pointer: at.pointer };
  }

  // The value with its references followed (the sibling keys a 3.1 reference may carry laid over
  // its target); `name` is the last component it came through, `kind` that component's kind.
  resolve(value) {
    if (!has(value, "$ref")) return { value, name: undefined };
    let found = this.resolved.get(value);
    if (found === undefined) {
      found = this.follow(value);
      this.resolved.set(value, found);
    }
    return found;
  }

  follow(start) {
    let value = start;
    let file = this.fileOf(start);
    let name;
    let kind;
    // The values the references have led to: a reference back to one of them goes round for ever
    // (the way on from a value is its own reference), so it is left as it is.
    const passed = new Set();
    while (has(value, "$ref")) {
      const to = this.step(value.$ref, file);
      if (to === undefined || passed.has(to.value)) break;
      passed.add(to.value);
      // A component of any file is named as in the document ("common.yaml#/components/schemas/
      // Pet" is Pet).
      const match = /^\/components\/([^/]+)\/([^/]+)$/.exec(to.pointer);
      if (match) [kind, name] = [match[1], unescapePointer(match[2])];
      const { $ref, ...siblings } = value;
      const merge = Object.keys(siblings).length > 0 && isObject(to.value);
      value = merge ? { __proto__: null, ...to.value, ...siblings } : to.value;
      file = to.file;
      if (merge && has(value, "$ref")) this.made.set(value, file);
    }
    return { value, name, kind };
  }

  // The place of the component a value is taken from ("component response NotFound"), if any.
  component(value) {
    const { name, kind } = this.resolve(value);
    return name === undefined || !Object.hasOwn(COMPONENT_KINDS, kind)
      ? undefined
      : `component ${COMPONENT_KINDS[kind]} ${name}`;
  }

  get(value) {
    return this.resolve(value).value;
  }
}
