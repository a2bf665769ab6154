// The classified change report between two OpenAPI 3.0 or 3.1 documents, judged from the
// client's side (the web front end calls the desktop application):
//
//   breaking        a client written against BASE can fail against NEW
//   non-breaking    a client written against BASE keeps working
//   documentation   descriptions, summaries, examples and the like only
//
// The comparison is compare.mjs, its rules are rules.mjs; this file reads the documents and prints.
//
// Usage: api-changes [--markdown] BASE NEW
// Exit status: 0 when nothing is breaking, 1 when something is, 2 when a document cannot be read
// or is not an OpenAPI 3.x document (one line on standard error, nothing on standard output).
import { readFileSync } from "node:fs";
import { compareDocuments } from "./compare.mjs";
import { reportLines, reportMarkdown } from "./report.mjs";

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
const markdown = args[0] === "--markdown";
const [baseFile, nextFile, ...extra] = markdown ? args.slice(1) : args;
if (!baseFile || !nextFile || extra.length > 0)
  usageError("usage: api-changes [--markdown] BASE NEW");
const changes = compareDocuments(readDocument(baseFile), readDocument(nextFile));
const colours = !markdown && process.stdout.isTTY && !process.env.NO_COLOR;
const lines = markdown ? reportMarkdown(changes) : reportLines(changes, colours);
process.stdout.write(`${lines.join("\n")}\n`);
process.exitCode = changes.some((change) => change.kind === "breaking") ? 1 : 0;
