// Reading a document from disk: its file, and every file its references ($ref) lead to, each read
// once (by real path). A reference to another file is followed relative to the file that holds it
// and only inside the root folder: the git work tree that holds the document (or the document's
// own folder outside one), or the folder given. The report may be posted where anyone can read it,
// so a document under review never pulls the reviewer's other files into it. A remote reference
// (another host) is never fetched: it is compared by its text, and listed in `notFollowed`. What
// kind of file may be read at all is files.mjs's.
import { existsSync, realpathSync, statSync } from "node:fs";
import { dirname, isAbsolute, join, relative, resolve, sep } from "node:path";
import { pointerTarget, splitReference, unescapePointer } from "./documents.mjs";
import { readArgument, readRegularFile, refusedName, SIZE_LIMIT } from "./files.mjs";
import { Written } from "./numbers.mjs";
import { inspect, parseText, ReadError } from "./parsing.mjs";
import { checkShapes } from "./shapes.mjs";

// A path as the messages show it: relative to the working folder where it is inside it.
function shown(path) {
  const near = relative(process.cwd(), path);
  if (near === "") return ".";
  return near === ".." || near.startsWith(`..${sep}`) || isAbsolute(near) ? path : near;
}

const isInside = (path, folder) => {
  const near = relative(folder, path);
  return near !== ".." && !near.startsWith(`..${sep}`) && !isAbsolute(near);
};

// The git work tree that holds a folder (the nearest folder up with a .git; git itself is not
// run), or else the folder itself.
function workTreeOf(folder) {
  for (let at = folder; ; at = dirname(at)) {
    if (existsSync(join(at, ".git"))) return at;
    if (dirname(at) === at) return folder;
  }
}

const reason = (error) => error.code ?? error.message;

// The files read for the documents compared, shared by both (a file both use is read once).
export class Reader {
  // `root`: the folder references may be read from (--root), or undefined for each document's
  // own. `limit`: the largest file read, in bytes (--max-size).
  constructor(root, { limit = SIZE_LIMIT } = {}) {
    this.rootOption = root;
    this.limit = limit;
    // The pipes read (standard input, process substitution), counted to key each.
    this.pipes = 0;
    this.values = new Map();
    // The text of each file, for the places of the report's entries (places.mjs), where
    // `keepTexts` is set.
    this.texts = new Map();
    // Stryker disable next-line BooleanLiteral: the command sets it for every reading (api-changes.mjs)
    this.keepTexts = false;
    this.holders = new WeakMap();
    // By file, each object holding a reference with where it is held (parsing.mjs, inspect), in a
    // file that is a tree (JSON); none for a file whose values YAML aliases may share.
    this.held = new Map();
    this.links = new Map();
    // The references of each file read, to files other than itself.
    this.references = new Map();
    // The references not followed (remote, or to a named anchor), in the order found.
    this.notFollowed = new Set();
  }

