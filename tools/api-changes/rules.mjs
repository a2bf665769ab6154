// The change report's rule table: every kind of change the comparison (compare.mjs) can find, with
// its class in what the client sends and in what the client reads. The README's table "The rules"
// holds the same rows in the same order; the tests check that they agree.
//
// A change in what the client sends (request parameters and bodies; a webhook's responses) is
// breaking when a request that was valid before may be refused now. A change in what the client
// reads (responses; a webhook's request) is breaking when a response it handled before may now be
// one it does not expect. Operations, servers and security are judged the same on both sides.

export const BREAKING = "breaking";
export const NON_BREAKING = "non-breaking";
export const DOCUMENTATION = "documentation";
export const CLASSES = [BREAKING, NON_BREAKING, DOCUMENTATION];
// The classes that --fail-on takes, and the forms of --format.
export const FAIL_ON = [...CLASSES, "never"];
export const FORMATS = ["text", "markdown", "json", "github", "sarif", "junit"];

const B = BREAKING;
const N = NON_BREAKING;
const D = DOCUMENTATION;

// [rule, what changed (the README's words), class where the client sends, where it reads]
export const RULES = [
  ["operation-removed", "an operation, webhook or callback removed", B, B],
  ["operation-moved", "an operation moved to another path or method (same `operationId`)", B, B],
  ["operation-added", "an operation, webhook or callback added", N, N],
  ["path-renamed", "a path parameter renamed in the path template (the same URLs)", D, D],
  [
    "required-added",
    "a required parameter, header, body or property added (even with a default)",
    B,
    N,
  ],
  ["optional-added", "an optional parameter, header, body or property added", N, N],
  // A response property added where the old schema said `additionalProperties: false`: the web
  // front end's types and any check of a response against the old document refuse a property the
  // document ruled out, so what it reads is breaking; a client that ignores unknown properties
  // would not care, but the document promised there would be none. In a request nothing the
  // client sent before changes.
  [
    "closed-optional-added",
    "an optional property added where `additionalProperties: false` allowed no other",
    N,
    B,
  ],
  [
    "closed-required-added",
    "a required property added where `additionalProperties: false` allowed no other",
    B,
    B,
  ],
  ["required-removed", "a required parameter, header, body or property removed", N, B],
  ["optional-removed", "an optional parameter, header, body or property removed", N, N],
  // A property removed where `additionalProperties: false` allows no other: a request that still
  // holds it is refused.
  [
    "closed-optional-removed",
    "an optional property removed where `additionalProperties: false` allows no other",
    B,
    N,
  ],
  [
    "closed-required-removed",
    "a required property removed where `additionalProperties: false` allows no other",
    B,
    B,
  ],
  ["now-required", "a parameter, header, body or property made required", B, N],
  ["no-longer-required", "a parameter, header, body or property made optional", N, B],
  ["success-status-removed", "a success (2xx) response status removed", B, B],
  ["other-status-removed", "any other response status removed (error, `default`, 1xx, 3xx)", N, N],
  ["status-added", "a response status added", N, N],
  ["media-type-removed", "a media type removed", B, B],
  ["media-type-added", "a media type added", N, N],
  ["type-widened", "a type widened (a type added to the list, `integer` to `number`)", N, B],
  ["type-narrowed", "a type narrowed (a type taken from the list, `number` to `integer`)", B, N],
  ["type-changed", "a type changed to one neither wider nor narrower", B, B],
  ["null-allowed", "a value may now be `null` (3.0 `nullable`, or the 3.1 type list)", N, B],
  ["null-disallowed", "a value may no longer be `null`", B, N],
  ["enum-added", "a free value limited to an enum", B, N],
  ["enum-dropped", "an enum's limit lifted", N, B],
  ["enum-value-added", "an enum value added", N, B],
  ["enum-value-removed", "an enum value removed", B, N],
  ["const-added", "a `const` added", B, N],
  ["const-removed", "a `const` removed", N, B],
  ["const-changed", "a `const` changed", B, B],
  [
    "constraint-tightened",
    "a constraint added or tightened (`pattern`, `format`, `minimum`, `maxLength`, `minItems`, " +
      "`multipleOf`, `uniqueItems`, `additionalProperties: false`, ...)",
    B,
    N,
  ],
  ["constraint-relaxed", "a constraint removed or relaxed", N, B],
  [
    "constraint-changed",
    "a `pattern`, `format` or `multipleOf` changed, neither looser nor stricter",
    B,
    B,
  ],
  ["default-added", "a default added", N, N],
  ["default-changed", "a default changed or removed", B, N],
  [
    "alternative-added",
    "a `oneOf`/`anyOf` alternative added (a schema made a union of itself and others), no value " +
      "valid before matching it beside another `oneOf` alternative",
    N,
    B,
  ],
  [
    "alternative-removed",
    "a `oneOf`/`anyOf` alternative removed (a union made one of its alternatives), no value read " +
      "now matching it beside another `oneOf` alternative",
    B,
    N,
  ],
  [
    "overlapping-alternative-added",
    "a `oneOf` alternative added that a value valid before may match beside its own (`oneOf` " +
      "takes exactly one)",
    B,
    B,
  ],
  [
    "overlapping-alternative-removed",
    "a `oneOf` alternative removed that a value read now may match beside its own (the old " +
      "`oneOf` takes exactly one)",
    B,
    B,
  ],
  [
    "alternatives-overlap-sent",
    "`oneOf` alternatives widened or split so that a value sent before may match two",
    B,
    N,
  ],
  [
    "alternatives-overlap-read",
    "`oneOf` alternatives narrowed or joined so that a value read now may match two of the old",
    N,
    B,
  ],
  ["part-added", "an `allOf` part added that cannot be merged with the others", B, N],
  ["part-removed", "an `allOf` part removed that cannot be merged with the others", N, B],
  ["read-only-set", "a property made `readOnly` (the server no longer takes it)", B, N],
  ["write-only-set", "a property made `writeOnly` (the server no longer returns it)", N, B],
  ["access-cleared", "`readOnly` or `writeOnly` cleared", N, N],
  ["security-added", "security required where none was", B, B],
  ["security-dropped", "security no longer required", N, N],
  ["security-alternative-added", "a security requirement added beside the ones there were", N, N],
  ["security-alternative-removed", "a security requirement removed while others remain", B, B],
  ["scope-added", "a scope added to a security requirement", B, B],
  ["scope-removed", "a scope removed from a security requirement", N, N],
  ["security-scheme-added", "a security scheme added", N, N],
  ["security-scheme-removed", "a security scheme removed", B, B],
  ["server-changed", "a server url changed, or a server removed", B, B],
  ["server-added", "a server added", N, N],
  ["component-added", "a component added (an example added is documentation)", N, N],
  ["component-removed", "a component that operations used removed (its uses are listed)", N, N],
  ["unused-component-removed", "a component that no operation uses removed", B, B],
  ["deprecated", "`deprecated` set or cleared", D, D],
  [
    "documentation",
    "descriptions, summaries, titles, examples, `externalDocs`, `operationId`, tags, `info`, " +
      "links, `x-` extensions, a reference to another component of the same content, the " +
      "`encoding` of a property only one side has",
    D,
    D,
  ],
  [
    "same-meaning",
    "written another way with the same meaning (`type: a` as `type: [a]`, ...)",
    D,
    D,
  ],
  [
    "other",
    "any other change (`style`, `discriminator`, `not`, ...): not judged, so flagged",
    B,
    B,
  ],
  [
    "version-too-low",
    "`info.version` bumped less than the changes need, or not a semantic version " +
      "(`--check-version`)",
    B,
    B,
  ],
];

export const RULE = new Map(
  RULES.map(([rule, what, sends, reads]) => [rule, { rule, what, sends, reads }]),
);

// The class of a change found by `rule` where the client sends ("sends"), reads ("reads"), or
// otherwise the worse of the two (a change judged alike on both sides; a component that no
// operation uses, whose types the client may use either way).
export function classOf(rule, side) {
  const entry = RULE.get(rule);
  if (side === "sends") return entry.sends;
  if (side === "reads") return entry.reads;
  return CLASSES.find((kind) => kind === entry.sends || kind === entry.reads);
}
