// The driver of real-documents (see that script): finds the OpenAPI 3.x documents, runs the change
// report on each against itself and on each changed API both ways, at most --jobs at a time, and
// judges every run from what the command line gives:
//
//   a document against itself   exit 0, standard output exactly the zero summary, nothing on stderr
//   a changed API, either way   exit 0 or 1, and 1 exactly when a line is breaking; every line but
//                               the last starts with a class; the last is the summary and its counts
//                               are the lines' changes; at least one line when the two documents differ once
//                               parsed; no line says "undefined"; on stderr only notes (--notes)
//
// An unsound run is counted in each category it falls in (timeout and crash stop the others); its
// command and output are kept under WORK/last-run/unsound/CATEGORY/.
import { spawn } from "node:child_process";
import { createHash } from "node:crypto";
import { createRequire } from "node:module";
import fs from "node:fs";
import path from "node:path";
import { isDeepStrictEqual, parseArgs } from "node:util";

const { values: options } = parseArgs({
  options: {
    tool: { type: "string" },
    work: { type: "string" },
    old: { type: "string" },
    new: { type: "string" },
    also: { type: "string", multiple: true, default: [] },
    jobs: { type: "string", default: "2" },
    limit: { type: "string", default: "0" },
    only: { type: "string", default: "" },
    timeout: { type: "string", default: "300" },
    notes: { type: "string", default: "^api-changes: note:" },
  },
});
const work = options.work;
const jobs = Number(options.jobs);
const limit = Number(options.limit);
const only = options.only ? new RegExp(options.only) : null;
const timeoutMs = Number(options.timeout) * 1000;
const notes = new RegExp(options.notes);
const YAML = createRequire(import.meta.url)("yaml");

const LABELS = ["breaking", "non-breaking", "documentation"];
const SUMMARY = /^API changes: (\d+) breaking(?: \(\d+ unproven\))?, (\d+) non-breaking, (\d+) documentation$/;
const ZERO = "API changes: 0 breaking, 0 non-breaking, 0 documentation\n";
// A value the report failed to put into words: undefined, or an object made a string, outside the
// quoted values (a document's own text may say anything).
const UNPRINTED = /\bundefined\b|\[object Object\]/;
const unprinted = (line) => UNPRINTED.test(unquoted(line));

// A report line without its quoted values. The report shows a value as its JSON text, cut to 57
// characters and "..." when longer: a string so cut has no closing quote.
function unquoted(line) {
  let kept = "";
  let i = 0;
  while (i < line.length) {
    if (line[i] !== '"') {
      kept += line[i++];
      continue;
    }
    let end = i + 1;
    while (end < line.length && line[end] !== '"') end += line[end] === "\\" ? 2 : 1;
    if (end > i + 57 && line.startsWith("...", i + 57)) end = i + 60;
    else end += 1;
    kept += '""';
    i = end;
  }
  return kept;
}
const CATEGORIES = {
  timeout: "still running after the timeout, stopped",
  crash: "exit status other than 0 or 1, killed, or an uncaught exception",
  "wrong-exit": "exit 1 without a breaking line, or 0 with one",
  summary: "no summary line, or its counts are not the lines'",
  format: "a line that starts with no class",
  "self-changes": "changes reported between a document and itself",
  silent: "no change line for documents that differ once parsed",
  undefined: 'a line that says "undefined" or "[object Object]"',
  stderr: "standard error other than notes",
};
const EXAMPLES = 3;

const relative = (file) => path.relative(work, file);
const say = (text) => process.stderr.write(`real-documents: ${text}\n`);

// --- The documents -------------------------------------------------------------------------------

function filesUnder(root) {
  const found = [];
  for (const entry of fs.readdirSync(root, { withFileTypes: true, recursive: true })) {
    if (entry.isFile() && /\.(json|ya?ml)$/i.test(entry.name))
      found.push(path.join(entry.parentPath ?? entry.path, entry.name));
  }
  return found.sort();
}

