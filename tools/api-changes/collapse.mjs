// The report's lines, each change said once: entries (comparison.mjs) gathered into the lines a
// reader reads, for the forms a person reads (text, Markdown, GitHub annotations).
//
// - Siblings with the same change in the same place are one line: the properties of one object,
//   the parameters of one operation in one place, the components of one kind
//   (`comment.user.{login, id, node_id, … 20 properties}: no longer required`), where each has
//   the same class, rule, words, proof state and uses.
// - Enum values added (or removed) at one place are one line (`state: enum values "a", "b",
//   "c", … 7 values added`), where each has the same class, rule, proof state and uses.
// - Where a value became a union, the changes inside its alternatives that do not fail the run
//   are counted on one headline line (`payload: 128 non-breaking changes inside 16 oneOf
//   alternatives: …`); those that fail it are listed.
//
// A line is only a way of showing entries: each entry keeps its fingerprint, its acceptance and
// its verdict; `--every-use`, the JSON, SARIF and JUnit forms list every entry on its own.
import { shortFingerprint } from "./fingerprints.mjs";
import { proofOf, proofWords } from "./proofs.mjs";
import { schemaPlace } from "./schemas.mjs";
import { plain, show } from "./values.mjs";

// The names a collapsed line shows before it counts the rest.
const NAMES_SHOWN = 3;
// A headline stands for at least this many changes, inside at least two alternatives.
const HEADLINE_LEAST = 4;

