// Comparing oneOf and anyOf by the values they accept. Alternatives are matched by content, never
// by position: an equal one, then the same component, then the same const or discriminator value,
// then the closest one. A schema that is no union is a union of one: it may split into
// alternatives, or alternatives may join into it. A oneOf takes exactly one alternative, so where
// a value may now match two of them, a value that was valid fails: that is said on a line of its
// own. allOf parts that merge.mjs cannot merge are matched the same way.
import { apart, sharedTypes } from "./apart.mjs";
import { merged, mergeParts, schemaOf } from "./merge.mjs";
import { BREAKING, RULE } from "./rules.mjs";
import {
  change,
  countChanges,
  hasChanges,
  itemOf,
  own,
  plus,
  someChange,
  within,
} from "./changes.mjs";
import { compareSchema, comparePlain } from "./schemas.mjs";
import { has, isDocumentation, isObject, ownObject, said, show } from "./values.mjs";

// Keywords of a union that are not the values it allows: compared once, beside the alternatives.
const isNote = (key) => isDocumentation(key) || key === "discriminator" || key === "deprecated";
const EXACTLY = " (oneOf takes exactly one)";
// The closest match is looked for among at most 32 alternatives left on each side (1,024 pairs):
// beyond, those left are removed and added.
const CLOSEST_LIMIT = 1024;

// The key of the one oneOf or anyOf of two or more alternatives a schema is, if it is one.
export function unionKey(schema) {
  if (has(schema, "allOf")) return undefined;
  const keys = ["oneOf", "anyOf"].filter((key) => Array.isArray(schema[key]));
  return keys.length === 1 && schema[keys[0]].length > 1 ? keys[0] : undefined;
}

// The changes between two schemas of which at least one is a union.
export function compareUnions(cx, a, b, nameA, nameB) {
  const keyA = unionKey(a);
  const keyB = unionKey(b);
  // A union compared with a schema that is none: what the alternatives say of themselves
  // (titles, descriptions) is left out.
  const strip = keyA === undefined || keyB === undefined;
  // A schema that is no union is named by its component, where the union is not the same one.
  const [ownA, ownB] = nameA === nameB ? [] : [nameA, nameB];
  // Keywords beside the alternatives of two unions that hold them alike are left beside them:
  // each alternative is compared as written, so that a component keeps its changes as its own.
  const join =
    strip || !cx.same(ownKeywords(a, keyA), ownKeywords(b, keyB));
  const A = alternativesOf(cx.base, a, keyA, ownA, strip, join);
  const B = alternativesOf(cx.next, b, keyB, ownB, strip, join);
  const found = comparePlain(cx, notesOf(a, ownA, keyA), notesOf(b, ownB, keyB));
  found.push(...kindChange(keyA, keyB, A, B));
  const changesOf = pairComparison(cx, A, B);
  const match = matchAlternatives(cx, A, B, changesOf);
  const pairs = pairsOf(match.pairs, A, B, changesOf, strip);
  const shared = sharedChanges(pairs);
  const complete = match.added.length === 0 && match.removed.length === 0;
  const key = keyB ?? keyA;
  const beside = keyB === undefined ? besideNames(cx.base, a, keyA) : besideNames(cx.next, b, keyB);
  found.push(
    ...placed(pairs, keyB === undefined ? 0 : 1, key, complete ? shared : NO_SHARED, beside),
  );
  const sends = keyB === "oneOf" ? overlaps(SENDS, A, B, pairs, match.added, shared) : NONE;
  const reads = keyA === "oneOf" ? overlaps(READS, B, A, pairs, match.removed, shared) : NONE;
  found.push(...match.added.map((j) => addedLine(B[j], key, sends.unpaired.get(B[j]))));
  found.push(...match.removed.map((i) => removedLine(A[i], keyA ?? key, reads.unpaired.get(A[i]))));
  found.push(...sends.lines, ...reads.lines);
  return found;
}

// An alternative added: where a value valid before (of alternative `other`) may match it, that
// value may now match two.
function addedLine(y, key, other) {
  const what = `${key} alternative ${y.label} added`;
  if (other === undefined) return change("alternative-added", what);
  const why = `${valueOf(other, SENDS)} may match it too${EXACTLY}`;
  return change("overlapping-alternative-added", `${what}, and ${why}`);
}

