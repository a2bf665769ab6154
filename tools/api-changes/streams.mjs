// The report's large forms written as they are made, line after line: every use on its own line
// (--every-use) and the JSON document (--json, with or without --every-use). A change in a
// schema many messages share is found at a great many places (Stripe's description: over a
// million), so neither the lines nor the JSON are ever held whole; what is held is the
// comparison's entries and, for each use, its place in the order of finding.
import { entryParts, reportJson, summary } from "./report.mjs";
import { CLASSES } from "./rules.mjs";
import { printable } from "./terminal.mjs";
import { plain } from "./values.mjs";

const PAINT = { breaking: "\x1b[31m", "non-breaking": "\x1b[32m", documentation: "\x1b[36m" };

// Every use of every entry, in the order found (ties in the order listed): the entries' and
// the uses' indexes, in two lists.
function useOrder(entries) {
  let count = 0;
  for (const entry of entries) count += entry.uses.length;
  const seqs = new Float64Array(count);
  const entryAt = new Uint32Array(count);
  const useAt = new Uint32Array(count);
  let n = 0;
  entries.forEach((entry, e) => {
    entry.uses.forEach((use, u) => {
      seqs[n] = use.seq;
      entryAt[n] = e;
      useAt[n] = u;
      n += 1;
    });
  });
  const order = new Uint32Array(count).map((_, i) => i);
  order.sort((a, b) => seqs[a] - seqs[b] || a - b);
  return { entryAt: order.map((i) => entryAt[i]), useAt: order.map((i) => useAt[i]) };
}

// Every use of every entry as [entry, use], in the order found.
function* usesInOrder(entries, { entryAt, useAt } = useOrder(entries)) {
  for (let i = 0; i < entryAt.length; i += 1) {
    const entry = entries[entryAt[i]];
    yield [entry, entry.uses[useAt[i]]];
  }
}

// The lines of the text report with every use on its own line, breaking first, then the
// summary line: those of reportLines(entries, colours, { everyUse: true }).
export function* everyUseLines(entries, colours = false) {
  const counts = Object.fromEntries(CLASSES.map((kind) => [kind, 0]));
  const order = useOrder(entries);
  for (const kind of CLASSES) {
    const label = kind.padEnd(14);
    const start = colours ? `${PAINT[kind]}${label}\x1b[0m` : label;
    for (const [entry, use] of usesInOrder(entries, order)) {
      if (entry.kind !== kind) continue;
      counts[kind] += 1;
      yield `${start}${printable(`${plain(use.place)}: ${plain(entry.what)}`)}`;
    }
  }
  yield summary(CLASSES.flatMap((kind) => Array(counts[kind]).fill({ kind })));
}

// How many entries, or uses, reportJson takes at a time.
const BATCH = 256;

// The lines of the JSON report: those of JSON.stringify(reportJson(entries, { everyUse }), null,
// 2), each made printable (an escape JSON reads as the same character).
// `batch`: how many entries or uses are made at a time.
export function* jsonLines(entries, { everyUse = false, batch = BATCH } = {}) {
  // The document around the changes, with the counts of what is listed.
  const whole = reportJson([], { everyUse });
  for (const kind of CLASSES) {
    whole.summary[kind] = everyUse
      ? entries.reduce((n, entry) => n + (entry.kind === kind ? entry.uses.length : 0), 0)
      : entries.filter((entry) => entry.kind === kind).length;
  }
  for (const line of streamed(whole, "changes", changeItems(entries, everyUse, batch))) {
    yield printable(line);
  }
}

// The lines of JSON.stringify({ ...value, [key]: [...items] }, null, 2), each item given as the
// lines of its own JSON.stringify(item, null, 2).
function* streamed(value, key, items) {
  const MARK = "\u0000list\u0000";
  const [before, after] = JSON.stringify({ ...value, [key]: MARK }, null, 2).split(
    JSON.stringify(MARK),
  );
  const head = before.split("\n");
  // The line the list starts on ('  "changes": '), and the indentation of its items.
  const start = head.pop();
  const outer = " ".repeat(start.length - start.trimStart().length);
  yield* head;
  // The last line of the item before, which a comma ends where another follows.
  let held;
  for (const item of items) {
    yield held === undefined ? `${start}[` : `${held},`;
    held = undefined;
    for (const line of item) {
      if (held !== undefined) yield held;
      held = `${outer}  ${line}`;
    }
  }
  const [rest, ...closing] = after.split("\n");
  if (held === undefined) yield `${start}[]${rest}`;
  else yield* [held, `${outer}]${rest}`];
  yield* closing;
}

const lines = (value) => JSON.stringify(value, null, 2).split("\n");
const withUses = (entry, uses) => Object.assign(Object.create(entry), { uses });

// Each change of the JSON report as its lines, in the report's order (breaking first); with
// `everyUse`, one per use, in the order found. A change with many uses has them made a batch at
// a time.
function* changeItems(entries, everyUse, size) {
  const order = everyUse ? useOrder(entries) : undefined;
  for (const kind of CLASSES) {
    if (everyUse) {
      let batch = [];
      const flush = function* () {
        for (const change of reportJson(batch).changes) yield lines(change);
        batch = [];
      };
      for (const [entry, use] of usesInOrder(entries, order)) {
        if (entry.kind !== kind) continue;
        batch.push(withUses(entry, [use]));
        if (batch.length === size) yield* flush();
      }
      yield* flush();
      continue;
    }
    for (const entry of entries) {
      if (entry.kind !== kind) continue;
      if (entry.uses.length <= size) {
        yield lines(reportJson([entry]).changes[0]);
        continue;
      }
      // The change's own fields as for any entry of several uses; those its uses make (its text
      // and its side), from all of them.
      const change = reportJson([withUses(entry, entry.uses.slice(0, 2))]).changes[0];
      change.text = entryParts(entry).join(": ");
      change.side = entry.side ?? null;
      yield streamed(change, "uses", useItems(entry, size));
    }
  }
}

// The uses of an entry in the JSON report, each as its lines.
function* useItems(entry, size) {
  for (let at = 0; at < entry.uses.length; at += size) {
    const [change] = reportJson([withUses(entry, entry.uses.slice(at, at + size))]).changes;
    for (const use of change.uses) yield lines(use);
  }
}
