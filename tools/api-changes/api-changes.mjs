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
// Usage: api-changes [--format FORM | --markdown | --json] [--every-use] [--fail-on CLASS]
//                    [--accepted FILE] [--check-version] [--root DIR] BASE NEW
// Exit status: 0 when nothing fails (by default: nothing breaking that is not accepted, gate.mjs),
// 1 when something does, 2 when the report cannot be made:
// a document cannot be read or is not an OpenAPI 3.x document, or anything else went wrong (one
// line on standard error, nothing on standard output; API_CHANGES_STACK=1 adds the stack).
import { appendFileSync, realpathSync } from "node:fs";
import { relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { readAccepted } from "./accepted.mjs";
import { compare } from "./compare.mjs";
import { FAIL_ON, FORMATS } from "./rules.mjs";
import { ReadError } from "./parsing.mjs";
import { Reader } from "./reading.mjs";
import { loadYamlForPlaces } from "./places.mjs";
import { parseSize, SIZE_LIMIT, sizeText } from "./files.mjs";
import { writeLines } from "./output.mjs";
import { printable } from "./terminal.mjs";

// The options, one line each.
const OPTIONS = {
  markdown: { type: "boolean", default: false },
  // One JSON document (report.mjs).
  json: { type: "boolean", default: false },
  // Each use of a change on its own line.
  "every-use": { type: "boolean", default: false },
  root: { type: "string" },
  // The form: text, markdown, json, github, sarif or junit (gate.mjs).
  format: { type: "string" },
  // The lowest class that fails the run, or never.
  "fail-on": { type: "string", default: "breaking" },
  // The accepted changes (accepted.mjs).
  accepted: { type: "string" },
  // info.version checked as a semantic version (versions.mjs).
  "check-version": { type: "boolean", default: false },
  // The largest file read, in bytes (suffixes K, M, G: KiB, MiB, GiB).
  "max-size": { type: "string" },
  help: { type: "boolean", short: "h", default: false },
};
const USAGE =
  "usage: api-changes [--format text|markdown|json|github|sarif|junit | --markdown | --json] " +
  "[--every-use] [--fail-on breaking|non-breaking|documentation|never] [--accepted FILE] " +
  "[--check-version] [--root DIR] [--max-size SIZE] [--] BASE NEW";
export const HELP = [
  USAGE,
  "",
  "Classified report of the changes between two OpenAPI 3.x documents (JSON or YAML), judged",
  "from the side of a client written against BASE: breaking, non-breaking, documentation.",
  "",
  "  --format FORM    text (by default), markdown, json, github, sarif or junit",
  "  --markdown       the report as a pull-request comment (--format markdown)",
  "  --json           the report as one JSON document (--format json)",
  "  --every-use      each use of a change on its own line",
  "  --fail-on CLASS  the lowest class that fails the run (breaking by default), or never",
  "  --accepted FILE  the changes accepted, which do not fail the run",
  "  --check-version  info.version checked as a semantic version",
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
  "  0  nothing fails the run (by default: nothing breaking that is not accepted)",
  "  1  something fails the run",
  "  2  no report: a document or a file it refers to cannot be read, is refused or is broken,",
  "     or the command line is wrong (one line on standard error)",
];

// The report for the command line `args`: { status, out, err }, the lines of standard output
// and of standard error. `terminal`: standard output is a terminal (colours, unless NO_COLOR).
export async function run(args, options) {
  const { status, lines, err } = await start(args, options);
  try {
    return { status, out: [...lines], err };
  } catch (error) {
    // Stryker disable next-line ConditionalExpression: guarded() throws nothing but Failed
    if (error instanceof Failed) return error.result;
    throw error;
  }
}

// The report for the command line `args` as it is written: { status, lines, err }, `lines` those
// of standard output made one at a time. A failure in making them is thrown as Failed, with the
// lines of standard error that say so.
export async function start(args, { terminal = false, env = {} } = {}) {
  let options;
  try {
    options = parseArgs({ args, options: OPTIONS, allowPositionals: true });
  } catch (error) {
    return failed(`${error.message.split(/\. |\n/)[0]}; ${USAGE}`);
  }
  const { values, positionals } = options;
  if (values.help) return { status: 0, lines: HELP, err: [] };
  if (values.root === "") return failed("--root: an empty folder name (use --root . for this folder)");
  const limit = values["max-size"] === undefined ? SIZE_LIMIT : parseSize(values["max-size"]);
  if (limit === undefined) {
    return failed(`--max-size: not a size (bytes, or a number and K, M or G): ${JSON.stringify(values["max-size"])}`);
  }
  const forms = [values.markdown && "markdown", values.json && "json", values.format].filter(Boolean);
  if (positionals.length !== 2 || forms.length > 1) return failed(USAGE);
  const format = forms[0] ?? "text";
  if (!FORMATS.includes(format)) return failed(`--format: not one of ${FORMATS.join(", ")}; ${USAGE}`);
  if (!FAIL_ON.includes(values["fail-on"]))
    return failed(`--fail-on: not one of ${FAIL_ON.join(", ")}; ${USAGE}`);
  const [baseFile, nextFile] = positionals;
  // Standard input is read once, to its end.
  if (baseFile === "-" && nextFile === "-") return failed("BASE and NEW cannot both be standard input (-)");
  let place = baseFile;
  const stack = (error) => (env.API_CHANGES_STACK ? error.stack : undefined);
  try {
    const acceptances = values.accepted === undefined ? [] : await readAccepted(values.accepted);
    const reader = new Reader(values.root, { limit });
    // The forms that place entries in the files keep the files' text for that.
    reader.keepTexts = ["json", "github", "sarif"].includes(format);
    const base = await reader.read(baseFile);
    place = nextFile;
    const next = await reader.read(nextFile);
    place = `${baseFile} against ${nextFile}`;
    const files = { base: { ...base.files, given: baseFile }, next: { ...next.files, given: nextFile } };
    const cx = compare(base.root, next.root, files);
    // Loaded once the comparison is made: the comparison's peak memory is then as without them.
    const { gateReport, Verdict } = await import("./gate.mjs");
    const verdict = new Verdict(cx, {
      acceptances,
      failOn: values["fail-on"],
      checkVersions: values["check-version"],
    });
    // Stryker disable next-line ConditionalExpression: the YAML reader loaded where no entry is placed changes nothing printed
    if (reader.keepTexts) await loadYamlForPlaces();
    const out = report(verdict, format, values, positionals, terminal && !env.NO_COLOR, gateReport);
    if (format === "github" && env.GITHUB_STEP_SUMMARY) {
      // Stryker disable next-line BooleanLiteral: the Markdown form has no colours
      const markdown = report(verdict, "markdown", values, positionals, false, gateReport);
      try {
        appendFileSync(env.GITHUB_STEP_SUMMARY, `${[...markdown].join("\n")}\n`);
      } catch (error) {
        // Stryker disable next-line StringLiteral: an error of the file system always has its code
        const code = error.code ?? "unknown error";
        return failed(`GITHUB_STEP_SUMMARY: cannot be written (${code})`);
      }
    }
    // Stryker disable next-line ConditionalExpression: with no accepted changes there are no notes
    const notes = values.accepted === undefined ? [] : verdict.notes(values.accepted);
    // Text from a document made printable (the text form's lines are already, round its colours).
    const lines = format === "text" ? out : map(out, (text) => text.split("\n").map(printable).join("\n"));
    return {
      status: verdict.status,
      lines: guarded(lines, (error) => failed(problemOf(error, place), stack(error))),
      err: [...notFollowed(reader), ...notes].map(printable),
    };
  } catch (error) {
    return failed(problemOf(error, place), stack(error));
  }
}

// A failure in making the report's lines: `result` is the report it makes, { status, out, err }.
export class Failed extends Error {
  constructor(result) {
    super(result.err[0]);
    this.result = result;
  }
}

// `lines`, with an error in making them thrown as Failed with the report `failure(error)`.
function* guarded(lines, failure) {
  try {
    yield* lines;
  } catch (error) {
    throw new Failed(failure(error));
  }
}

function* map(items, change) {
  for (const item of items) yield change(item);
}

// The report's lines in the form the options ask for.
function report(verdict, format, values, files, colours, gateReport) {
  const everyUse = values["every-use"];
  // The command that gives every change, for a Markdown report cut to fit: its files relative to
  // the working folder, never a path of the machine.
  const quote = (word) => (/^[\w./-]+$/.test(word) ? word : `'${word.replaceAll("'", "'\\''")}'`);
  const near = (file) => relative(process.cwd(), resolve(file)) || ".";
  const root = values.root === undefined ? [] : ["--root", near(values.root)];
  const command = ["api-changes", ...root, ...files.map(near)].map(quote);
  return gateReport(verdict, { format, everyUse, colours, command });
}

function failed(line, stack) {
  const err = [`api-changes: ${line}`, ...(stack ? stack.split("\n") : [])].map(printable);
  return { status: 2, out: [], lines: [], err };
}

function problemOf(error, place) {
  if (error instanceof ReadError) return error.message;
  // Out of stack: references that lead deeper than the walk can follow, or changes found at more
  // places than a list can be spread.
  if (error instanceof RangeError && /call stack/i.test(error.message)) {
    const why = "references nested too deeply, or a change found at too many places";
    return `${place}: more than the report can follow (${why})`;
  }
  // Stryker disable next-line OptionalChaining: nothing the report calls throws null or undefined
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
    `api-changes: note: ${refs.length === 1 ? "a reference" : "references"} not followed, ` +
      `compared by their text (another host's are never fetched): ${listed.join(", ")}${more}`,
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
  const { status, lines, err } = await start(process.argv.slice(2), {
    terminal: process.stdout.isTTY === true,
    env: process.env,
  });
  const notes = () => err.length > 0 && process.stderr.write(`${err.join("\n")}\n`);
  try {
    // Written as they are made, in chunks (output.mjs); standard output's "error" handler above
    // ends the run where it cannot be written.
    if (await writeLines(lines, process.stdout, { first: notes })) process.exitCode = status;
  } catch (error) {
    if (!(error instanceof Failed)) fail(`unexpected error: ${error.message}`);
    process.stderr.write(`${error.result.err.join("\n")}\n`);
    process.exitCode = 2;
  }
}
