// Strings made from a schema's `pattern`: candidates for the proofs (proofs.mjs). A pattern is read
// as a regular expression of the common subset: literals and escapes, character classes (ranges,
// negation, \d \w \s and their like, Unicode properties), `.`, groups, alternation, quantifiers
// (lazy or not), anchors. Lookarounds and \b are zero-width and left out. A pattern with anything
// else (a backreference, a group of another kind), or one node's engine cannot read with the
// Unicode flag, gives no string at all.
//
// Each string is only a candidate: the proofs test it against both schemas with the pattern
// itself (patterns.mjs), so a string made wrong here can lose a proof, never make a wrong one.
// Which characters a class holds is asked of the engine (the class alone, as a regular
// expression), not worked out here.

// No string longer than this is made (in code points); a pattern whose shortest match is longer
// gives none. Longer patterns than MAX_PATTERN, or nested deeper than MAX_DEPTH, are not read.
const LONGEST = 2000;
const MAX_PATTERN = 4000;
const MAX_DEPTH = 60;
// How many alternatives of the outermost alternation give a string of their own.
const MAX_BRANCHES = 10;

// The characters tried first for a class, in order; then the printable ASCII ones, then a few
// ranges beyond.
const PREFERRED = ["a", "A", "0", "1", "_", "-", ".", " ", ":", "/", "@"];
const SCAN = [
  [0x21, 0x7e],
  [0xa0, 0x24f],
  [0x370, 0x3ff],
  [0x4e00, 0x4e0f],
  [0x10000, 0x1000f],
  [0x0, 0x1f],
];
// Text put around a match of a pattern not anchored at that end: the first of these no class or
// literal of the pattern holds.
const PADS = [" ", "!", "~", "#", "\t", "\0"];
// Text a match is grown by at an end the pattern does not anchor.
const GROWTH = "a";

class Refused extends Error {}

// ---- Reading a pattern into a tree.

// Nodes: { k: "lit", ch } one character; { k: "set", set } one of a class's characters (`set`:
// the class's regular expression and the character chosen from it); { k: "start" }, { k: "end" },
// { k: "zero" } (\b, \B); { k: "look", body, ahead }; { k: "alt", alts }; { k: "seq", items };
// { k: "rep", body, min, max }.

const sets = new Map();

function setOf(text) {
  let set = sets.get(text);
  // Stryker disable next-line ConditionalExpression: the memo; a class read again is the same
  if (set === undefined) {
    const regex = new RegExp(`^${text}$`, "u");
    set = { regex, ch: pick(regex) };
    sets.set(text, set);
  }
  return set;
}

// A character of the class `regex`, the preferred ones first; undefined where none is found.
function pick(regex) {
  for (const ch of PREFERRED) if (regex.test(ch)) return ch;
  for (const [from, to] of SCAN) {
    for (let code = from; code <= to; code += 1) {
      const ch = String.fromCodePoint(code);
      if (regex.test(ch)) return ch;
    }
  }
  return undefined;
}

const CONTROL = { t: "\t", n: "\n", v: "\v", f: "\f", r: "\r", "0": "\0" };

