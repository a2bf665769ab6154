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

// The report's lines, made one at a time: with --every-use they can be more than node holds at
// once. The counts are those of the entries, or of their uses: a use fails, or is accepted, as
// its entry does.
// Stryker disable next-line BooleanLiteral: the one caller gives everyUse
export function* junitReport(verdict, { everyUse = false } = {}) {
  const count = (entries, test) =>
    entries.filter(test).reduce((n, entry) => n + (everyUse ? entry.uses.length : 1), 0);
  const all = () => true;
  const fails = (entry) => verdict.fails(entry);
  yield '<?xml version="1.0" encoding="UTF-8"?>';
  yield `<testsuites name="api-changes" tests="${count(verdict.entries, all)}" failures="${count(verdict.entries, fails)}" errors="0">`;
  for (const kind of CLASSES) {
    const list = verdict.entries.filter((entry) => entry.kind === kind);
    const skipped = count(list, (entry) => verdict.accepted(entry));
    yield `  <testsuite name="${kind}" tests="${count(list, all)}" failures="${count(list, fails)}" errors="0" skipped="${skipped}">`;
    for (const row of everyUse ? eachUse(list) : list) {
      const text = entryParts(row).join(": ");
      const name = `${text} [${shortFingerprint(row)}]`;
      yield `    <testcase classname="api-changes.${kind}.${row.rule}" name="${xmlText(name)}">`;
      const state = verdict.stateOf(row);
      if (verdict.fails(row)) {
        const why = state?.expired ? ` (acceptance expired ${state.acceptance.expires})` : "";
        yield `      <failure type="${row.rule}" message="${xmlText(`${kind}: ${text}${why}`)}">${xmlText(`${kind} (${row.rule}): ${text}${why}`)}</failure>`;
      } else if (state !== undefined && !state.expired) {
        yield `      <skipped message="${xmlText(`accepted until ${state.acceptance.expires}: ${state.acceptance.reason}`)}"/>`;
      }
      yield "    </testcase>";
    }
    yield "  </testsuite>";
  }
  yield "</testsuites>";
}
