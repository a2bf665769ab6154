// Checks of a document's patterns tested with a time limit (patterns.mjs), on testers with short
// limits of their own: a pattern that matches or not, one that cannot be read, one that runs past
// the limit (then never tested again), and no test at all once enough patterns ran past it.
import { patternTester } from "../patterns.mjs";

const same = (got, want) =>
  JSON.stringify(got) === JSON.stringify(want)
    ? []
    : [`got:      ${JSON.stringify(got)}`, `expected: ${JSON.stringify(want)}`];

// A pattern that backtracks for ever on a text of forty characters.
const SLOW = "^(a+)+$";
const SLOW_TEXT = `${"a".repeat(40)}!`;

export function patternChecks() {
  const test = patternTester({ limitMs: 50, slowPatterns: 2 });
  const got = [
    test("^a\\d$", "a1"),
    test("^a\\d$", "ab"),
    test("\\p{L}", "é"),
    test("(", "x"),
    test("\\q", "q"),
    test(SLOW, "aa"),
    test(SLOW, SLOW_TEXT),
    test(SLOW, "aa"),
    test("^b", "b"),
    test("^(b+)+$", `${"b".repeat(40)}!`),
    test("^b", "b"),
    test("^c", "c"),
  ];
  // Undefined shown as null.
  const shown = got.map((answer) => answer ?? null);
  return [
    [
      "patterns: matched with the Unicode flag, within the limit; no test once two ran past it",
      same(shown, [true, false, true, null, null, true, null, null, true, null, null, null]),
    ],
  ];
}