function parse(pattern) {
  let at = 0;
  const peek = () => pattern[at];
  const eat = (text) => {
    if (!pattern.startsWith(text, at)) return false;
    at += text.length;
    return true;
  };

  function alternation(depth) {
    if (depth > MAX_DEPTH) throw new Refused();
    const alts = [sequence(depth)];
    while (eat("|")) alts.push(sequence(depth));
    return alts.length === 1 ? alts[0] : { k: "alt", alts };
  }

  function sequence(depth) {
    const items = [];
    while (at < pattern.length && peek() !== "|" && peek() !== ")") {
      const atom = atomAt(depth);
      items.push(quantified(atom));
    }
    return items.length === 1 ? items[0] : { k: "seq", items };
  }

  function quantified(atom) {
    let min;
    let max;
    if (eat("*")) [min, max] = [0, Infinity];
    else if (eat("+")) [min, max] = [1, Infinity];
    else if (eat("?")) [min, max] = [0, 1];
    else {
      const bounds = /^\{(\d+)(,(\d*))?\}/.exec(pattern.slice(at));
      if (bounds === null) return atom;
      at += bounds[0].length;
      min = Number(bounds[1]);
      max = bounds[2] === undefined ? min : bounds[3] === "" ? Infinity : Number(bounds[3]);
    }
    eat("?"); // lazy: the same strings
    return { k: "rep", body: atom, min, max };
  }

  function atomAt(depth) {
    if (eat("^")) return { k: "start" };
    if (eat("$")) return { k: "end" };
    if (eat(".")) return { k: "set", set: setOf(".") };
    if (eat("(")) return group(depth);
    if (peek() === "[") return classAt();
    if (eat("\\")) return escapeAt();
    const ch = String.fromCodePoint(pattern.codePointAt(at));
    at += ch.length;
    return { k: "lit", ch };
  }

  function group(depth) {
    let node;
    if (eat("?:")) node = alternation(depth + 1);
    else if (eat("?=") || eat("?!")) node = { k: "look", ahead: true, body: alternation(depth + 1) };
    else if (eat("?<=") || eat("?<!")) node = { k: "look", ahead: false, body: alternation(depth + 1) };
    else if (eat("?<")) {
      // A named group: its name, up to its ">", is no part of what it matches.
      at = pattern.indexOf(">", at) + 1;
      node = alternation(depth + 1);
    } else {
      // Stryker disable next-line ConditionalExpression,StringLiteral: node 20 reads no group of another kind: the engine refuses such a pattern first
      if (peek() === "?") throw new Refused();
      node = alternation(depth + 1);
    }
    eat(")"); // a group the engine reads is closed
    return node;
  }

  // A class, up to its first unescaped "]" (a "[" inside it is a character like another; a class
  // the engine reads is closed).
  function classAt() {
    const from = at;
    at += 1;
    while (peek() !== "]") at += peek() === "\\" ? 2 : 1;
    at += 1;
    return { k: "set", set: setOf(pattern.slice(from, at)) };
  }

  function escapeAt() {
    const c = peek();
    at += 1;
    if ("dDwWsS".includes(c)) return { k: "set", set: setOf(`\\${c}`) };
    if (c === "p" || c === "P") {
      const end = pattern.indexOf("}", at) + 1;
      const name = pattern.slice(at, end);
      at = end;
      return { k: "set", set: setOf(`\\${c}${name}`) };
    }
    if (c === "b" || c === "B") return { k: "zero" };
    if (/[1-9]/.test(c) || c === "k") throw new Refused();
    if (Object.hasOwn(CONTROL, c)) return { k: "lit", ch: CONTROL[c] };
    if (c === "c") {
      const letter = peek();
      at += 1;
      return { k: "lit", ch: String.fromCharCode(letter.charCodeAt(0) % 32) };
    }
    if (c === "x") {
      const hex = pattern.slice(at, at + 2);
      at += 2;
      return { k: "lit", ch: String.fromCharCode(parseInt(hex, 16)) };
    }
    if (c === "u") return { k: "lit", ch: unicodeEscape() };
    // An identity escape: with the Unicode flag, of a syntax character or "/" only.
    return { k: "lit", ch: c };
  }

  // \u{…}, or \uXXXX, with a second \uXXXX where the two are a surrogate pair (as the Unicode
  // flag reads them: one code point).
  function unicodeEscape() {
    const braced = /^\{([0-9a-fA-F]+)\}/.exec(pattern.slice(at));
    if (braced !== null) {
      at += braced[0].length;
      return String.fromCodePoint(parseInt(braced[1], 16));
    }
    const code = parseInt(pattern.slice(at, at + 4), 16);
    at += 4;
    const next = pattern.slice(at, at + 6);
    if (code >= 0xd800 && code <= 0xdbff && next.startsWith("\\u")) {
      // Four hex digits, or no low surrogate: fewer, or other characters, read as less.
      const low = parseInt(next.slice(2), 16);
      if (low >= 0xdc00 && low <= 0xdfff) {
        at += 6;
        return String.fromCharCode(code, low);
      }
    }
    return String.fromCharCode(code);
  }

  const root = alternation(0);
  // Stryker disable next-line ConditionalExpression: a pattern the engine reads is read to its end
  if (at !== pattern.length) throw new Refused();
  return root;
}

