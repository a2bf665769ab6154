// The report's forms: text (one line per entry, breaking first, then the summary line), the same
// with every use of a change on its own line (--every-use), Markdown for a pull-request comment
// and JSON for machines. An entry (comparison.mjs) is a change with every place it was found at:
// one use is named at its use; several at their origin, the place in the component they share.
import { collapse } from "./collapse.mjs";
import { CLASSES, RULE } from "./rules.mjs";
import { proofOf, proofWords } from "./proofs.mjs";
import { printable } from "./terminal.mjs";
import { CLOSE, OPEN, plain, READS, SENDS } from "./values.mjs";

// The uses an entry names before "and N more".
const USES_NAMED = 3;

// The places an entry's uses are in (a response, a request body, a parameter, a header, a
// component), each once, those a reader knows first first (collapse of order: operations before
// components, success responses before others, the shorter before the longer, else in the order
// found); what they are, where they are all alike; and the operations (webhooks, callbacks) and
// components they are in, each counted once.
function usePlaces(entry) {
  const known = entry.comparison.places;
  const found = [...new Set(entry.uses.map((use) => use.atPlace))];
  const fieldsOf = (place) => known.get(place) ?? {};
  const rank = (place) => {
    const { kind, status } = fieldsOf(place);
    // Every use is in an operation (a webhook, a callback) or a component.
    const outer = OPERATIONS.has(kind) ? 0 : 1;
    const success = status === undefined || /^2/.test(status) ? 0 : 1;
    return [outer, success, place.length];
  };
  const ranks = new Map(found.map((place) => [place, rank(place)]));
  const places = found
    .map((place, i) => [place, i])
    .sort(([a, i], [b, j]) => {
      const [x, y] = [ranks.get(a), ranks.get(b)];
      // Stryker disable next-line ArithmeticOperator: the sort keeps equals in their order already; the order found is only said here
      return x[0] - y[0] || x[1] - y[1] || x[2] - y[2] || i - j;
    })
    .map(([place]) => place);
  const nouns = new Set(
    places.map((place) => {
      const { kind, location } = fieldsOf(place);
      const payload = location === "request body" && (kind === "webhook" || kind === "callback");
      const [one, many] =
        (payload ? ["payload", "payloads"] : undefined) ??
        NOUNS.get(location?.endsWith(" parameter") ? "parameter" : location) ??
        (kind === "component" ? ["component", "components"] : ["place", "places"]);
      // Stryker disable next-line ConditionalExpression: the one place of a use is in one operation or component, and the noun is said only of more places than those
      return places.length === 1 ? one : many;
    }),
  );
  const operations = new Set();
  const components = new Set();
  for (const place of places) {
    const fields = fieldsOf(place);
    if (OPERATIONS.has(fields.kind)) {
      operations.add(JSON.stringify([fields.kind, fields.method, fields.path, fields.name, fields.in?.text]));
    } else {
      components.add(JSON.stringify([fields.component, fields.name]));
    }
  }
  return {
    places,
    noun: nouns.size === 1 ? [...nouns][0] : "places",
    operations: operations.size,
    components: components.size,
  };
}

// The kinds of place that are an operation the client calls or the API calls.
const OPERATIONS = new Set(["operation", "webhook", "callback"]);

// What a use is in, by its location.
const NOUNS = new Map([
  ["request body", ["request body", "request bodies"]],
  ["response", ["response", "responses"]],
  ["response header", ["response header", "response headers"]],
  ["parameter", ["parameter", "parameters"]],
]);

// What became of a change, as a line says it: its words; "(was required)" where a required
// property, parameter, header or body went; and where its class depends on the side, the side
// its uses are on, in words ("the client sends it", "the client reads it"). The entry's own words
// (and so its fingerprint) stay as they were.
export function said(entry, side = entry.side) {
  let what = entry.what;
  // Stryker disable next-line StringLiteral: the words of a required property, parameter, header or body gone all start "removed"
  if (REQUIRED_GONE.has(entry.rule) && what.startsWith("removed")) {
    what = `removed (was required)${what.slice("removed".length)}`;
  }
  const rule = RULE.get(entry.rule);
  if ((side === SENDS || side === READS) && rule.sends !== rule.reads) {
    const words = side === SENDS ? "the client sends it" : "the client reads it";
    what = what.endsWith(")") ? `${what.slice(0, -1)}; ${words})` : `${what} (${words})`;
  }
  return what;
}

const REQUIRED_GONE = new Set(["required-removed", "closed-required-removed"]);

// An entry's place and what became of it, where it is used where there are several uses
// (`place` shows a place as the form needs it): "in 6 operations: A; B; C; and 3 more", "in 4
// operations (6 responses): ..." where some are in the same operation, "in 2 components: ...".
// A line that stands for several entries (collapse.mjs) says its own parts.
export function entryParts(entry, place = plain) {
  if (entry.lineParts !== undefined) return entry.lineParts(place, usedParts);
  const [where, what] = usedParts(entry, place);
  return [where, `${what}${place(proofWords(entry))}`];
}

