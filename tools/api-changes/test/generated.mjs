// Non-breaking verdicts checked with generated values: for a pair of schemas whose changes are all
// non-breaking (or documentation) on one side, values are generated from the schema that must keep
// working (BASE's for what the client sends, NEW's for what it reads) with fast-check, those the
// validator (Ajv) accepts there are kept, and each is checked against the other side's schema. A
// value refused there is a counterexample: a break the report missed. Where fast-check's values
// give fewer than SAMPLES valid ones, json-schema-faker makes the rest from the same schema as the
// validator reads it: on the real documents' schemas each reaches 200 valid values where the other
// does not for some (see the README), and the two together for the most.
import fc from "fast-check";
import { createGeneratorSync } from "json-schema-faker";
import { MessageChannel, receiveMessageOnPort, Worker } from "node:worker_threads";
import { someChange } from "../changes.mjs";
import { placeOf } from "../proofs.mjs";
import { classOf } from "../rules.mjs";
import { compareSchema } from "../schemas.mjs";
import { isObject } from "../values.mjs";

// Values tried per pair and side.
export const SAMPLES = 200;

const list = (value) => (Array.isArray(value) ? value : []);

const FORMATS = {
  "date-time": ["2020-01-01T00:00:00Z", "1999-12-31T23:59:59.5+01:00"],
  date: ["2020-01-01", "1999-12-31"],
  time: ["00:00:00Z", "23:59:59+01:00"],
  email: ["a@example.com", "x.y@example.org"],
  uri: ["https://example.com", "https://example.com/a?b=c"],
  url: ["https://example.com"],
  uuid: ["00000000-0000-0000-0000-000000000000", "123e4567-e89b-12d3-a456-426614174000"],
  ipv4: ["127.0.0.1", "10.0.0.1"],
  ipv6: ["::1", "fe80::1"],
  hostname: ["example.com", "a.example.org"],
};

// An arbitrary of the values `raw` (in `doc`) allows, as far as it reads the schema; the values
// are checked by the validator before they count.
export function arbitraryOf(doc, raw, depth = 0) {
  const schema = doc.get(raw);
  if (schema === true || schema === undefined || !isObject(schema))
    return depth > 2 ? fc.constant(null) : fc.jsonValue({ maxDepth: 1 });
  const inner = (value) => arbitraryOf(doc, value, depth + 1);
  if (depth > 6) return fc.constant(null);
  let arbitrary;
  if (Object.hasOwn(schema, "const")) arbitrary = fc.constant(schema.const);
  else if (Array.isArray(schema.enum) && schema.enum.length > 0)
    arbitrary = fc.constantFrom(...schema.enum);
  else if (list(schema.oneOf).length > 0 || list(schema.anyOf).length > 0)
    arbitrary = fc.oneof(...[...list(schema.oneOf), ...list(schema.anyOf)].map(inner));
  else if (list(schema.allOf).length > 0 && schema.type === undefined && !schema.properties)
    arbitrary = objectOf(doc, schema, depth) ?? inner(schema.allOf[0]);
  else {
    const types = schema.type === undefined ? guessTypes(schema) : list([schema.type].flat());
    const arbitraries = types.map((type) => typed(doc, schema, type, depth)).filter(Boolean);
    arbitrary = arbitraries.length > 0 ? fc.oneof(...arbitraries) : fc.jsonValue({ maxDepth: 1 });
  }
  return schema.nullable === true ? fc.oneof(fc.constant(null), arbitrary) : arbitrary;
}

function guessTypes(schema) {
  if (schema.properties || schema.required || schema.allOf) return ["object"];
  if (schema.items) return ["array"];
  if (schema.pattern || schema.format || schema.minLength !== undefined) return ["string"];
  if (schema.minimum !== undefined || schema.maximum !== undefined) return ["number"];
  return [];
}

function typed(doc, schema, type, depth) {
  switch (type) {
    case "null":
      return fc.constant(null);
    case "boolean":
      return fc.boolean();
    case "integer":
    case "number": {
      const min = typeof schema.minimum === "number" ? schema.minimum : -1000;
      const max = typeof schema.maximum === "number" ? schema.maximum : 1000;
      if (typeof schema.multipleOf === "number" && schema.multipleOf > 0) {
        const m = schema.multipleOf;
        return fc
          .integer({ min: Math.ceil(min / m), max: Math.max(Math.ceil(min / m), Math.floor(max / m)) })
          .map((n) => n * m);
      }
      if (type === "integer")
        return fc.integer({ min: Math.ceil(min), max: Math.max(Math.ceil(min), Math.floor(max)) });
      return fc.double({ min, max: Math.max(min, max), noNaN: true, noDefaultInfinity: true });
    }
    case "string": {
      if (FORMATS[schema.format]) return fc.constantFrom(...FORMATS[schema.format]);
      if (typeof schema.pattern === "string") {
        try {
          return fc.stringMatching(new RegExp(schema.pattern, "u"));
        } catch {
          return fc.string();
        }
      }
      const minLength = typeof schema.minLength === "number" ? schema.minLength : 0;
      const maxLength = typeof schema.maxLength === "number" ? schema.maxLength : minLength + 12;
      return fc.string({ minLength, maxLength: Math.max(minLength, Math.min(maxLength, minLength + 40)) });
    }
    case "array": {
      const minLength = typeof schema.minItems === "number" ? schema.minItems : 0;
      const maxLength = Math.max(minLength, Math.min(schema.maxItems ?? minLength + 3, minLength + 3));
      const item = arbitraryOf(doc, schema.items ?? true, depth + 1);
      return schema.uniqueItems === true
        ? fc.uniqueArray(item, { minLength, maxLength, selector: (v) => JSON.stringify(v) })
        : fc.array(item, { minLength, maxLength });
    }
    case "object":
      return objectOf(doc, schema, depth);
    default:
      return undefined;
  }
}