function parse(file, bytes) {
  const text = bytes.toString("utf8");
  return /\.json$/i.test(file) ? JSON.parse(text) : YAML.parse(text, { maxAliasCount: -1 });
}

// What a file is: "3.x", "swagger" (2.0), "other" (JSON or YAML, not a description) or "unreadable".
function kindOf(file, bytes) {
  let document;
  try {
    document = parse(file, bytes);
  } catch {
    return "unreadable";
  }
  if (document === null || typeof document !== "object") return "other";
  if (String(document.openapi ?? "").startsWith("3.")) return "3.x";
  if (document.swagger !== undefined) return "swagger";
  return "other";
}

const tally = { files: 0, "3.x": 0, swagger: 0, other: 0, unreadable: 0 };
const documents = new Map(); // file -> { hash }

function survey(root) {
  const files = filesUnder(root);
  for (const file of files) {
    const bytes = fs.readFileSync(file);
    const kind = kindOf(file, bytes);
    tally.files += 1;
    tally[kind] += 1;
    if (kind === "3.x")
      documents.set(file, { hash: createHash("sha1").update(bytes).digest("hex") });
  }
}

const roots = [options.old, options.new, ...options.also].map((root) => path.resolve(work, root));
say(`reading the documents under ${roots.map(relative).join(", ")}`);
for (const root of roots) survey(root);

const wanted = (file) => !only || only.test(relative(file));

// Against itself: one run per distinct content (the releases share most of their documents).
const selfRuns = [];
const seen = new Set();
let duplicates = 0;
for (const [file, { hash }] of documents) {
  if (seen.has(hash)) {
    duplicates += 1;
    continue;
  }
  seen.add(hash);
  if (wanted(file)) selfRuns.push({ kind: "self", base: file, next: file });
}

// The changed APIs: a 3.x document at the same path in both releases, other bytes.
const [oldRoot, newRoot] = roots;
const pathsUnder = (root) =>
  new Set(
    filesUnder(root)
      .filter((file) => documents.has(file))
      .map((file) => path.relative(root, file)),
  );
const oldPaths = pathsUnder(oldRoot);
const newPaths = pathsUnder(newRoot);
const apis = { both: 0, onlyOld: 0, onlyNew: 0, same: 0, changed: 0 };
const changed = [];
for (const name of [...oldPaths].sort()) {
  if (!newPaths.has(name)) {
    apis.onlyOld += 1;
    continue;
  }
  apis.both += 1;
  const [a, b] = [path.join(oldRoot, name), path.join(newRoot, name)];
  if (documents.get(a).hash === documents.get(b).hash) {
    apis.same += 1;
    continue;
  }
  apis.changed += 1;
  if (wanted(a) || wanted(b)) changed.push({ name, old: a, new: b });
}
apis.onlyNew = [...newPaths].filter((name) => !oldPaths.has(name)).length;

const selected = limit > 0 ? selfRuns.slice(0, limit) : selfRuns;
const pairs = limit > 0 ? changed.slice(0, limit) : changed;
const runs = [...selected];
for (const pair of pairs) {
  runs.push({ kind: "old-to-new", base: pair.old, next: pair.new, pair });
  runs.push({ kind: "new-to-old", base: pair.new, next: pair.old, pair });
}

// The lists the report matches by name or value, not by place: parameters by place and name (or
// reference), and these lists of plain values. Their order is no change.
const UNORDERED = new Set(["enum", "required", "tags", "type"]);
const parameterKey = (p) => (p && typeof p === "object" ? (p.$ref ?? `${p.in} ${p.name}`) : String(p));
const byKey = (key) => (a, b) => (key(a) < key(b) ? -1 : key(a) > key(b) ? 1 : 0);

function unordered(value, key) {
  if (Array.isArray(value)) {
    const list = value.map((item) => unordered(item));
    if (key === "parameters") list.sort(byKey(parameterKey));
    else if (UNORDERED.has(key) && list.every((item) => typeof item !== "object"))
      list.sort(byKey((item) => JSON.stringify(item)));
    return list;
  }
  if (value === null || typeof value !== "object") return value;
  return Object.fromEntries(Object.entries(value).map(([name, item]) => [name, unordered(item, name)]));
}

