// One comparison of BASE and NEW: the two documents, the changes found so far, and what every
// step shares (deep equality, the generic walk of values no rule judges, the origin of a change).
import { Layout, pathOf } from "./changes.mjs";
import { Document } from "./documents.mjs";
import { jsonOf, Written } from "./numbers.mjs";
import { valueProof } from "./proofs.mjs";
import { classOf } from "./rules.mjs";
import { schemaFields, schemaPlace } from "./schemas.mjs";
import { isDocumentation, isObject, keysOf, own, said, wordsOf } from "./values.mjs";

// One change at one of its places: `base` the place it was found at (a schema's changes add
// their `path` inside it: that of `node`, then `tail`), `at` the place of the use of the component
// it came through, if it came through one of the comparison's own (a response, a parameter...),
// `seq` its order of finding. Stripe's description gives millions of uses: a path is kept as the
// node of the layout it is reached by and made whole only where it is shown.
class Use {
  constructor(seq, side, base, node, tail, at) {
    this.seq = seq;
    this.side = side;
    this.base = base;
    this.node = node;
    this.tail = tail;
    this.at = at;
  }

  get path() {
    // Stryker disable next-line all: a shortcut: an empty node path adds nothing
    if (this.tail === undefined || this.node === null) return this.tail;
    return [...pathOf(this.node), ...this.tail];
  }

  get place() {
    return this.path === undefined ? this.base : `${this.base}${schemaPlace(this.path)}`;
  }

  // The place the comparison named that the use is at or in.
  get atPlace() {
    return this.at ?? this.base;
  }
}

// One entry of the report: a change, with every place it was found at (`uses`, in the order
// found). A change inside a named component is one entry per class at its `origin`, the
// component's place, whatever the number of its uses; any other change has one use.
export class Entry {
  constructor(comparison, kind, rule, what, values, origin, from) {
    this.comparison = comparison;
    this.kind = kind;
    this.rule = rule;
    this.what = what;
    this.values = values;
    this.origin = origin;
    // Where the origin comes from, for its parts (originFields): { name, path } for a schema
    // component, { component, at, place } for a component compared through.
    this.from = from;
    this.uses = [];
  }

  // The side of every use, where they agree (undefined otherwise).
  get side() {
    const side = this.uses[0].side;
    return this.uses.every((use) => use.side === side) ? side : undefined;
  }
}

// A value that may match two `oneOf` alternatives is breaking only where a value shows it: without
// one, an alternative added or removed is judged as one that overlaps none, and a line that only
// says alternatives may overlap is left out (the change that made them is listed on its own).
// Stryker disable next-line StringLiteral: a value is sought as read on any side but "sends"
const READS = "reads";
const NOT_OVERLAPPING = {
  "overlapping-alternative-added": ["alternative-added", "sends"],
  "overlapping-alternative-removed": ["alternative-removed", READS],
  "alternatives-overlap-sent": [undefined, "sends"],
  // Stryker disable next-line ArrayDeclaration: no rule otherwise, and a value sought as read either way
  "alternatives-overlap-read": [undefined, READS],
};
// The overlap is shown on its own side: a value sent before that the new oneOf refuses, or a
// value read now that the old oneOf refused.
function overlapJudged(cx, change) {
  const { rule, what } = change;
  if (!Object.hasOwn(NOT_OVERLAPPING, rule)) return { rule, what };
  const [otherwise, way] = NOT_OVERLAPPING[rule];
  if (valueProof(cx, change, way).value !== undefined) return { rule, what };
  return { rule: otherwise, what: what.split(", and a value")[0] };
}

