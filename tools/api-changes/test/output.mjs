// Checks of the report's output as it is written (output.mjs): a JSON text made piece by piece is
// JSON.stringify's to the byte, its long lists made one item at a time; the writer gives the
// stream every line once, in order, holds a short report whole, writes a long one in bounded
// chunks, waits for a stream that is full and stops at one that failed; the uses of every entry
// come one at a time, in the order found.
import { EventEmitter } from "node:events";
import { JsonList, jsonLines, writeLines } from "../output.mjs";
import { compare } from "../compare.mjs";
import { eachUse, everyUse } from "../report.mjs";
import { petstore } from "./fixtures.mjs";

const same = (got, want) =>
  JSON.stringify(got) === JSON.stringify(want)
    ? []
    : [`got:      ${JSON.stringify(got)}`, `expected: ${JSON.stringify(want)}`];

// A list of `items` made one at a time, each made only when asked for (`made` counts them).
function lazy(items, made = { count: 0 }) {
  return new JsonList(
    (function* () {
      for (const item of items) {
        made.count += 1;
        yield item;
      }
    })(),
  );
}

// Each case: [name, the value with JsonLists, the same value with arrays].
const JSON_CASES = [
  ["a list alone", () => lazy([1, "two", { three: [3] }]), [1, "two", { three: [3] }]],
  ["an empty list", () => lazy([]), []],
  ["an empty list in an object", () => ({ a: lazy([]), b: 1 }), { a: [], b: 1 }],
  [
    "the report's shape: a list among other members",
    () => ({ format: 1, summary: { breaking: 2 }, changes: lazy([{ a: 1 }, { b: [1, 2] }]), unused: [] }),
    { format: 1, summary: { breaking: 2 }, changes: [{ a: 1 }, { b: [1, 2] }], unused: [] },
  ],
  [
    "a list deep inside, as in SARIF's runs",
    () => ({ runs: [{ tool: {}, results: lazy([{ level: "error" }]) }], version: "2.1.0" }),
    { runs: [{ tool: {}, results: [{ level: "error" }] }], version: "2.1.0" },
  ],
  [
    "members JSON leaves out, beside a list",
    () => ({ gone: undefined, fn: () => 1, list: lazy([{ gone: undefined, kept: null }]), last: undefined }),
    { gone: undefined, fn: () => 1, list: [{ gone: undefined, kept: null }], last: undefined },
  ],
  ["items JSON writes as null", () => lazy([undefined, () => 1, 1]), [undefined, () => 1, 1]],
  [
    "an array holding a list, and items left out beside it",
    () => [undefined, lazy([lazy([])]), {}],
    [undefined, [[]], {}],
  ],
  [
    "text with line breaks and escapes in it",
    () => ({ list: lazy(["a\nb", '"}\n]', "\u2028"]) }),
    { list: ["a\nb", '"}\n]', "\u2028"] },
  ],
  ["no list at all", () => ({ a: [1, { b: {} }], c: "d" }), { a: [1, { b: {} }], c: "d" }],
  ["a plain value", () => "text", "text"],
];

export function outputChecks() {
  const checks = [];
  for (const [name, made, plain] of JSON_CASES) {
    const text = [...jsonLines(made())].join("\n");
    checks.push([`JSON made piece by piece: ${name}`, same(text, JSON.stringify(plain, null, 2))]);
  }
  {
    // Each item made only when the text has come to it: the text of the items before the one
    // before it is out when it is made.
    const out = { items: 0 };
    const madeAt = [];
    const keys = ["a", "b", "c", "d"];
    const items = (function* () {
      for (const key of keys) {
        madeAt.push(out.items);
        yield { [key]: 1 };
      }
    })();
    let text = "";
    for (const group of jsonLines({ head: 1, changes: new JsonList(items) })) {
      text += `${group}\n`;
      out.items = keys.filter((key) => text.includes(`"${key}"`)).length;
    }
    checks.push([
      "JSON made piece by piece: each item made when its text is written",
      same(madeAt.map((written, k) => written >= k - 1), [true, true, true, true]),
    ]);
  }
  checks.push(...useChecks());
  return checks;
}