const UNION = /^\.(allOf|anyOf|oneOf)\[/;
const isProperty = (segment) => segment.startsWith(".") && !UNION.test(segment);

// What a component of each kind is called, more than one.
const PLURAL = {
  schema: "schemas",
  response: "responses",
  "request body": "request bodies",
  parameter: "parameters",
  header: "headers",
  example: "examples",
  link: "links",
  callback: "callbacks",
  "path item": "path items",
};

// An entry's place as the text report names it, in two parts: `prefix` (a message, a
// parameter, a component) and `path` (the schema path inside it, [] for none), or undefined
// where the text cannot be told apart so.
function structure(entry) {
  // Stryker disable next-line ConditionalExpression: an entry of no origin has one use
  if (entry.uses.length === 1 || entry.origin === undefined) {
    const use = entry.uses[0];
    return { prefix: use.base, path: use.path ?? [], text: use.place };
  }
  // Stryker disable next-line OptionalChaining,ArrayDeclaration: an entry of an origin knows where it comes from; one of no schema path (a component compared through) is the only one at its uses, so it has no siblings either way
  const path = entry.from?.path ?? [];
  const tail = schemaPlace(path);
  // Stryker disable next-line ConditionalExpression: a guard: an origin is written as its component's place and then its path
  if (!entry.origin.endsWith(tail)) return undefined;
  return { prefix: entry.origin.slice(0, entry.origin.length - tail.length), path, text: entry.origin };
}

// The uses' places, as a key: entries with several uses collapse only with entries of the same
// uses, so that one tail says where each of them is.
function usesKey(entry) {
  // Stryker disable next-line StringLiteral: the key of every entry of one use is the same, and never that of several uses
  if (entry.uses.length === 1) return "";
  return `${entry.uses.length}\n${[...new Set(entry.uses.map((use) => use.atPlace))].join("\n")}`;
}

// Whether the proof of a breaking entry is missing, and why (entries that differ in it are not
// one line).
function proofKey(entry) {
  // Stryker disable next-line ConditionalExpression,StringLiteral: a shortcut: an entry that is not breaking has no proof
  if (entry.kind !== "breaking") return "";
  // Stryker disable next-line OptionalChaining,StringLiteral: a breaking entry always has a proof, and the key of every proven one is the same
  return proofOf(entry)?.unproven ?? "";
}

// How an entry can be one of siblings: { parent, name, noun, make(list) } or undefined.
function siblingOf(entry, cx) {
  const at = structure(entry);
  // Stryker disable next-line ConditionalExpression: a guard: structure places every entry (see there)
  if (at === undefined) return undefined;
  const { prefix, path } = at;
  if (path.length > 0) {
    const last = path.at(-1);
    if (!isProperty(last)) return undefined;
    const parentPath = path.slice(0, -1);
    return {
      parent: `${prefix}\n${parentPath.join("\u0000")}`,
      name: last.slice(1),
      noun: "properties",
      make: (list) => `${prefix}${schemaPlace([...parentPath, `.{${list}}`])}`,
    };
  }
  const fields = cx.places.get(prefix) ?? {};
  // Stryker disable next-line ConditionalExpression: only a component's place is written "component KIND NAME"
  if (fields.kind === "component" && prefix === `component ${fields.component} ${fields.name}`) {
    const head = `component ${fields.component} `;
    return {
      parent: `${head}\n`,
      name: fields.name,
      // Stryker disable next-line StringLiteral: every kind of component has its plural above
      noun: PLURAL[fields.component] ?? "components",
      make: (list) => `${head}{${list}}`,
    };
  }
  // A parameter's own place ends in its name; the places in its content end in their media type.
  const name = fields.parameter;
  // Stryker disable next-line ConditionalExpression,StringLiteral: a place inside a parameter cut by the parameter's name is no other place's, so it has no siblings either way
  if (typeof name === "string" && prefix.endsWith(` parameter ${name}`)) {
    const head = prefix.slice(0, prefix.length - name.length);
    return { parent: `${head}\n`, name, noun: "parameters", make: (list) => `${head}{${list}}` };
  }
  return undefined;
}

// The rules of one enum value each (its `subject`), and what became of it.
const VALUE_RULES = new Map([
  ["enum-value-added", "added"],
  ["enum-value-removed", "removed"],
]);

// The names of a collapsed line: all of up to four, else the first three and their number.
function nameList(names, noun) {
  if (names.length <= NAMES_SHOWN + 1) return names.join(", ");
  return `${names.slice(0, NAMES_SHOWN).join(", ")}, … ${names.length} ${noun}`;
}

// A line that stands for several entries: what the forms ask of an entry (kind, rule, parts of
// the line), its members in the order found.
class Line {
  constructor(members, place, what) {
    this.members = members;
    this.kind = members[0].kind;
    this.rule = members[0].rule;
    this.first = members[0];
    this.placeText = place;
    this.whatText = what;
  }

  // The line's fingerprint as the text shows it: its first member's and how many more.
  get shortFingerprint() {
    return `${shortFingerprint(this.first)} +${this.members.length - 1}`;
  }
}

// Siblings: the first member's words, proof and uses; the place names them all.
class Siblings extends Line {
  lineParts(place, usesPart) {
    const [, tail] = usesPart(this.first, place);
    return [place(this.placeText), `${tail}${place(proofWords(this.first))}`];
  }
}

// Enum values at one place: the words name them all; the first member's proof (its own value)
// and uses.
class Values extends Line {
  lineParts(place, usesPart) {
    // The first member as if its words were the line's: its place, side and uses said as its own.
    const view = Object.create(this.first, { what: { value: this.whatText } });
    const [where, what] = usesPart(view, place);
    return [where, `${what}${place(proofWords(this.first))}`];
  }
}

// A headline: the changes inside a union's alternatives, counted.
class Headline extends Line {
  lineParts(place, usesPart) {
    const [, tail] = usesPart(this.first, place, this.whatText);
    return [place(this.placeText), tail];
  }
}

// The lines of `entries` (of one class or several, in their order): entries, Siblings and
// Headlines. `hidden(entry)` says which entries a headline may count without listing them
// (those that do not fail the run); `same(entry)` adds to what lines share (an acceptance).
// Stryker disable next-line ArrowFunction,StringLiteral: what every entry shares, whatever it is
export function collapse(entries, { hidden = (entry) => entry.kind !== "breaking", same = () => "" } = {}) {
  if (entries.length < 2) return entries;
  const cx = entries[0].comparison;
  const slots = entries.map((entry) => ({ entry }));
  // Headlines first: changes inside the alternatives of one union, at one place, with the same
  // uses, that the run does not fail on.
  const unions = new Map();
  for (const slot of slots) {
    const entry = slot.entry;
    if (!hidden(entry)) continue;
    const at = structure(entry);
    // Stryker disable next-line OptionalChaining,UnaryOperator: structure places every entry (see there)
    const k = at?.path.findIndex((segment) => UNION.test(segment)) ?? -1;
    if (k < 0) continue;
    const segment = at.path[k];
    const union = segment.slice(1, segment.indexOf("["));
    const label = segment.slice(segment.indexOf("[") + 1, -1);
    const key = [entry.kind, same(entry), at.prefix, at.path.slice(0, k).join("\u0000"), union, usesKey(entry)].join("\n");
    let group = unions.get(key);
    if (group === undefined) {
      unions.set(key, (group = { slots: [], labels: [], union, prefix: at.prefix, path: at.path.slice(0, k) }));
    }
    group.slots.push(slot);
    if (!group.labels.includes(label)) group.labels.push(label);
  }
  for (const group of unions.values()) {
    if (group.slots.length < HEADLINE_LEAST || group.labels.length < 2) continue;
    const members = group.slots.map((slot) => slot.entry);
    const { kind } = members[0];
    const labels = nameList(group.labels, "alternatives");
    const what =
      `${members.length} ${kind} changes inside ${group.labels.length} ${group.union} ` +
      `alternatives (${labels}), each listed with --every-use`;
    const line = new Headline(members, `${group.prefix}${schemaPlace(group.path)}`, what);
    group.slots[0].line = line;
    for (const slot of group.slots.slice(1)) slot.gone = true;
    for (const slot of group.slots.slice(1)) slot.line = undefined;
  }
  // Then enum values added (or removed) at one place, each its own entry.
  const values = new Map();
  for (const slot of slots) {
    // Stryker disable next-line ConditionalExpression,LogicalOperator: a shortcut: the members of a headline gathered again are never shown, and no entry outside it shares their key
    if (slot.gone || slot.line !== undefined) continue;
    const entry = slot.entry;
    const verb = VALUE_RULES.get(entry.rule);
    if (verb === undefined) continue;
    const at = entry.uses.length === 1 ? entry.uses[0].place : entry.origin;
    const key = [entry.kind, entry.rule, proofKey(entry), same(entry), usesKey(entry), at].join("\n");
    let group = values.get(key);
    if (group === undefined) values.set(key, (group = { slots: [], shown: [], verb, at }));
    group.slots.push(slot);
    group.shown.push(show(entry.uses[0].change.subject));
  }
  for (const group of values.values()) {
    if (group.slots.length < 2) continue;
    const members = group.slots.map((slot) => slot.entry);
    const what = `enum values ${nameList(group.shown, "values")} ${group.verb}`;
    group.slots[0].line = new Values(members, group.at, what);
    for (const slot of group.slots.slice(1)) slot.gone = true;
  }
  // Then siblings among what is left.
  const siblings = new Map();
  for (const slot of slots) {
    if (slot.gone || slot.line !== undefined) continue;
    const entry = slot.entry;
    const sibling = siblingOf(entry, cx);
    if (sibling === undefined) continue;
    const key = [
      entry.kind,
      entry.rule,
      plain(entry.what),
      proofKey(entry),
      same(entry),
      usesKey(entry),
      sibling.parent,
    ].join("\n");
    let group = siblings.get(key);
    if (group === undefined) siblings.set(key, (group = { slots: [], names: [], sibling }));
    group.slots.push(slot);
    group.names.push(sibling.name);
  }
  for (const group of siblings.values()) {
    if (group.slots.length < 2) continue;
    const members = group.slots.map((slot) => slot.entry);
    const place = group.sibling.make(nameList(group.names, group.sibling.noun));
    group.slots[0].line = new Siblings(members, place, members[0].what);
    for (const slot of group.slots.slice(1)) slot.gone = true;
  }
  return slots.filter((slot) => !slot.gone).map((slot) => slot.line ?? slot.entry);
}

// The entries a line stands for.
export const membersOf = (line) => line.members ?? [line];