// Objects: each property given or not (the required always), now and then one more.
function objectOf(doc, schema, depth) {
  const properties = {};
  const required = new Set();
  const gather = (s, level) => {
    const resolved = doc.get(s);
    if (!isObject(resolved) || level > 8) return;
    const own = doc.get(resolved.properties);
    if (isObject(own)) for (const [name, p] of Object.entries(own)) properties[name] ??= p;
    for (const name of list(resolved.required)) required.add(name);
    for (const part of list(resolved.allOf)) gather(part, level + 1);
  };
  gather(schema, 0);
  const arbitraries = {};
  for (const name of new Set([...Object.keys(properties), ...required])) {
    arbitraries[name] = arbitraryOf(doc, properties[name] ?? true, depth + 1);
  }
  const record = fc.record(arbitraries, { requiredKeys: [...required] });
  if (schema.additionalProperties === false) return record;
  const extra = isObject(doc.get(schema.additionalProperties))
    ? arbitraryOf(doc, schema.additionalProperties, depth + 1)
    : fc.jsonValue({ maxDepth: 0 });
  return fc
    .tuple(record, fc.option(extra, { freq: 4 }))
    .map(([value, more]) => (more === null || Object.hasOwn(value, "x-more") ? value : { ...value, "x-more": more }));
}

// The pairs of schemas of a comparison's schema changes that are non-breaking on a side: each
// { a, b, side }, with the pair's every change (the schemas it holds included) not breaking there.
export function keptPairs(cx, entries) {
  const pairs = new Map();
  for (const entry of entries) {
    if (entry.kind === "breaking") continue;
    for (const use of entry.uses) {
      const pair = use.change?.pair;
      if (pair === undefined || use.side === undefined) continue;
      const key = pairs.get(pair[0]) ?? new Map();
      pairs.set(pair[0], key);
      const sides = key.get(pair[1]) ?? new Set();
      key.set(pair[1], sides);
      sides.add(use.side);
    }
  }
  const out = [];
  for (const [a, byB] of pairs) {
    for (const [b, sides] of byB) {
      const changes = compareSchema(cx, a, b);
      for (const side of sides) {
        const breaks = someChange(changes, (change) => classOf(change.rule, side) === "breaking");
        if (!breaks) out.push({ a, b, side });
      }
    }
  }
  return out;
}

// Checks each kept pair with generated values: { checked, values, counterexamples, problems }.
// `fakerMs`, when given, bounds json-schema-faker's time per schema: for the by-hand runs on real
// documents (test/check.mjs), where a schema of deep references can take minutes. The tests give
// none, so that what they check does not depend on the machine's speed.
export function generatedProblems(cx, entries, validators, { seed = 29, fakerMs } = {}) {
  const result = { checked: 0, values: 0, counterexamples: 0, problems: [] };
  for (const { a, b, side } of keptPairs(cx, entries)) {
    const [keep, keepDoc, other, otherDoc] =
      side === "sends" ? ["base", cx.base, "next", cx.next] : ["next", cx.next, "base", cx.base];
    const keepSchema = side === "sends" ? a : b;
    const otherSchema = side === "sends" ? b : a;
    const keepAt = placeOf(keepDoc, keepSchema);
    const otherAt = placeOf(otherDoc, otherSchema);
    if (keepAt === undefined || otherAt === undefined) continue;
    let samples;
    try {
      samples = fc.sample(arbitraryOf(keepDoc, keepSchema), { numRuns: SAMPLES, seed });
    } catch {
      samples = []; // a schema fast-check's arbitraries cannot read: json-schema-faker's values alone
    }
    let valid = 0;
    let counterexample;
    const check = (values) => {
      for (const value of values) {
        if (!validators[keep](keepAt.pointer, value)) continue;
        valid += 1;
        if (!validators[other](otherAt.pointer, value)) {
          counterexample = value;
          return;
        }
      }
    };
    try {
      check(samples);
      if (counterexample === undefined && valid < SAMPLES)
        check(fakerSamples(validators[keep].plain, keepAt.pointer, SAMPLES - valid, seed, fakerMs));
    } catch {
      continue; // a schema the validator cannot read
    }
    if (valid === 0) continue;
    result.checked += 1;
    result.values += valid;
    if (counterexample !== undefined) {
      result.counterexamples += 1;
      result.problems.push(
        `counterexample (${side}): ${JSON.stringify(counterexample).slice(0, 200)} ` +
          `${keep} ${keepAt.pointer} accepts it, ${other} ${otherAt.pointer} refuses it`,
      );
    }
  }
  return result;
}

