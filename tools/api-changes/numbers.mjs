// Numbers beyond what a double holds. JSON and YAML numbers have any number of digits and any
// exponent; node reads them as doubles, so 9007199254740993 would read as 9007199254740992 and
// 1e400 as Infinity (shown as null). A number whose written value its double does not hold is read
// as a Written instead: compared and shown by its value as written.
//
// Two numbers are the same where their written values are equal: 1.0, 1 and 1e0 are one value
// (a client's JSON reader cannot tell them apart either), so a change from one to another is no
// change; 9007199254740992 and 9007199254740993 are two.

// A number kept as its value: `text` its JSON text (digits and an exponent, no needless zero).
// There is one object per value, so that `===` compares these as it compares numbers.
export class Written {
  constructor(text) {
    this.text = text;
    Object.freeze(this);
  }
}

// Stryker disable next-line Regex: only numbers' texts are read, whole either way
const NUMBER = /^([-+]?)(\d*)(?:\.(\d*))?(?:[eE]([-+]?\d+))?$/;
const known = new Map();

// The value of a number's text: [sign, digits, exponent] with value digits × 10^exponent, the
// digits without leading or trailing zeros ("0" for zero, whose sign is none).
function valueOf(text) {
  // Stryker disable next-line StringLiteral: BigInt("") is 0n too
  const [, sign, whole, fraction = "", exponent = "0"] = NUMBER.exec(text);
  const digits = `${whole}${fraction}`;
  const start = digits.search(/[1-9]/);
  // Stryker disable next-line ArrayDeclaration,StringLiteral: zero is always its double, compared with itself
  if (start < 0) return ["", "0", 0n];
  const end = digits.search(/0*$/);
  const scale = BigInt(exponent) - BigInt(fraction.length) + BigInt(digits.length - end);
  return [sign === "-" ? "-" : "", digits.slice(start, end), scale];
}

// The number a text is read as: its double where the double holds its written value, else its
// Written.
export function numberOf(text) {
  const double = Number(text);
  const [sign, digits, scale] = valueOf(text);
  if (Number.isFinite(double)) {
    // (A double has the sign of its text.)
    const [, dDigits, dScale] = valueOf(String(double));
    // Stryker disable next-line ConditionalExpression: a finite double with the text's digits has its scale too
    if (dDigits === digits && dScale === scale) return double;
  }
  const json = jsonNumber(sign, digits, scale);
  let number = known.get(json);
  if (number === undefined) known.set(json, (number = new Written(json)));
  return number;
}

// Whether a text (a number, or JSON text) may hold a number a double does not hold: more than 15
// digits, or an exponent of three digits or more, at the start of the text or after ":", "," or
// "[" (a value, not text inside a string such as a hash). A quick test, for texts of any size
// (long runs of digits are taken as numbers); numberOf decides.
export function mayBeWritten(text) {
  for (const { index } of text.matchAll(/\d[\d.]{15}|\d[eE][-+]?\d{3}/g)) {
    let start = index;
    // Stryker disable next-line ConditionalExpression,EqualityOperator: a number at the text's start is one either way
    while (start > 0 && /[\d.eE+-]/.test(text[start - 1])) {
      start -= 1;
      if (index - start > 64) return true;
    }
    let before = start - 1;
    while (/\s/.test(text[before])) before -= 1;
    if (before < 0 || ":,[".includes(text[before])) return true;
  }
  return false;
}

// A value's JSON text, as JSON.stringify writes it (no indentation), each Written as its text.
export function jsonOf(value) {
  // Stryker disable next-line ConditionalExpression: a shortcut: without a Written, the walk below writes the same
  if (known.size === 0 || !holdsWritten(value)) return JSON.stringify(value);
  if (value instanceof Written) return value.text;
  if (Array.isArray(value)) return `[${value.map((item) => jsonOf(item) ?? "null").join(",")}]`;
  const members = Object.keys(value)
    .map((key) => [key, jsonOf(value[key])])
    .filter(([, json]) => json !== undefined)
    .map(([key, json]) => `${JSON.stringify(key)}:${json}`);
  return `{${members.join(",")}}`;
}

// Whether a value is or holds a Written.
export function holdsWritten(value) {
  if (value instanceof Written) return true;
  if (value === null || typeof value !== "object") return false;
  return Object.values(value).some(holdsWritten);
}

// The JSON text of a value: its digits as an integer up to 21 digits, as a decimal fraction
// down to 0.000001, else with an exponent.
function jsonNumber(sign, digits, scale) {
  const point = BigInt(digits.length) + scale;
  let text;
  if (scale >= 0n && point <= 21n) text = `${digits}${"0".repeat(Number(scale))}`;
  else if (scale < 0n && point > 0n) text = `${digits.slice(0, Number(point))}.${digits.slice(Number(point))}`;
  else if (scale < 0n && point > -6n) text = `0.${"0".repeat(-Number(point))}${digits}`;
  else {
    const rest = digits.length > 1 ? `.${digits.slice(1)}` : "";
    text = `${digits[0]}${rest}e${point - 1n}`;
  }
  return `${sign}${text}`;
}
