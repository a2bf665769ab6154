// Checks of the strings made from patterns (pattern-strings.mjs): exactly the strings each pattern
// of a table gives, for the lengths and the other pattern given; none for the patterns it refuses;
// and the matches it makes (the shortest, those of a length) of a pattern without lookarounds
// matched by the pattern itself.
import { matchOfLength, patternStrings } from "../pattern-strings.mjs";

const same = (got, want) =>
  JSON.stringify(got) === JSON.stringify(want)
    ? []
    : [`got:      ${JSON.stringify(got)}`, `expected: ${JSON.stringify(want)}`];

// Each: [pattern, { lengths, least, other }, the strings made, in order]. Most end with a
// character the pattern cannot match, alone (" " unless the pattern holds it).
const MADE = [
  ["^[a-z]+$", {}, ["a", " "]],
  // Lengths it cannot reach give the nearest: the shortest, the longest; a range once more than
  // its bound.
  ["^[a-z]{2,4}$", { lengths: [1, 3, 5] }, ["aa", "aaa", "aaaa", " ", "aaaaa"]],
  ["^[a-z]*$", { lengths: [2000, 2001] }, ["", "a".repeat(2000), " "]],
  ["^([0-9a-zA-Z][_-]?){1,3}$", {}, ["a", " ", "aaaa", "a__"]],
  ["^[a-z]{2}[0-9]{1,3}$", {}, ["aa0", " ", "aa0000", "aaa0"]],
  // Not anchored: text before and after it, of `least` in all.
  ["\\d{3}-\\d{4}", {}, ["000-0000", " 000-0000", "000-0000 ", " ", "0000-0000", "000-00000"]],
  ["[0-9]+", { least: 4 }, ["0", " 000", "000 ", "    "]],
  ["a*", {}, ["", " "]],
  // The text around is a character no class or literal of the pattern holds.
  ["[\\p{L}\\p{Z}]+", {}, ["a", "!a", "a!", "!"]],
  ["[\\p{L}\\p{M}\\p{Z}\\p{S}\\p{N}\\p{P}]+", {}, ["a", "\ta", "a\t", "\t"]],
  // Each alternative of the outermost alternation, through a group; grown at the open end.
  ["256|512|(1|2) vCPU", { lengths: [3, 7] }, ["256", "512", "1 vCPU", "1 vCPUa", "!256", "256!", "!"]],
  ["^(?:x|yy|zzz)$", { lengths: [2] }, ["x", "yy", "zzz", " "]],
  // A lazy quantifier grows like a greedy one; a repeated group by whole repetitions (6 is
  // beyond its reach: the next longer).
  ["^(ab)+?c$", { lengths: [5, 6] }, ["abc", "ababc", "abababc", " "]],
  ["^a.c$", {}, ["aac", " "]],
  ["\\bfoo\\b", {}, ["foo", " foo", "foo ", " "]],
  ["\\x41\\u0042\\u{43}\\t\\/\\.", {}, ["ABC\t/.", " ABC\t/.", "ABC\t/. ", " "]],
  ["^[\\uD800\\uDC00-\\uDBFF\\uDFFF]{2}$", { lengths: [3] }, ["\u{10000}\u{10000}", " ", "\u{10000}\u{10000}\u{10000}"]],
  ["^\\p{Lu}\\p{Ll}*$", {}, ["A", " "]],
  ["[^a-z0-9]", {}, ["A", " A", "A ", " "]],
  ["^$", {}, ["", " "]],
  // Lookaheads left out, then taking their own text over what follows them.
  ["^(?!aws:)[a-zA-Z+-=._:/]+$", {}, ["a", " ", "aws:"]],
  ["^(?=.*\\d)[a-z\\d]{3}$", {}, ["aaa", " ", "0aa", "aaaa"]],
  ["x(?<=x)y", {}, ["xy", " xy", "xy ", " "]],
  // A class's character that the other pattern's classes lack.
  ["[a-zA-Z0-9\\.\\*\\-]+", { other: "[a-zA-Z0-9\\.\\*]+" }, ["a", " a", "a ", " ", "-"]],
  ["^[a-z]+$", { other: "^[0-9a-f]+$" }, ["a", " ", "g"]],
];

// Patterns that give no string: a backreference, a named one, one the engine cannot read with
// the Unicode flag, a class of no character, a shortest match longer than 2000 code points, a
// group of another kind.
const REFUSED = ["(a)\\1", "(?<n>a)\\k<n>", "[a-", "\\_", "[^\\s\\S]", "a{2001}", "(a{1000}){3}", "(?i:a)"];

export function patternStringChecks() {
  const checks = [];
  for (const [pattern, options, want] of MADE) {
    checks.push([`pattern strings: ${pattern} ${JSON.stringify(options)}`, same(patternStrings(pattern, options), want)]);
  }
  checks.push([
    "pattern strings: none for a pattern refused",
    same(
      REFUSED.map((pattern) => [pattern, patternStrings(pattern, { lengths: [1] }), matchOfLength(pattern, 1)]),
      REFUSED.map((pattern) => [pattern, [], undefined]),
    ),
  ]);
  const unmatched = [];
  for (const [pattern, { lengths = [] }] of MADE) {
    if (/\(\?<?[=!]/.test(pattern)) continue;
    const regex = new RegExp(pattern, "u");
    for (const text of [patternStrings(pattern)[0], ...lengths.map((n) => matchOfLength(pattern, n))]) {
      if (!regex.test(text)) unmatched.push(`${pattern} does not match ${JSON.stringify(text)}`);
    }
  }
  checks.push(["pattern strings: the shortest match and those of a length, without lookarounds, match", unmatched]);
  return checks;
}
