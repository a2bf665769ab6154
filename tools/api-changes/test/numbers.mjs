// Checks of numbers beyond what a double holds (numbers.mjs): read from JSON and YAML by their
// written value, compared by it (two that differ in a digit past a double's precision are a change;
// 1.0 and 1 are not) and shown as written, in the lines and as raw JSON numbers in the JSON form.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { run } from "../api-changes.mjs";
import { jsonOf, mayBeWritten, numberOf, Written } from "../numbers.mjs";
import { parseText } from "../parsing.mjs";
import { withoutProof } from "./fixtures.mjs";

const same = (got, want) =>
  JSON.stringify(got) === JSON.stringify(want)
    ? []
    : [`got:      ${JSON.stringify(got)}`, `expected: ${JSON.stringify(want)}`];

// Each: [text, what it is read as: a number, or the text of a Written].
const READ = [
  ["1", 1],
  ["1.0", 1],
  ["1e0", 1],
  ["-0", -0],
  ["0.1", 0.1],
  ["1e21", 1e21],
  ["5e-324", 5e-324],
  ["0e999", 0],
  ["9007199254740992", 9007199254740992],
  ["9007199254740993", "9007199254740993"],
  ["9007199254740993.0", "9007199254740993"],
  ["90071992547409930e-1", "9007199254740993"],
  ["-9007199254740993", "-9007199254740993"],
  ["1e400", "1e400"],
  ["10e399", "1e400"],
  ["-1E+400", "-1e400"],
  ["1e-400", "1e-400"],
  ["1.5e-400", "1.5e-400"],
  ["0.10000000000000000555", "0.10000000000000000555"],
  ["0.000001234567890123456789", "0.000001234567890123456789"],
  ["0.0000001234567890123456789", "1.234567890123456789e-7"],
  ["12345678901234567.89", "12345678901234567.89"],
  ["9007199254740993000", "9007199254740993000"],
  ["90071992547409931000", "90071992547409931000"],
  ["123456789012345678901", "123456789012345678901"],
  ["1234567890123456789012", "1.234567890123456789012e21"],
  ["100000000000000000000000000001", "1.00000000000000000000000000001e29"],
];

// Each: [text, whether it may hold a number a double does not hold].
const MAY_BE = [
  ["9007199254740993", true],
  ["1e400", true],
  ["900719925474099", false],
  ['{"a": 1e400}', true],
  ['{"a": [1, 12345678901234567]}', true],
  ['{"a":\n  -1.5e-400}', true],
  ["[12345678901234567]", true],
  ['{"a": 1.5e10}', false],
  ['"12345678901234567"', false],
  [`{"padding": "${"p".repeat(60)}", "id": "${"1".repeat(35)}"}`, false],
  ['{"hash": "13f1e99741e3e004"}', false],
  ['{"id": "x12345678901234567"}', false],
  [`{"digits": "${"1".repeat(100)}"}`, true],
  // A run of up to 64 characters of numbers before the digits is looked past; a longer one is
  // taken as a number.
  [`{"a": "${"e".repeat(64)}1234567890123456"}`, false],
  [`{"a": "${"e".repeat(65)}1234567890123456"}`, true],
];

export function numberChecks() {
  const checks = [];
  const read = READ.map(([text]) => {
    const number = numberOf(text);
    return number instanceof Written ? number.text : number;
  });
  checks.push(["numbers: each read as its double, or kept as written", same(read.map(String), READ.map(([, want]) => String(want)))]);
  checks.push([
    "numbers: -0 read as -0, and one object per written value",
    [
      ...(Object.is(numberOf("-0"), -0) ? [] : ["-0 not read as -0"]),
      ...(numberOf("1e400") === numberOf("10e399") ? [] : ["1e400 and 10e399 are two objects"]),
      ...(numberOf("1e400") !== numberOf("1e401") ? [] : ["1e400 and 1e401 are one object"]),
    ],
  ]);
  checks.push([
    "numbers: the quick test finds numbers, not text inside strings",
    same(MAY_BE.map(([text]) => mayBeWritten(text)), MAY_BE.map(([, want]) => want)),
  ]);
  checks.push([
    "numbers: JSON text with a number kept as written",
    same(
      [
        jsonOf({ a: [numberOf("1e400"), 1, undefined, null], b: undefined, c: { d: numberOf("-9007199254740993") } }),
        jsonOf(numberOf("1e-400")),
        jsonOf({ plain: [1, "x"] }),
      ],
      ['{"a":[1e400,1,null,null],"c":{"d":-9007199254740993}}', "1e-400", '{"plain":[1,"x"]}'],
    ),
  ]);
  return checks;
}

// A document whose response schema has `number` as its maximum, its enum value and its example,
// and an extension holding it: as JSON, or as YAML.
const documentOf = (number, form) =>
  form === "json"
    ? `{"openapi": "3.1.0", "info": {"title": "Numbers", "version": "1"}, "paths": {"/n": {"get": ` +
      `{"responses": {"200": {"description": "ok", "content": {"application/json": {"schema": ` +
      `{"type": "number", "maximum": ${number}, "enum": [${number}, 1], "example": ${number}}}}}}}}}, ` +
      `"x-limit": ${number}}`
    : `openapi: 3.1.0\ninfo: {title: Numbers, version: "1"}\npaths:\n  /n:\n    get:\n      responses:\n` +
      `        "200":\n          description: ok\n          content:\n            application/json:\n` +
      `              schema: {type: number, maximum: ${number}, enum: [${number}, 1], example: ${number}}\n` +
      `x-limit: ${number}\n`;