// Up to `count` values json-schema-faker makes from the schema at `pointer` of a document written
// as plain JSON Schema ({ schema, where } of test/proofs.mjs); fewer where it gives up or its
// `ms` milliseconds, when given, are out. With a time given (the runs on real documents), it runs
// in a worker thread of bounded memory: a real schema can make it take more memory than there
// is (amazonaws.com's redshift, 4 GB in a minute and a half), which ends the worker with no values,
// not the run.
export function fakerSamples(plain, pointer, count, seed, ms = Infinity) {
  if (plain === undefined) return [];
  const target = { $ref: `#${plain.where(pointer)}` };
  if (ms === Infinity) return fakerValues(plain.schema, target, count, seed, ms);
  return boundedFaker.values(plain.schema, target, count, seed, ms);
}

// The values json-schema-faker makes from `target` (a reference into `schema`), up to `count`,
// within `ms`.
export function fakerValues(schema, target, count, seed, ms) {
  const resolve = (ref) => {
    let at = schema;
    for (const key of ref.replace(/^#\/?/, "").split("/")) {
      if (at === null || typeof at !== "object") return undefined;
      const name = key.replaceAll("~1", "/").replaceAll("~0", "~");
      at = Object.hasOwn(at, name) ? at[name] : at[safeDecode(name)];
    }
    return at;
  };
  const faker = createGeneratorSync({ seed, refResolver: resolve, refDepthMax: 3, maxDepth: 8 });
  const values = [];
  const until = performance.now() + ms;
  try {
    while (values.length < count && performance.now() < until) values.push(faker.generate(target));
  } catch {
    // a schema it cannot generate from: the values made so far
  }
  return values;
}

// json-schema-faker in a worker thread with a memory limit, called as a function: each call
// waits for the worker's answer (test/faker-worker.mjs) on a shared flag; a worker that ran out of
// memory, or did not answer in time, is replaced by a new one at the next call. Each document is
// sent to a worker once.
const WORKER_MB = 1024;
const boundedFaker = {
  worker: undefined,
  values(schema, target, count, seed, ms) {
    if (this.worker === undefined) this.start();
    let id = this.ids.get(schema);
    const fresh = id === undefined;
    if (fresh) {
      id = this.ids.size;
      this.ids.set(schema, id);
    }
    Atomics.store(this.flag, 0, 0);
    this.port.postMessage({ id, schema: fresh ? schema : undefined, target, count, seed, ms });
    // Its own time, and as long again for sending the document and making the last value.
    const waited = Atomics.wait(this.flag, 0, 0, 2 * ms + 10000);
    const answer = receiveMessageOnPort(this.port);
    if (waited === "timed-out" || answer === undefined) {
      this.worker.terminate();
      this.worker = undefined;
      return [];
    }
    return answer.message;
  },
  start() {
    const { port1, port2 } = new MessageChannel();
    this.flag = new Int32Array(new SharedArrayBuffer(4));
    this.worker = new Worker(new URL("./faker-worker.mjs", import.meta.url), {
      workerData: { port: port2, flag: this.flag },
      transferList: [port2],
      resourceLimits: { maxOldGenerationSizeMb: WORKER_MB },
    });
    // Out of memory, it ends: the call that waits for it gives up.
    this.worker.on("error", () => {});
    this.worker.unref();
    this.port = port1;
    this.ids = new Map();
  },
};

const safeDecode = (text) => {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
};

// json-schema-faker's values made in the worker are those made in this process, for each
// document sent (a second document, then the first again).
export function generatorChecks() {
  const document = (minimum) => ({
    schema: { $defs: { A: { type: "object", required: ["n"], properties: { n: { type: "integer", minimum } } } } },
    where: (pointer) => pointer,
  });
  const problems = [];
  for (const plain of [document(1), document(100)].flatMap((d) => [d, d])) {
    const here = fakerSamples(plain, "/$defs/A", 5, 29);
    const there = fakerSamples(plain, "/$defs/A", 5, 29, 60000);
    if (here.length !== 5 || JSON.stringify(here) !== JSON.stringify(there)) {
      problems.push(`in this process ${JSON.stringify(here)}, in the worker ${JSON.stringify(there)}`);
    }
  }
  return [["generated values: json-schema-faker's in its worker as in this process", problems]];
}
