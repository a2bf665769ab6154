// The change report's contract under documents mutated at random (fast-check): whatever a
// document holds, the report ends with exit status 0, 1 or 2; exit status 2 says why in exactly
// one line and writes nothing else; no line holds a raw control character or says "undefined";
// the summary counts the changes of the lines above it; the JSON form's summary counts its changes; and a
// document compared with itself gives the zero summary.
//
// The documents mutated are the committed one, the small 3.0 document of the tests and any given
// (real descriptions, by hand). A mutation removes a key, puts a hostile value somewhere (null, a
// wrong type, a number beyond double precision, text with control characters, a reference to
// nothing or to a place that is there), or renames a key to a hostile name (__proto__,
// constructor, control characters).
//
// Usage: node fuzz/fuzz.mjs COMMITTED_DOCUMENT SCRATCH_DIRECTORY [--seconds N] [--runs N]
//        [--seed N] [DOCUMENT...]
// It runs for N seconds (30 by default), or N runs if fewer, then prints the number of runs.
// Under CTest it runs a fixed number of runs from a fixed seed (the same documents every time,
// whatever the machine's speed); by hand, from a new seed each time, for longer. --seed (or
// FUZZ_SEED) repeats a run fast-check reported.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import fc from "fast-check";
import { run } from "../api-changes.mjs";
import { petstore } from "../test/fixtures.mjs";

const args = process.argv.slice(2);
const option = (name, otherwise) => {
  const at = args.indexOf(name);
  return at >= 0 ? Number(args.splice(at, 2)[1]) : otherwise;
};
const seconds = option("--seconds", 30);
const runsWanted = option("--runs", Number.MAX_SAFE_INTEGER);
const seedGiven = option("--seed", process.env.FUZZ_SEED === undefined ? undefined : Number(process.env.FUZZ_SEED));
const [committedFile, scratchParent, ...extra] = args;
if (!committedFile || !scratchParent || !(seconds > 0)) {
  console.error("usage: node fuzz/fuzz.mjs COMMITTED_DOCUMENT SCRATCH_DIRECTORY [--seconds N] [DOCUMENT...]");
  process.exit(2);
}
mkdirSync(scratchParent, { recursive: true });
const scratch = mkdtempSync(join(scratchParent, "fuzz-"));
// A work tree of its own: references stay inside it.
mkdirSync(join(scratch, ".git"));

const read = (file) => JSON.parse(readFileSync(file, "utf8"));
const sources = [read(committedFile), petstore, ...extra.map(read)];

// Every place inside a value: the keys from its root, each [path, value].
function places(value) {
  const found = [];
  const pending = [[[], value]];
  while (pending.length > 0) {
    const [path, node] = pending.pop();
    found.push(path);
    if (node !== null && typeof node === "object") {
      for (const [key, part] of Object.entries(node)) {
        pending.push([[...path, Array.isArray(node) ? Number(key) : key], part]);
      }
    }
  }
  return found;
}

const CONTROL = "\u0000\u0007\b\t\n\r\u001b[2K\u001b[8m\u007f\u0085\u009b\u202e\u2066\u2028";
const hostileText = fc.stringOf
  ? fc.stringOf(fc.constantFrom(...CONTROL, "a", "/", "~", "#", "%", "{", "'"), { maxLength: 12 })
  : fc.string({ unit: fc.constantFrom(...CONTROL, "a", "/", "~", "#", "%", "{", "'"), maxLength: 12 });
const hostileName = fc.oneof(
  fc.constantFrom("__proto__", "constructor", "toString", "hasOwnProperty", "valueOf", "$ref", "x-"),
  hostileText,
);
// A raw JSON text for a value: numbers beyond double precision are written as text.
const hostileValue = fc.oneof(
  fc.constantFrom("null", "true", "false", "0", "-1", "[]", "{}", "[null]", '""'),
  fc.constantFrom("1e400", "9007199254740993", "-1e-400", "123456789012345678901234567890"),
  hostileText.map((text) => JSON.stringify(text)),
  fc.constantFrom("#/components/schemas/Pett", "#/nowhere", "#", "#/paths", "other.json#/x", "https://x.test/a").map(
    (ref) => JSON.stringify({ $ref: ref }),
  ),
  fc.jsonValue({ maxDepth: 2 }).map((value) => JSON.stringify(value)),
);

const mutation = fc.record({
  at: fc.nat(),
  kind: fc.constantFrom("remove", "set", "rename"),
  value: hostileValue,
  name: hostileName,
});

// The JSON text of `source` with `edits` made (a value placed by its raw text).
function mutate(source, edits) {
  const document = structuredClone(source);
  const raw = new Map();
  for (const { at, kind, value, name } of edits) {
    const all = places(document).filter((path) => path.length > 0);
    if (all.length === 0) break;
    const path = all[at % all.length];
    let holder = document;
    for (const key of path.slice(0, -1)) holder = holder[key];
    const key = path.at(-1);
    if (kind === "remove") {
      if (Array.isArray(holder)) holder.splice(key, 1);
      else delete holder[key];
    } else if (kind === "set") {
      const mark = `\u0000raw${raw.size}\u0000`;
      raw.set(JSON.stringify(mark), value);
      holder[key] = mark;
    } else if (!Array.isArray(holder)) {
      const part = holder[key];
      delete holder[key];
      Object.defineProperty(holder, name, { value: part, enumerable: true, writable: true, configurable: true });
    }
  }
  let text = JSON.stringify(document, null, 1);
  for (const [mark, value] of raw) text = text.replace(mark, value);
  return text;
}