const PLACE = "GET /n response 200 (application/json)";
const changed = (a, b) => [
  `breaking      ${PLACE}: enum value ${b} added (the client reads it)`,
  `breaking      ${PLACE}: maximum changed from ${a} to ${b}`,
  `non-breaking  ${PLACE}: enum value ${a} removed (the client reads it)`,
  `documentation ${PLACE}: example changed from ${a} to ${b}`,
  `documentation x-limit: changed from ${a} to ${b}`,
  "API changes: 2 breaking (2 unproven), 1 non-breaking, 2 documentation",
];
const ZERO = ["API changes: 0 breaking, 0 non-breaking, 0 documentation"];

// Each: [name, BASE's number, NEW's number, the lines].
const REPORTS = [
  ["1e400 against 1e401: a change, shown as written", "1e400", "1e401", changed("1e400", "1e401")],
  [
    "2^53 against 2^53 + 1: a change",
    "9007199254740992",
    "9007199254740993",
    changed("9007199254740992", "9007199254740993"),
  ],
  ["1.0 against 1: the same value, no change", "1.0", "1", ZERO],
  ["2^53 + 1 written two ways: the same value, no change", "9007199254740993", "9007199254740993.0", ZERO],
  ["1e400 against 1e400: no change", "1e400", "10e399", ZERO],
];

// Each: [JSON text, its value's JSON with each number kept as written].
const PARSED = [
  ['{"a": 1e400, "b": [1, 9007199254740993], "c": {"d": -1e-400}}', '{"a":1e400,"b":[1,9007199254740993],"c":{"d":-1e-400}}'],
  ['[1, [2, 1e400], {"x": [3, 1e401]}, 1e402]', "[1,[2,1e400],{\"x\":[3,1e401]},1e402]"],
  ['{"s": "1e400, [1e400", "k\\"e:y" \n : 1e400, "t": "]}"}', '{"s":"1e400, [1e400","k\\"e:y":1e400,"t":"]}"}'],
  ['{"a": 1e400, "a": 2, "b": 1e400, "b": 1e401}', '{"a":2,"b":1e401}'],
  ['{"c": {"d": 9007199254740993}, "c": {"d": 9007199254740992}}', '{"c":{"d":9007199254740992}}'],
  ['{"c": [9007199254740993], "e": 1, "c": [9007199254740992]}', '{"c":[9007199254740992],"e":1}'],
  ['{"x": 1e400, "d": 1, "d": 2}', '{"x":1e400,"d":2}'],
  ['{"b": 1e400, "a": "b"}', '{"b":1e400,"a":"b"}'],
  ['{"p": {"q": 1e400, "s": 1}}', '{"p":{"q":1e400,"s":1}}'],
  ['{"z": 0.10000000000000000555}', '{"z":0.10000000000000000555}'],
  ['{"__proto__": 9007199254740993}', '{"__proto__":9007199254740993}'],
  ['{"plain": [1.0, 12345678901234567e-1]}', '{"plain":[1,1234567890123456.7]}'],
];

export async function numberReportChecks(scratch) {
  const checks = [];
  const parsed = [];
  for (const [text] of PARSED) parsed.push(jsonOf((await parseText(text)).value));
  checks.push(["numbers: read from JSON text at their places", same(parsed, PARSED.map(([, want]) => want))]);
  const dir = join(scratch, "numbers");
  mkdirSync(dir, { recursive: true });
  for (const form of ["json", "yaml"]) {
    for (const [name, a, b, want] of REPORTS) {
      const base = join(dir, `base.${form}`);
      const next = join(dir, `next.${form}`);
      writeFileSync(base, documentOf(a, form));
      writeFileSync(next, documentOf(b, form));
      const got = await run([base, next]);
      const lines = got.out.map((line) => withoutProof(line.replace(/ \[[0-9a-f]{8}\]$/, "")));
      const problems = same(lines, want.map(withoutProof));
      if (got.status !== (want.length > 1 ? 1 : 0)) problems.push(`exit status ${got.status}`);
      checks.push([`numbers in ${form.toUpperCase()}: ${name}`, problems]);
    }
    // The JSON form: the values as JSON numbers, written raw.
    writeFileSync(join(dir, `base.${form}`), documentOf("1e400", form));
    writeFileSync(join(dir, `next.${form}`), documentOf("-9007199254740993", form));
    const got = await run(["--json", join(dir, `base.${form}`), join(dir, `next.${form}`)]);
    const text = got.out.join("\n");
    const problems = [];
    for (const raw of ['"before": 1e400,', '"after": -9007199254740993', "x-limit: changed from 1e400 to -9007199254740993"]) {
      if (!text.includes(raw)) problems.push(`no ${raw}`);
    }
    if (/"(before|after)": null/.test(text)) problems.push(`a value not as written: ${text}`);
    checks.push([`numbers in ${form.toUpperCase()}: the JSON form writes them raw`, problems]);
  }
  return checks;
}
