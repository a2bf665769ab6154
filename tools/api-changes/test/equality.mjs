// Checks of the two equalities every step of the comparison asks: `same` (equal once references
// are followed in each document) and `unchanged` (equal, each reference naming the same place in
// both, its targets the same too). The report leaves out what they call equal, so an answer of
// "equal" for values that differ hides a change, and the walks' memos must not keep an answer
// found half way round a loop of references.
import { Comparison } from "../comparison.mjs";
import { Written } from "../numbers.mjs";

const ref = (name) => ({ $ref: `#/components/schemas/${name}` });
const withSchemas = (schemas) => ({ openapi: "3.1.0", components: { schemas } });

// Nested `depth` levels deep, with `leaf` at the bottom.
const nested = (depth, leaf) => {
  let value = leaf;
  for (let i = 0; i < depth; i += 1) value = { items: value };
  return value;
};

const A = { type: "string" };
const deep = (leaf) => () => nested(150, leaf);
const pair = () => [ref("A"), ref("C")];

// A loop of two schemas: A refers to B, B back to A; `title` is A's own.
const loop = (title) =>
  withSchemas({
    A: { title, properties: { b: ref("B") } },
    B: { properties: { a: ref("A") } },
  });

// Each case: [name, base document, new document, [[what is asked, base value, new value,
// same, unchanged]...]], asked in order of one comparison (its memos kept between them).
const schemaOf = (name) => (document) => document.components.schemas[name];
const value = (v) => () => v;
const CASES = [
  [
    "plain values",
    withSchemas({}),
    withSchemas({}),
    [
      ["equal objects", value(A), value({ type: "string" }), true, true],
      ["a key more", value(A), value({ type: "string", format: "x" }), false, false],
      ["a key another", value(A), value({ format: "string" }), false, false],
      ["lists of other lengths", value([1, 2]), value([1]), false, false],
      ["a list and an object", value([]), value({}), false, false],
      ["null and an object", value(null), value({}), false, false],
      ["equal numbers", value(1), value(1), true, true],
    ],
  ],
  [
    "references",
    withSchemas({ A, B: { type: "string" }, C: { type: "string" } }),
    withSchemas({ A: { type: "string" }, B: { type: "string" }, C: { type: "integer" } }),
    [
      ["the same reference, the same target", value(ref("A")), value(ref("A")), true, true],
      ["another component of the same content", value(ref("A")), value(ref("B")), true, false],
      ["the same reference, its target changed", value(ref("C")), value(ref("C")), false, false],
      ["a reference and its target's content", value(ref("A")), value(A), true, false],
      ["in a list, after one the same", pair, pair, false, false],
      ["lists of references of other lengths", value([ref("A")]), pair, false, false],
      ["lists of the same references", () => [ref("A"), ref("B")], () => [ref("A"), ref("B")], true, true],
      [
        "numbers kept as written, beside a reference",
        () => ({ items: ref("A"), maximum: new Written("1.0") }),
        () => ({ items: ref("A"), maximum: new Written("1.5") }),
        false,
        false,
      ],
    ],
  ],
  [
    "a reference whose target is gone from NEW",
    withSchemas({ G: A }),
    withSchemas({}),
    [["the same text", value(ref("G")), value(ref("G")), false, false]],
  ],
  [
    "a reference whose target is new in NEW",
    withSchemas({}),
    withSchemas({ G: A }),
    [["the same text", () => ref("G"), () => ref("G"), false, false]],
  ],
  [
    "a recursive schema, the same",
    withSchemas({ Node: { properties: { next: ref("Node"), v: { type: "string" } } } }),
    withSchemas({ Node: { properties: { next: ref("Node"), v: { type: "string" } } } }),
    [["Node", schemaOf("Node"), schemaOf("Node"), true, true]],
  ],
  [
    "a recursive schema changed beside its loop",
    withSchemas({ Node: { properties: { next: ref("Node"), v: { type: "string" } } } }),
    withSchemas({ Node: { properties: { next: ref("Node"), v: { type: "integer" } } } }),
    [["Node", schemaOf("Node"), schemaOf("Node"), false, false]],
  ],
  [
    "a loop of two schemas, the first changed after the loop was walked: the second differs too",
    loop("x"),
    loop("y"),
    [
      ["A", schemaOf("A"), schemaOf("A"), false, false],
      ["B, asked after A", schemaOf("B"), schemaOf("B"), false, false],
      ["B's reference to A", value(ref("A")), value(ref("A")), false, false],
    ],
  ],
  [
    "a loop of two schemas, the same, asked from the second",
    loop("x"),
    loop("x"),
    [
      ["B", schemaOf("B"), schemaOf("B"), true, true],
      ["A, asked after B", schemaOf("A"), schemaOf("A"), true, true],
    ],
  ],
  [
    "values nested deeper than the walk without a memo goes",
    withSchemas({}),
    withSchemas({}),
    [
      ["the same", deep(A), deep(A), true, true],
      ["the deepest leaf changed", deep(A), deep({ type: "integer" }), false, false],
      ["a reference at the bottom", deep(ref("X")), deep(ref("X")), true, true],
    ],
  ],
];

// [name, problems] for each case.
export function equalityChecks() {
  return CASES.map(([name, base, next, asked]) => {
    // Each equality is asked in a comparison of its own: one's memo must not answer the other.
    const problems = [];
    for (const [method, column] of [
      ["same", 3],
      ["unchanged", 4],
    ]) {
      const cx = new Comparison(base, next);
      for (const row of asked) {
        const got = cx[method](row[1](base), row[2](next));
        if (got !== row[column]) problems.push(`${method}: ${row[0]}: ${got}, not ${row[column]}`);
      }
    }
    return [`equality: ${name}`, problems];
  });
}