// Whether a changed API's two documents are equal once parsed (key order, layout, the order of
// the lists above): then a report without lines is right.
function parsedEqual(pair) {
  if (pair.equal === undefined) {
    pair.equal = isDeepStrictEqual(
      unordered(parse(pair.old, fs.readFileSync(pair.old))),
      unordered(parse(pair.new, fs.readFileSync(pair.new))),
    );
  }
  return pair.equal;
}

// --- One run -------------------------------------------------------------------------------------

const lastRun = path.join(work, "last-run");
fs.rmSync(lastRun, { recursive: true, force: true });
fs.mkdirSync(path.join(lastRun, "times"), { recursive: true });
const running = new Set();

function execute(run, number) {
  const timeFile = path.join(lastRun, "times", `${number}.time`);
  const started = Date.now();
  return new Promise((resolve) => {
    const child = spawn(
      "/usr/bin/time",
      ["-f", "%e %M", "-o", timeFile, options.tool, run.base, run.next],
      { detached: true, stdio: ["ignore", "pipe", "pipe"], env: { ...process.env, NO_COLOR: "1" } },
    );
    running.add(child);
    const out = [];
    const err = [];
    child.stdout.on("data", (chunk) => out.push(chunk));
    child.stderr.on("data", (chunk) => err.push(chunk));
    let timedOut = false;
    const timer = setTimeout(() => {
      timedOut = true;
      try {
        process.kill(-child.pid, "SIGKILL");
      } catch {}
    }, timeoutMs);
    child.on("close", (code, signal) => {
      clearTimeout(timer);
      running.delete(child);
      // A run stopped at the timeout has no figures from time: its wall time is measured here.
      let wall = (Date.now() - started) / 1000;
      let rss = NaN;
      try {
        const figures = fs.readFileSync(timeFile, "utf8").match(/^([\d.]+) (\d+)$/m);
        if (figures) [wall, rss] = [Number(figures[1]), Number(figures[2])];
        fs.rmSync(timeFile);
      } catch {}
      // time passes on the report's status, or takes 128 + the signal that ended it.
      resolve({
        code,
        signal,
        timedOut,
        wall,
        rss,
        stdout: Buffer.concat(out).toString("utf8"),
        stderr: Buffer.concat(err).toString("utf8"),
      });
    });
  });
}

process.on("SIGINT", () => {
  for (const child of running) {
    try {
      process.kill(-child.pid, "SIGKILL");
    } catch {}
  }
  process.exit(130);
});

// A short, document-free name for why a run is unsound, so that runs of one cause group together.
function generic(text) {
  return text
    .replaceAll(work + path.sep, "")
    .replace(/\S+\.(json|ya?ml)\b/gi, "FILE")
    .replace(/"(?:[^"\\]|\\.)*"/g, '"…"')
    .replace(/'[^']*'/g, "'…'")
    .replace(/\d+/g, "N")
    .slice(0, 160);
}

// The rule part of a report line: the words after its place.
const ruleOf = (line) => generic(line.slice(14).split(/: (?=[^:]*$)/).at(-1) ?? line);

function crashCause(result) {
  if (result.signal) return `killed by ${result.signal}`;
  if (result.code > 128 && !result.stderr.trim()) return `exit ${result.code} (a signal, through time)`;
  const error = result.stderr.match(/^(\w*(?:Error|Exception)\b.*)$/m);
  // Where the stack ran out is chance: such runs are one cause.
  if (error && /Maximum call stack size exceeded/.test(error[1])) return error[1];
  if (error) {
    const frame = result.stderr.match(/^\s+at .*?([\w-]+\.m?js):(\d+):\d+\)?$/m);
    return `${error[1].slice(0, 120)}${frame ? ` at ${frame[1]}:${frame[2]}` : ""}`;
  }
  return `exit ${result.code}: ${generic(result.stderr.split("\n")[0])}`;
}