// Equality of two values that hold no reference, walked without a memo: true or false; undefined
// where a reference is met or the walk goes deep (the memoised walk decides there).
// Stryker disable all: a shortcut of the walks below; a mutant that makes it answer "undefined"
// only defers to them, which answer the same. Its answers are checked in test/equality.mjs.
function plainEqual(a, b, depth = 0) {
  if (a === b) return true;
  // A number kept as written is one object per value.
  if (a instanceof Written || b instanceof Written) return false;
  const refA = a !== null && typeof a === "object" && Object.hasOwn(a, "$ref");
  const refB = b !== null && typeof b === "object" && Object.hasOwn(b, "$ref");
  if (refA || refB || depth > 100) return undefined;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  if (Array.isArray(a)) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i += 1) {
      const equal = plainEqual(a[i], b[i], depth + 1);
      if (equal !== true) return equal;
    }
    return true;
  }
  // Counted and walked with `in`, which makes no list of keys (the walk meets hundreds of
  // thousands of objects): a document's objects have no prototype, and the report's own only
  // Object's, whose keys are not enumerable.
  let count = 0;
  for (const key in a) count += 1;
  for (const key in b) count -= 1;
  if (count !== 0) return false;
  for (const key in a) {
    if (!Object.hasOwn(b, key)) return false;
    const equal = plainEqual(a[key], b[key], depth + 1);
    if (equal !== true) return equal;
  }
  return true;
}

// Stryker restore all

const isReference = (value) => isObject(value) && typeof value.$ref === "string";

// Results kept per pair of objects: most objects meet one other only, so the first pair is kept
// beside the object and any further pairs in a map of their own.
// Stryker disable all: a memo; a mutant that forgets a result only has it found again.
class PairMemo {
  constructor() {
    this.first = new WeakMap();
    this.more = new WeakMap();
  }

  get(a, b) {
    const first = this.first.get(a);
    if (first === undefined) return undefined;
    return first.b === b ? first.value : this.more.get(a)?.get(b);
  }

  set(a, b, value) {
    const first = this.first.get(a);
    if (first === undefined) this.first.set(a, { b, value });
    else if (first.b === b) first.value = value;
    else {
      let more = this.more.get(a);
      if (more === undefined) this.more.set(a, (more = new WeakMap()));
      more.set(b, value);
    }
  }
}

// Stryker restore all

// The parts of each place the comparison names: its own fields laid over the parts its parent
// had when it was named (none where the parent was not named yet), laid when they are first
// asked for (most places never are: only those of entries and their uses).
class PlaceParts {
  constructor() {
    this.entries = new Map();
  }

  // Stryker disable next-line BlockStatement: a shortcut: a place's text says what it is, so a place named again is named with the same parts over the same parent (and the parent of a renamed place, an operation, is never renamed itself)
  has(text) {
    return this.entries.has(text);
  }

  add(text, fields, parent) {
    this.entries.set(text, { fields, over: this.entries.get(parent), parts: undefined });
  }

  get(text) {
    const entry = this.entries.get(text);
    // Stryker disable next-line ConditionalExpression: a guard: no place is asked for before it is named
    return entry === undefined ? undefined : partsOf(entry);
  }
}

function partsOf(entry) {
  entry.parts ??= entry.over === undefined ? entry.fields : { ...partsOf(entry.over), ...entry.fields };
  return entry.parts;
}

export class Comparison {
  // `files` holds the files each document was read from (reading.mjs), where it was read from disk.
  constructor(baseRoot, nextRoot, files = {}) {
    this.base = new Document(baseRoot, files.base);
    this.next = new Document(nextRoot, files.next);
    // Every entry (Entry), in the order its first use was found; `groups` finds the entry of a
    // change inside a named component: key, then class.
    this.entries = [];
    this.groups = new Map();
    this.found = 0;
    // The parts of each place the comparison names (place), for the JSON form and the kind of
    // a change's uses.
    this.places = new PlaceParts();
    this.formerly = new Map();
    this.equalMemo = new PairMemo();
    this.unchangedMemo = new PairMemo();
    this.unchangedState = { depth: 0, low: Infinity, pending: [] };
    // The changes between two schemas, kept per pair (schemas.mjs).
    this.schemaMemo = new WeakMap();
    // The changes of each list, laid out for the report (changes.mjs).
    this.layout = new Layout();
    // The component being compared at a use: { place, at } (the component's place and the place
    // of the use it stands for), innermost last.
    this.origins = [];
  }

  // A place named in the report, its parts kept: `fields` laid over the parts of `parent`. A
  // place inside one the report once named in other words (renamed) keeps those words for its
  // fingerprint (`formerly`).
  place(text, fields, parent) {
    if (!this.places.has(text)) {
      this.places.add(text, fields, parent);
      const before = this.formerly.get(parent);
      if (before !== undefined && text.startsWith(parent)) {
        this.formerly.set(text, `${before}${text.slice(parent.length)}`);
      }
    }
    return text;
  }

