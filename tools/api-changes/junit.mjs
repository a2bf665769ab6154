// --format junit: JUnit XML, as GitLab and other CI systems read test reports: one test suite per
// class, one test case per entry (per use with --every-use), a failure for each entry that fails
// the run, an accepted entry skipped with its acceptance.
import { shortFingerprint } from "./fingerprints.mjs";
import { eachUse, entryParts } from "./report.mjs";
import { CLASSES } from "./rules.mjs";

// Text in XML: the five marks escaped, and what XML 1.0 cannot hold (control characters but tab
// and line breaks, lone surrogates, U+FFFE and U+FFFF) written as \u escapes.
export function xmlText(text) {
  return String(text)
    .replace(
      /[\u0000-\u0008\u000b\u000c\u000e-\u001f\ufffe\uffff]|[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g,
      (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, "0")}`,
    )
    .replace(/[&<>"']/g, (c) => `&${{ "&": "amp", "<": "lt", ">": "gt", '"': "quot", "'": "apos" }[c]};`)
    .replace(/\r/g, "&#13;")
    .replace(/\n/g, "&#10;");
}

export function junitReport(verdict, { everyUse = false } = {}) {
  const rows = everyUse ? eachUse(verdict.entries) : verdict.entries;
  const failing = rows.filter((row) => verdict.fails(row)).length;
  const lines = [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<testsuites name="api-changes" tests="${rows.length}" failures="${failing}" errors="0">`,
  ];
  for (const kind of CLASSES) {
    const list = rows.filter((row) => row.kind === kind);
    const failures = list.filter((row) => verdict.fails(row)).length;
    const skipped = list.filter((row) => verdict.accepted(row)).length;
    lines.push(
      `  <testsuite name="${kind}" tests="${list.length}" failures="${failures}" errors="0" skipped="${skipped}">`,
    );
    for (const row of list) {
      const text = entryParts(row).join(": ");
      const name = `${text} [${shortFingerprint(row)}]`;
      lines.push(`    <testcase classname="api-changes.${kind}.${row.rule}" name="${xmlText(name)}">`);
      const state = verdict.stateOf(row);
      if (verdict.fails(row)) {
        const why = state?.expired ? ` (acceptance expired ${state.acceptance.expires})` : "";
        lines.push(
          `      <failure type="${row.rule}" message="${xmlText(`${kind}: ${text}${why}`)}">${xmlText(`${kind} (${row.rule}): ${text}${why}`)}</failure>`,
        );
      } else if (state !== undefined && !state.expired) {
        lines.push(
          `      <skipped message="${xmlText(`accepted until ${state.acceptance.expires}: ${state.acceptance.reason}`)}"/>`,
        );
      }
      lines.push("    </testcase>");
    }
    lines.push("  </testsuite>");
  }
  lines.push("</testsuites>");
  return lines;
}
