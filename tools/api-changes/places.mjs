// Where an entry is in the files: the file, the JSON pointer inside it, the line and the column
// (from 1), in NEW, or in BASE for what NEW no longer holds. The comparison names places in a
// reader's words, with their parts (comparison.mjs: places); those parts are walked down the
// document as read, references followed into the files they lead to, as deep as the document
// goes: a place that NEW lacks is found in BASE, and what neither holds whole (a property merged
// from several parts, say) is located at the deepest value that holds it.
//
// Lines and columns come from the file's text, read again only for the files that hold a place:
// JSON by a scan that skips what it does not enter (each skipped value's end kept, so that the
// file is crossed about once however many places are asked for), YAML by the parser's nodes.
import { readFileSync } from "node:fs";
import { isAbsolute, relative, sep } from "node:path";
import { has, isObject } from "./values.mjs";

const PLURALS = {
  schema: "schemas",
  parameter: "parameters",
  "request body": "requestBodies",
  response: "responses",
  header: "headers",
  example: "examples",
  link: "links",
  callback: "callbacks",
  "path item": "pathItems",
};

// A step of a walk: a key, or an item of a list that `match` finds.
const item = (match) => ({ match });

// The steps from the document's root to the place of `fields` (comparison.mjs: place parts).
export function stepsOf(fields) {
  // Stryker disable next-line all: a guard: a callback's place always names the place it is in
  if (fields === undefined) return [];
  const steps = [];
  const lower = (method) => String(method).toLowerCase();
  switch (fields.kind) {
    case "operation":
      steps.push("paths", fields.path, lower(fields.method));
      break;
    case "path":
      steps.push("paths", fields.path);
      break;
    case "webhook":
      steps.push(item({ webhook: fields.name }));
      if (fields.method !== undefined) steps.push(lower(fields.method));
      break;
    case "callback":
      // An operation's callback is under its callbacks; a component callback holds its path
      // items itself (its place has no name of its own).
      steps.push(...stepsOf(fields.in));
      if (fields.name !== undefined) steps.push("callbacks", fields.name);
      steps.push(fields.path);
      // Stryker disable next-line ConditionalExpression: a callback's path item has no method: a step named "undefined" is in neither document, and the walk stops at the path item either way
      if (fields.method !== undefined) steps.push(lower(fields.method));
      break;
    case "component":
      steps.push("components", PLURALS[fields.component] ?? fields.component, fields.name);
      break;
    case "security scheme":
      steps.push("components", "securitySchemes", fields.name);
      break;
    case "tag":
      steps.push("tags", item({ key: "name", value: fields.name }));
      break;
    case "document":
      // A server of the document's servers: the steps below lead to it.
      if (fields.location !== "server") steps.push(fields.name);
      if (fields.text === "info.version") steps.push("version");
      break;
    // Stryker disable next-line ConditionalExpression: a place of no kind has no steps of its own
    default:
      break;
  }
  const location = fields.location;
  if (location === "request body") steps.push("requestBody");
  else if (location?.endsWith(" parameter")) {
    steps.push(item({ parameter: fields.parameter, in: location.slice(0, -" parameter".length) }));
  } else if (location === "response" || location === "response header") {
    steps.push("responses", fields.status);
    if (location === "response header") steps.push("headers", fields.header);
  } else if (location === "server") steps.push("servers", item({ key: "url", value: fields.server }));
  if (fields.mediaType !== undefined) steps.push("content", fields.mediaType);
  const path = fields.property ?? fields.schema;
  if (path !== undefined) {
    // Stryker disable next-line ConditionalExpression: only a component's place names a kind of component
    if (fields.kind !== "component" || fields.component !== "schema") steps.push("schema");
    steps.push(...schemaSteps(fields.property !== undefined ? `.${path}` : path));
  }
  return steps;
}