  // Reads the document FILE and the files its references lead to: { root, files } as the
  // comparison takes them (documents.mjs).
  async read(file) {
    let main;
    let root;
    try {
      const { text, path } = await readArgument(file, this.limit);
      if (path === undefined) {
        // A pipe: its references are read from the working folder, or the root folder given.
        // Stryker disable next-line StringLiteral: "" is the working folder to realpathSync as well
        const folder = this.rootOption === undefined ? realpathSync(".") : this.rootFolder();
        root = this.rootOption === undefined ? workTreeOf(folder) : folder;
        // Stryker disable next-line AssignmentOperator: counted down, each pipe's key is as much its own
        this.pipes += 1;
        main = join(folder, `\u0000${this.pipes}`);
      } else {
        main = realpathSync(path);
        const problem = refusedName(file) ?? refusedName(main);
        if (problem !== undefined) throw new ReadError(problem);
      }
      await this.load(main, text);
    } catch (error) {
      throw withPlace(error, file === "-" ? "standard input" : file);
    }
    checkVersion(this.values.get(main), file === "-" ? "standard input" : file);
    root ??= this.rootOption === undefined ? workTreeOf(dirname(main)) : this.rootFolder();
    const names = new Map([[main, file]]);
    const pending = [main];
    const seen = new Set(pending);
    while (pending.length > 0) {
      const holder = pending.shift();
      for (const ref of this.references.get(holder)) {
        const to = this.locate(holder, ref, root, names);
        if (to === undefined || seen.has(to)) continue;
        seen.add(to);
        pending.push(to);
        try {
          await this.load(to);
        } catch (error) {
          throw withPlace(error, `${referenceAt(names, holder, ref)} leads to ${names.get(to)}`);
        }
      }
    }
    const files = { main, values: this.values, holders: this.holders, held: this.held, links: this.links, names };
    files.texts = this.texts;
    // Where each schema is, as the shape check below finds it (a value YAML aliases share among
    // places is at the first it meets), for the proofs' pointers.
    files.places = new Map();
    // Every reference into a file read leads somewhere: a broken one is refused, whether or not
    // the comparison would come to it.
    for (const file of seen) {
      for (const ref of this.references.get(file)) {
        const at = splitReference(ref);
        const to = at?.path === "" ? file : this.links.get(file)?.get(at?.path);
        if (to === undefined || pointerTarget(this.values.get(to), at.pointer) !== undefined) continue;
        throw new ReadError(
          `${referenceAt(names, file, ref)} is broken (nothing at ${JSON.stringify(at.pointer)} ` +
            `in ${names.get(to)})`,
        );
      }
    }
    checkShapes(this.values.get(main), new ShapeReading(this, main, names, files.places));
    return { root: this.values.get(main), files };
  }

  // Where the reference `ref`, held in the file `at`, leads: { value, file, pointer, parts }, or
  // undefined where it leads to no file read (a remote one, a named anchor).
  follow(ref, at) {
    const to = splitReference(ref);
    const holder = to?.path === "" ? at : this.links.get(at)?.get(to?.path);
    if (holder === undefined) return undefined;
    const value = pointerTarget(this.values.get(holder), to.pointer);
    const parts = to.pointer.split("/").slice(1).map(unescapePointer);
    return { value, file: holder, pointer: to.pointer, parts };
  }

  // The folder given with --root, as a real path.
  rootFolder() {
    let folder;
    try {
      folder = realpathSync(this.rootOption);
    } catch (error) {
      throw new ReadError(`--root ${this.rootOption}: cannot be read (${reason(error)})`);
    }
    if (!statSync(folder).isDirectory()) {
      throw new ReadError(`--root ${this.rootOption}: not a folder`);
    }
    return folder;
  }

  // The real path of the file a reference of `holder` leads to, read; undefined for a reference
  // to a place in the same file, or one not followed.
  locate(holder, ref, root, names) {
    const at = splitReference(ref);
    if (at?.path === "") return undefined;
    if (at === undefined || /^([a-z][a-z0-9+.-]*:|\/\/)/i.test(at.path)) {
      this.notFollowed.add(ref);
      return undefined;
    }
    const refused = (problem) => new ReadError(`${referenceAt(names, holder, ref)} ${problem}`);
    let path = at.path;
    try {
      path = decodeURIComponent(at.path);
    } catch {
      // Not percent-encoding after all: the path as written.
    }
    if (isAbsolute(path)) {
      throw refused("is an absolute path (only paths relative to the file are followed)");
    }
    const target = resolve(dirname(holder), path);
    const folder = JSON.stringify(shown(root));
    const outside = (how) => refused(`leads outside the root folder ${folder}${how} (--root sets it)`);
    if (!isInside(target, root)) throw outside("");
    let real;
    try {
      real = realpathSync(target);
    } catch (error) {
      throw refused(`leads to ${shown(target)}, which cannot be read (${reason(error)})`);
    }
    if (!isInside(real, root)) throw outside(" through a symbolic link");
    const problem = refusedName(relative(root, target)) ?? refusedName(relative(root, real));
    if (problem !== undefined) throw refused(`leads to ${shown(target)}, which ${problem}`);
    names.set(real, shown(target));
    if (!this.links.has(holder)) this.links.set(holder, new Map());
    this.links.get(holder).set(at.path, real);
    return real;
  }