// The categories a run falls in, each with its cause.
function judge(run, result) {
  if (result.timedOut) return [["timeout", `over ${options.timeout} s`]];
  const lines = result.stdout.split("\n");
  if (lines.at(-1) === "") lines.pop();
  const summary = lines.length > 0 ? lines.at(-1).match(SUMMARY) : null;
  // node exits 1 on an uncaught exception too: then there is no summary and a trace on stderr.
  const uncaught = result.code === 1 && !summary && result.stderr.trim() !== "";
  if (result.signal || (result.code !== 0 && result.code !== 1) || uncaught)
    return [["crash", crashCause(result)]];
  const found = [];
  const changes = summary ? lines.slice(0, -1) : lines;
  const counts = [0, 0, 0];
  for (const line of changes) {
    const label = LABELS.findIndex((name) => line.startsWith(name.padEnd(14)));
    // A line that stands for several changes says how many more in its fingerprint: [1a2b3c4d +4].
    if (label >= 0) counts[label] += 1 + Number(/ \[[0-9a-f]{8} \+(\d+)\]/.exec(line)?.[1] ?? 0);
    else if (!found.some(([category]) => category === "format"))
      found.push(["format", generic(line)]);
  }
  if (!summary) found.push(["summary", `no summary line, last line: ${generic(lines.at(-1) ?? "")}`]);
  else if (summary.slice(1).map(Number).join() !== counts.join())
    found.push(["summary", `summary ${summary.slice(1).join("/")}, lines ${counts.join("/")}`]);
  if (result.code !== (counts[0] > 0 ? 1 : 0))
    found.push(["wrong-exit", `exit ${result.code} with ${counts[0]} breaking lines`]);
  if (run.kind === "self") {
    if (changes.length > 0) found.push(["self-changes", ruleOf(changes[0])]);
    else if (summary && result.stdout !== ZERO) found.push(["summary", "not exactly the zero summary"]);
  } else if (changes.length === 0 && !parsedEqual(run.pair)) {
    found.push(["silent", run.kind]);
  }
  const bare = lines.find(unprinted);
  if (bare) found.push(["undefined", ruleOf(bare)]);
  const noise = result.stderr.split("\n").filter((line) => line !== "" && !notes.test(line));
  if (noise.length > 0) found.push(["stderr", generic(noise[0])]);
  return found;
}

// --- All runs ------------------------------------------------------------------------------------

// Commands are given as run in WORK.
const command = (run) => `${options.tool} ${relative(run.base)} ${relative(run.next)}`;
const unsound = new Map(Object.keys(CATEGORIES).map((name) => [name, []]));
const table = fs.openSync(path.join(lastRun, "runs.tsv"), "w");
fs.writeSync(table, "kind\texit\twall_s\tmax_rss_kib\tunsound\tbase\tnew\n");
const index = fs.openSync(path.join(lastRun, "unsound.txt"), "w");
let worstWall = null;
let worstRss = null;
let unsoundRuns = 0;
let done = 0;
const start = Date.now();
let lastProgress = start;

say(
  `${runs.length} runs: ${selected.length} documents against themselves, ` +
    `${pairs.length} changed APIs both ways, ${jobs} at a time; outputs in ${relative(lastRun)}/`,
);

