// Reading a document from disk: its file, and every file its references ($ref) lead to, each read
// once (by real path). A reference to another file is followed relative to the file that holds it
// and only inside the root folder: the git work tree that holds the document (or the document's
// own folder outside one), or the folder given. The report may be posted where anyone can read it,
// so a document under review never pulls the reviewer's other files into it. A remote reference
// (another host) is never fetched: it is compared by its text, and listed in `notFollowed`.
import { existsSync, readFileSync, realpathSync, statSync } from "node:fs";
import { dirname, isAbsolute, join, relative, resolve, sep } from "node:path";
import { splitReference } from "./documents.mjs";
import { inspect, parseText, ReadError } from "./parsing.mjs";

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
  // own.
  constructor(root) {
    this.rootOption = root;
    this.values = new Map();
    // The text of each file, for the places of the report's entries (places.mjs), where
    // `keepTexts` is set.
    this.texts = new Map();
    this.keepTexts = false;
    this.holders = new WeakMap();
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
    try {
      main = realpathSync(file);
    } catch (error) {
      throw new ReadError(`${file}: cannot be read (${reason(error)})`);
    }
    try {
      await this.load(main);
    } catch (error) {
      throw withPlace(error, file);
    }
    checkVersion(this.values.get(main), file);
    const root = this.rootFolder(main);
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
    const files = { main, values: this.values, holders: this.holders, links: this.links };
    files.texts = this.texts;
    return { root: this.values.get(main), files };
  }

  rootFolder(main) {
    if (this.rootOption === undefined) return workTreeOf(dirname(main));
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
    names.set(real, shown(target));
    if (!this.links.has(holder)) this.links.set(holder, new Map());
    this.links.get(holder).set(at.path, real);
    return real;
  }

  // Reads and parses one file, once.
  async load(file) {
    if (this.values.has(file)) return;
    let text;
    try {
      text = readFileSync(file, "utf8");
    } catch (error) {
      throw new ReadError(`cannot be read (${reason(error)})`);
    }
    const parsed = await parseText(text);
    const references = new Set();
    inspect(parsed, (holder) => {
      this.holders.set(holder, file);
      references.add(holder.$ref);
    });
    this.values.set(file, parsed.value);
    if (this.keepTexts) this.texts.set(file, text);
    this.references.set(file, [...references]);
  }
}

// A reading error with what it is about in front; any other error as it is.
function withPlace(error, place) {
  return error instanceof ReadError ? new ReadError(`${place}: ${error.message}`) : error;
}

const referenceAt = (names, holder, ref) =>
  `${names.get(holder)}: reference ${JSON.stringify(ref)}`;

function checkVersion(document, file) {
  const version = document?.openapi;
  if (typeof version !== "string" || !/^3\.\d+(\.\d+)?$/.test(version)) {
    const found =
      version === undefined
        ? 'no "openapi": "3.x" version field'
        : `"openapi" is ${JSON.stringify(version)}, not a "3.x" string`;
    throw new ReadError(`${file}: not an OpenAPI 3.x document (${found})`);
  }
}