const RAW_CONTROL = /[\u0000-\u0008\u000b-\u001f\u007f-\u009f\u202a-\u202e\u2066-\u2069]/;
// The breaking count says how many of its entries carry no proof, where any does not.
const SUMMARY = /^API changes: (\d+) breaking(?: \((\d+) unproven\))?, (\d+) non-breaking, (\d+) documentation$/;

// The contract's problems in one run of the report.
function problems({ status, out, err }, form) {
  const found = [];
  if (![0, 1, 2].includes(status)) found.push(`exit status ${status}`);
  if (status === 2 && (err.length !== 1 || out.length !== 0)) {
    found.push(`exit status 2 with ${err.length} lines on standard error, ${out.length} on standard output`);
  }
  // A form may hold several lines in one piece (the JSON document).
  for (const line of [...out.flatMap((text) => text.split("\n")), ...err]) {
    if (RAW_CONTROL.test(line)) found.push(`a raw control character: ${JSON.stringify(line)}`);
  }
  if (status === 2) return found;
  if (form === "text") {
    for (const line of out) if (line.includes("undefined")) found.push(`"undefined": ${line}`);
    const summary = SUMMARY.exec(out.at(-1) ?? "");
    // A line that stands for several changes says how many more in its fingerprint: [1a2b3c4d +4].
    const weight = (lines) =>
      lines.reduce((n, line) => n + 1 + Number(/ \[[0-9a-f]{8} \+(\d+)\]/.exec(line)?.[1] ?? 0), 0);
    const count = (label) => weight(out.filter((line) => line.startsWith(label)));
    const breaking = out.filter((line) => line.startsWith("breaking "));
    const unproven = weight(breaking.filter((line) => line.includes("(unproven: ")));
    const counted = [weight(breaking), unproven, count("non-breaking "), count("documentation ")];
    const read = summary === null ? [] : summary.slice(1).map((n) => Number(n ?? 0));
    if (summary === null || read.join() !== counted.join()) {
      found.push(`the summary ${JSON.stringify(out.at(-1))} does not count the lines (${counted})`);
    }
    if ((status === 1) !== counted[0] > 0) found.push(`exit status ${status} with ${counted[0]} breaking`);
  } else {
    // Read by its lines (a real document's report can be larger than a string holds): the
    // summary's counts, and each change's class.
    const said = {};
    const listed = { breaking: 0, "non-breaking": 0, documentation: 0 };
    for (const line of out.flatMap((text) => text.split("\n"))) {
      const count = /^ {4}"(breaking|non-breaking|documentation)": (\d+),?$/.exec(line);
      if (count) said[count[1]] = Number(count[2]);
      const change = /^ {6}"class": "([a-z-]+)",$/.exec(line);
      if (change) listed[change[1]] += 1;
    }
    if (out.length < 100000) JSON.parse(out.join("\n"));
    for (const [kind, n] of Object.entries(listed)) {
      if (said[kind] !== n) found.push(`JSON summary ${kind}: ${said[kind]}, ${n} listed`);
    }
  }
  return found;
}

let runs = 0;
const property = fc.asyncProperty(
  fc.nat({ max: sources.length - 1 }),
  fc.array(mutation, { minLength: 1, maxLength: 4 }),
  fc.array(mutation, { maxLength: 2 }),
  fc.constantFrom("text", "json"),
  async (which, baseEdits, nextEdits, form) => {
    runs += 1;
    const base = join(scratch, "base.json");
    const next = join(scratch, "next.json");
    const text = mutate(sources[which], baseEdits);
    writeFileSync(base, text);
    writeFileSync(next, mutate(sources[which], [...baseEdits, ...nextEdits]));
    // Every use of a change in a large document can make a report of gigabytes.
    const every = text.length < 1000000 ? ["--every-use"] : [];
    const options = form === "json" ? ["--json", ...every] : every;
    const found = [];
    const compared = await run([...options, "--", base, next]);
    found.push(...problems(compared, form));
    const itself = await run(["--", base, base]);
    found.push(...problems(itself, "text"));
    if (itself.status !== 2 && itself.out.join("\n") !== "API changes: 0 breaking, 0 non-breaking, 0 documentation") {
      found.push(`against itself: ${itself.out.slice(0, 3).join(" / ")}`);
    }
    if (found.length > 0) throw new Error(found.join("\n"));
  },
);

const seed = seedGiven;
let failure;
try {
  await fc.assert(property, {
    numRuns: runsWanted,
    interruptAfterTimeLimit: seconds * 1000,
    markInterruptAsFailure: false,
    ...(seed === undefined ? {} : { seed }),
  });
} catch (error) {
  failure = error;
}
rmSync(scratch, { recursive: true, force: true });
if (failure !== undefined) {
  const why = failure.cause?.message ?? "";
  console.log(`FAILED  fuzz: the report's contract under mutated documents\n${failure.message}\n${why}`);
  console.log(`0 passed, 1 failed`);
  process.exit(1);
}
console.log(`ok      fuzz: the report's contract held on ${runs} runs${seed === undefined ? "" : ` from seed ${seed}`}`);
console.log("1 passed, 0 failed");