  // A place the report names `text`, named `before` by earlier versions of the report.
  renamed(text, before, fields, parent) {
    this.formerly.set(text, before);
    return this.place(text, fields, parent);
  }

  // The words a place had in earlier versions of the report, where they differ.
  formerPlace(use) {
    const before = this.formerly.get(use.base);
    return before === undefined ? use.place : `${before}${use.place.slice(use.base.length)}`;
  }

  // The parts of a place, with its text.
  fieldsOf(text, path) {
    const fields = { text, ...this.places.get(text) };
    // Stryker disable next-line all: a shortcut: an empty path adds no part
    if (path === undefined || path.length === 0) return fields;
    return { ...fields, text: `${text}${schemaPlace(path)}`, ...schemaFields(path) };
  }

  // A change at `place`, found directly or through the component on top of `origins`.
  add(rule, side, place, words) {
    const { text: what, values } = wordsOf(words);
    const through = this.origins.at(-1);
    const use = new Use(this.found++, side, place, null, undefined, through?.at);
    const origin = this.originOf(place);
    if (origin === undefined) return this.record(rule, side, what, values, use);
    const from = { component: through.place, at: through.at, place };
    this.record(rule, side, what, values, use, origin, `${origin}\n${rule}\n${what}`, from);
  }

  // A schema's changes (compareSchema) at their use `place`, laid out path by path.
  addSchemaChanges(list, side, place) {
    this.layout.each(list, (record, node) => this.addSchemaChange(record, node, side, place));
  }

  // One of them: in a named schema component, it is the component's change; else the change of
  // the component compared through, if any.
  addSchemaChange(record, node, side, place) {
    const { change, origin } = record;
    const { values } = change;
    const { rule, what } = overlapJudged(this, change);
    if (rule === undefined) return;
    const through = this.origins.at(-1);
    if (origin === undefined) {
      const use = new Use(this.found++, side, place, node, record.path, through?.at);
      use.change = change;
      // Stryker disable next-line all: a shortcut: originOf finds no origin without a component
      const at = through === undefined ? undefined : this.originOf(place + schemaPlace(use.path));
      if (at === undefined) return this.record(rule, side, what, values, use);
      const from = { component: through.place, at: through.at, place, path: use.path };
      return this.record(rule, side, what, values, use, at, `${at}\n${rule}\n${what}`, from);
    }
    const use = new Use(this.found++, side, place, node, record.path);
    use.change = change;
    record.key ??= `component schema ${origin.name}${schemaPlace(origin.path)}`;
    record.entryKey ??= `${record.key}\n${change.rule}\n${change.what}`;
    // An overlap judged otherwise at this use is an entry of its own.
    // Stryker disable next-line ConditionalExpression,EqualityOperator: a change is judged alike at every use (its value is sought between its two schemas), and a key of either form is its own
    const key = rule === change.rule ? record.entryKey : `${record.key}\n${rule}\n${what}`;
    this.record(rule, side, what, values, use, record.key, key, origin);
  }

  // A change's use, added to the entry of its origin (made when it is the first).
  record(rule, side, what, values, use, origin, key, from) {
    const kind = classOf(rule, side);
    let entry;
    if (origin === undefined) {
      entry = new Entry(this, kind, rule, what, values);
      this.entries.push(entry);
    } else {
      let byClass = this.groups.get(key);
      if (byClass === undefined) this.groups.set(key, (byClass = {}));
      entry = byClass[kind];
      if (entry === undefined) {
        entry = byClass[kind] = new Entry(this, kind, rule, what, values, origin, from);
        this.entries.push(entry);
      }
    }
    entry.uses.push(use);
  }

  // The place a change at `place` has in the innermost component compared through a reference.
  originOf(place) {
    const through = this.origins.at(-1);
    if (through === undefined || !place.startsWith(through.at)) return undefined;
    return `${through.place}${place.slice(through.at.length)}`;
  }

