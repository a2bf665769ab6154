// One comparison of BASE and NEW: the two documents, the changes found so far, and what every
// step shares (deep equality, the generic walk of values no rule judges, the origin of a change).
import { Document } from "./documents.mjs";
import { classOf } from "./rules.mjs";
import { changeText, isDocumentation, isObject, keysOf } from "./values.mjs";

export class Comparison {
  constructor(baseRoot, nextRoot, files = {}) {
    this.base = new Document(baseRoot, files.base);
    this.next = new Document(nextRoot, files.next);
    // Every change: { kind, rule, side, place, what, line, origin }. `origin` is the change's
    // place inside the named component it was found in, where it was found through one.
    this.changes = [];
    this.equalMemo = new WeakMap();
    // The changes between two schemas, kept per pair (schemas.mjs).
    this.schemaMemo = new WeakMap();
    // The component being compared at a use: { place, at } (the component's place and the place
    // of the use it stands for), innermost last.
    this.origins = [];
  }

  add(rule, side, place, what, origin = this.originOf(place)) {
    const change = { kind: classOf(rule, side), rule, side, place, what, line: `${place}: ${what}` };
    if (origin !== undefined) change.origin = origin;
    this.changes.push(change);
  }

  // The place a change at `place` has in the innermost component compared through a reference.
  originOf(place) {
    const through = this.origins.at(-1);
    if (through === undefined || !place.startsWith(through.at)) return undefined;
    return `${through.place}${place.slice(through.at.length)}`;
  }

  // Runs `compare` with the changes it finds at `at` (and below) counted as changes of the
  // component `place`.
  through(place, at, compare) {
    if (place === undefined) return compare();
    this.origins.push({ place, at });
    try {
      return compare();
    } finally {
      this.origins.pop();
    }
  }

  // An operation or a parameter that became deprecated, or no longer is.
  addDeprecation(a, b, side, place) {
    if ((a.deprecated === true) !== (b.deprecated === true)) {
      const what = b.deprecated === true ? "now deprecated" : "no longer deprecated";
      this.add("deprecated", side, place, what);
    }
  }

  // Deep equality of two values, references followed in each document.
  same(rawA, rawB) {
    const a = this.base.get(rawA);
    const b = this.next.get(rawB);
    if (a === b) return true;
    if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
    if (Array.isArray(a) !== Array.isArray(b)) return false;
    let row = this.equalMemo.get(a);
    if (row === undefined) this.equalMemo.set(a, (row = new WeakMap()));
    if (row.has(b)) return row.get(b);
    row.set(b, true); // a cycle compares equal on its way round
    let equal;
    if (Array.isArray(a)) {
      equal = a.length === b.length && a.every((item, i) => this.same(item, b[i]));
    } else {
      equal = keysOf(a, b).every((key) => this.same(a[key], b[key]));
    }
    row.set(b, equal);
    return equal;
  }

  // Changes of plain values not otherwise judged: documentation keys are documentation, the rest
  // "other"; objects are followed key by key so that each changed leaf is one change.
  generic(a, b, path, emit, documentation = false) {
    if (this.same(a, b)) return;
    const ra = this.base.get(a);
    const rb = this.next.get(b);
    if (isObject(ra) && isObject(rb)) {
      for (const key of keysOf(ra, rb)) {
        this.generic(ra[key], rb[key], [...path, key], emit, documentation || isDocumentation(key));
      }
      return;
    }
    const rule = documentation || isDocumentation(path[0] ?? "") ? "documentation" : "other";
    const at = path.length > 0 ? `${path.join(".")} ` : "";
    emit(rule, `${at}${changeText(ra, rb)}`);
  }

  // The keys of two objects that no step judged, compared generically and added at `place`.
  rest(a, b, handled, side, place) {
    for (const key of keysOf(a, b)) {
      if (!handled.includes(key))
        this.generic(a[key], b[key], [key], (rule, what) => this.add(rule, side, place, what));
    }
  }
}