// The uses of every entry, one at a time, in the order found, each with its entry's fields.
function useChecks() {
  const entry = (name, seqs) => ({ name, uses: seqs.map((seq) => ({ seq })) });
  // A spread of entries and uses, each entry's uses in the order found.
  const spread = [];
  let seq = 0;
  for (let i = 0; i < 40; i += 1) spread.push(entry(`e${i}`, []));
  for (let n = 0; n < 400; n += 1) spread[(n * 7919) % 37 % (1 + (n % 40))].uses.push({ seq: seq++ });
  const some = spread.filter((e) => e.uses.length > 0);
  const cases = [
    ["one entry, one use", [entry("a", [4])]],
    ["two entries, interleaved", [entry("a", [1, 4, 5]), entry("b", [2, 3, 6])]],
    ["entries in no order of their first use", [entry("a", [9]), entry("b", [1, 8]), entry("c", [0, 2, 3])]],
    ["entries taken in turn down to the last", [entry("a", [0, 5]), entry("b", [1, 4]), entry("c", [2, 3])]],
    [`${some.length} entries, ${seq} uses`, some],
    ["no entry", []],
  ];
  return cases.map(([name, entries]) => {
    const rows = [...eachUse(entries)];
    const got = rows.map((row) => [row.name, row.uses.map((use) => use.seq)]);
    const want = entries
      .flatMap((e) => e.uses.map((use) => [e.name, [use.seq]]))
      .sort((a, b) => a[1][0] - b[1][0]);
    const problems = same(got, want);
    for (const row of rows) {
      const of = Object.getPrototypeOf(row);
      if (!entries.includes(of) || !of.uses.includes(row.uses[0])) problems.push(`${row.name}: a use not its entry's`);
    }
    return [`every use: ${name}`, problems];
  }).concat([foundChecks()]);
}

// The uses of a comparison in the order it finds them: operation by operation, each one's
// parameters, then its messages, then its own words; a change inside a named schema, inside a
// component parameter and outside any schema alike.
function foundChecks() {
  const base = structuredClone(petstore);
  const next = structuredClone(petstore);
  next.paths["/pets/{petId}"].get.summary = "one pet";
  next.paths["/pets/{petId}"].put.summary = "a pet kept";
  next.components.schemas.Pet.properties.name.type = "integer";
  next.components.parameters.PetId.schema.type = "string";
  const lines = everyUse(compare(base, next).entries).map((use) => use.line);
  return [
    "every use: a comparison's, in the order found",
    same(lines, [
      'GET /pets/{petId} path parameter petId: type changed from "integer" to "string" — e.g. sends 0',
      'GET /pets/{petId} response 200 (application/json), property name: type changed from "string" to "integer" — e.g. reads 0',
      'GET /pets/{petId}: summary added: "one pet"',
      'PUT /pets/{petId} path parameter petId: type changed from "integer" to "string" — e.g. sends 0',
      'PUT /pets/{petId} request body (application/json), property name: type changed from "string" to "integer" — e.g. sends ""',
      'PUT /pets/{petId}: summary added: "a pet kept"',
    ]),
  ];
}

// A stream as the writer sees one: each write recorded; a write the stream cannot take yet
// returns false until "drain"; `fail` makes a write fail (errored), as a reader gone does.
class Stream extends EventEmitter {
  constructor({ room = Infinity, failAt = Infinity } = {}) {
    super();
    this.writes = [];
    this.room = room;
    this.failAt = failAt;
    this.errored = null;
    this.waiting = false;
  }

  write(text) {
    if (this.waiting) this.wroteWhileFull = true;
    this.writes.push(text);
    if (this.writes.length >= this.failAt) {
      this.errored = new Error("EPIPE");
      queueMicrotask(() => this.emit("error", this.errored));
      return false;
    }
    this.waiting = this.writes.length % this.room === 0;
    if (this.waiting) setImmediate(() => ((this.waiting = false), this.emit("drain")));
    return !this.waiting;
  }
}

// Lines "line 0".."line n-1", counting how many were made.
function* numbered(n, made = { count: 0 }) {
  for (let i = 0; i < n; i += 1) {
    made.count += 1;
    yield `line ${i}`;
  }
}

const wholeText = (n) => Array.from({ length: n }, (_, i) => `line ${i}\n`).join("");

