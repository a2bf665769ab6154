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
  // Nor any literal of it; each class its own; from the preferred characters, \t \n \0, then the
  // codes up to 0xff (\u0100 is beyond them); one no class of the other holds, not merely one.
  ["^[a-z]+$", { other: "^a[0-9]*$" }, ["a", " ", "b"]],
  ["^[\\ta][\\na][\\0a]$", { other: "^a+$" }, ["aaa", " ", "\t\n\0"]],
  ["^[a\\u0100]$", { other: "^a$" }, ["a", " "]],
  ["^[abc]$", { other: "^[a][ab]$" }, ["a", " ", "c"]],
  // A class's character: the preferred ones first, in their order (each class here holds "!",
  // the first code scanned after them); then the scanned ranges, to their last code.
  ["^[!a][!A][!0][!1][!_][!\\-][!.][! ][!:][!/][!@]$", {}, ["aA01_-. :/@", "~"]],
  [
    "^[\\u00e9][\\u03b1][\\u4e00][\\x01][~][\\u024f][\\u03ff][\\u4e0f][\\u{1000f}][\\x1f]$",
    {},
    ["\u00e9\u03b1\u4e00\x01~\u024f\u03ff\u4e0f\u{1000f}\x1f", " "],
  ],
  ["^[\\]a]$", {}, ["a", " "]],
  // The character outside: the first of " ", "!", "~", "#", "\t", "\0" the pattern lacks, else " ".
  ["^[ !]$", {}, [" ", "~"]],
  ["^[ !~]$", {}, [" ", "#"]],
  ["^[ !~#\\t]$", {}, [" ", "\0"]],
  ["^[ !~#\\t\\0]$", {}, [" "]],
  // Escapes: control characters, \c, \P, \B; a named group.
  ["^\\t\\n\\v\\f\\r\\0\\cJ$", {}, ["\t\n\v\f\r\0\n", " "]],
  ["^\\P{L}$", {}, ["0", " "]],
  ["a\\Bb", {}, ["ab", " ab", "ab ", " "]],
  ["^(?<name>ab)$", {}, ["ab", " "]],
  // \uXXXX\uXXXX is one code point where the two are a surrogate pair (a quantifier after it
  // repeats both), else two.
  [
    "^\\uD800\\uDC00{2}\\uDBFF\\uDFFF{2}\\uD83D\\uDE00$",
    {},
    ["\u{10000}\u{10000}\u{10FFFF}\u{10FFFF}\u{1F600}", " ", "\u{10000}".repeat(3) + "\u{10FFFF}\u{10FFFF}\u{1F600}", "\u{10000}\u{10000}" + "\u{10FFFF}".repeat(3) + "\u{1F600}"],
  ],
  [
    "^\\uD7FF\\uDC00{2}\\uDC00\\uDC00{2}\\uD800\\uDBFF{2}\\uD800\\uE000{2}\\uD800\\xDC00$",
    {},
    [
      "\uD7FF\uDC00\uDC00\uDC00\uDC00\uDC00\uD800\uDBFF\uDBFF\uD800\uE000\uE000\uD800\xDC00",
      " ",
      "\uD7FF\uDC00\uDC00\uDC00\uDC00\uDC00\uDC00\uD800\uDBFF\uDBFF\uD800\uE000\uE000\uD800\xDC00",
      "\uD7FF\uDC00\uDC00\uDC00\uDC00\uDC00\uD800\uDBFF\uDBFF\uDBFF\uD800\uE000\uE000\uD800\xDC00",
    ],
  ],
  // Quantifiers: {n,} unbounded; a bound of two digits.
  ["^a{2,}$", { lengths: [3] }, ["aa", "aaa", " "]],
  ["^a{1,10}$", { lengths: [12] }, ["a", "a".repeat(10), " ", "a".repeat(11)]],
  // Anchored: an alternation only where each alternative is; through groups, zero-width
  // assertions and lookarounds before (after) it; not past an item of width.
  ["^ab$|^c$", {}, ["c", "ab", " "]],
  ["^a$|b", {}, ["a", "b", " a", "a ", " "]],
  ["\\b^a$\\b", {}, ["a", " "]],
  ["(?=a)^a$", {}, ["a", " "]],
  ["(?:^a|^b)c$", {}, ["ac", " "]],
  ["(?:^a)b$", {}, ["ab", " "]],
  ["a?(?:^b)", {}, ["b", " b", "b ", " ", "aab"]],
  ["", { least: 3 }, ["", " aa", "aa ", "   "]],
  // The outermost alternation past a zero-width assertion or a lookbehind; no more than ten of
  // its alternatives.
  ["^\\b(?:ab|c)$", {}, ["c", "ab", " "]],
  ["^(?<!x)(?:ab|c)$", {}, ["c", "ab", " "]],
  ["^(?:a|b|c|d|e|f|g|h|i|j|k)$", {}, ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j", " "]],
  // Alternatives: the first whose lengths hold the length asked; else the shortest longer; else
  // the first longest. A class of no character, repeated or not, is no alternative.
  ["^(?:abc|d)$", {}, ["d", "abc", " "]],
  ["^x(?:ab|cd|e|f)$", { lengths: [6] }, ["xe", "xab", " "]],
  ["^(?:(?:ab){1,2}|c{5})$", { lengths: [3] }, ["ab", "ccccc", "abab", " ", "ababab"]],
  ["^(?:[^\\s\\S]|ab)$", { lengths: [5] }, ["ab", " "]],
  ["^(?:[^\\s\\S]|[^\\s\\S]+|[^\\s\\S]a*|ab)+$", { lengths: [6] }, ["ab", "ababab", " "]],
  // The same of the outermost alternation, for a length beyond all its alternatives (the longest
  // of more than ten, not one of their own strings).
  ["[^\\s\\S]|ab", { lengths: [5] }, ["ab", "abaaa", " ab", "ab ", " "]],
  ["^a$|^b$|^c$|^d$|^e$|^f$|^g$|^h$|^i$|^j$|^kk$|^ll$|^m$", { lengths: [5] }, ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "kk", " "]],
  // Repetitions: of nothing, or none at all, of no width; grown by whole repetitions of what
  // varies, the length left over given to what follows.
  ["^(?:(?:[^\\s\\S])*(?:a+){0}(?:)+b)+$", { lengths: [3] }, ["b", "bbb", " "]],
  ["^a{0}b$", {}, ["b", " "]],
  ["^(?:a+)*b$", { lengths: [3] }, ["b", "aab", " "]],
  ["^(?:ab?)+$", { lengths: [4] }, ["a", "abab", " ", "abb"]],
  ["^a{1,2}b*$", { lengths: [4] }, ["a", "aabb", " ", "aaa"]],
  // A lookahead's text: over what follows it, grown to the length it is given; once for a
  // repeated group of no width (none where it may repeat no time); one alone in a group too.
  ["^aa(?=b)\\w*$", {}, ["aa", " ", "aab"]],
  ["^(?:\\b(?=a)){2}(?:\\b(?=b))*a$", {}, ["a", " ", "aa"]],
  ["^(?:(?=ab))\\w\\w$", {}, ["aa", " ", "ab"]],
  ["^(?=abc|d)\\w+$", {}, ["a", " ", "d"]],
  // Bounded repetitions once more than they allow: ranges before counts, at most three, only
  // where that string is no longer than 2000 code points; none longer than that given.
  ["^(?:a|){1,2}b{1,2}c{1,2}d{1,2}$", {}, ["bcd", " ", "bbbcd", "bcccd", "bcddd"]],
  ["^a{1,2}b{2}c{2}$", {}, ["abbcc", " ", "aaabbcc", "abbbcc", "abbccc"]],
  ["^(?:xx){1,999}y?z?w?$", {}, ["xx", " ", "xx".repeat(1000), "xxyy", "xxzz"]],
  ["^(?:xx){1,1000}y?z?w?$", {}, ["xx", " ", "xxyy", "xxzz", "xxww"]],
  ["a*", { least: 2001 }, [""]],
];

