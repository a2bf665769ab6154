// Checks of where a text stops being JSON (jsontext.mjs) or YAML (parsing.mjs): the report's own
// words and the line and column, for each kind of mistake; and the numbers of JSON text found by
// their places.
import { notJson, numbersIn } from "../jsontext.mjs";
import { jsonOf } from "../numbers.mjs";
import { parseText } from "../parsing.mjs";

const same = (got, want) =>
  JSON.stringify(got) === JSON.stringify(want)
    ? []
    : [`got:      ${JSON.stringify(got)}`, `expected: ${JSON.stringify(want)}`];

// Each: [text, why it is not JSON].
const MISTAKES = [
    ["[1x]", "not JSON (\",\" or \"]\" expected at line 1, column 3)"],
    ["[123x]", "not JSON (\",\" or \"]\" expected at line 1, column 5)"],
    ["[1.25x]", "not JSON (\",\" or \"]\" expected at line 1, column 6)"],
    ["[1e5x]", "not JSON (\",\" or \"]\" expected at line 1, column 5)"],
    ["[1e+5x]", "not JSON (\",\" or \"]\" expected at line 1, column 6)"],
    ["[1E-55x]", "not JSON (\",\" or \"]\" expected at line 1, column 7)"],
    ["[-0.5x]", "not JSON (\",\" or \"]\" expected at line 1, column 6)"],
    ["[-x]", "not JSON (a value expected (an object, array, string, number, true, false or null) at line 1, column 2)"],
    ["[\"a\\n\"x]", "not JSON (\",\" or \"]\" expected at line 1, column 7)"],
    ["[\"\\u00e9\"x]", "not JSON (\",\" or \"]\" expected at line 1, column 10)"],
    ["[\"\\u0zzz\"]", "not JSON (an escape JSON does not have at line 1, column 3)"],
    ["[\"\\q\"]", "not JSON (an escape JSON does not have at line 1, column 3)"],
    ["[\"a\\\"b\"x]", "not JSON (\",\" or \"]\" expected at line 1, column 8)"],
    ["[\"abc", "not JSON (the text ends too early at line 1, column 6)"],
    ["{\"a", "not JSON (the text ends too early at line 1, column 4)"],
    ["[\"a\tb\"]", "not JSON (a control character inside a string (JSON writes it as an escape) at line 1, column 4)"],
    ["[\"a b\"x]", "not JSON (\",\" or \"]\" expected at line 1, column 7)"],
    ["{\"\\q\": 1}", "not JSON (an escape JSON does not have at line 1, column 3)"],
    ["{\"a\" 1}", "not JSON (\":\" expected after the property name at line 1, column 6)"],
    ["1 x", "not JSON (more text after the document at line 1, column 3)"],
    ["{}x", "not JSON (more text after the document at line 1, column 3)"],
    ["[]x", "not JSON (more text after the document at line 1, column 3)"],
    ["[true x]", "not JSON (\",\" or \"]\" expected at line 1, column 7)"],
    ["[false x]", "not JSON (\",\" or \"]\" expected at line 1, column 8)"],
    ["[null x]", "not JSON (\",\" or \"]\" expected at line 1, column 7)"],
    ["[tru]", "not JSON (a value expected (an object, array, string, number, true, false or null) at line 1, column 2)"],
    ["{\"a\": 1 x}", "not JSON (\",\" or \"}\" expected at line 1, column 9)"],
    ["[1 x]", "not JSON (\",\" or \"]\" expected at line 1, column 4)"],
    ["[[1] x]", "not JSON (\",\" or \"]\" expected at line 1, column 6)"],
    ["[1, 2 x]", "not JSON (\",\" or \"]\" expected at line 1, column 7)"],
    ["{\"a\": 1, \"b\": 2 x}", "not JSON (\",\" or \"}\" expected at line 1, column 17)"],
    ["{\"a\": 1,}", "not JSON (a property name in double quotes expected at line 1, column 9)"],
    ["{,}", "not JSON (a property name in double quotes expected at line 1, column 2)"],
    ["{\n  \"a\": 1\n  x\n}", "not JSON (\",\" or \"}\" expected at line 3, column 3)"],
    ["\n[1 x]", "not JSON (\",\" or \"]\" expected at line 2, column 4)"],
    ["[\"a\nb\"]", "not JSON (a control character inside a string (JSON writes it as an escape) at line 1, column 4)"],
    ["[\n\n1,\n  2 3]", "not JSON (\",\" or \"]\" expected at line 4, column 5)"],
    ["[1,\t2 x]", "not JSON (\",\" or \"]\" expected at line 1, column 7)"],
  ["[1,\r\n2 x]", "not JSON (\",\" or \"]\" expected at line 2, column 3)"],
  ["{}", "not JSON (more than the report can read)"],
];