// ---- Lengths: the fewest and most code points a node matches (lo = Infinity where it matches
// nothing at all: a class with no character).

function measure(node) {
  // Stryker disable next-line ConditionalExpression: the memo; a node measured again has the same lengths
  if (node.lo !== undefined) return node;
  let lo = 0;
  let hi = 0;
  switch (node.k) {
    case "lit":
      [lo, hi] = [1, 1];
      break;
    case "set":
      [lo, hi] = node.set.ch === undefined ? [Infinity, -Infinity] : [1, 1];
      break;
    case "look":
      measure(node.body);
      break;
    case "alt":
      lo = Infinity;
      hi = -Infinity;
      for (const alt of node.alts) {
        measure(alt);
        lo = Math.min(lo, alt.lo);
        hi = Math.max(hi, alt.hi);
      }
      break;
    case "seq":
      for (const item of node.items) {
        measure(item);
        lo += item.lo;
        hi += item.hi;
      }
      if (node.items.some((item) => item.lo === Infinity)) [lo, hi] = [Infinity, -Infinity];
      break;
    case "rep": {
      const body = measure(node.body);
      if (body.lo === Infinity || node.max === 0 || body.hi === 0) [lo, hi] = [body.lo === Infinity && node.min > 0 ? Infinity : 0, 0];
      else {
        lo = node.min * body.lo;
        hi = node.max * body.hi; // body.hi > 0 here: Infinity where max is
      }
      // Stryker disable next-line ConditionalExpression,UnaryOperator: the most of a node that matches nothing is never read
      if (lo === Infinity) hi = -Infinity;
      break;
    }
    default:
  }
  node.lo = lo;
  node.hi = hi;
  return node;
}

const possible = (node) => node.lo !== Infinity;
const length = (text) => {
  let n = 0;
  for (const _ of text) n += 1;
  return n;
};

// ---- Making a string: of `want` code points where the node can, else as near as it gets.
// `how.force` chooses an alternative of one alternation; `how.looks` makes a lookahead take its
// own text (the text a lookahead asks for, or one a negative lookahead refuses); `how.over` is a
// bounded repetition made once more than its bound allows.

function build(node, want, how) {
  switch (node.k) {
    case "lit":
      return node.ch;
    case "set":
      return how.contrast?.get(node.set) ?? node.set.ch;
    case "look":
      return how.looks && node.ahead && possible(node.body) ? build(node.body, 0, how) : "";
    case "alt": {
      const forced = how.force?.node === node ? node.alts[how.force.index] : undefined;
      return build(forced ?? chooseAlt(node.alts, want), want, how);
    }
    case "seq":
      return fill(node.items, want, how);
    case "rep": {
      const body = node.body;
      if (!possible(body) || node.max === 0) return "";
      if (body.hi === 0) return node.min > 0 ? build(body, 0, how) : "";
      if (how.over === node) return fill(Array.from({ length: node.max + 1 }, () => body), 0, how);
      let count = want <= 0 ? 0 : body.hi === Infinity ? 1 : Math.ceil(want / body.hi);
      count = Math.min(Math.max(count, node.min), node.max, LONGEST + 1);
      // A body of one length is the same text each time.
      if (body.lo === body.hi) return build(body, body.lo, how).repeat(count);
      return fill(Array.from({ length: count }, () => body), want, how);
    }
    default:
      return "";
  }
}

// The alternative whose lengths hold `want`; else the shortest longer than it; else the longest.
function chooseAlt(alts, want) {
  const open = alts.filter(possible);
  return (
    open.find((alt) => alt.lo <= want && want <= alt.hi) ??
    // Stryker disable next-line EqualityOperator: one of lo = want holds want, found the line before
    open.filter((alt) => alt.lo > want).sort((x, y) => x.lo - y.lo)[0] ??
    open.reduce((x, y) => (y.hi > x.hi ? y : x))
  );
}

