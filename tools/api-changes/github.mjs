// --format github: GitHub Actions workflow commands, one annotation per line of the text report on its line in
// NEW (where NEW no longer holds the place, at the nearest place it still holds): errors for the
// entries that fail the run, warnings for the other breaking and the non-breaking ones, notices
// for documentation; breaking first. GitHub keeps 10 annotations of each kind per step: the report
// gives at most that many, and a last notice says how many it left out. The summary line follows,
// as plain output.
import { collapse } from "./collapse.mjs";
import { shortFingerprint } from "./fingerprints.mjs";
import { entryFields } from "./places.mjs";
import { entryParts } from "./report.mjs";
import { CLASSES } from "./rules.mjs";

// The annotations of each kind that GitHub shows for one step.
export const ANNOTATIONS_KEPT = 10;

// A command's message as GitHub reads it: "%", carriage return and line feed escaped.
export const escapeData = (text) =>
  String(text).replaceAll("%", "%25").replaceAll("\r", "%0D").replaceAll("\n", "%0A");

// A property's value: the same, and ":" and "," too.
export const escapeProperty = (text) =>
  escapeData(text).replaceAll(":", "%3A").replaceAll(",", "%2C");

export function githubReport(verdict) {
  // Stryker disable next-line ArrayDeclaration: an item that is no entry is of no class, and never shown
  const kinds = { error: [], warning: [], notice: [] };
  const ordered = CLASSES.flatMap((kind) => verdict.entries.filter((entry) => entry.kind === kind));
  for (const entry of ordered) {
    const level = verdict.fails(entry)
      ? "error"
      : entry.kind === "documentation"
        ? "notice"
        : "warning";
    kinds[level].push(entry);
  }
  const lines = [];
  const left = {};
  for (const [level, all] of Object.entries(kinds)) {
    // Siblings with the same change are one annotation (collapse.mjs), of one class each.
    const entries = CLASSES.flatMap((kind) =>
      collapse(all.filter((entry) => entry.kind === kind), verdict.lineOptions),
    );
    const room = level === "notice" ? ANNOTATIONS_KEPT - 1 : ANNOTATIONS_KEPT;
    const shown = Math.min(entries.length, room);
    left[level] = entries.length - shown;
    for (const entry of entries.slice(0, shown)) lines.push(annotation(verdict, entry, level));
  }
  const leftOut = Object.entries(left).filter(([, n]) => n > 0);
  if (leftOut.length > 0) {
    const counts = leftOut.map(([level, n]) => `${n} ${level}${n === 1 ? "" : "s"}`).join(", ");
    lines.push(
      `::notice title=${escapeProperty("API changes not annotated")}::` +
        escapeData(
          `${counts} left out: GitHub shows ${ANNOTATIONS_KEPT} annotations of each kind per ` +
            "step. The job summary and the text report list every change.",
        ),
    );
  }
  lines.push(verdict.headline(verdict.open));
  return lines;
}

function annotation(verdict, line, level) {
  const entry = line.first ?? line;
  const fields = entryFields(entry);
  const where = verdict.places.locate(fields).new;
  const properties = [];
  if (where.file !== undefined) {
    properties.push(`file=${escapeProperty(where.file)}`, `line=${where.line}`, `col=${where.column}`);
  }
  const state = verdict.stateOf(entry);
  const status = state === undefined ? "" : state.expired ? ", acceptance expired" : ", accepted";
  properties.push(`title=${escapeProperty(`${entry.kind} (${entry.rule}${status})`)}`);
  const text = `${entryParts(line).join(": ")} [${line.shortFingerprint ?? shortFingerprint(entry)}]`;
  return `::${level} ${properties.join(",")}::${escapeData(text)}`;
}