// An alternative removed: where a value read now (of alternative `other`) may match it, that value
// matches two of the old alternatives.
function removedLine(x, key, other) {
  const what = `${key} alternative ${x.label} removed`;
  if (other === undefined) return change("alternative-removed", what);
  const why = `${valueOf(other, READS)} may match it too (the old oneOf takes exactly one)`;
  return change("overlapping-alternative-removed", `${what}, and ${why}`);
}

// The changes of a pair of alternatives, by index (each comparison is kept: schemas.mjs).
const pairComparison = (cx, A, B) => (i, j) => pairChanges(cx, A[i], B[j]);

// The pairs [x, y, changes]. A schema split into alternatives, or alternatives joined into one, is
// compared with each: what these different schemas say of themselves is no change.
function pairsOf(indices, A, B, changesOf, strip) {
  const split = strip && indices.length > 1;
  return indices.map(([i, j]) => {
    const changes = changesOf(i, j);
    return [A[i], B[j], split ? withoutDocumentation(changes) : changes];
  });
}

// What a schema says of itself is left out; a component it holds keeps all it says.
const withoutDocumentation = (changes) =>
  own(changes)
    .filter((record) => record.list !== undefined || record.change.rule !== "documentation")
    .map((record) => itemOf(record));

// The changes every pair shows: { size, has(record) } for the records of `own`. A change outside
// the components a list holds is known by its path and words, the changes of a component by their
// path and the list they are kept in.
const NO_SHARED = { size: 0, has: () => false };
function sharedChanges(pairs) {
  if (pairs.length === 0 || pairs.some((pair) => !hasChanges(pair[2]))) return NO_SHARED;
  const ids = new Map();
  const keyOf = (record) => {
    const path = record.path.join("");
    if (record.list === undefined) return `${path}\n${record.change.rule}\n${record.change.what}`;
    if (!ids.has(record.list)) ids.set(record.list, ids.size);
    return `${path}\n#${ids.get(record.list)}`;
  };
  let shared = new Set(own(pairs[0][2]).map(keyOf));
  for (const [, , changes] of pairs.slice(1)) {
    const here = new Set(own(changes).map(keyOf));
    shared = new Set([...shared].filter((key) => here.has(key)));
  }
  return { size: shared.size, has: (record) => shared.has(keyOf(record)) };
}

// The changes of each pair: those of `common` once, as the union's own; the others placed in their
// alternative (of NEW, or of BASE where NEW is no union).
// A change inside a property given beside the alternatives (in the union's own `properties`), that
// the alternative does not give itself, is placed at the property, once: it is in no alternative.
function placed(pairs, side, key, common, beside = new Set()) {
  if (common.size === 0 && beside.size === 0) {
    return pairs.flatMap((pair) => within(`.${key}[${pair[side].label}]`, pair[2]));
  }
  const found = own(pairs[0][2])
    .filter((record) => common.has(record))
    .map((record) => itemOf(record));
  const outside = new Set();
  for (const pair of pairs) {
    const segment = `.${key}[${pair[side].label}]`;
    for (const record of own(pair[2])) {
      if (common.has(record)) continue;
      if (!besideAlternative(record, pair[side], beside)) {
        found.push(itemOf(record, segment));
        continue;
      }
      const id = record.list ?? `${record.path.join("\u0000")}\n${record.change.rule}\n${record.change.what}`;
      if (!outside.has(id)) found.push(itemOf(record));
      outside.add(id);
    }
  }
  return found;
}

// The rules of a property's presence (added, removed, required), which an alternative may decide.
const PRESENCE = new Set([
  "required-added",
  "optional-added",
  "closed-optional-added",
  "closed-required-added",
  "required-removed",
  "optional-removed",
  "closed-optional-removed",
  "closed-required-removed",
  "now-required",
  "no-longer-required",
]);