// Items one after another, each given what is left of `want` beyond the others' shortest. A
// lookahead's own text (`how.looks`; none otherwise) is written over the start of what follows it.
function fill(items, want, how) {
  let lo = 0;
  for (const item of items) lo += item.lo;
  let more = want - lo;
  let text = "";
  for (const [i, item] of items.entries()) {
    if (item.ahead) {
      const own = [...build(item, 0, how)];
      const rest = [...fill(items.slice(i + 1), want - length(text), how)];
      return text + [...own, ...rest.slice(own.length)].join("");
    }
    // Stryker disable next-line ArithmeticOperator: more than an item's range makes it no longer than its longest
    const extra = Math.max(0, Math.min(more, item.hi - item.lo));
    const made = build(item, item.lo + extra, how);
    more -= length(made) - item.lo;
    text += made;
  }
  return text;
}

// ---- A pattern read once: its tree, whether it is anchored at each end, the outermost
// alternation, the character put around it.

const trees = new Map();

function treeOf(pattern) {
  // Stryker disable next-line ConditionalExpression: the memo; a pattern read again gives the same tree
  if (trees.has(pattern)) return trees.get(pattern);
  let tree = null;
  try {
    if (typeof pattern !== "string" || pattern.length > MAX_PATTERN) throw new Refused();
    new RegExp(pattern, "u"); // one the engine cannot read is none of the report's concern
    const root = measure(parse(pattern));
    if (root.lo > LONGEST) throw new Refused(); // no match short enough
    tree = {
      root,
      openStart: !anchored(root, "start"),
      openEnd: !anchored(root, "end"),
      branches: outermost(root),
      bounded: boundedOf(root),
      pad: padFor(root),
      sized: new Map(),
    };
  } catch (error) /* Stryker disable next-line BlockStatement: only a fault of this module's own throws anything else */ {
    // Stryker disable next-line ConditionalExpression: only a fault of this module's own throws anything else
    if (!(error instanceof Refused) && !(error instanceof SyntaxError)) throw error;
  }
  trees.set(pattern, tree);
  return tree;
}

// Whether every match of `node` starts (ends) at an anchor: its first (last) item of width, or
// the anchor before it, is one.
function anchored(node, side) {
  if (node.k === side) return true;
  if (node.k === "alt") return node.alts.every((alt) => anchored(alt, side));
  if (node.k !== "seq") return false;
  const items = side === "start" ? node.items : [...node.items].reverse();
  for (const item of items) {
    if (item.k === side || item.k === "alt" || item.k === "seq") return anchored(item, side);
    if (item.k !== "look" && item.k !== "zero") return false;
  }
  return false;
}

// The outermost alternation, where the pattern is one (beside anchors and lookarounds).
function outermost(node) {
  if (node.k === "alt") return node;
  if (node.k !== "seq") return undefined;
  const wide = node.items.filter((item) => !["start", "end", "zero", "look"].includes(item.k));
  return wide.length === 1 ? outermost(wide[0]) : undefined;
}

// Up to MAX_BOUNDED repetitions of a bound a string once more of them exceeds, by a short enough
// string: those of a range ({1,100}) first, then those of a count ({12}).
const MAX_BOUNDED = 3;
function boundedOf(root) {
  // Stryker disable next-line ArrayDeclaration: a found node that is none is no repetition to exceed
  const found = [];
  has(root, (node) => {
    // Unbounded ones never fit: once more than Infinity is too long.
    const fits = node.k === "rep" && node.body.lo >= 1;
    if (fits && root.lo + (node.max + 1 - node.min) * node.body.lo <= LONGEST) found.push(node);
    return false;
  });
  const ranges = found.filter((node) => node.max > node.min);
  return [...ranges, ...found.filter((node) => node.max === node.min)].slice(0, MAX_BOUNDED);
}

function has(node, test) {
  if (test(node)) return true;
  const inner = node.k === "alt" ? node.alts : node.k === "seq" ? node.items : node.body ? [node.body] : [];
  return inner.some((item) => has(item, test));
}

