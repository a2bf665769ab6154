// The classified change report between two OpenAPI 3.0 or 3.1 documents, judged from the
// client's side (the web front end calls the desktop application):
//
//   breaking        a client written against BASE can fail against NEW
//   non-breaking    a client written against BASE keeps working
//   documentation   descriptions, summaries, examples and the like only
//
// The comparison is compare.mjs, its rules are rules.mjs; this file reads the documents and prints.
//
// Usage: api-changes [--markdown | --json] [--every-use] BASE NEW
// Exit status: 0 when nothing is breaking, 1 when something is, 2 when a document cannot be read
// or is not an OpenAPI 3.x document (one line on standard error, nothing on standard output).
import { readFileSync } from "node:fs";
import { compareDocuments } from "./compare.mjs";
import { eachUse, reportJson, reportLines, reportMarkdown } from "./report.mjs";

function usageError(message) {
  process.stderr.write(`api-changes: ${message}\n`);
  process.exit(2);
}

function readDocument(file) {
  let text;
  try {
    text = readFileSync(file, "utf8");
  } catch (error) {
    usageError(`${file}: cannot be read (${error.code ?? error.message})`);
  }
  let document;
  try {
    document = JSON.parse(text);
  } catch (error) {
    usageError(`${file}: not JSON (${error.message})`);
  }
  const version = document?.openapi;
  if (typeof version !== "string" || !/^3\.\d+(\.\d+)?$/.test(version)) {
    usageError(`${file}: not an OpenAPI 3.x document (no "openapi": "3.x" version field)`);
  }
  return document;
}

const args = process.argv.slice(2);
// --every-use: each use of a change on its own line; --json: one JSON document (report.mjs).
const flags = new Set();
while (["--markdown", "--every-use", "--json"].includes(args[0])) flags.add(args.shift());
const markdown = flags.has("--markdown");
const [baseFile, nextFile, ...extra] = args;
if (!baseFile || !nextFile || extra.length > 0 || (markdown && flags.has("--json")))
  usageError("usage: api-changes [--markdown | --json] [--every-use] BASE NEW");
const entries = compareDocuments(readDocument(baseFile), readDocument(nextFile));
const everyUse = flags.has("--every-use");
const colours = !markdown && process.stdout.isTTY && !process.env.NO_COLOR;
const quote = (word) => (/^[\w./-]+$/.test(word) ? word : `'${word.replaceAll("'", "'\\''")}'`);
const command = ["api-changes", baseFile, nextFile].map(quote);
if (flags.has("--json")) {
  process.stdout.write(`${JSON.stringify(reportJson(entries, { everyUse }), null, 2)}\n`);
} else {
  const lines = markdown
    ? reportMarkdown(everyUse ? eachUse(entries) : entries, { command })
    : reportLines(entries, colours, { everyUse });
  process.stdout.write(`${lines.join("\n")}\n`);
}
process.exitCode = entries.some((entry) => entry.kind === "breaking") ? 1 : 0;
