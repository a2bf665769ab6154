// The changes between two schemas, as a list that shares what it holds of other schemas. Each item
// is a change { path, rule, what, values, origin? } at its path inside the schema, or a link
// { link, path, name? } to the list of the schema at `path` (`name` where that schema is the
// component of that name). The changes of a component are so kept once, however many paths of
// however many schemas reach it; they are laid out path by path only where they are listed
// (Layout). A list that links back to itself is a recursive schema.
import { wordsOf } from "./values.mjs";

// A change at `path`: `what` its words, a string or said() (values.mjs).
export function change(rule, what, path = []) {
  const { text, values } = wordsOf(what);
  return { path, rule, what: text, values };
}

// The list of a pair with no change.
export const NONE = Object.freeze([]);

// NONE stands for itself in the three below: a link to no change would lay out nothing.
// Stryker disable all: NONE kept as it is, or linked to, lays out the same

// The changes of the schema at `segment`, inside the one compared.
export const within = (segment, list) => (list === NONE ? NONE : [{ link: list, path: [segment] }]);

// The changes of the component `name`, compared at itself.
export const asComponent = (list, name) =>
  list === NONE ? NONE : [{ link: list, path: [], name }];

// The changes of `found` and then those of `list`.
export const plus = (found, list) =>
  found.length === 0 ? list : list === NONE ? found : [...found, { link: list, path: [] }];
// Stryker restore all

// Beyond this many steps of a walk (changes laid out and links followed), a list already laid out
// at another path is not laid out again: components used along many paths inside others (a tree
// of shared components, as large generated descriptions have) would otherwise give a change once a
// path, and the paths multiply with every level. Each change is still laid out at least once.
export const PATHS_KEPT = 1000;

// Lays out lists of changes path by path. What a list holds, through links to no component, is
// gathered once per list; a walk then goes from component to component. A loop of links is
// followed once round.
export class Layout {
  constructor() {
    this.gathered = new WeakMap();
  }

  // Calls `visit(record, node)` for every change of `list`, path by path. The record is
  // { change, path, origin }: the change, its path from the innermost component it is in (or from
  // `list`), and its origin, { name, path } where it is inside a named component; `node` is the
  // path to that component ({ segments, parent }; null for `list` itself).
  each(list, visit) {
    this.walk(list, undefined, null, { visit, steps: 0, expanded: new Set(), open: new Set() });
  }

  walk(list, name, node, state) {
    if (state.open.has(list)) return;
    if (state.steps > PATHS_KEPT && state.expanded.has(list)) return;
    state.expanded.add(list);
    state.open.add(list);
    for (const record of this.records(list, name)) {
      state.steps += 1;
      if (record.list === undefined) state.visit(record, node);
      else this.walk(record.list, record.name, { segments: record.path, parent: node }, state);
    }
    state.open.delete(list);
  }

  // The changes of `list` (of the component `name`, if any) and the components it links to, in
  // order: { change, path, origin } or { list, name, path }.
  records(list, name) {
    let byName = this.gathered.get(list);
    // Stryker disable next-line all: the memo; records gathered again are the same
    if (byName === undefined) this.gathered.set(list, (byName = new Map()));
    let records = byName.get(name);
    // Stryker disable next-line all: the memo
    if (records === undefined) byName.set(name, (records = own(list, name)));
    return records;
  }
}

// Past PATHS_KEPT records, a list reached again inside the same component, along another path of
// lists of no component of their own, is not gathered again: such lists (schemas compared under
// another name, or reached through a reference to a part of a component) may be shared by many
// paths, which multiply as components do.
function gather(list, prefix, name, records, state) {
  if (state.open.has(list)) return;
  if (records.length > PATHS_KEPT && state.gathered.has(list)) return;
  state.gathered.add(list);
  state.open.add(list);
  for (const item of list) {
    const path = item.path.length === 0 ? prefix : [...prefix, ...item.path];
    if (item.link === undefined) {
      const origin = item.origin ?? (name === undefined ? undefined : { name, path });
      records.push({ change: item, path, origin });
    } else if (item.name === undefined) gather(item.link, path, name, records, state);
    else records.push({ list: item.link, name: item.name, path });
  }
  state.open.delete(list);
}

// The whole path of a node.
export function pathOf(node) {
  const parts = [];
  for (let at = node; at !== null; at = at.parent) parts.push(at.segments);
  return parts.reverse().flat();
}

// What `list` (of the component `name`, if any) holds through links to no component: the records
// of `Layout.records`, gathered now (lists still being filled may be among them).
export function own(list, name = undefined) {
  const records = [];
  gather(list, [], name, records, { open: new Set(), gathered: new Set() });
  return records;
}

// A record of `own` as an item of a list, its path inside `segments`.
export const itemOf = (record, ...segments) =>
  record.list === undefined
    ? { ...record.change, path: [...segments, ...record.path] }
    : { link: record.list, name: record.name, path: [...segments, ...record.path] };

// Whether `list` holds any change.
export function hasChanges(list) {
  return someChange(list, () => true);
}

// `list` and every list it links to, directly or through others, each once.
export function* linkedLists(list) {
  const seen = new Set();
  const stack = [list];
  while (stack.length > 0) {
    const current = stack.pop();
    if (seen.has(current)) continue;
    seen.add(current);
    yield current;
    for (const item of current) if (item.link !== undefined) stack.push(item.link);
  }
}

// Whether a change of `list` (any list it links to counted once) meets `test`.
export function someChange(list, test) {
  for (const current of linkedLists(list)) {
    for (const item of current) if (item.link === undefined && test(item)) return true;
  }
  return false;
}

// How many changes `list` holds, each list it links to counted once.
export function countChanges(list) {
  let count = 0;
  someChange(list, () => {
    count += 1;
    return false;
  });
  return count;
}
