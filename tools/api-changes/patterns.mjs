// A document's `pattern` and `patternProperties` tested against a text, with a time limit. The
// patterns are a stranger's regular expressions, and one written to backtrack (`^(a+)+$` against
// "aaa…a!") holds a run for hours on a text of forty characters; node's engine cannot stop such a
// pattern by itself where the pattern is read as Unicode, as JSON Schema reads it.
//
// Each test runs in a context whose execution node stops after LIMIT_MS. A pattern that cannot be
// read, or that runs past the limit once, cannot tell from then on (undefined): its callers then
// say they cannot tell either. After SLOW_PATTERNS patterns past the limit no further test is run
// at all, so that a document full of them costs seconds, not hours.
import vm from "node:vm";

const LIMIT_MS = 250;
const SLOW_PATTERNS = 8;

const testOnce = new vm.Script("pattern.test(text)");

// The answers found for texts of up to SHORT characters are kept, pattern -> text -> true or
// false: a run tests one text against one pattern many times over (a candidate value tried for
// each change and side), and each test in its context costs far more than a look-up. Emptied when
// it holds KEPT answers.
const SHORT = 200;
const KEPT = 20000;

// A test of patterns with limits of its own: `limitMs` for each test, `slowPatterns` patterns past
// it before no further test is run. Whether `text` matches `pattern` (a document's pattern
// string, read with the Unicode flag): true, false, or undefined where that cannot be told.
export function patternTester({ limitMs = LIMIT_MS, slowPatterns = SLOW_PATTERNS } = {}) {
  // Stryker disable next-line ObjectLiteral,StringLiteral: each test sets both first
  const sandbox = vm.createContext({ pattern: null, text: "" });
  // pattern text -> RegExp, or null where it cannot tell (unreadable or too slow).
  const compiled = new Map();
  const answers = new Map();
  let kept = 0;
  let slow = 0;
  return (pattern, text) => {
    if (slow >= slowPatterns) return undefined;
    let regex = compiled.get(pattern);
    if (regex === undefined) {
      try {
        regex = new RegExp(pattern, "u");
      } catch {
        regex = null;
      }
      compiled.set(pattern, regex);
    }
    if (regex === null) return undefined;
    // Stryker disable next-line all: the memo; a text tested again gets the same answer
    const known = answers.get(pattern)?.get(text);
    // Stryker disable next-line all: the memo
    if (known !== undefined) return known;
    sandbox.pattern = regex;
    sandbox.text = text;
    try {
      const answer = testOnce.runInContext(sandbox, { timeout: limitMs }) === true;
      // The memo and its bound: what it keeps or drops changes no answer, only how often a
      // test is run again.
      // Stryker disable all
      if (text.length <= SHORT) {
        if (kept >= KEPT) {
          answers.clear();
          kept = 0;
        }
        if (!answers.has(pattern)) answers.set(pattern, new Map());
        answers.get(pattern).set(text, answer);
        kept += 1;
      }
      // Stryker restore all
      return answer;
    } catch {
      compiled.set(pattern, null);
      slow += 1;
      return undefined;
      // Stryker disable next-line BlockStatement,StringLiteral: what the context holds between tests is never read
    } finally {
      // Stryker disable next-line all: what the context holds between tests is never read
      sandbox.pattern = null;
      // Stryker disable next-line all: the same
      sandbox.text = "";
    }
  };
}

// The report's own test of patterns.
export const patternMatches = patternTester();