function record(run, number, result) {
  const found = judge(run, result);
  const exit = result.signal ? result.signal : String(result.code);
  fs.writeSync(
    table,
    `${run.kind}\t${exit}\t${result.wall}\t${result.rss}\t${found.map(([name]) => name).join(",")}\t` +
      `${relative(run.base)}\t${relative(run.next)}\n`,
  );
  if (result.wall > (worstWall?.wall ?? -1)) worstWall = { wall: result.wall, run };
  if (result.rss > (worstRss?.rss ?? -1)) worstRss = { rss: result.rss, run };
  if (found.length > 0) {
    unsoundRuns += 1;
    const kept = path.join(lastRun, "unsound", found[0][0], String(number).padStart(5, "0"));
    fs.mkdirSync(path.dirname(kept), { recursive: true });
    fs.writeFileSync(`${kept}.command`, `cd ${work} && ${command(run)}\nexit ${exit}\n`);
    fs.writeFileSync(`${kept}.out`, result.stdout);
    fs.writeFileSync(`${kept}.err`, result.stderr);
    fs.writeSync(
      index,
      `${found.map(([name]) => name).join(",")}\t${relative(kept)}\t${command(run)}\n`,
    );
    for (const [name, cause] of found) unsound.get(name).push({ run, cause });
  }
  done += 1;
  const now = Date.now();
  if (now - lastProgress > 30_000 || done === runs.length) {
    lastProgress = now;
    const left = ((now - start) / done) * (runs.length - done);
    say(
      `${done}/${runs.length} runs, ${unsoundRuns} unsound, ${Math.round((now - start) / 1000)} s, ` +
        `about ${Math.ceil(left / 60_000)} min left`,
    );
  }
}

// --- The verdicts of a changed API's run, checked (test/check.mjs) -----------------------------------

const CHECKER = path.join(path.dirname(new URL(import.meta.url).pathname), "test", "check.mjs");
const verdicts = { runs: 0, failed: 0, proven: 0, unproven: 0, refuted: 0, text: 0, checked: 0, values: 0, counterexamples: 0 };
const verdictProblems = [];
const unchecked = [];

function checkVerdicts(run, number) {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [CHECKER, run.base, run.next], {
      detached: true,
      stdio: ["ignore", "pipe", "pipe"],
    });
    running.add(child);
    const out = [];
    const err = [];
    child.stdout.on("data", (chunk) => out.push(chunk));
    child.stderr.on("data", (chunk) => err.push(chunk));
    let timedOut = false;
    const timer = setTimeout(() => {
      timedOut = true;
      try {
        process.kill(-child.pid, "SIGKILL");
      } catch {}
    }, timeoutMs);
    child.on("close", (code, signal) => {
      clearTimeout(timer);
      running.delete(child);
      const lines = Buffer.concat(out).toString("utf8").split("\n").filter(Boolean);
      let counts;
      try {
        counts = JSON.parse(lines[0]);
      } catch {}
      verdicts.runs += 1;
      if (code !== 0 || counts === undefined) {
        verdicts.failed += 1;
        // Kept with why: the checker's last line of standard error, or how it was stopped.
        const stderr = Buffer.concat(err).toString("utf8");
        const said = stderr.match(/^(?:\w*Error\b|FATAL ERROR).*$/m)?.[0];
        const why = timedOut
          ? `still running after ${options.timeout} s`
          : said !== undefined
            ? generic(said)
            : signal
              ? `killed by ${signal}`
              : `exit ${code}`;
        const kept = path.join(lastRun, "verdicts-unchecked", String(number).padStart(5, "0"));
        fs.mkdirSync(path.dirname(kept), { recursive: true });
        fs.writeFileSync(`${kept}.txt`, `cd ${work} && node ${CHECKER} ${relative(run.base)} ${relative(run.next)}\n${stderr}`);
        unchecked.push({ run, why });
      } else {
        for (const key of Object.keys(counts)) verdicts[key] += counts[key];
        if (counts.refuted + counts.counterexamples > 0) {
          const kept = path.join(lastRun, "verdicts", String(number).padStart(5, "0"));
          fs.mkdirSync(path.dirname(kept), { recursive: true });
          fs.writeFileSync(`${kept}.txt`, `cd ${work} && node ${CHECKER} ${relative(run.base)} ${relative(run.next)}\n${lines.join("\n")}\n`);
          verdictProblems.push(relative(kept));
        }
      }
      resolve();
    });
  });
}

