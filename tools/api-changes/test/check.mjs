// The report's verdicts on two real documents checked: every proof by the validator (proven,
// unproven, refuted) and every non-breaking pair of schemas by generated values (checked,
// counterexamples). Prints one JSON line of counts, then each problem on a line of its own.
// Used by real-documents; needs the development packages (npm ci --ignore-scripts).
//
// Usage: node test/check.mjs BASE NEW
import { Reader } from "../reading.mjs";
import { verdictProblems } from "./proofs.mjs";

const [baseFile, nextFile] = process.argv.slice(2);
const reader = new Reader();
const base = await reader.read(baseFile);
const next = await reader.read(nextFile);
const counts = { proven: 0, unproven: 0, refuted: 0, text: 0, checked: 0, values: 0, counterexamples: 0 };
const files = { base: { ...base.files, given: baseFile }, next: { ...next.files, given: nextFile } };
// Half a second of json-schema-faker per schema: a real schema of deep references can take minutes.
const problems = verdictProblems(base.root, next.root, counts, files, { fakerMs: 500 });
console.log(JSON.stringify(counts));
for (const problem of problems) console.log(problem);
