// The JSON form, a documented format ("format": 1, described by report.schema.json beside this
// file): the summary, and each entry with its fingerprint, its operationId where its place is an
// operation that has one, its place in the files, its acceptance, whether it fails the run, and
// its uses: the first few and their number, or every one with --every-use (each use an entry);
// an entry the text report shows on one line with others names that line (collapse.mjs).
import { collapse } from "./collapse.mjs";
import { fingerprintOf } from "./fingerprints.mjs";
import { JsonList } from "./output.mjs";
import { walk } from "./places.mjs";
import { eachUse, entryParts, jsonEntry } from "./report.mjs";
import { CLASSES } from "./rules.mjs";
import { isObject } from "./values.mjs";

export const FORMAT = 1;
// The uses an entry lists before the rest are only counted.
export const USES_LISTED = 5;
const LOCATED_KEPT = 10000;

// The report as a value for JSON.stringify, its changes a JsonList made as it is written
// (output.mjs): with every use, they can be more than node holds at once.
// Stryker disable next-line BooleanLiteral: the command always passes everyUse (false without --every-use)
export function reportJsonFormat(verdict, { everyUse = false } = {}) {
  const cx = verdict.cx;
  const byClass = CLASSES.map((kind) => verdict.entries.filter((entry) => entry.kind === kind));
  // The places found last, by their text (an entry's place is often its use's): a few thousand,
  // not every one of hundreds of thousands of uses.
  const located = new Map();
  const locate = (fields) => {
    let place = located.get(fields.text);
    // Stryker disable next-line ConditionalExpression: the memo; a place found again is the same
    if (place === undefined) {
      const found = verdict.places.locate(fields);
      place = {
        file: found.file ?? null,
        pointer: found.pointer,
        line: found.line ?? null,
        column: found.column ?? null,
        in: found.side,
      };
      // Stryker disable next-line ConditionalExpression,EqualityOperator: the memo's bound; places found again are the same
      if (located.size === LOCATED_KEPT) located.clear();
      located.set(fields.text, place);
    }
    return place;
  };
  // The line of the text report each entry is on, where that line shows others too.
  const lineOf = new Map();
  // Stryker disable next-line ConditionalExpression: a shortcut: each use of --every-use is an entry of its own, on no line
  if (!everyUse) {
    for (const kind of CLASSES) {
      // Stryker disable next-line MethodExpression,ConditionalExpression,EqualityOperator: a shortcut: collapse puts only entries of one class on a line
      const open = verdict.open.filter((entry) => entry.kind === kind);
      for (const line of collapse(open, verdict.lineOptions)) {
        if (line.members === undefined) continue;
        const shown = {
          text: entryParts(line).join(": "),
          fingerprints: line.members.map((member) => fingerprintOf(member)),
        };
        for (const member of line.members) lineOf.set(member, shown);
      }
    }
  }
  const change = (entry) => {
    const listed =
      // Stryker disable next-line ConditionalExpression,EqualityOperator: a shortcut: the first USES_LISTED of no more uses are all of them
      entry.uses.length <= USES_LISTED
        ? entry
        : Object.assign(Object.create(entry), { uses: entry.uses.slice(0, USES_LISTED) });
    const json = jsonEntry(listed);
    json.text = entryParts(entry).join(": ");
    const state = verdict.stateOf(entry);
    withOperationId(cx, json.place);
    for (const use of json.uses) withOperationId(cx, use.place);
    return {
      fingerprint: fingerprintOf(entry),
      ...json,
      ...(lineOf.has(entry) ? { line: lineOf.get(entry) } : {}),
      location: locate(json.place),
      uses: json.uses.map((use) => ({ ...use, location: locate(use.place) })),
      useCount: entry.uses.length,
      acceptance:
        state === undefined
          ? null
          : {
              status: state.expired ? "expired" : "accepted",
              reason: state.acceptance.reason,
              expires: state.acceptance.expires,
              // Stryker disable next-line ConditionalExpression: a key undefined is left out of the JSON as well
              ...(state.acceptance.by === undefined ? {} : { by: state.acceptance.by }),
            },
      fails: verdict.fails(entry),
    };
  };
  function* changes() {
    for (const entries of byClass) {
      for (const entry of everyUse ? eachUse(entries) : entries) yield change(entry);
    }
  }
  // The counts of entries, or of uses: a use is accepted and fails as its entry does.
  const count = (test) =>
    verdict.entries.filter(test).reduce((n, entry) => n + (everyUse ? entry.uses.length : 1), 0);
  const summary = Object.fromEntries(CLASSES.map((kind) => [kind, count((e) => e.kind === kind)]));
  summary.accepted = count((entry) => verdict.accepted(entry));
  summary.expired = count((entry) => verdict.stateOf(entry)?.expired === true);
  summary.failing = count((entry) => verdict.fails(entry));
  const report = { format: FORMAT, summary, failOn: verdict.failOn, status: verdict.status };
  if (verdict.version !== undefined) {
    const { base, next, needed, ok } = verdict.version;
    report.version = { base: base ?? null, next: next ?? null, needed: needed ?? null, ok };
  }
  report.changes = new JsonList(changes());
  report.unusedAcceptances = verdict.unused.map(({ index, fingerprint }) => ({ index, fingerprint }));
  return report;
}

// The operationId of the operation a place is in, where it has one (NEW's, else BASE's).
function withOperationId(cx, place) {
  // Stryker disable next-line OptionalChaining: every entry and use has a place
  if (place?.kind !== "operation") return;
  const steps = ["paths", place.path, place.method.toLowerCase()];
  for (const document of [cx.next, cx.base]) {
    const found = walk(document, steps);
    const operation = found.whole ? document.get(found.at.value) : undefined;
    if (isObject(operation) && typeof operation.operationId === "string") {
      place.operationId = operation.operationId;
      return;
    }
  }
}
