// --format sarif: SARIF 2.1.0 for code scanning. The rules are the report's rule table; each entry
// is a result at its place in NEW (where NEW no longer holds it, at the nearest place it still
// holds, with its place in BASE as a related location), with its fingerprint as a partial
// fingerprint. Entries that fail the run are errors, the other breaking ones warnings, the rest
// notes; an accepted entry carries its acceptance as a suppression.
import { fingerprintOf } from "./fingerprints.mjs";
import { entryFields } from "./places.mjs";
import { entryParts } from "./report.mjs";
import { CLASSES, RULES } from "./rules.mjs";
import { plain } from "./values.mjs";

export const SARIF_SCHEMA = "https://json.schemastore.org/sarif-2.1.0.json";

// A path relative to the working folder as a relative URI reference.
const uriOf = (file) => file.split("/").map(encodeURIComponent).join("/");

export function sarifReport(verdict) {
  const index = new Map(RULES.map(([rule], i) => [rule, i]));
  const rules = RULES.map(([rule, what, sends, reads]) => ({
    id: rule,
    shortDescription: { text: plain(what).replaceAll("`", "") },
    fullDescription: {
      text: `${plain(what).replaceAll("`", "")}: ${sends} where the client sends it, ${reads} where it reads it.`,
    },
    defaultConfiguration: { level: sends === "breaking" || reads === "breaking" ? "error" : "note" },
    properties: { sends, reads },
  }));
  const ordered = CLASSES.flatMap((kind) => verdict.entries.filter((entry) => entry.kind === kind));
  const results = ordered.map((entry) => result(verdict, entry, index));
  return {
    $schema: SARIF_SCHEMA,
    version: "2.1.0",
    runs: [
      {
        tool: { driver: { name: "api-changes", semanticVersion: "1.0.0", rules } },
        columnKind: "utf16CodeUnits",
        results,
      },
    ],
  };
}

function location(place, id) {
  // Stryker disable next-line ConditionalExpression: the command reads every document from a file or a pipe, each with a name; only documents compared in memory have none
  if (place.file === undefined) return undefined;
  return {
    // Stryker disable next-line ConditionalExpression: an id undefined is left out of the JSON as well
    ...(id === undefined ? {} : { id }),
    physicalLocation: {
      artifactLocation: { uri: uriOf(place.file) },
      region: { startLine: place.line, startColumn: place.column },
    },
    message: { text: `JSON pointer ${place.pointer === "" ? "(the whole document)" : place.pointer}` },
  };
}

function result(verdict, entry, index) {
  const fields = entryFields(entry);
  const found = verdict.places.locate(fields);
  const level = verdict.fails(entry)
    ? "error"
    : entry.kind === "breaking"
      ? "warning"
      : "note";
  const out = {
    ruleId: entry.rule,
    ruleIndex: index.get(entry.rule),
    level,
    message: { text: `${entry.kind}: ${entryParts(entry).join(": ")}` },
    partialFingerprints: { "apiChanges/v1": fingerprintOf(entry) },
    properties: { class: entry.kind, fingerprint: fingerprintOf(entry) },
  };
  const main = location(found.new);
  // Stryker disable next-line ConditionalExpression: the command's documents always have a file (location above)
  if (main !== undefined) out.locations = [main];
  // Stryker disable next-line ConditionalExpression: the command's documents always have a file (location above)
  if (!found.new.whole && found.base.file !== undefined) {
    out.relatedLocations = [location(found.base, 0)];
  }
  const state = verdict.stateOf(entry);
  if (state !== undefined) {
    out.properties.acceptance = state.expired ? "expired" : "accepted";
    if (!state.expired) {
      out.suppressions = [
        { kind: "external", status: "accepted", justification: state.acceptance.reason },
      ];
    }
  }
  return out;
}
