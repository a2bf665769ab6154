// The report as a gate in CI: which entries fail the run (--fail-on), which a team accepted
// (--accepted), the version check (--check-version), and the report in the form asked for
// (--format). The comparison's entries come in; the exit status and the lines go out.
import { applyAcceptances, today } from "./accepted.mjs";
import { fingerprintOf, shortFingerprint } from "./fingerprints.mjs";
import { githubReport } from "./github.mjs";
import { reportJsonFormat } from "./json-form.mjs";
import { junitReport } from "./junit.mjs";
import { Places } from "./places.mjs";
import { jsonLines } from "./output.mjs";
import { cell, codeSpan, eachUse, entryLines, entryParts, escapeText, reportMarkdown, summary } from "./report.mjs";
import { CLASSES } from "./rules.mjs";
import { sarifReport } from "./sarif.mjs";
import { plain } from "./values.mjs";
import { checkVersion, versionLine } from "./versions.mjs";


// Text from a file of the team's (a reason, a name) as a line may show it: control characters
// and line breaks written as escapes.
export const safeText = (text) =>
  String(text).replace(
    /[\u0000-\u001f\u007f-\u009f\u2028\u2029]/g,
    (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, "0")}`,
  );

// The verdict on a comparison: each entry's acceptance, what fails, the version check.
export class Verdict {
  // Stryker disable next-line ArrayDeclaration,StringLiteral,BooleanLiteral: the one caller gives each
  constructor(cx, { acceptances = [], failOn = "breaking", day = today(), checkVersions = false }) {
    this.cx = cx;
    this.version = checkVersions ? checkVersion(cx) : undefined;
    this.entries = cx.entries;
    this.failOn = failOn;
    const { byEntry, unused } = applyAcceptances(this.entries, acceptances, day);
    this.acceptance = byEntry;
    this.unused = unused;
    this.places = new Places(cx);
  }

  // An entry's acceptance, { acceptance, expired }, or undefined (a use: its entry's).
  stateOf(entry) {
    return this.acceptance.get(entry) ?? this.acceptance.get(Object.getPrototypeOf(entry));
  }

  accepted(entry) {
    const state = this.stateOf(entry);
    return state !== undefined && !state.expired;
  }

  // Whether an entry fails the run: of a class at or above --fail-on, and not accepted.
  fails(entry) {
    // Stryker disable next-line ConditionalExpression,StringLiteral: a shortcut: "never" is no class, which no entry is at or above
    if (this.failOn === "never") return false;
    const rank = CLASSES.indexOf(entry.kind);
    return rank <= CLASSES.indexOf(this.failOn) && !this.accepted(entry);
  }

  get status() {
    return this.entries.some((entry) => this.fails(entry)) ? 1 : 0;
  }

  get open() {
    return this.entries.filter((entry) => !this.accepted(entry));
  }

  get acceptedEntries() {
    return this.entries.filter((entry) => this.accepted(entry));
  }

  get expired() {
    return this.entries.filter((entry) => this.stateOf(entry)?.expired === true);
  }

  // The summary line: the counts of what is not accepted, then what is and what expired.
  headline(rows) {
    const parts = [summary(rows)];
    const accepted = this.acceptedEntries.length;
    const expired = this.expired.length;
    const more = [];
    if (accepted > 0) more.push(`${accepted} accepted`);
    if (expired > 0) more.push(`${expired} ${expired === 1 ? "acceptance" : "acceptances"} expired`);
    return more.length > 0 ? `${parts[0]}; ${more.join(", ")}` : parts[0];
  }

  // How entries are gathered into lines (collapse.mjs): a headline counts only entries that do
  // not fail the run, and a line holds entries of one acceptance state.
  get lineOptions() {
    return {
      hidden: (entry) => !this.fails(entry),
      same: (entry) => {
        const state = this.stateOf(entry);
        // Stryker disable next-line StringLiteral: any one text for the entries not accepted
        return state === undefined ? "" : `${state.expired}\n${state.acceptance.expires}`;
      },
    };
  }

  // What an acceptance says, for a line: "until 2027-06-30, by X: reason".
  acceptanceWords(entry) {
    const { acceptance } = this.stateOf(entry);
    const by = acceptance.by === undefined ? "" : `, by ${safeText(acceptance.by)}`;
    return { until: acceptance.expires, by, reason: safeText(acceptance.reason) };
  }

  // The notes for standard error: the acceptances that match no change.
  notes(file) {
    return this.unused.map(
      (item) =>
        `api-changes: note: ${file}: entry ${item.index} (fingerprint ${item.fingerprint}) ` +
        "matches no change: it can be removed",
    );
  }
}

// The report in the form `format` asks for: its lines for standard output, made one at a time
// (a JSON form's in groups of lines).
export function gateReport(verdict, { format, everyUse, colours, command, env }) {
  if (format === "json") return jsonLines(reportJsonFormat(verdict, { everyUse }));
  if (format === "markdown") return markdownForm(verdict, { everyUse, command });
  if (format === "github") return githubReport(verdict);
  if (format === "sarif") return [JSON.stringify(sarifReport(verdict), null, 2)];
  if (format === "junit") return junitReport(verdict, { everyUse });
  void env;
  return textForm(verdict, { everyUse, colours });
}

// Text: the entries not accepted (an expired acceptance said at its line), then those accepted,
// then the version NEW needs, then the summary.
function* textForm(verdict, { everyUse, colours }) {
  const open = verdict.open;
  const suffix = (row) => {
    const entry = row.entry ?? row.first ?? row;
    const state = verdict.stateOf(entry);
    const expired = state?.expired ? ` (acceptance expired ${state.acceptance.expires})` : "";
    return ` [${row.shortFingerprint ?? shortFingerprint(entry)}]${expired}`;
  };
  yield* entryLines(open, colours, { everyUse, suffix, lines: verdict.lineOptions });
  for (const kind of CLASSES) {
    for (const entry of verdict.acceptedEntries.filter((e) => e.kind === kind)) {
      const { until, by, reason } = verdict.acceptanceWords(entry);
      yield `${"accepted".padEnd(14)}${kind}: ${entryParts(entry).join(": ")} ` +
        `[${shortFingerprint(entry)}] (until ${until}${by}: ${reason})`;
    }
  }
  if (verdict.version !== undefined) yield versionLine(verdict.version);
  yield verdict.headline(everyUse ? eachUse(open) : open);
}

// The operations added and removed, by method and path, each once, compactly: within `room`
// characters, the rest counted.
export function operationLines(verdict, room = 32000) {
  const lines = [];
  let left = room;
  for (const [rule, title] of [
    ["operation-removed", "Operations removed"],
    ["operation-moved", "Operations moved"],
    ["operation-added", "Operations added"],
  ]) {
    const names = verdict.entries
      .filter((entry) => entry.rule === rule && entry.uses.length === 1)
      .map((entry) => codeSpan(plain(entry.uses[0].place)));
    if (names.length === 0) continue;
    let text = "";
    let shown = 0;
    for (const name of names) {
      if (name.length + 3 > left) break;
      text += `${shown > 0 ? " · " : ""}${name}`;
      left -= name.length + 3;
      shown += 1;
    }
    if (shown < names.length) text += `${shown > 0 ? " · " : ""}and ${names.length - shown} more`;
    lines.push("", `**${title}: ${names.length}**`, "", text);
  }
  return lines;
}

function markdownForm(verdict, { everyUse, command }) {
  const open = verdict.open;
  const fingerprint = (entry) => {
    const state = verdict.stateOf(entry.first ?? entry);
    const expired = state?.expired ? ` acceptance expired ${state.acceptance.expires}` : "";
    return `${codeSpan(entry.shortFingerprint ?? shortFingerprint(entry))}${expired}`;
  };
  const insert = [...operationLines(verdict)];
  const accepted = verdict.acceptedEntries;
  if (accepted.length > 0) {
    insert.push(
      "",
      `<details><summary>Accepted: ${accepted.length}</summary>`,
      "",
      "| Class | Where | What | Fingerprint | Until | Reason |",
      "| --- | --- | --- | --- | --- | --- |",
    );
    for (const entry of accepted.slice(0, 200)) {
      const { until, by, reason } = verdict.acceptanceWords(entry);
      insert.push(
        `| ${entry.kind} | ${entryParts(entry, cell).join(" | ")} | ${codeSpan(shortFingerprint(entry))} | ` +
          `${until} | ${escapeText(`${reason}${by ? ` (${by.slice(2)})` : ""}`)} |`,
      );
    }
    if (accepted.length > 200) insert.push("", `and ${accepted.length - 200} more`);
    insert.push("", "</details>");
  }
  if (verdict.unused.length > 0) {
    const named = verdict.unused.slice(0, 50).map((item) => `entry ${item.index} (${codeSpan(item.fingerprint)})`);
    const more = verdict.unused.length > 50 ? `, and ${verdict.unused.length - 50} more` : "";
    insert.push("", `Accepted changes that match no change, which can be removed: ${named.join(", ")}${more}.`);
  }
  if (verdict.version !== undefined) insert.push("", escapeText(versionLine(verdict.version)));
  return reportMarkdown(open, {
    command,
    fingerprint,
    insert,
    everyUse,
    headline: verdict.headline(everyUse ? eachUse(open) : open),
    lines: everyUse ? null : verdict.lineOptions,
  });
}

export { fingerprintOf };