// Whether a change of an alternative is inside a property given beside the alternatives only.
function besideAlternative(record, x, beside) {
  const first = record.path[0];
  if (typeof first !== "string" || !first.startsWith(".") || /^\.(allOf|anyOf|oneOf)\[/.test(first)) return false;
  const name = first.slice(1);
  if (!beside.has(name)) return false;
  if (record.path.length === 1 && record.list === undefined && PRESENCE.has(record.change.rule)) return false;
  const properties = isObject(x.alone) ? x.document.get(x.alone.properties) : undefined;
  return !(isObject(properties) && Object.hasOwn(properties, name));
}

// The properties a union gives beside its alternatives.
function besideNames(document, schema, key) {
  if (key === undefined) return new Set();
  const properties = document.get(ownKeywords(schema, key).properties);
  return new Set(isObject(properties) ? Object.keys(properties) : []);
}


// The keywords of a union besides its alternatives that say nothing of its values; none for a
// schema that is no union but a component (what it says of itself is its alternative's).
function notesOf(schema, name, key) {
  if (key === undefined && name !== undefined) return { __proto__: null };
  return ownObject(Object.entries(schema).filter(([k]) => isNote(k)));
}

// The keywords of a schema besides its alternatives (`key`) that say what its values are.
const ownKeywords = (schema, key) =>
  ownObject(Object.entries(schema).filter(([k]) => k !== key && !isNote(k)));

const stripped = new WeakMap();
const joinedMemo = new WeakMap();

// The alternatives of one side: { index, name, label, tag, value, compared, document, marks }.
// `value` is what the alternative allows (the union's own keywords merged in); `compared` is what
// is compared: the alternative as written where the union has no keywords of its own to merge.
function alternativesOf(document, schema, key, name, strip = false, join = true) {
  const own = ownKeywords(schema, key);
  const members = key === undefined ? [own] : schema[key];
  const joined = join && key !== undefined && Object.keys(own).length > 0;
  let memo = joinedMemo.get(schema);
  // Stryker disable next-line ConditionalExpression: a memo: a new one merges the same parts again
  if (memo === undefined) joinedMemo.set(schema, (memo = []));
  const list = members.map((raw, index) => {
    const member = document.resolve(raw);
    const value = merged(document, schemaOf(member.value));
    // Stryker disable next-line ConditionalExpression: a memo: merged where nothing is joined, it is what a join would merge
    if (joined) memo[index] ??= mergeParts([own, value]) ?? { allOf: [own, raw] };
    const written = joined ? memo[index] : raw;
    const compared = strip ? withoutNotes(document, written) : written;
    const alone = schemaOf(member.value);
    return {
      index,
      name: key === undefined ? name : member.name,
      alone,
      title: isObject(alone) && typeof alone.title === "string" && alone.title !== "" ? alone.title : undefined,
      type: isObject(value) && typeof value.type === "string" ? value.type : undefined,
      value: joined ? memo[index] : value,
      compared,
      document,
      marks: marksOf(schema.discriminator, raw, member.name, key),
      plain: key === undefined,
    };
  });
  return labelled(list, document, schema.discriminator, key !== "allOf");
}

function withoutNotes(document, written) {
  const value = schemaOf(document.get(written));
  // Stryker disable next-line ConditionalExpression: a memo: stripped again, the same keywords are kept
  if (!stripped.has(value)) {
    const kept = Object.entries(value).filter(([k]) => !isDocumentation(k));
    stripped.set(value, ownObject(kept));
  }
  return stripped.get(value);
}

// The discriminator values that select an alternative: the mapping's keys that name it, or else
// its component's name.
function marksOf(discriminator, raw, name, key) {
  const property = isObject(discriminator) ? discriminator.propertyName : undefined;
  if (key === undefined || typeof property !== "string") return undefined;
  const mapping = isObject(discriminator.mapping) ? discriminator.mapping : {};
  const ref = has(raw, "$ref") ? raw.$ref : undefined;
  const values = Object.keys(mapping).filter((k) => mapping[k] === ref || mapping[k] === name);
  if (values.length === 0 && name === undefined) return undefined;
  return { property, values: new Set(values.length > 0 ? values : [name]) };
}

// Each alternative's label: its component, else the const or discriminator value it holds, else
// its title, else its type, else its position; a label two alternatives share is replaced by
// their positions. The parts of an allOf, which are no alternatives, are named by their component
// or position only.
function labelled(list, document, discriminator, alternatives = true) {
  for (const x of list) {
    x.tag = tagOf(document, x.value, discriminator?.propertyName);
    const described = alternatives ? (x.title ?? x.type) : undefined;
    x.label = x.name ?? x.tag ?? described ?? `${x.index}`;
  }
  const shared = list.filter((x) => list.some((y) => y !== x && y.label === x.label));
  for (const x of shared) x.label = `${x.index}`;
  return list;
}

// The value that names an alternative: its own const (or enum of one), or that of the
// discriminator's property, or of its first required property that holds one.
function tagOf(document, value, property) {
  const single = (schema) => {
    const s = document.get(schema);
    if (has(s, "const")) return show(s.const);
    const one = has(s, "enum") && Array.isArray(s.enum) && s.enum.length === 1;
    return one ? show(s.enum[0]) : undefined;
  };
  const own = single(value);
  if (own !== undefined) return own;
  const properties = document.get(value.properties);
  if (!isObject(properties)) return undefined;
  const required = Array.isArray(value.required) ? value.required : [];
  const names = property === undefined ? Object.keys(properties) : [property];
  for (const name of names) {
    const found = required.includes(name) ? single(properties[name]) : undefined;
    if (found !== undefined) return found;
  }
  return undefined;
}

// Which alternative of BASE is which of NEW: { pairs: [[i, j]], removed: [i], added: [j] }.
// `changesOf(i, j)` compares a pair.
export function matchAlternatives(cx, A, B, changesOf) {
  const pairs = [];
  const freeA = new Set(A.keys());
  const freeB = new Set(B.keys());
  const pair = (i, j) => {
    pairs.push([i, j]);
    freeA.delete(i);
    freeB.delete(j);
  };
  for (const test of [
    (x, y) => cx.same(x.compared, y.compared),
    (x, y) => x.name !== undefined && x.name === y.name,
    (x, y) => x.tag !== undefined && x.tag === y.tag,
  ]) {
    for (const i of freeA) {
      const j = [...freeB].find((k) => test(A[i], B[k]));
      if (j !== undefined) pair(i, j);
    }
  }
  if (A.length === 1 && freeA.size === 1 && B.length > 1) {
    const candidates = [...freeB].filter((j) => overlapping(A[0], B[j]));
    const same = itself(candidates, (j) => changesOf(0, j), "sends");
    for (const j of same === undefined ? candidates : [same]) pair(0, j);
  } else if (B.length === 1 && freeB.size === 1 && A.length > 1) {
    const candidates = [...freeA].filter((i) => overlapping(A[i], B[0]));
    const same = itself(candidates, (i) => changesOf(i, 0), "reads");
    for (const i of same === undefined ? candidates : [same]) pair(i, 0);
  } else if (freeA.size * freeB.size <= CLOSEST_LIMIT) {
    closest(A, B, freeA, freeB, pair);
  }
  return { pairs, removed: [...freeA], added: [...freeB] };
}

// A schema made a union: it is "itself" in the alternative that keeps every value it allowed and
// every property it described (the fewest changes first); the others are alternatives added.
// Where none does, the schema split into the alternatives that hold values of its types, and it is
// compared with each. The same the other way round for alternatives made one schema: "sends" in
// the first case, "reads" in the second.
const DROPPED = {
  sends: ["optional-removed", "required-removed"],
  reads: ["optional-added", "required-added"],
};
function itself(candidates, changesOf, side) {
  let best;
  let fewest = Infinity;
  for (const k of candidates) {
    const changes = changesOf(k);
    const keeps = !someChange(
      changes,
      (c) => RULE.get(c.rule)[side] === BREAKING || DROPPED[side].includes(c.rule),
    );
    const count = countChanges(changes);
    if (keeps && count < fewest) [best, fewest] = [k, count];
  }
  return best;
}

// The closest alternatives paired first; a tie goes to the nearer position.
function closest(A, B, freeA, freeB, pair) {
  const scored = [];
  for (const i of freeA) {
    for (const j of freeB) {
      const score = similarity(A[i], B[j]);
      if (score > 0) scored.push([score, i, j]);
    }
  }
  scored.sort((p, q) => q[0] - p[0] || Math.abs(p[1] - p[2]) - Math.abs(q[1] - q[2]));
  for (const [, i, j] of scored) if (freeA.has(i) && freeB.has(j)) pair(i, j);
}

// How much two alternatives resemble each other: 0 when values of different types or different
// const values set them apart, or when both describe properties and share none of their names;
// else more the more names they share.
function similarity(x, y) {
  if (x.tag !== undefined && y.tag !== undefined) return 0;
  if (sharedTypes(x.value, y.value).length === 0) return 0;
  const namesX = propertyNames(x);
  const namesY = propertyNames(y);
  if (namesX.length === 0 || namesY.length === 0) return 1;
  const shared = namesX.filter((name) => namesY.includes(name)).length;
  return shared === 0 ? 0 : 1 + shared / new Set([...namesX, ...namesY]).size;
}

const overlapping = (x, y) => sharedTypes(x.value, y.value).length > 0;
const propertyNames = (x) => Object.keys(x.document.get(x.value.properties) ?? { __proto__: null });

// The changes between two paired alternatives, with a line where one became a reference to a
// component, or another one, that the comparison of their contents cannot see.
function pairChanges(cx, x, y) {
  const changes = compareSchema(cx, x.compared, y.compared);
  const named = has(x.compared, "$ref") && has(y.compared, "$ref");
  if (named || x.name === y.name) return changes;
  const what =
    x.name === undefined
      ? `now ${y.name} instead of an inline schema`
      : y.name === undefined
        ? `now an inline schema instead of ${x.name}`
        : `now ${y.name} instead of ${x.name}`;
  return plus([change("documentation", what)], changes);
}

// anyOf made oneOf, or oneOf made anyOf: the same values where no value can match two.
function kindChange(keyA, keyB, A, B) {
  if (keyA === undefined || keyB === undefined || keyA === keyB) return [];
  const list = keyB === "oneOf" ? B : A;
  const disjoint = list.every((x, i) => list.slice(i + 1).every((y) => apart(x, y)));
  const what = `now ${keyB} instead of ${keyA}`;
  if (disjoint) return [change("same-meaning", `${what} (no value matches two alternatives)`)];
  return keyB === "oneOf"
    ? [change("constraint-tightened", `${what}: a value may match two alternatives${EXACTLY}`)]
    : [change("constraint-relaxed", `${what}: a value may match two alternatives`)];
}

const SENDS = {
  grows: "reads",
  grown: "widened",
  matches: "now match it too",
  when: "valid before",
  rule: "alternatives-overlap-sent",
  exactly: "oneOf takes exactly one",
  from: 0,
  to: 1,
};
const READS = {
  grows: "sends",
  grown: "narrowed",
  matches: "match it as it was",
  when: "read now",
  rule: "alternatives-overlap-read",
  exactly: "the old oneOf takes exactly one",
  from: 1,
  to: 0,
};
const NONE = { unpaired: new Map(), lines: [] };

const valueOf = (x, way) =>
  x.plain ? `a value ${way.when}` : `a value of alternative ${x.label} ${way.when}`;

// Where a value of one side may match two alternatives of the other's oneOf. SENDS: a value the
// client sent before (of an alternative of BASE) against the new oneOf; READS: a value it reads
// now (of NEW) against the oneOf it was written for. `unpaired` maps each alternative added (or
// removed) that such a value may match to that value's alternative.
function overlaps(way, from, to, pairs, unpairedTo, shared) {
  const partners = new Map();
  for (const pair of pairs) {
    partners.set(pair[way.from], [...(partners.get(pair[way.from]) ?? []), pair[way.to]]);
  }
  const paired = [...partners.keys()];
  const unpaired = new Map();
  for (const t of unpairedTo.map((index) => to[index])) {
    unpaired.set(t, paired.find((f) => !apart(f, t)));
  }
  const lines = [];
  for (const pair of pairs) {
    const t = pair[way.to];
    if (!grew(pair[2], way, shared)) continue;
    const other = paired.find(
      (f) => f !== pair[way.from] && !partners.get(f).includes(t) && !apart(f, t),
    );
    if (other !== undefined) {
      const what =
        `oneOf alternative ${t.label} ${way.grown}: ` +
        `${valueOf(other, way)} may ${way.matches} (${way.exactly})${causeOf(pair[2], way, shared)}`;
      lines.push(change(way.rule, what));
    }
  }
  for (const targets of partners.values()) {
    const close = targets.filter((t) => targets.some((u) => u !== t && !apart(t, u)));
    if (close.length > 0) {
      const names = close.map((t) => t.label);
      const what =
        `oneOf alternatives ${names.slice(0, -1).join(", ")} and ${names.at(-1)}: ` +
        `a value ${way.when} may match two of them (${way.exactly})`;
      lines.push(change(way.rule, what));
    }
  }
  return { unpaired, lines };
}

// The change that made an alternative hold other values, named: "; by comment.type: now
// required" (the first that does; a component's by its words alone).
function causeOf(changes, way, shared) {
  const breaking = (c) => RULE.get(c.rule)[way.grows] === BREAKING;
  for (const record of own(changes)) {
    if (shared.has(record)) continue;
    const path = record.path.join("").replace(/^\./, "");
    const at = path === "" ? "" : ` ${path}`;
    if (record.list === undefined) {
      if (breaking(record.change)) return `; by${at}: ${record.change.what}`;
      continue;
    }
    let found;
    someChange(record.list, (c) => breaking(c) && (found = c) !== undefined);
    if (found !== undefined) return `; by${at}: ${found.what}`;
  }
  return "";
}

// Whether an alternative of the oneOf now holds values its counterpart did not (SENDS: the new
// one is wider; READS: the old one was). A change every pair shows is in what the alternatives
// share, which a value of another alternative already met: it lets no such value in.
function grew(changes, way, shared) {
  const breaking = (c) => RULE.get(c.rule)[way.grows] === BREAKING;
  return own(changes).some(
    (record) =>
      !shared.has(record) &&
      (record.list === undefined ? breaking(record.change) : someChange(record.list, breaking)),
  );
}

// The members of an allOf that could not be merged, or of a oneOf or anyOf beside another union,
// matched by content; a list where there was none limits the values, none where there was one
// frees them.
export function compareMembers(cx, key, a, b) {
  const before = a[key];
  const after = b[key];
  if (cx.same(before, after)) return [];
  if (!Array.isArray(before) || !Array.isArray(after)) {
    const rule =
      before === undefined
        ? "constraint-tightened"
        : after === undefined
          ? "constraint-relaxed"
          : "other";
    return [change(rule, said(`${key} `, before, after))];
  }
  const A = alternativesOf(cx.base, { [key]: before, discriminator: a.discriminator }, key);
  const B = alternativesOf(cx.next, { [key]: after, discriminator: b.discriminator }, key);
  const changesOf = pairComparison(cx, A, B);
  const match = matchAlternatives(cx, A, B, changesOf);
  const found = [];
  for (const [i, j] of match.pairs) {
    found.push(...within(`.${key}[${B[j].label}]`, changesOf(i, j)));
  }
  const [noun, why] = MEMBERS[key];
  for (const i of match.removed) {
    found.push(change(MEMBER_RULES[key][1], `${key} ${noun} ${A[i].label} removed${why}`));
  }
  for (const j of match.added) {
    found.push(change(MEMBER_RULES[key][0], `${key} ${noun} ${B[j].label} added${why}`));
  }
  return found;
}

// A oneOf beside another union is not looked into: a value may match two of its alternatives.
const MEMBERS = {
  allOf: ["part", ""],
  anyOf: ["alternative", ""],
  oneOf: ["alternative", `, and a value may match it and another${EXACTLY}`],
};
const MEMBER_RULES = {
  allOf: ["part-added", "part-removed"],
  anyOf: ["alternative-added", "alternative-removed"],
  oneOf: ["overlapping-alternative-added", "overlapping-alternative-removed"],
};