// Each: [name, lines, options (held, chunk), stream, what must hold].
export async function writerChecks() {
  const checks = [];
  const run = async (lines, options, stream = new Stream()) => {
    const order = [];
    const written = stream.write.bind(stream);
    stream.write = (text) => (order.push("write"), written(text));
    const result = await writeLines(lines, stream, { ...options, first: () => order.push("first") });
    return { result, order, writes: stream.writes, stream };
  };

  {
    const got = await run(numbered(1000), { held: 1 << 20, chunk: 100 });
    checks.push([
      "writer: a report shorter than what is held is written once, whole, after the notes",
      [
        ...same(got.writes, [wholeText(1000)]),
        ...same(got.order, ["first", "write"]),
        ...same(got.result, true),
      ],
    ]);
  }
  {
    const got = await run(numbered(1000), { held: 500, chunk: 100 });
    const problems = same(got.writes.join(""), wholeText(1000));
    const [head, ...rest] = got.writes;
    const longest = "line 999\n".length;
    if (!(head.length >= 500 && head.length < 500 + longest)) problems.push(`first write of ${head.length} characters`);
    for (const text of rest.slice(0, -1)) {
      if (!(text.length >= 100 && text.length < 100 + longest)) problems.push(`a write of ${text.length} characters`);
    }
    if (!(rest.at(-1).length <= 100 + longest)) problems.push(`a last write of ${rest.at(-1).length}`);
    problems.push(...same(got.order.slice(0, 2), ["first", "write"]), ...same(got.result, true));
    if (got.order.filter((step) => step === "first").length !== 1) problems.push(`the notes: ${got.order}`);
    checks.push(["writer: a long report in chunks, the first once what is held is full", problems]);
  }
  {
    // Exactly as long as what is held, then as long as a chunk: written when full, nothing left.
    const line = "x".repeat(9);
    const got = await run([line, line, line, line], { held: 20, chunk: 10 });
    checks.push([
      "writer: a chunk written as soon as it is full",
      same(got.writes, [`${line}\n${line}\n`, `${line}\n`, `${line}\n`]),
    ]);
  }
  {
    // The report's own sizes: 16 MiB held, then chunks of 64 KiB (lines of 1 KiB here).
    const line = "x".repeat(1023);
    const got = await run(Array.from({ length: 16 * 1024 + 200 }, () => line), {});
    checks.push([
      "writer: by default 16 MiB held, then chunks of 64 KiB",
      same(
        got.writes.map((text) => text.length / 1024),
        [16 * 1024, 64, 64, 64, 8],
      ),
    ]);
  }
  {
    const got = await run([], {});
    checks.push(["writer: no line: the notes, nothing written", [...same(got.order, ["first"]), ...same(got.result, true)]]);
  }
  {
    const got = await run([""], {});
    checks.push(["writer: an empty line is a line feed", same(got.writes, ["\n"])]);
  }
  {
    // A stream that takes two writes, then must drain before the next.
    const stream = new Stream({ room: 2 });
    const got = await run(numbered(200), { held: 50, chunk: 50 }, stream);
    checks.push([
      "writer: a full stream is waited on, never written to",
      [
        ...(stream.wroteWhileFull ? ["written to while full"] : []),
        ...same(got.writes.join(""), wholeText(200)),
        ...same(got.result, true),
      ],
    ]);
  }
  {
    // A reader gone at the third write: no more lines made, no more writes.
    const made = { count: 0 };
    const stream = new Stream({ failAt: 3 });
    stream.on("error", () => {});
    const got = await run(numbered(10000, made), { held: 100, chunk: 100 }, stream);
    const problems = [...same(got.result, false), ...same(got.writes.length, 3)];
    if (made.count > 3 * 20) problems.push(`${made.count} lines made for 3 writes`);
    checks.push(["writer: a stream that fails stops the report", problems]);
  }
  {
    // A stream that fails while it is waited on.
    const stream = new Stream({ room: 1 });
    stream.on("error", () => {});
    stream.write = function (text) {
      this.writes.push(text);
      setImmediate(() => {
        this.errored = new Error("EPIPE");
        this.emit("error", this.errored);
      });
      return false;
    };
    const got = await writeLines(numbered(1000), stream, { held: 100, chunk: 100 });
    checks.push(["writer: a stream that fails while full stops the report", [...same(got, false), ...same(stream.writes.length, 1)]]);
  }
  {
    // A stream that says it failed at once, within the write: never waited on.
    const stream = new Stream();
    stream.on("error", () => {});
    stream.write = function (text) {
      this.writes.push(text);
      this.errored = new Error("EPIPE");
      this.emit("error", this.errored);
      return false;
    };
    const got = await writeLines(numbered(1000), stream, { held: 100, chunk: 100 });
    checks.push(["writer: a stream that fails within a write stops the report", [...same(got, false), ...same(stream.writes.length, 1)]]);
  }
  for (const [name, held, want] of [
    ["a failure in a report still held: nothing written", 1 << 20, []],
    ["a failure in a long report: what was made before it is written", 20, ["line 0\nline 1\nline 2\n"]],
  ]) {
    const failing = (function* () {
      yield* numbered(3);
      throw new Error("made wrong");
    })();
    const stream = new Stream();
    let thrown;
    try {
      await writeLines(failing, stream, { held, chunk: 20 });
    } catch (error) {
      thrown = error.message;
    }
    checks.push([`writer: ${name}`, [...same(stream.writes, want), ...same(thrown, "made wrong")]]);
  }
  return checks;
}