function usedParts(entry, place, words = said(entry)) {
  if (entry.uses.length === 1) return [place(entry.uses[0].place), place(words)];
  const { places, noun, operations, components } = usePlaces(entry);
  const named = places.slice(0, USES_NAMED).map(place);
  const more = places.length - named.length;
  const counted = [];
  if (operations > 0) counted.push(`${operations} ${operations === 1 ? "operation" : "operations"}`);
  if (components > 0) counted.push(`${components} ${components === 1 ? "component" : "components"}`);
  const other = places.length - operations - components;
  let count = counted.join(" and ");
  // Stryker disable next-line all: every use is in an operation or a component (those of the rows and of the committed document are), so some are counted
  if (count === "") count = `${places.length} ${noun === "places" ? "uses" : noun}`;
  else if (other !== 0) count += ` (${places.length} ${noun})`;
  const uses = `${named.join("; ")}${more > 0 ? `; and ${more} more` : ""}`;
  return [place(entry.origin), `${place(words)} — in ${count}: ${uses}`];
}

// A breaking entry without a proof (every breaking entry has its proof, or why there is none).
const unproven = (entry) =>
  entry.kind === "breaking" &&
  (entry.uses === undefined ? entry.proof : proofOf(entry)).unproven !== undefined;

const unprovenCount = (entries) => entries.filter(unproven).length;

const byClass = (entries, kind) => entries.filter((entry) => entry.kind === kind);

// Every use of every entry, one change each, in the order found: { kind, rule, side, place,
// what, line, origin }, as plain text (`origin` where the entry has one).
export function everyUse(entries) {
  return Array.from(eachUse(entries), (entry) => {
    const [use] = entry.uses;
    const [place, what] = [plain(use.place), plain(said(entry, use.side))];
    const change = { kind: entry.kind, rule: entry.rule, side: use.side, place, what };
    // The entry the use belongs to, for what the forms add to its line (not a field of its own).
    Object.defineProperty(change, "entry", { value: entry });
    change.line = useLine(entry);
    change.proof = proofOf(entry);
    if (entry.origin !== undefined) change.origin = plain(entry.origin);
    return change;
  });
}

// The line of one use (an entry of eachUse), as plain text: its words as said on its side.
const useLine = (entry) =>
  `${plain(entry.uses[0].place)}: ${plain(said(entry))}${plain(proofWords(entry))}`;

// The report: one line per entry (or per use, with `everyUse`), breaking first, then the
// summary line; `suffix(entry)` is added to each entry's line (its fingerprint). Entries are
// gathered into lines as `lines` says (collapse.mjs; null: a line each).
export function reportLines(entries, colours = false, options = {}) {
  const lines = [...entryLines(entries, colours, options)];
  lines.push(summary(options.everyUse ? eachUse(entries) : entries));
  return lines;
}

// The same lines but the summary, made one at a time.
export function* entryLines(
  entries,
  colours = false,
  { everyUse: each = false, suffix = () => "", lines: gather = {} } = {},
) {
  const paint = { breaking: "\x1b[31m", "non-breaking": "\x1b[32m", documentation: "\x1b[36m" };
  for (const kind of CLASSES) {
    const label = kind.padEnd(14);
    const start = colours ? `${paint[kind]}${label}\x1b[0m` : label;
    const ofClass = byClass(entries, kind);
    const rows = each ? eachUse(ofClass) : gather === null ? ofClass : collapse(ofClass, gather);
    for (const row of rows) {
      yield `${start}${printable(each ? useLine(row) : entryParts(row).join(": "))}${suffix(row)}`;
    }
  }
}

// The summary line of entries (any iterable of them, read once).
export function summary(entries) {
  const count = Object.fromEntries(CLASSES.map((kind) => [kind, 0]));
  let without = 0;
  for (const entry of entries) {
    count[entry.kind] += 1;
    if (unproven(entry)) without += 1;
  }
  return (
    `API changes: ${count.breaking} breaking${without > 0 ? ` (${without} unproven)` : ""}, ` +
    `${count["non-breaking"]} non-breaking, ` +
    `${count.documentation} documentation`
  );
}

// ---- Markdown: one pull-request comment.

// A comment holds 65,536 characters; the report counts UTF-16 code units, never fewer.
export const COMMENT_LIMIT = 65536;