// A property path as the report writes it (".data.items[].name", "{}", "oneOf[Pet]") as steps:
// properties, items, map values; an alternative or part stops the walk where it is written by a
// name the document may not hold.
function schemaSteps(text) {
  const steps = [];
  let at = 0;
  // Stryker disable next-line EqualityOperator: at the end no step is read either way
  while (at < text.length) {
    // An alternative or part by its position ("allOf[2]"); by a name, the walk stops there.
    const part = /^\.?(allOf|anyOf|oneOf)\[(\d+)\]/.exec(text.slice(at));
    if (part !== null) {
      steps.push(part[1], part[2]);
      at += part[0].length;
    } else if (text.startsWith("[]", at)) {
      steps.push("items");
      at += 2;
    } else if (text.startsWith("{}", at)) {
      steps.push("additionalProperties");
      at += 2;
    } else if (text[at] === ".") {
      const rest = text.slice(at + 1);
      if (/^(allOf|anyOf|oneOf)\[/.test(rest)) break;
      // Stryker disable next-line Regex: a pattern that may match nothing matches first where it starts
      const name = /^[^.[{]*/.exec(rest)[0];
      steps.push(item({ property: name }));
      at += 1 + name.length;
    } else break;
  }
  return steps;
}

const escapePart = (key) => String(key).replaceAll("~", "~0").replaceAll("/", "~1");

// Follows the references of `value` (held in `file` at `pointer`): { value, file, pointer }.
function follow(document, at) {
  let { value, file, pointer } = at;
  const passed = new Set();
  // A reference that is not a string leads nowhere (step).
  while (has(value, "$ref")) {
    const to = document.step(value.$ref, document.fileOf(value));
    if (to === undefined || passed.has(to.value)) break;
    passed.add(to.value);
    ({ value, file, pointer } = to);
  }
  return { value, file, pointer };
}

// One step down from `at`: the next { value, file, pointer }, or undefined. `seen` holds the
// schemas whose allOf parts are being searched: parts that lead back round are searched once.
function stepDown(document, at, step, seen = new Set()) {
  const here = follow(document, at);
  const value = here.value;
  const down = (key, inner = value) => ({
    value: inner[key],
    file: here.file,
    pointer: `${here.pointer}/${escapePart(key)}`,
  });
  if (typeof step === "string") {
    if (Array.isArray(value)) return /^\d+$/.test(step) && Number(step) < value.length ? down(step) : undefined;
    return isObject(value) && Object.hasOwn(value, step) ? down(step) : undefined;
  }
  const match = step.match;
  if (match.webhook !== undefined) {
    for (const key of ["webhooks", "x-webhooks"]) {
      // Stryker disable next-line ConditionalExpression,LogicalOperator: the root is an object, and a list it lacks is no object either way
      const list = follow(document, isObject(value) && Object.hasOwn(value, key) ? down(key) : {});
      if (isObject(list.value) && Object.hasOwn(list.value, match.webhook)) {
        return {
          value: list.value[match.webhook],
          file: list.file,
          pointer: `${list.pointer}/${escapePart(match.webhook)}`,
        };
      }
    }
    return undefined;
  }
  if (match.parameter !== undefined) {
    // The operation's own parameters, then its path item's.
    // Stryker disable next-line ConditionalExpression,LogicalOperator: an operation or path item is an object, and parameters it lacks are no list either way
    const list = isObject(value) && Object.hasOwn(value, "parameters") ? follow(document, down("parameters")) : undefined;
    // Stryker disable next-line OptionalChaining: the reader refuses a parameter that is not an object
    const found = findItem(document, list, (p) => p?.name === match.parameter && p?.in === match.in);
    return found;
  }
  if (match.property !== undefined) {
    if (!isObject(value) || seen.has(value)) return undefined;
    seen.add(value);
    if (isObject(document.get(value.properties)) && Object.hasOwn(document.get(value.properties), match.property)) {
      const properties = follow(document, down("properties"));
      return {
        value: properties.value[match.property],
        file: properties.file,
        pointer: `${properties.pointer}/${escapePart(match.property)}`,
      };
    }
    // A property of one of the allOf parts.
    if (Array.isArray(document.get(value.allOf))) {
      const parts = follow(document, down("allOf"));
      // Stryker disable next-line EqualityOperator: a part past the last is no object and holds no property
      for (let i = 0; i < parts.value.length; i += 1) {
        const part = { value: parts.value[i], file: parts.file, pointer: `${parts.pointer}/${i}` };
        const found = stepDown(document, part, step, seen);
        if (found !== undefined) return found;
      }
    }
    return undefined;
  }
  // Stryker disable next-line OptionalChaining: the reader refuses a server or tag that is not an object
  return findItem(document, here, (entry) => entry?.[match.key] === match.value);
}

function findItem(document, list, test) {
  if (list === undefined || !Array.isArray(list.value)) return undefined;
  // Stryker disable next-line EqualityOperator: an item past the last passes no test
  for (let i = 0; i < list.value.length; i += 1) {
    if (test(document.get(list.value[i])))
      return { value: list.value[i], file: list.file, pointer: `${list.pointer}/${i}` };
  }
  return undefined;
}

// The deepest place of `steps` in `document`: { file, pointer, whole } (whole: every step taken).
export function walk(document, steps, pathItemFallback = true) {
  let at = { value: document.root, file: document.files.main, pointer: "" };
  let taken = 0;
  for (const step of steps) {
    let next = stepDown(document, at, step);
    // A parameter the operation does not hold may be its path item's: the step before the
    // operation's (a path, a webhook, a callback's expression).
    // Stryker disable next-line OptionalChaining: a key's step is a string, whose `match` (a method of strings) has no `parameter` either
    if (next === undefined && step.match?.parameter !== undefined && pathItemFallback && taken >= 2) {
      // Stryker disable next-line BooleanLiteral: the path item's steps hold no parameter to look for further
      const pathItem = walk(document, steps.slice(0, taken - 1), false);
      // Stryker disable next-line ConditionalExpression: the path item's steps are the first of those already taken, so they are always taken whole
      if (pathItem.whole) next = stepDown(document, pathItem.at, step);
    }
    if (next === undefined) break;
    at = next;
    taken += 1;
  }
  return { file: at.file, pointer: at.pointer, whole: taken === steps.length, taken, at };
}

// A path as the report shows it: relative to the working folder (never the machine's absolute
// path where the file is below it).
export function shownPath(file) {
  const near = relative(process.cwd(), file);
  // Stryker disable next-line all: a file is never the working folder itself, and a path relative to it is absolute only across Windows drives
  if (near === "" || isAbsolute(near)) return file;
  return near.split(sep).join("/");
}

// The places of one comparison's entries, with lines and columns from the files' text.
export class Places {
  constructor(cx) {
    this.cx = cx;
    this.texts = new Map();
  }

  // Where the place `fields` is: { new, base, file, pointer, line, column } with `new` and
  // `base` the place in each document (file, pointer, line, column, whole), and the place's own
  // fields those of NEW where it holds the place whole, else of BASE where it holds more of it.
  // Lines and columns are found only where asked for (`new`, `base`, or the place itself).
  locate(fields) {
    const steps = stepsOf(fields);
    const inNext = walk(this.cx.next, steps);
    const inBase = walk(this.cx.base, steps);
    const useNext = inNext.whole || inNext.taken >= inBase.taken;
    const places = this;
    const lazy = (found, document) => {
      let done;
      return () => (done ??= places.position(found, document));
    };
    const next = lazy(inNext, this.cx.next);
    const base = lazy(inBase, this.cx.base);
    const best = useNext ? next : base;
    return {
      get file() {
        return best().file;
      },
      get pointer() {
        return best().pointer;
      },
      get line() {
        return best().line;
      },
      get column() {
        return best().column;
      },
      side: useNext ? "new" : "base",
      get new() {
        return next();
      },
      get base() {
        return base();
      },
    };
  }

  position({ file, pointer, whole }, document) {
    // A pipe (standard input, process substitution) has no path: it is named as it was given.
    const shown = file.includes("\u0000") ? (document.files.names?.get(file) ?? document.files.given) : shownPath(file);
    const place = { file: file === "" ? undefined : shown, pointer, whole };
    if (file === "") return place;
    const { line, column } = this.lineOf(file, pointer, document);
    return { ...place, line, column };
  }

  lineOf(file, pointer, document) {
    let source = this.texts.get(file);
    // Stryker disable next-line all: the memo; a file's text scanned again gives the same places
    if (source === undefined) {
      // Stryker disable next-line all: the command keeps the text of every file it read for the forms that place entries
      let text = document?.files.texts?.get(file);
      // Stryker disable all: read again only for a caller that kept no texts (the command always keeps them)
      if (text === undefined) {
        try {
          text = readFileSync(file, "utf8");
        } catch {
          // Read once already; a file gone since is placed at its start.
          text = "";
        }
      }
      // Stryker restore all
      source = new Source(text);
      this.texts.set(file, source);
    }
    return source.position(pointer);
  }
}

// One file's text: where each JSON pointer starts.
class Source {
  constructor(text) {
    this.text = text;
    // Stryker disable next-line Regex: JSON text is YAML: read as YAML, each place is found at the same offset (the scan is the faster way)
    this.json = /^\uFEFF?\s*[{[]/.test(text);
    this.ends = new Map();
    this.objects = new Map();
    this.lineStarts = undefined;
    this.yaml = undefined;
  }

  position(pointer) {
    // Stryker disable next-line all: the whole document's pointer has no parts either way, and a part no key has leaves the place at the start
    const parts = pointer === "" ? [] : pointer.split("/").slice(1).map(unescapePart);
    let offset = 0;
    try {
      offset = this.json ? this.jsonOffset(parts) : this.yamlOffset(parts);
    } catch {
      // A scan that fails leaves the place at the start.
    }
    return this.lineColumn(offset);
  }

  lineColumn(offset) {
    // Stryker disable next-line ConditionalExpression: the memo; the lines counted again are the same
    if (this.lineStarts === undefined) {
      const text = this.text;
      let count = 1;
      for (let at = text.indexOf("\n"); at >= 0; at = text.indexOf("\n", at + 1)) count += 1;
      const starts = new Float64Array(count);
      // The first line's columns are counted after a byte order mark, which no editor shows.
      if (text.charCodeAt(0) === 0xfeff) starts[0] = 1;
      let line = 1;
      for (let at = text.indexOf("\n"); at >= 0; at = text.indexOf("\n", at + 1)) {
        starts[line] = at + 1;
        line += 1;
      }
      this.lineStarts = starts;
    }
    const starts = this.lineStarts;
    let low = 0;
    // Stryker disable next-line ArithmeticOperator: a bound past the last line is never taken (its start reads as undefined, never at or before the offset)
    let high = starts.length - 1;
    while (low < high) {
      const mid = (low + high + 1) >> 1;
      if (starts[mid] <= offset) low = mid;
      else high = mid - 1;
    }
    return { line: low + 1, column: offset - starts[low] + 1 };
  }

  // The offset of the key (or the list item) that `parts` names, as deep as the text goes.
  jsonOffset(parts) {
    const text = this.text;
    let at = this.space(text.charCodeAt(0) === 0xfeff ? 1 : 0);
    let found = at;
    // Stryker disable ConditionalExpression,StringLiteral,EqualityOperator: a pointer the walk found in the document read from this text names keys and items the text holds, in objects and lists, never past a list's last item
    for (const part of parts) {
      if (text[at] === "{") {
        const member = this.keysOf(at).get(part);
        if (member === undefined) return found;
        found = member.key;
        at = member.value;
      } else if (text[at] === "[") {
        const index = Number(part);
        if (!Number.isInteger(index)) return found;
        at = this.space(at + 1);
        for (let i = 0; i < index && text[at] !== "]"; i += 1) {
          at = this.space(this.valueEnd(at));
          if (text[at] === ",") at = this.space(at + 1);
        }
        if (text[at] === "]") return found;
        found = at;
      } else return found;
    }
    // Stryker restore ConditionalExpression,StringLiteral,EqualityOperator
    return found;
  }

  // The members of the object that starts at `start`: key → { key, value } offsets, found once.
  keysOf(start) {
    let keys = this.objects.get(start);
    // Stryker disable next-line ConditionalExpression: the memo; the members found again are the same
    if (keys !== undefined) return keys;
    keys = new Map();
    const text = this.text;
    let at = this.space(start + 1);
    while (text[at] === '"') {
      const keyStart = at;
      const keyEnd = this.stringEnd(at);
      const raw = text.slice(at + 1, keyEnd - 1);
      // Stryker disable next-line StringLiteral: a shortcut: a key of no escape parses as itself
      const key = raw.includes("\\") ? JSON.parse(text.slice(at, keyEnd)) : raw;
      at = this.space(this.space(keyEnd) + 1);
      // Of a key written twice, the last stands, as the reader (JSON.parse) reads it.
      keys.set(key, { key: keyStart, value: at });
      at = this.space(this.valueEnd(at));
      // Stryker disable next-line ConditionalExpression: after an object's last member comes its close, then a comma or a close: never a key
      if (text[at] === ",") at = this.space(at + 1);
    }
    this.objects.set(start, keys);
    return keys;
  }

  space(at) {
    const text = this.text;
    // Stryker disable next-line EqualityOperator: past the end no character is white space either way
    while (at < text.length) {
      const c = text.charCodeAt(at);
      if (c !== 32 && c !== 10 && c !== 13 && c !== 9) break;
      at += 1;
    }
    return at;
  }

  // The end of the string that starts at `at` (past its closing quote).
  stringEnd(at) {
    const text = this.text;
    let end = at;
    for (;;) {
      end = text.indexOf('"', end + 1);
      // Stryker disable next-line all: every string of a JSON text the reader accepted is closed
      if (end < 0) return text.length;
      let slashes = 0;
      while (text.charCodeAt(end - 1 - slashes) === 92) slashes += 1;
      if (slashes % 2 === 0) return end + 1;
    }
  }

  // The end of the value that starts at `at`; each object's and list's end kept.
  valueEnd(start) {
    const text = this.text;
    const c = text[start];
    if (c === '"') return this.stringEnd(start);
    if (c !== "{" && c !== "[") {
      let at = start;
      // Stryker disable next-line ConditionalExpression,EqualityOperator: a JSON text read here starts with { or [, so no scalar ends it
      while (at < text.length && !",}] \n\r\t".includes(text[at])) at += 1;
      return at;
    }
    const known = this.ends.get(start);
    // Stryker disable next-line ConditionalExpression: the memo; the end found again is the same
    if (known !== undefined) return known;
    // From one quote or bracket to the next (a native search), strings skipped whole.
    const marks = /["{}[\]]/g;
    let depth = 0;
    let at = start;
    for (;;) {
      marks.lastIndex = at;
      const found = marks.exec(text);
      // Stryker disable next-line ConditionalExpression,BlockStatement: every list and object of a JSON text the reader accepted is closed
      if (found === null) {
        at = text.length;
        break;
      }
      const code = text.charCodeAt(found.index);
      if (code === 34) {
        at = this.stringEnd(found.index);
        continue;
      }
      at = found.index + 1;
      if (code === 123 || code === 91) depth += 1;
      else {
        depth -= 1;
        if (depth === 0) break;
      }
    }
    this.ends.set(start, at);
    return at;
  }

  yamlOffset(parts) {
    // Stryker disable next-line ConditionalExpression: the memo; the text parsed again gives the same nodes
    if (this.yaml === undefined) this.yaml = yamlDocument(this.text);
    // Stryker disable next-line OptionalChaining: the package is loaded before any place is asked for
    let node = this.yaml?.contents;
    let found = 0;
    // Stryker disable ConditionalExpression,OptionalChaining,LogicalOperator: a pointer the walk found in the document read from this text names keys and items its nodes hold, each with its range; a key node reads as its value (String of a scalar node is its value's)
    for (const part of parts) {
      if (yamlPackage.isSeq(node)) {
        const child = node.items[Number(part)];
        if (child === undefined) return found;
        found = child.range?.[0] ?? found;
        node = child;
      } else if (yamlPackage.isMap(node)) {
        const pair = node.items.find((p) => String(p?.key?.value ?? p?.key) === part);
        if (pair === undefined) return found;
        found = pair.key?.range?.[0] ?? found;
        node = pair.value;
      } else return found;
    }
    // Stryker restore ConditionalExpression,OptionalChaining,LogicalOperator
    return found;
  }
}

const unescapePart = (part) => part.replaceAll("~1", "/").replaceAll("~0", "~");

// The YAML package's nodes of a text (already read once by parsing.mjs, so the package is there).
let yamlPackage;
// Stryker disable all: the package is loaded before any place is asked for, and the options are
// those of a text the reader (parsing.mjs) accepted: no key twice, errors already refused; the
// nodes' ranges and keys are the same under the package's defaults
function yamlDocument(text) {
  if (yamlPackage === undefined) return undefined;
  return yamlPackage.parseDocument(text, {
    version: "1.2",
    schema: "core",
    merge: false,
    resolveKnownTags: false,
    uniqueKeys: false,
    strict: false,
  });
}
// Stryker restore all

// Loads the YAML package where it is installed (it is, for any YAML document read).
export async function loadYamlForPlaces() {
  try {
    yamlPackage ??= await import("yaml");
  } catch {
    // Not installed: no YAML document was read.
  }
}

// The parts of an entry's place: its one use's, or its origin's.
export function entryFields(entry) {
  const cx = entry.comparison;
  const [use] = entry.uses;
  if (entry.uses.length === 1) return cx.fieldsOf(use.base, use.path);
  return cx.originFields(entry) ?? cx.fieldsOf(entry.origin);
}
