// The classified change report between two OpenAPI 3.0 or 3.1 documents, judged from the
// client's side (the web front end calls the desktop application):
//
//   breaking        a client written against BASE can fail against NEW
//   non-breaking    a client written against BASE keeps working
//   documentation   descriptions, summaries, examples and the like only
//
// The comparison is compare.mjs, its rules are rules.mjs, reading.mjs reads the documents (JSON
// or YAML, across files); this file takes the command line and prints.
//
// Usage: api-changes [--markdown | --json] [--every-use] [--root DIR] [--max-size SIZE] BASE NEW
// (HELP below). Exit status: 0 when nothing is breaking, 1 when something is, 2 when the report
// cannot be made: a document cannot be read or is not an OpenAPI 3.x document, or anything else
// went wrong (one line on standard error, nothing on standard output; API_CHANGES_STACK=1 adds
// the stack). Every line written holds document text only as terminal.mjs makes it printable.
import { once } from "node:events";
import { realpathSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { compareDocuments } from "./compare.mjs";
import { parseSize, SIZE_LIMIT, sizeText } from "./files.mjs";
import { ReadError } from "./parsing.mjs";
import { Reader } from "./reading.mjs";
import { eachUse, reportLines, reportMarkdown } from "./report.mjs";
import { everyUseLines, jsonLines } from "./streams.mjs";
import { printable } from "./terminal.mjs";

// The options, one line each.
const OPTIONS = {
  markdown: { type: "boolean", default: false },
  // One JSON document (report.mjs).
  json: { type: "boolean", default: false },
  // Each use of a change on its own line.
  "every-use": { type: "boolean", default: false },
  root: { type: "string" },
  // The largest file read, in bytes (suffixes K, M, G: KiB, MiB, GiB).
  "max-size": { type: "string" },
  help: { type: "boolean", short: "h", default: false },
};
const USAGE =
  "usage: api-changes [--markdown | --json] [--every-use] [--root DIR] [--max-size SIZE] [--] BASE NEW";
export const HELP = [
  USAGE,
  "",
  "Classified report of the changes between two OpenAPI 3.x documents (JSON or YAML), judged",
  "from the side of a client written against BASE: breaking, non-breaking, documentation.",
  "",
  "  --markdown       the report as a pull-request comment",
  "  --json           the report as one JSON document",
  "  --every-use      each use of a change on its own line",
  "  --root DIR       the folder references may be read from (default: the git work tree that",
  "                   holds the document, or its own folder; for a pipe, the working folder's)",
  `  --max-size SIZE  the largest file read (default ${sizeText(SIZE_LIMIT)}; bytes, or K, M, G)`,
  "  -h, --help       this help",
  "  --               ends the options (for a file whose name starts with -)",
  "",
  "BASE and NEW are files, or pipes: - reads standard input, and <(git show origin/main:api.yaml)",
  "a branch's document.",
  "",
  "Exit status:",
  "  0  nothing is breaking",
  "  1  something is breaking",
  "  2  no report: a document or a file it refers to cannot be read, is refused or is broken,",
  "     or the command line is wrong (one line on standard error)",
];

// The report for the command line `args`: { status, out, err }, the lines of standard output
// and of standard error. `terminal`: standard output is a terminal (colours, unless NO_COLOR).
// `write`: where each line of standard output goes as it is made (async; `out` is then empty).
export async function run(args, { terminal = false, env = {}, write } = {}) {
  let options;
  try {
    options = parseArgs({ args, options: OPTIONS, allowPositionals: true });
  } catch (error) {
    return failed(`${error.message.split(/\. |\n/)[0]}; ${USAGE}`);
  }
  const { values, positionals } = options;
  if (values.help) return { status: 0, out: HELP, err: [] };
  if (positionals.length !== 2 || (values.markdown && values.json)) return failed(USAGE);
  if (values.root === "") return failed("--root: an empty folder name (use --root . for this folder)");
  const limit = values["max-size"] === undefined ? SIZE_LIMIT : parseSize(values["max-size"]);
  if (limit === undefined) {
    return failed(`--max-size: not a size (bytes, or a number and K, M or G): ${JSON.stringify(values["max-size"])}`);
  }
  const [baseFile, nextFile] = positionals;
  let place = baseFile;
  try {
    const reader = new Reader(values.root, { limit });
    const base = await reader.read(baseFile);
    place = nextFile;
    const next = await reader.read(nextFile);
    place = `${baseFile} against ${nextFile}`;
    const entries = compareDocuments(base.root, next.root, { base: base.files, next: next.files });
    const status = entries.some((entry) => entry.kind === "breaking") ? 1 : 0;
    const lines = report(entries, values, positionals, terminal && !env.NO_COLOR);
    const err = notFollowed(reader);
    if (write === undefined) return { status, out: [...lines], err };
    for (const line of lines) await write(line);
    return { status, out: [], err };
  } catch (error) {
    return failed(problemOf(error, place), env.API_CHANGES_STACK ? error.stack : undefined);
  }
}

// The report's lines in the form the options ask for.
function report(entries, values, files, colours) {
  const everyUse = values["every-use"];
  if (values.json) return jsonLines(entries, { everyUse });
  if (!values.markdown) {
    return everyUse ? everyUseLines(entries, colours) : reportLines(entries, colours);
  }
  // The command that gives every change, for a Markdown report cut to fit.
  const quote = (word) => (/^[\w./-]+$/.test(word) ? word : `'${word.replaceAll("'", "'\\''")}'`);
  const root = values.root === undefined ? [] : ["--root", values.root];
  const command = ["api-changes", ...root, ...files].map(quote);
  return reportMarkdown(everyUse ? eachUse(entries) : entries, { command }).map(printable);
}

function failed(line, stack) {
  const err = [`api-changes: ${line}`, ...(stack ? stack.split("\n") : [])].map(printable);
  return { status: 2, out: [], err };
}

function problemOf(error, place) {
  if (error instanceof ReadError) return error.message;
  // Out of stack: references that lead deeper than the walk can follow, or changes found at more
  // places than a list can be spread.
  if (error instanceof RangeError && /call stack/i.test(error.message)) {
    const why = "references nested too deeply, or a change found at too many places";
    return `${place}: more than the report can follow (${why})`;
  }
  return `${place}: unexpected error: ${String(error?.message ?? error).split("\n")[0]}`;
}

// The one note on the references not followed: remote ones (never fetched) and those to a named
// anchor.
function notFollowed(reader) {
  const refs = [...reader.notFollowed];
  if (refs.length === 0) return [];
  const listed = refs.slice(0, 5).map((ref) => JSON.stringify(ref));
  const more = refs.length > 5 ? ` and ${refs.length - 5} more` : "";
  return [
    printable(`api-changes: note: ${refs.length === 1 ? "a reference" : "references"} not followed, ` +
      `compared by their text (another host's are never fetched): ${listed.join(", ")}${more}`),
  ];
}

// Stryker disable all: what follows runs only in a process of its own, which mutation testing
// does not start; the command checks of test/run.mjs run it (exit status, the standard streams,
// a terminal, standard output that cannot be written).
function isCommand() {
  try {
    return realpathSync(process.argv[1]) === fileURLToPath(import.meta.url);
  } catch {
    return false;
  }
}

// Run as a command: any failure, even in writing the report, is exit status 2 and one line.
if (isCommand()) {
  const fail = (line) => {
    process.stderr.write(`api-changes: ${printable(line.split("\n")[0])}\n`);
    process.exit(2);
  };
  process.on("uncaughtException", (error) => fail(`unexpected error: ${error.message}`));
  process.stdout.on("error", (error) => fail(`standard output: cannot be written (${error.code})`));
  // Standard output in pieces of about 64 KiB, each written before the next is made.
  let piece = "";
  const flush = async () => {
    const text = piece;
    piece = "";
    if (text !== "" && !process.stdout.write(text)) await once(process.stdout, "drain");
  };
  const write = async (line) => {
    piece += `${line}\n`;
    if (piece.length >= 65536) await flush();
  };
  const { status, out, err } = await run(process.argv.slice(2), {
    terminal: process.stdout.isTTY === true,
    env: process.env,
    write,
  });
  for (const line of out) await write(line);
  await flush();
  if (err.length > 0) process.stderr.write(`${err.join("\n")}\n`);
  process.exitCode = status;
}
