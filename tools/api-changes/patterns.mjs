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

const sandbox = vm.createContext({ pattern: null, text: "" });
const testOnce = new vm.Script("pattern.test(text)");

// pattern text -> RegExp, or null where it cannot tell (unreadable or too slow).
const compiled = new Map();
let slow = 0;
// The answers found for texts of up to SHORT characters, pattern -> text -> true or false: a run
// tests one text against one pattern many times over (a candidate value tried for each change and
// side), and each test in its context costs far more than a look-up. Emptied when it holds KEPT
// answers.
const answers = new Map();
const SHORT = 200;
const KEPT = 20000;
let kept = 0;

// Whether `text` matches `pattern` (a document's pattern string, read with the Unicode flag):
// true, false, or undefined where that cannot be told.
export function patternMatches(pattern, text) {
  if (slow >= SLOW_PATTERNS) return undefined;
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
  const known = answers.get(pattern)?.get(text);
  if (known !== undefined) return known;
  sandbox.pattern = regex;
  sandbox.text = text;
  try {
    const answer = testOnce.runInContext(sandbox, { timeout: LIMIT_MS }) === true;
    if (text.length <= SHORT) {
      if (kept >= KEPT) {
        answers.clear();
        kept = 0;
      }
      if (!answers.has(pattern)) answers.set(pattern, new Map());
      answers.get(pattern).set(text, answer);
      kept += 1;
    }
    return answer;
  } catch {
    compiled.set(pattern, null);
    slow += 1;
    return undefined;
  } finally {
    sandbox.pattern = null;
    sandbox.text = "";
  }
}