  // The parts of an entry's origin: the component's, and those of the place inside it.
  originFields(entry) {
    const from = entry.from;
    if (from === undefined) return undefined;
    if (from.component === undefined) {
      return {
        text: entry.origin,
        kind: "component",
        component: "schema",
        name: from.name,
        ...schemaFields(from.path),
      };
    }
    const inside = this.fieldsOf(from.place, from.path);
    const outside = this.fieldsOf(from.at);
    const fields = this.fieldsOf(from.component);
    for (const [key, value] of Object.entries(inside)) {
      if (JSON.stringify(outside[key]) !== JSON.stringify(value)) fields[key] = value;
    }
    fields.text = entry.origin;
    return fields;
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
    return plainEqual(rawA, rawB) ?? this.sameWalk(rawA, rawB);
  }

  sameWalk(rawA, rawB) {
    const a = this.base.get(rawA);
    const b = this.next.get(rawB);
    if (a === b) return true;
    // Stryker disable next-line all: values not both objects are told apart before they get here
    if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
    // Stryker disable next-line all: a list and an object are told apart below too (keys, length)
    if (Array.isArray(a) !== Array.isArray(b)) return false;
    // Stryker disable next-line all: the memo; a result forgotten is found again
    const known = this.equalMemo.get(a, b);
    // Stryker disable next-line all: the memo
    if (known !== undefined) return known;
    const plain = plainEqual(a, b);
    // Stryker disable next-line all: a shortcut: the walk below answers the same
    if (plain !== undefined) {
      this.equalMemo.set(a, b, plain);
      return plain;
    }
    this.equalMemo.set(a, b, true); // a cycle compares equal on its way round
    let equal;
    // Stryker disable next-line ConditionalExpression: a list's keys are its indices: the same walk
    if (Array.isArray(a)) {
      // Lists of other lengths are told apart by plainEqual above.
      equal = a.every((item, i) => this.sameWalk(item, b[i]));
    } else {
      equal = keysOf(a, b).every((key) => this.sameWalk(a[key], b[key]));
    }
    this.equalMemo.set(a, b, equal);
    return equal;
  }

  // Whether two values are the same in every respect the report can tell: equal, each reference
  // naming the same target in both documents, and those targets the same (a reference to another
  // component of the same content is a change a reader is shown).
  unchanged(a, b) {
    const plain = plainEqual(a, b);
    // Stryker disable next-line all: a shortcut: the walk answers the same
    if (plain !== undefined) return plain;
    const walk = this.unchangedState;
    const equal = this.unchangedWalk(a, b);
    // A pair found the same while a pair it leads to was still open holds only if that one is
    // the same too: known once the outermost pair is done (a difference anywhere on the way
    // makes every open pair differ), and forgotten where it is not.
    // Stryker disable next-line all: unchanged is never asked inside its own walk: depth is 0 here
    if (walk.depth === 0) {
      for (const [pa, pb] of walk.pending) this.unchangedMemo.set(pa, pb, equal ? true : undefined);
      walk.pending = [];
    }
    return equal;
  }

  // The walk of `unchanged`: the memo holds true or false, the depth of a pair still open (taken
  // as the same on the way round a cycle), or { low } for a pair found the same while the open
  // pair at depth `low` was not yet done.
  unchangedWalk(a, b) {
    if (a === b) return true;
    // Stryker disable next-line ConditionalExpression,LogicalOperator: a shortcut: plainEqual below tells a number kept as written from any other value too
    if (a instanceof Written || b instanceof Written) return false;
    // Stryker disable next-line all: values not both objects are told apart before they get here
    if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
    // Stryker disable next-line all: a list and an object are told apart below too (keys, length)
    if (Array.isArray(a) !== Array.isArray(b)) return false;
    const walk = this.unchangedState;
    const known = this.unchangedMemo.get(a, b);
    // Stryker disable next-line all: the memo; a result forgotten is found again
    if (typeof known === "boolean") return known;
    if (known !== undefined) {
      // Stryker disable next-line all: how long a result found round a loop waits to be kept
      walk.low = Math.min(walk.low, typeof known === "number" ? known : known.low);
      return true;
    }
    const plain = plainEqual(a, b);
    // Stryker disable next-line all: a shortcut: the walk below answers the same
    if (plain !== undefined) {
      this.unchangedMemo.set(a, b, plain);
      return plain;
    }
    const depth = walk.depth++;
    const outerLow = walk.low;
    walk.low = Infinity;
    this.unchangedMemo.set(a, b, depth);
    let equal;
    // Stryker disable next-line ConditionalExpression: a list's keys are its indices: the same walk
    if (Array.isArray(a)) {
      // Lists of other lengths are told apart by plainEqual above.
      equal = a.every((item, i) => this.unchangedWalk(item, b[i]));
    } else {
      const keys = Object.keys(a);
      equal =
        keys.length === Object.keys(b).length &&
        keys.every((key) => Object.hasOwn(b, key) && this.unchangedWalk(a[key], b[key]));
      if (equal && typeof a.$ref === "string") {
        // The same text may name other values in other files: the targets are compared too (no
        // target on either side is the same).
        const targetA = this.base.step(a.$ref, this.base.fileOf(a))?.value;
        const targetB = this.next.step(b.$ref, this.next.fileOf(b))?.value;
        equal = this.unchangedWalk(targetA, targetB);
      }
    }
    walk.depth -= 1;
    const low = walk.low;
    walk.low = Math.min(outerLow, low);
    // Stryker disable next-line all: kept now, or once the loop is done: the same result later
    if (!equal || low >= depth) this.unchangedMemo.set(a, b, equal);
    else {
      // Stryker disable next-line all: the memo
      this.unchangedMemo.set(a, b, { low });
      walk.pending.push([a, b]);
    }
    return equal;
  }