// Patterns that give no string: a backreference, a named one, one the engine cannot read with
// the Unicode flag, a class of no character, a shortest match longer than 2000 code points, a
// group of another kind.
const REFUSED = ["(a)\\1", "(?<n>a)\\k<n>", "[a-", "\\_", "[^\\s\\S]", "a{2001}", "(a{1000}){3}", "(?i:a)"];

// Nested deeper than 60 groups, of any kind; longer than 4000 characters; not a string.
const nested = (open, depth = 61) =>
  Array.from({ length: depth }, (_, i) => open.replace("#", i)).join("") + "a" + ")".repeat(depth);
const OVER = [
  nested("("),
  nested("(?:"),
  nested("(?="),
  nested("(?<="),
  nested("(?<n#>"),
  "a?".repeat(2000) + "b",
  5,
];

// At those limits: each pattern with the shortest match it gives.
const LIMITS = [
  [nested("(", 60), "a"],
  ["a?".repeat(2000), ""],
  ["a{2000}", "a".repeat(2000)],
];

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
  checks.push([
    "pattern strings: none beyond the limits of depth and length, or for a pattern not a string",
    same(
      OVER.map((pattern) => [pattern, patternStrings(pattern), matchOfLength(pattern, 1)]),
      OVER.map((pattern) => [pattern, [], undefined]),
    ),
  ]);
  checks.push([
    "pattern strings: the shortest match of a pattern at those limits",
    same(
      LIMITS.map(([pattern]) => [pattern, matchOfLength(pattern, 0), patternStrings(pattern)[0]]),
      LIMITS.map(([pattern, shortest]) => [pattern, shortest, shortest]),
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