function padFor(root) {
  return (
    PADS.find((pad) => !has(root, (node) => node.ch === pad || (node.k === "set" && node.set.regex.test(pad)))) ??
    PADS[0]
  );
}

const plain = {};
// How many matches of a length are kept for a pattern, made once.
const SIZED = 32;

// A string `pattern` matches of `want` code points, or near it: grown by repeating a part that
// repeats, else padded at an end the pattern does not anchor. Undefined where the pattern is
// refused.
export function matchOfLength(pattern, want) {
  const tree = treeOf(pattern);
  if (tree === null) return undefined;
  const target = Math.min(Math.max(0, want), LONGEST);
  // Stryker disable next-line ConditionalExpression: the memo; a match made again is the same
  if (tree.sized.has(target)) return tree.sized.get(target);
  let text = build(tree.root, target, plain);
  const short = Math.max(0, target - length(text));
  if (tree.openEnd) text += GROWTH.repeat(short);
  else if (tree.openStart) text = GROWTH.repeat(short) + text;
  // Stryker disable next-line ConditionalExpression,EqualityOperator: the memo's bound; a match not kept is made again
  if (tree.sized.size < SIZED) tree.sized.set(target, text);
  return text;
}

// Strings `pattern` may match, made from it: its shortest match; the shortest of each alternative
// of its outermost alternation; one of each length of `lengths` (or near it); where the pattern is
// not anchored, a match of `least` code points in all with text before or after it; that text
// alone; with lookaheads taking their own text; with a bounded repetition once more than it
// allows; with each class's character one that no class of the pattern `other` holds, where there
// is one. None where the pattern is refused.
export function patternStrings(pattern, { lengths = [], least = 0, other } = {}) {
  const tree = treeOf(pattern);
  if (tree === null) return [];
  const out = new Set();
  const add = (text) => {
    if (length(text) <= LONGEST) out.add(text);
  };
  const shortest = build(tree.root, 0, plain);
  add(shortest);
  if (tree.branches !== undefined) {
    tree.branches.alts.slice(0, MAX_BRANCHES).forEach((alt, index) => {
      if (possible(alt)) add(build(tree.root, 0, { force: { node: tree.branches, index } }));
    });
  }
  for (const want of lengths) add(matchOfLength(pattern, want));
  const inside = matchOfLength(pattern, least - 1);
  if (tree.openStart) add(tree.pad + inside);
  if (tree.openEnd) add(inside + tree.pad);
  // Text the pattern cannot match at all: its outside character alone.
  add(tree.pad.repeat(Math.max(1, least)));
  // (The shortest again where there is no lookahead.)
  add(build(tree.root, 0, { looks: true }));
  for (const node of tree.bounded) add(build(tree.root, 0, { over: node }));
  const key = `${pattern}\u0000${other}`;
  // Stryker disable next-line ConditionalExpression: the memo; the characters found again are the same
  if (!contrasts.has(key)) contrasts.set(key, contrastOf(tree, treeOf(other)));
  add(build(tree.root, 0, { contrast: contrasts.get(key) }));
  return [...out];
}

// For each class of `tree`, a character of it that no class or literal of `other` holds (the
// first such among the preferred ones and the codes up to 0xff), where there is one.
const CONTRAST = [...PREFERRED, "\t", "\n", "\0"].concat(
  Array.from({ length: 0x100 - 0x20 }, (_, i) => String.fromCharCode(0x20 + i)),
);

const contrasts = new Map();

function contrastOf(tree, other) {
  const found = new Map();
  if (other === null) return found;
  const theirs = [];
  const literals = new Set();
  has(other.root, (node) => {
    if (node.k === "set") theirs.push(node.set.regex);
    else literals.add(node.ch); // undefined for a node of no character
    return false;
  });
  has(tree.root, (node) => {
    if (node.k !== "set" || found.has(node.set)) return false;
    const ch = CONTRAST.find(
      (c) => node.set.regex.test(c) && !literals.has(c) && !theirs.some((regex) => regex.test(c)),
    );
    found.set(node.set, ch); // where there is none, undefined: the class's own character stays
    return false;
  });
  return found;
}
