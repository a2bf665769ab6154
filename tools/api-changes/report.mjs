// The report's forms: text (one line per change, breaking first, then the summary line) and
// Markdown for a pull-request comment.
import { CLASSES } from "./rules.mjs";

// The report: one line per change, breaking first, then the summary line.
export function reportLines(changes, colours = false) {
  const paint = { breaking: "\x1b[31m", "non-breaking": "\x1b[32m", documentation: "\x1b[36m" };
  const lines = [];
  for (const kind of CLASSES) {
    for (const change of changes.filter((c) => c.kind === kind)) {
      const label = kind.padEnd(14);
      lines.push(`${colours ? `${paint[kind]}${label}\x1b[0m` : label}${change.line}`);
    }
  }
  lines.push(summary(changes));
  return lines;
}

export function summary(changes) {
  const count = (kind) => changes.filter((change) => change.kind === kind).length;
  return (
    `API changes: ${count("breaking")} breaking, ${count("non-breaking")} non-breaking, ` +
    `${count("documentation")} documentation`
  );
}

// The report for a pull-request comment: the summary as a heading, then one table per class.
export function reportMarkdown(changes) {
  const cell = (text) => text.replace(/[\\`*_[\]<>|]/g, (c) => `\\${c}`);
  const lines = [`### ${summary(changes)}`];
  for (const kind of CLASSES) {
    const rows = changes.filter((change) => change.kind === kind);
    if (rows.length === 0) continue;
    lines.push(
      "",
      `#### ${kind[0].toUpperCase()}${kind.slice(1)}`,
      "",
      "| Where | What |",
      "| --- | --- |",
    );
    for (const change of rows) lines.push(`| ${cell(change.place)} | ${cell(change.what)} |`);
  }
  return lines;
}