let next = 0;
async function worker() {
  while (next < runs.length) {
    const number = next++;
    const run = runs[number];
    const result = await execute(run, number);
    record(run, number, result);
    if (run.kind !== "self" && (result.code === 0 || result.code === 1)) {
      await checkVerdicts(run, number);
    }
  }
}
await Promise.all(Array.from({ length: jobs }, worker));
fs.closeSync(table);
fs.closeSync(index);
fs.rmSync(path.join(lastRun, "times"), { recursive: true, force: true });

// --- The figures ---------------------------------------------------------------------------------

const minutes = ((Date.now() - start) / 60_000).toFixed(1);
console.log(`Documents under ${work}:`);
console.log(
  `  ${tally.files} JSON and YAML files: ${tally["3.x"]} OpenAPI 3.x, ${tally.swagger} Swagger 2.0 ` +
    `(left out), ${tally.other} other, ${tally.unreadable} unreadable`,
);
console.log(
  `  ${seen.size} distinct 3.x contents (${duplicates} repeated); ${selected.length} run against themselves`,
);
console.log(
  `  ${relative(oldRoot)} and ${relative(newRoot)}: ${apis.both} 3.x documents in both ` +
    `(${apis.onlyOld} only in the old, ${apis.onlyNew} only in the new), ${apis.same} unchanged, ` +
    `${apis.changed} changed; ${pairs.length} run both ways`,
);
console.log(`Runs: ${runs.length} in ${minutes} min, ${runs.length - unsoundRuns} sound, ${unsoundRuns} unsound`);
for (const [name, list] of unsound) {
  console.log(`  ${name.padEnd(13)} ${String(list.length).padStart(5)}  ${CATEGORIES[name]}`);
}
for (const [name, list] of unsound) {
  if (list.length === 0) continue;
  if (name === [...unsound].find(([, l]) => l.length > 0)[0]) console.log(`Causes (commands to run in ${work}):`);
  const causes = new Map();
  for (const entry of list) {
    if (!causes.has(entry.cause)) causes.set(entry.cause, []);
    causes.get(entry.cause).push(entry.run);
  }
  console.log(`${name}: ${list.length} runs, ${causes.size} causes`);
  const ordered = [...causes].sort((a, b) => b[1].length - a[1].length);
  for (const [cause, list] of ordered.slice(0, 8)) {
    console.log(`  ${String(list.length).padStart(5)}  ${cause}`);
    for (const run of list.slice(0, EXAMPLES)) console.log(`           ${command(run)}`);
  }
  if (ordered.length > 8) console.log(`  and ${ordered.length - 8} more causes`);
}
console.log(
  `Verdicts of ${verdicts.runs} changed-API runs (${verdicts.failed} could not be checked): ` +
    `breaking entries ${verdicts.proven} proven by a value, ${verdicts.text} shown in words, ` +
    `${verdicts.unproven} unproven, ${verdicts.refuted} refuted; non-breaking pairs of schemas ` +
    `${verdicts.checked} checked with ${verdicts.values} generated values, ` +
    `${verdicts.counterexamples} counterexamples`,
);
for (const kept of verdictProblems.slice(0, EXAMPLES)) console.log(`  refuted or counterexample: ${kept}.txt`);
const pairName = ({ run }) => `${run.kind} ${relative(run.base)}${run.kind === "self" ? "" : ` ${relative(run.next)}`}`;
for (const { run, why } of unchecked) console.log(`  not checked: ${pairName({ run })}: ${why}`);
if (worstWall) console.log(`Worst wall time: ${worstWall.wall.toFixed(2)} s, ${pairName(worstWall)}`);
if (worstRss) console.log(`Peak resident memory: ${Math.round(worstRss.rss / 1024)} MiB, ${pairName(worstRss)}`);
console.log(`Every run's figures: ${path.join(lastRun, "runs.tsv")}`);
if (unsoundRuns > 0) console.log(`Unsound runs, their commands and output: ${path.join(lastRun, "unsound")}/`);
process.exitCode = unsoundRuns > 0 || verdicts.refuted + verdicts.counterexamples > 0 ? 1 : 0;