  // Changes of plain values not otherwise judged: documentation keys are documentation, the rest
  // "other"; objects are followed key by key so that each changed leaf is one change.
  // `walking` holds the objects of BASE on the way here: a reference back to one of them is a
  // loop whose changes are already being listed.
  generic(a, b, path, emit, documentation = false, walking = new Set()) {
    if (this.same(a, b)) return;
    if (isReference(a) && isReference(b) && a.$ref === b.$ref && this.namesSchema(a, b)) {
      // The same schema component on both sides: it is compared as a schema where a message
      // holds it, or at itself where none does (components.mjs); only what stands beside the
      // reference is compared here.
      for (const key of keysOf(a, b)) {
        const inDocumentation = documentation || isDocumentation(key);
        this.generic(own(a, key), own(b, key), [...path, key], emit, inDocumentation, walking);
      }
      return;
    }
    const ra = this.base.get(a);
    const rb = this.next.get(b);
    if (isObject(ra) && isObject(rb)) {
      if (walking.has(ra)) return;
      walking.add(ra);
      for (const key of keysOf(ra, rb)) {
        const inDocumentation = documentation || isDocumentation(key);
        this.generic(own(ra, key), own(rb, key), [...path, key], emit, inDocumentation, walking);
      }
      walking.delete(ra);
      return;
    }
    // Lists of the same length whose items differ in nothing but references that name the same
    // schema component on both sides are no change.
    if (Array.isArray(ra) && Array.isArray(rb) && ra.length === rb.length) {
      let changed = false;
      const note = () => (changed = true);
      for (let i = 0; i < ra.length && !changed; i += 1) {
        this.generic(ra[i], rb[i], path, note, documentation, walking);
      }
      if (!changed) return;
      // Written the same, they differ where their references lead: said item by item, where
      // the difference is (not "changed from" a list "to" the same list), each item by its name
      // where it has one (a parameter's), else by its position.
      if (jsonOf(ra) === jsonOf(rb)) {
        for (let i = 0; i < ra.length; i += 1) {
          const name = own(this.next.get(rb[i]), "name");
          const step = typeof name === "string" ? name : i;
          this.generic(ra[i], rb[i], [...path, step], emit, documentation, walking);
        }
        return;
      }
    }
    const rule = documentation || (path.length > 0 && isDocumentation(path[0])) ? "documentation" : "other";
    const at = path.length > 0 ? `${path.join(".")} ` : "";
    emit(rule, said(at, ra, rb));
  }

  // Whether two references name the same schema component, in both documents.
  namesSchema(a, b) {
    const target = this.base.resolve(a);
    return target.kind === "schemas" && target.name === this.next.resolve(b).name;
  }

  // The keys of two objects that no step judged, compared generically and added at `place`.
  rest(a, b, handled, side, place) {
    for (const key of keysOf(a, b)) {
      if (!handled.includes(key))
        this.generic(own(a, key), own(b, key), [key], (rule, what) => this.add(rule, side, place, what));
    }
  }
}
