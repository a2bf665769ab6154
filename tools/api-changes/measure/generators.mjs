// By hand, not a test: which generator makes values that the validator accepts for more of the
// real schemas. The schemas are those the non-breaking check (test/generated.mjs) draws values
// from: for each changed API of two releases of a collection, compared both ways, the schema of
// each pair found non-breaking on a side that must keep working. For each, both generators make
// values (fast-check through test/generated.mjs's arbitraries, and json-schema-faker on the same
// schema written as plain JSON Schema, as test/proofs.mjs writes it for Ajv) until 200 are valid or
// 1,000 were made; a schema counts for a generator when it reached 200 valid values. The time is
// each generator's, with the validator's, until then.
//
// Usage (in tools/api-changes, after npm ci --ignore-scripts):
//   node measure/generators.mjs OLD_ROOT NEW_ROOT [--every N] [--per-api N] [--seconds S]
// OLD_ROOT and NEW_ROOT hold the two releases' documents (as real-documents unpacks them); every
// N-th changed API in path order is measured (1: all), at most --per-api schemas of each run,
// spread evenly; a generator still making values for one schema after S seconds stops there.
import { createHash } from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { parseArgs } from "node:util";
import fc from "fast-check";
import { compare } from "../compare.mjs";
import { placeOf } from "../proofs.mjs";
import { Reader } from "../reading.mjs";
import { arbitraryOf, fakerSamples, keptPairs } from "../test/generated.mjs";
import { validatorOf } from "../test/proofs.mjs";

const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: {
    every: { type: "string", default: "1" },
    "per-api": { type: "string", default: "20" },
    seconds: { type: "string", default: "5" },
  },
});
const [oldRoot, newRoot] = positionals;
const every = Number(options.every);
const perApi = Number(options["per-api"]);
const budgetMs = Number(options.seconds) * 1000;
const WANTED = 200;
const MOST = 1000;
const BATCH = 20;

function documentsUnder(root) {
  const found = new Map();
  for (const entry of fs.readdirSync(root, { withFileTypes: true, recursive: true })) {
    if (!entry.isFile() || !/\.(json|ya?ml)$/i.test(entry.name)) continue;
    const file = path.join(entry.parentPath ?? entry.path, entry.name);
    found.set(path.relative(root, file), file);
  }
  return found;
}

const hash = (file) => createHash("sha1").update(fs.readFileSync(file)).digest("hex");
const olds = documentsUnder(oldRoot);
const news = documentsUnder(newRoot);
const changed = [...olds.keys()]
  .filter((name) => news.has(name) && hash(olds.get(name)) !== hash(news.get(name)))
  .sort();
const chosen = changed.filter((_, i) => i % every === 0);

// One generator on one schema: { valid, made, ms }.
function measure(make, valid) {
  const start = performance.now();
  let good = 0;
  let made = 0;
  while (good < WANTED && made < MOST && performance.now() - start < budgetMs) {
    let values;
    try {
      values = make(made, Math.min(BATCH, MOST - made, WANTED - good));
    } catch {
      break;
    }
    for (const value of values) {
      made += 1;
      try {
        if (valid(value)) good += 1;
      } catch {}
      if (good >= WANTED) break;
    }
  }
  return { valid: good, made, ms: performance.now() - start };
}

const results = { fastCheck: [], faker: [] };
let apis = 0;
let skipped = 0;
let unreadable = 0;
const reader = new Reader();
for (const name of chosen) {
  let base;
  let next;
  try {
    base = await reader.read(olds.get(name));
    next = await reader.read(news.get(name));
    if (!String(base.root.openapi ?? "").startsWith("3.") || !String(next.root.openapi ?? "").startsWith("3.")) continue;
  } catch {
    skipped += 1;
    continue;
  }
  apis += 1;
  for (const [a, b] of [[base, next], [next, base]]) {
    let cx;
    try {
      cx = compare(a.root, b.root);
    } catch {
      skipped += 1;
      continue;
    }
    const docs = { base: [cx.base, a.root], next: [cx.next, b.root] };
    const plain = {};
    const validators = {};
    const seen = new Set();
    const schemas = [];
    for (const { a: sa, b: sb, side } of keptPairs(cx, cx.entries)) {
      const keep = side === "sends" ? "base" : "next";
      const schema = side === "sends" ? sa : sb;
      const at = placeOf(docs[keep][0], schema);
      if (at === undefined || seen.has(`${keep} ${at.pointer}`)) continue;
      seen.add(`${keep} ${at.pointer}`);
      schemas.push({ keep, schema, pointer: at.pointer });
    }
    const step = Math.max(1, schemas.length / perApi);
    for (let i = 0; i < schemas.length && schemas.length > 0; i += step) {
      const { keep, schema, pointer } = schemas[Math.floor(i)];
      const [doc, root] = docs[keep];
      try {
        validators[keep] ??= validatorOf(root, `${keep}.json`);
      } catch {
        unreadable += 1; // the validator refuses the document (two schemas of one $id)
        break;
      }
      plain[keep] ??= validators[keep].plain;
      const valid = (value) => validators[keep](pointer, value);
      let arbitrary;
      try {
        arbitrary = arbitraryOf(doc, schema);
      } catch {}
      results.fastCheck.push(
        measure((from, n) => (arbitrary ? fc.sample(arbitrary, { numRuns: n, seed: 29 + from }) : []), valid),
      );
      results.faker.push(measure((from, n) => fakerSamples(plain[keep], pointer, n, 29 + from), valid));
    }
  }
  process.stderr.write(`\r${apis}/${chosen.length} APIs, ${results.faker.length} schemas`);
}
process.stderr.write("\n");

const percent = (n, of) => `${((100 * n) / Math.max(1, of)).toFixed(1)}%`;
const median = (list) => {
  const sorted = [...list].sort((x, y) => x - y);
  return sorted.length === 0 ? 0 : sorted[Math.floor(sorted.length / 2)];
};
console.log(
  `${changed.length} changed APIs, ${chosen.length} chosen (every ${every}), ${apis} read, ${skipped} left out, ` +
    `${unreadable} runs whose document the validator refuses; ` +
    `${results.faker.length} schemas (at most ${perApi} per API and direction)`,
);
for (const [label, list] of [["fast-check (test/generated.mjs)", results.fastCheck], ["json-schema-faker", results.faker]]) {
  const full = list.filter((r) => r.valid >= WANTED).length;
  const some = list.filter((r) => r.valid > 0).length;
  const ms = list.map((r) => r.ms);
  const total = ms.reduce((x, y) => x + y, 0);
  console.log(
    `${label}: ${WANTED} valid values for ${full} (${percent(full, list.length)}), at least one for ${some} ` +
      `(${percent(some, list.length)}); per schema ${(total / Math.max(1, list.length)).toFixed(1)} ms mean, ` +
      `${median(ms).toFixed(1)} ms median, ${Math.max(0, ...ms).toFixed(0)} ms most`,
  );
}
const both = results.faker.filter((r, i) => r.valid >= WANTED && results.fastCheck[i].valid >= WANTED).length;
const onlyFc = results.fastCheck.filter((r, i) => r.valid >= WANTED && results.faker[i].valid < WANTED).length;
const onlyFaker = results.faker.filter((r, i) => r.valid >= WANTED && results.fastCheck[i].valid < WANTED).length;
console.log(`both ${both}, only fast-check ${onlyFc}, only json-schema-faker ${onlyFaker}`);