  // Reads and parses one file, once (`text`: a pipe's, read already).
  async load(file, text = undefined) {
    // Stryker disable next-line ConditionalExpression: a memo; a file read again is read as the same values
    if (this.values.has(file)) return;
    text ??= readRegularFile(file, this.limit);
    if (/^\uFEFF?\s*$/.test(text)) throw new ReadError("is empty");
    const parsed = await parseText(text);
    if (!isMapping(parsed.value)) {
      throw new ReadError("is not a JSON object or YAML mapping, which a document or a part of one is");
    }
    const references = new Set();
    const held = inspect(parsed);
    for (let i = 0; i < held.length; i += 1) {
      const holder = held[i][0];
      this.holders.set(holder, file);
      references.add(holder.$ref);
    }
    // Stryker disable next-line ConditionalExpression: a shortcut: where none is kept, the components in use are found by a walk, the same
    if (!parsed.shared) this.held.set(file, held);
    this.values.set(file, parsed.value);
    // Stryker disable next-line ConditionalExpression: a text kept for a form that places no entry is never read
    if (this.keepTexts) this.texts.set(file, text);
    this.references.set(file, [...references]);
  }
}

// What the shape check (shapes.mjs) is given for one document: its main file, where each
// reference leads, each file's name in messages, and where to set the places of its schemas.
// Methods of a class, the same for every document read: the check's optimized code, made while it
// checks BASE, still holds for NEW.
class ShapeReading {
  constructor(reader, file, names, places) {
    this.reader = reader;
    this.file = file;
    this.names = names;
    this.places = places;
    // Where each reference of each file leads, found once: a document uses most many times.
    this.followed = new Map();
  }

  follow(object, at) {
    // Stryker disable next-line ConditionalExpression: the memo's map per file; made anew it only forgets
    if (!this.followed.has(at)) this.followed.set(at, new Map());
    const known = this.followed.get(at);
    // Stryker disable next-line ConditionalExpression: a memo; a reference followed again leads to the same place
    if (!known.has(object.$ref)) known.set(object.$ref, this.reader.follow(object.$ref, at));
    return known.get(object.$ref);
  }

  name(at) {
    return this.names.get(at);
  }

  error(line) {
    return new ReadError(line);
  }
}

// A reading error with what it is about in front; any other error as it is.
function withPlace(error, place) {
  return error instanceof ReadError ? new ReadError(`${place}: ${error.message}`) : error;
}

const referenceAt = (names, holder, ref) =>
  `${names.get(holder)}: reference ${JSON.stringify(ref)}`;

// A version field's value in a message: its JSON, cut to 40 characters (never a file's text at
// length).
const shortly = (value) => {
  const text = String(JSON.stringify(value));
  return text.length > 40 ? `${text.slice(0, 37)}...` : text;
};

// (A number a double does not hold is kept as written, in an object of its own: no mapping.)
const isMapping = (value) =>
  value !== null && typeof value === "object" && !Array.isArray(value) && !(value instanceof Written);

function checkVersion(document, file) {
  // Stryker disable next-line OptionalChaining: every document read has a value (load)
  const version = document?.openapi;
  if (version === undefined && Object.hasOwn(document, "swagger")) {
    const swagger = shortly(document.swagger);
    throw new ReadError(
      `${file}: is a Swagger ${swagger} document (OpenAPI 2), not OpenAPI 3.x: convert it to 3.x first`,
    );
  }
  if (typeof version !== "string" || !/^3\.\d+(\.\d+)?$/.test(version)) {
    const found =
      version === undefined
        ? 'no "openapi": "3.x" version field'
        : `"openapi" is ${shortly(version)}, not a "3.x" string`;
    throw new ReadError(`${file}: not an OpenAPI 3.x document (${found})`);
  }
}