// Text of the report in a table cell: each value in a code span; the rest escaped, so that no
// text from a document becomes markup, HTML, a link, a mention or a reference.
export function cell(text) {
  let out = "";
  let at = 0;
  // Stryker disable next-line EqualityOperator: at the end, no value opens and nothing is left to escape
  while (at < text.length) {
    const open = text.indexOf(OPEN, at);
    if (open < 0) {
      out += escapeText(text.slice(at));
      break;
    }
    out += escapeText(text.slice(at, open));
    let close = text.indexOf(CLOSE, open + 1);
    // Stryker disable next-line EqualityOperator: a value's close is looked for past its open, never at 0
    if (close < 0) close = text.length;
    out += codeSpan(text.slice(open + 1, close));
    at = close + 1;
  }
  return out;
}

// A zero-width space: what keeps "@name", "#1", "GH-1", "http://" and "www." from being linked.
const BREAK = "&#8203;";

export function escapeText(text) {
  const escaped = plain(text)
    .replace(/[\\`*_[\]<>|~&]/g, (c) => (c === "&" ? "&amp;" : `\\${c}`))
    .replace(/\r\n|\r|\n/g, "\\\\n")
    .replace(/[@#]/g, (c) => `${c}${BREAK}`)
    .replace(/\b(gh)-/gi, `$1${BREAK}-`)
    .replace(/:\/\//g, `:${BREAK}//`)
    .replace(/\b(www)\./gi, `$1${BREAK}.`);
  return printable(escaped);
}

// A value in a code span: a fence longer than any run of backticks in it, pipes escaped for the
// table, line breaks shown as \n.
export function codeSpan(value) {
  const text = printable(value.replace(/\r\n|\r|\n/g, "\\n").replace(/\|/g, "\\|"));
  if (text === "") return "";
  const longest = Math.max(0, ...(text.match(/`+/g) ?? []).map((run) => run.length));
  const fence = "`".repeat(longest + 1);
  const pad = /^[` ]|[` ]$/.test(text) ? " " : "";
  return `${fence}${pad}${text}${pad}${fence}`;
}

// The report for a pull-request comment, within `limit` characters: the summary as a heading,
// the breaking entries in a table, the others in collapsed tables; where they do not all fit,
// as many as fit in that order, then how many were left out and the commands that print them
// all (`command`: the words of the command that prints the text report). `fingerprint(entry)`
// adds a column; `insert`, lines always kept, follows the breaking entries; `headline` replaces
// the summary in the heading; `lines` says how entries are gathered into rows (collapse.mjs), or
// is null for a row each; `everyUse`: a row per use.
export function reportMarkdown(
  entries,
  {
    command = ["api-changes", "BASE", "NEW"],
    limit = COMMENT_LIMIT,
    fingerprint,
    insert = [],
    everyUse: each = false,
    headline = summary(each ? eachUse(entries) : entries),
    lines = {},
  } = {},
) {
  const heading = `### ${headline}`;
  const sections = CLASSES.map((kind, k) => {
    const ofClass = byClass(entries, kind);
    if (each) {
      const uses = ofClass.reduce((n, entry) => n + entry.uses.length, 0);
      return markdownSection(eachUse(ofClass), uses, kind, k, fingerprint, limit);
    }
    const rows = lines === null ? ofClass : collapse(ofClass, lines);
    const count = rows.reduce((n, entry) => n + (entry.members?.length ?? 1), 0);
    return markdownSection(rows, count, kind, k, fingerprint, limit);
  });
  const whole = [heading];
  for (const [k, { head, rows, tail }] of sections.entries()) {
    if (rows.length > 0) whole.push(...head, ...rows, ...tail);
    if (k === 0) whole.push(...insert);
  }
  if (size(whole) <= limit) return whole;
  // Each row in order while it fits with its section's head and end and the note on the rest.
  const out = [heading];
  const left = sections.map(({ count }) => count);
  const note = () => ["", footer(command, left, sections.reduce((n, { count }) => n + count, 0))];
  let full = false;
  for (const [k, { head, rows, tail, sizes }] of sections.entries()) {
    let shown = 0;
    for (const [i, row] of (full ? [] : rows).entries()) {
      left[k] -= sizes[i];
      const lines = [...(shown === 0 ? head : []), row, ...tail, ...note()];
      full = size(out) + size(lines) + (k === 0 ? size(insert) : 0) > limit;
      if (full) {
        left[k] += sizes[i];
        break;
      }
      out.push(...(shown === 0 ? head : []), row);
      shown += 1;
    }
    if (shown > 0) out.push(...tail);
    if (k === 0) out.push(...insert);
  }
  out.push(...note());
  return out;
}

// The characters of lines, each with its line break.
const size = (lines) => lines.reduce((n, line) => n + line.length + 1, 0);

// A class's table: its head (a heading for breaking changes, a collapsed section for the
// others), its rows (`entries`, any iterable of them; `count` the entries they stand for) and
// its end. Only the rows that could fit are made: a row is at least 10 characters.
function markdownSection(entries, count, kind, k, fingerprint, limit) {
  const title = `${kind[0].toUpperCase()}${kind.slice(1)}`;
  const table = fingerprint
    ? ["", "| Where | What | Fingerprint |", "| --- | --- | --- |"]
    : ["", "| Where | What |", "| --- | --- |"];
  const columns = (entry) =>
    fingerprint ? [...entryParts(entry, cell), fingerprint(entry)] : entryParts(entry, cell);
  const made = [];
  for (const entry of entries) {
    if (made.length === Math.ceil(limit / 10) + 1) break;
    made.push(entry);
  }
  const rows = made.map((entry) => `| ${columns(entry).join(" | ")} |`);
  // The entries each row stands for.
  const sizes = made.map((entry) => entry.members?.length ?? 1);
  return k === 0
    ? { head: ["", `#### ${title}`, ...table], rows, tail: [], count, sizes }
    : {
        head: ["", `<details><summary>${title}: ${count}</summary>`, ...table],
        rows,
        tail: ["", "</details>"],
        count,
        sizes,
      };
}

function footer(command, left, total) {
  const leftOut = left.reduce((a, b) => a + b, 0);
  const each = CLASSES.map((kind, k) => `${left[k]} ${kind}`).join(", ");
  const [program, ...files] = command;
  return (
    `**${leftOut} of ${total} entries left out** (${each}) to fit one comment: ` +
    `${codeSpan(command.join(" "))} prints them all, ` +
    `${codeSpan([program, "--every-use", ...files].join(" "))} every use.`
  );
}

// ---- JSON: the summary and every entry with its parts.

// { summary, changes }: each change { class, rule, side, text, place, what, uses }; a place is
// { text, kind, ... } (README "The JSON form").
export function reportJson(entries, { everyUse: each = false } = {}) {
  const list = CLASSES.flatMap((kind) => byClass(each ? [...eachUse(entries)] : entries, kind));
  const summaryCounts = Object.fromEntries(
    CLASSES.map((kind) => [kind, byClass(list, kind).length]),
  );
  summaryCounts.unproven = unprovenCount(list);
  return { summary: summaryCounts, changes: list.map(jsonEntry) };
}

// One entry per use (--every-use), in the order found, made one at a time: a large description
// has hundreds of thousands of uses. An entry's uses are in the order found, so the next use is
// the first not yet taken of one of the entries: the entries are kept in a heap by that use.
export function* eachUse(entries) {
  const heap = entries.map((entry) => ({ entry, at: 0 }));
  const seq = (i) => heap[i].entry.uses[heap[i].at].seq;
  const swap = (i, j) => ([heap[i], heap[j]] = [heap[j], heap[i]]);
  // The heap's order restored from `i` down.
  const down = (i) => {
    for (let child = 2 * i + 1; child < heap.length; i = child, child = 2 * i + 1) {
      if (child + 1 < heap.length && seq(child + 1) < seq(child)) child += 1;
      if (seq(i) < seq(child)) return;
      swap(i, child);
    }
  };
  for (let i = (heap.length >> 1) - 1; i >= 0; i -= 1) down(i);
  while (heap.length > 0) {
    const top = heap[0];
    yield Object.assign(Object.create(top.entry), { uses: [top.entry.uses[top.at]] });
    top.at += 1;
    if (top.at === top.entry.uses.length) {
      heap[0] = heap.at(-1);
      heap.pop();
    }
    down(0);
  }
}

export function jsonEntry(entry) {
  const cx = entry.comparison;
  const side = entry.side ?? null;
  const [place, what] = entryParts(entry);
  const useFields = (use) => cx.fieldsOf(use.base, use.path);
  const placeFields = entry.uses.length === 1 ? useFields(entry.uses[0]) : cx.originFields(entry);
  const values = entry.values ?? {};
  return {
    class: entry.kind,
    rule: entry.rule,
    side,
    text: `${place}: ${what}`,
    place: plainFields(placeFields),
    // A value absent on one side (undefined) is left out of the JSON.
    what: { text: plain(said(entry)), before: values.before, after: values.after },
    ...jsonProof(entry),
    uses: entry.uses.map((use) => ({
      side: use.side ?? null,
      place: plainFields(useFields(use)),
    })),
  };
}

// A breaking entry's proof: { proof: { value, accepts, refuses } }, { proof: { text } }, or
// { unproven: why }.
function jsonProof(entry) {
  const proof = proofOf(entry);
  if (proof === undefined) return {};
  if (proof.unproven !== undefined) return { unproven: proof.unproven };
  if (proof.text !== undefined) return { proof: { text: proof.text } };
  return { proof: { value: proof.value, accepts: proof.accepts, refuses: proof.refuses } };
}

const plainFields = (fields) => ({ ...fields, text: plain(fields.text) });
