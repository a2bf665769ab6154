// Where a text stops being JSON, found without quoting it: the report's errors name a file's line
// and column and what was expected there, never the file's content (node's own messages show a
// piece of the text).

const SPACE = new Set([" ", "\t", "\n", "\r"]);
const NUMBER = /-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?/y;
const ESCAPE = /\\(?:["\\/bfnrt]|u[0-9a-fA-F]{4})/y;

// { at, problem }: the offset of the first character that is not JSON, and what is wrong there;
// undefined for JSON text.
export function jsonMistake(text) {
  let i = 0;
  const space = () => {
    while (SPACE.has(text[i])) i += 1;
  };
  const ended = () => i >= text.length;
  const mistake = (problem) => ({ at: i, problem: ended() ? "the text ends too early" : problem });
  // A string from its opening quote; a mistake, or undefined.
  const string = () => {
    i += 1;
    for (;;) {
      // Stryker disable next-line StringLiteral: at the end of the text, the problem is that it ends
      if (ended()) return mistake("");
      const c = text.charCodeAt(i);
      if (c === 0x22) {
        i += 1;
        return undefined;
      }
      if (c < 0x20) return mistake("a control character inside a string (JSON writes it as an escape)");
      if (c === 0x5c) {
        ESCAPE.lastIndex = i;
        if (!ESCAPE.test(text)) return mistake("an escape JSON does not have");
        i = ESCAPE.lastIndex;
      } else i += 1;
    }
  };
  const key = () => {
    if (text[i] !== '"') return mistake("a property name in double quotes expected");
    const wrong = string();
    if (wrong) return wrong;
    space();
    if (text[i] !== ":") return mistake('":" expected after the property name');
    i += 1;
    return undefined;
  };
  const open = [];
  space();
  for (;;) {
    // A value.
    space();
    const c = text[i];
    let wrong;
    let after = true;
    if (c === "{" || c === "[") {
      i += 1;
      space();
      if (text[i] === (c === "{" ? "}" : "]")) i += 1;
      else {
        open.push(c);
        wrong = c === "{" ? key() : undefined;
        after = false;
      }
    } else if (c === '"') wrong = string();
    else if (text.startsWith("true", i)) i += 4;
    else if (text.startsWith("false", i)) i += 5;
    else if (text.startsWith("null", i)) i += 4;
    else {
      NUMBER.lastIndex = i;
      if (NUMBER.test(text)) i = NUMBER.lastIndex;
      else wrong = mistake("a value expected (an object, array, string, number, true, false or null)");
    }
    if (wrong) return wrong;
    if (!after) continue;
    // After a value: a comma, the end of what holds it, or the end of the text.
    for (;;) {
      space();
      if (open.length === 0) return ended() ? undefined : mistake("more text after the document");
      const top = open.at(-1);
      const close = top === "{" ? "}" : "]";
      if (text[i] === close) {
        open.pop();
        i += 1;
        continue;
      }
      if (text[i] !== ",") return mistake(`"," or "${close}" expected`);
      i += 1;
      space();
      if (top === "{") {
        wrong = key();
        if (wrong) return wrong;
      }
      break;
    }
  }
}

// The line and column (from 1) of an offset of a text.
export function linePlace(text, at) {
  let line = 1;
  let start = 0;
  for (let n = text.indexOf("\n"); n >= 0 && n < at; n = text.indexOf("\n", n + 1)) {
    line += 1;
    start = n + 1;
  }
  return `line ${line}, column ${at - start + 1}`;
}

// Why a text JSON.parse refused is not JSON, in the report's words.
export function notJson(text) {
  const found = jsonMistake(text);
  if (found === undefined) return "not JSON (more than the report can read)";
  return `not JSON (${found.problem} at ${linePlace(text, found.at)})`;
}

const STRING = /"(?:[^"\\]|\\.)*"/y;
const NUMBER_TOKEN = /-?\d[\d.eE+-]*/y;

// The numbers of JSON text (text JSON.parse has read) that `keep(token)` keeps: [path, token] each,
// the path the keys and indexes that lead to it, in the order written. Of a key written twice in
// an object, the last value stands, as JSON.parse reads it.
export function numbersIn(text, keep) {
  let found = [];
  // The path to the value at hand: each open object's or array's place in it.
  const path = [];
  // Stryker disable next-line ArrayDeclaration: outside every object and array, no key is read
  const open = [];
  // Stryker disable next-line EqualityOperator: a step past the end reads nothing
  for (let i = 0; i < text.length; ) {
    const c = text[i];
    if (c === '"') {
      STRING.lastIndex = i;
      STRING.test(text);
      const string = text.slice(i, STRING.lastIndex);
      i = STRING.lastIndex;
      // A key: the string before a colon, in an object.
      let after = i;
      while (SPACE.has(text[after])) after += 1;
      // Stryker disable next-line ConditionalExpression: in JSON, only a key is followed by a colon
      if (open.at(-1) === "{" && text[after] === ":") {
        path[path.length - 1] = JSON.parse(string);
        // What a key written before in this object held: the last value stands.
        const depth = path.length;
        // Stryker disable next-line ConditionalExpression: a number's path is never a prefix of a key's
        const under = ([at]) => at.length >= depth && at.slice(0, depth).every((step, n) => step === path[n]);
        found = found.filter((item) => !under(item));
      }
    } else if (c === "{" || c === "[") {
      open.push(c);
      // Stryker disable next-line ConditionalExpression: an object's place is set by its first key
      path.push(c === "[" ? 0 : undefined);
      i += 1;
    } else if (c === "}" || c === "]") {
      open.pop();
      path.pop();
      i += 1;
    } else if (c === ",") {
      // Stryker disable next-line ConditionalExpression: in an object, the key after the comma sets the place
      if (open.at(-1) === "[") path[path.length - 1] += 1;
      i += 1;
    } else if (c === "-" || (c >= "0" && c <= "9")) {
      NUMBER_TOKEN.lastIndex = i;
      NUMBER_TOKEN.test(text);
      const token = text.slice(i, NUMBER_TOKEN.lastIndex);
      if (keep(token)) found.push([[...path], token]);
      i = NUMBER_TOKEN.lastIndex;
    } else i += 1;
  }
  return found;
}