// Each: [YAML text, why it is not YAML].
const YAML_MISTAKES = [
  ["a: &x 1\nb: !!str *x", "not YAML (an alias with an anchor or a tag at line 2, column 10)"],
  ["%FOO\n---\na: 1", "not YAML (a directive YAML does not have at line 1, column 1)"],
  ["a: \"\\q\"", "not YAML (an escape double-quoted YAML does not have at line 1, column 5)"],
  ["a: `x", "not YAML (a value that cannot start so at line 1, column 4)"],
  ["? - a\n: b", "not YAML (a key that is not a string at line 1, column 3)"],
  ["a: 1\na: 2", "not YAML (a key written twice at line 2, column 1)"],
  [`${"k".repeat(1100)}: 1`, "not YAML (a key longer than 1024 characters at line 1, column 1)"],
  ["a: [1, 2", "not YAML (indentation that does not fit at line 1, column 9)"],
  ["a\nb: 1", "not YAML (a key across lines at line 1, column 1)"],
  ["a: &x &y 1", "not YAML (two anchors on one value at line 1, column 7)"],
  ["a: !!str !!str 1", "not YAML (two tags on one value at line 1, column 10)"],
  ["a:\n\tb: 1", "not YAML (a tab as indentation at line 2, column 1)"],
  ["a: !!int x", "not YAML (a tag outside YAML's core schema at line 1, column 4)"],
  ["a: 1\n]", "not YAML (an unexpected character at line 2, column 1)"],
  ["a: 'x", "not YAML (a closing character missing at line 1, column 6)"],
  ["a: b: c", "not YAML (a block used as a key at line 1, column 4)"],
  ["a: {b: - c}", "not YAML (a block inside a flow collection at line 1, column 8)"],
  ["&x ? a\n: b", "not YAML (an anchor or a tag in the wrong place at line 1, column 4)"],
  ["a: & 1", "not YAML (an anchor or alias name YAML does not allow at line 1, column 4)"],
  ["a: &x 1\nb: *x:", "not YAML (an anchor or alias name YAML does not allow at line 2, column 6)"],
  ["---\na: 1\n---\nb: 2\n", "not YAML (more than one document)"],
];

// Each: [YAML text, its value as JSON text (numbers a double does not hold as written)].
const YAML_VALUES = [
  ['x: "12345678901234567890"', '{"x":"12345678901234567890"}'],
  ["x: '1e400'", '{"x":"1e400"}'],
  ["x: !!str 12345678901234567890", '{"x":"12345678901234567890"}'],
  ["x: 12345678901234567890", '{"x":12345678901234567890}'],
  ["x: 1e400", '{"x":1e400}'],
  ["x: 0x1F", '{"x":31}'],
  // Hexadecimal digits that look like a long decimal number are read as hexadecimal.
  [`x: 0x${"e".repeat(70)}1234567890123456`, '{"x":3.3446854816521877e+103}'],
  ["# a comment, and nothing else\n", "null"],
];

// Each: [text, the numbers kept (those longer than three characters)].
const NUMBERS = [
  ['[1, 1e400, "a", -12.5e-3]', [[[1], "1e400"], [[3], "-12.5e-3"]]],
  ['["a", 1e400]', [[[1], "1e400"]]],
  ['{"a": [1, {"b": 1000}], "c": 2000}', [[["a", 1, "b"], "1000"], [["c"], "2000"]]],
  ['{"a": 1000, "b": {"a": 1}, "a": 3000}', [[["a"], "3000"]]],
  ['{"a" : {"x": 1000}, "a": 1}', []],
];

export async function jsonTextChecks() {
  const yaml = [];
  for (const [text] of YAML_MISTAKES) {
    try {
      yaml.push(JSON.stringify((await parseText(text)).value));
    } catch (error) {
      yaml.push(error.message);
    }
  }
  const values = [];
  for (const [text] of YAML_VALUES) {
    try {
      values.push(jsonOf((await parseText(text)).value));
    } catch (error) {
      values.push(error.message);
    }
  }
  return [
    ["YAML text: each value read as YAML's core schema says, quoted numbers as strings", same(values, YAML_VALUES.map(([, json]) => json))],
    ["YAML text: each mistake named in the report's words, at its line and column", same(yaml, YAML_MISTAKES.map(([, why]) => why))],
    ["JSON text: each mistake named at its line and column", same(MISTAKES.map(([text]) => notJson(text)), MISTAKES.map(([, why]) => why))],
    [
      "JSON text: the numbers kept, by the keys and indexes that lead to them, the last of a key written twice",
      same(NUMBERS.map(([text]) => numbersIn(text, (token) => token.length > 3)), NUMBERS.map(([, found]) => found)),
    ],
  ];
}
