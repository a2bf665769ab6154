// Checks of the report's forms that every row's report must pass: the grouped report holds the
// same changes as the every-use one, none lost; the JSON form has every field of every change.
import { reportJson, reportLines } from "../report.mjs";
import { CLASSES, classOf, RULE } from "../rules.mjs";
import { plain } from "../values.mjs";

const label = (kind) => kind.padEnd(14);
const count = (list) => {
  const counts = new Map();
  for (const item of list) counts.set(item, (counts.get(item) ?? 0) + 1);
  return counts;
};

// `everyUseLines`: the report's lines with --every-use (from the command, where it ran).
export function groupingProblems(entries, everyUseLines = reportLines(entries, false, { everyUse: true })) {
  const problems = [];
  const grouped = reportLines(entries).slice(0, -1);
  const ordered = CLASSES.flatMap((kind) => entries.filter((entry) => entry.kind === kind));
  if (grouped.length !== entries.length) problems.push(`${grouped.length} lines for ${entries.length} entries`);
  const useLines = [];
  const keys = new Set();
  ordered.forEach((entry, i) => {
    const what = plain(entry.what);
    const uses = entry.uses.map((use) => `${label(entry.kind)}${plain(use.place)}: ${what}`);
    useLines.push(...uses);
    for (const use of entry.uses) {
      if (classOf(entry.rule, use.side) !== entry.kind) problems.push(`a use of another class: ${uses[0]}`);
    }
    if (entry.uses.length === 1) {
      if (grouped[i] !== uses[0]) problems.push(`one use not at its use: ${grouped[i]}`);
      return;
    }
    const head = `${label(entry.kind)}${plain(entry.origin)}: ${what} — in ${entry.uses.length} `;
    if (!grouped[i]?.startsWith(head)) problems.push(`not at its origin: ${grouped[i]}`);
    for (const use of entry.uses) {
      if (!plain(use.place).startsWith(plain(use.at)))
        problems.push(`a use that is not where the change is: ${plain(use.at)} for ${plain(use.place)}`);
    }
    const key = `${entry.origin}\n${entry.rule}\n${entry.what}\n${entry.kind}`;
    if (keys.has(key)) problems.push(`two entries for one change: ${grouped[i]}`);
    keys.add(key);
  });
  const want = count(everyUseLines.slice(0, -1));
  const got = count(useLines);
  for (const [line, n] of want) {
    if (got.get(line) !== n) problems.push(`every-use line ${got.get(line) ?? 0} times in the entries, ${n} in --every-use: ${line}`);
  }
  for (const [line] of got) if (!want.has(line)) problems.push(`a use that --every-use does not list: ${line}`);
  return problems;
}

const KINDS = ["operation", "path", "webhook", "callback", "component", "security scheme", "tag", "document"];
const LOCATION = /^(request body|(path|query|header|cookie) parameter|response|response header|server)$/;

// The parts of a place in the JSON form: `text` always, `kind` always, and what its kind needs.
function placeProblems(place, where) {
  const problems = [];
  const need = (ok, what) => ok || problems.push(`${where}: ${what} in ${JSON.stringify(place)}`);
  need(typeof place?.text === "string" && place.text !== "", "no text");
  need(KINDS.includes(place?.kind), "no kind");
  if (place?.kind === "operation") need(/^[A-Z]+$/.test(place.method) && place.path !== undefined, "no method or path");
  if (["webhook", "tag", "security scheme", "document"].includes(place?.kind)) need(typeof place.name === "string", "no name");
  if (place?.kind === "component") need(typeof place.component === "string" && typeof place.name === "string", "no component or name");
  if (place?.kind === "callback") {
    need(typeof place.path === "string", "no path");
    problems.push(...placeProblems(place.in, `${where} in`));
  }
  if (place?.location !== undefined) need(LOCATION.test(place.location), "an unknown location");
  if (place?.location === "response") need(typeof place.status === "string", "no status");
  if (place?.location?.endsWith(" parameter")) need(typeof place.parameter === "string", "no parameter");
  return problems;
}

// Every change of the JSON form with its class, rule, side, text, place, what and uses, each
// use with its side and place; the summary counting the changes.
export function jsonShapeProblems(entries) {
  const problems = [];
  const json = JSON.parse(JSON.stringify(reportJson(entries)));
  const lines = reportLines(entries).slice(0, -1);
  const texts = CLASSES.flatMap((kind) => json.changes.filter((change) => change.class === kind)).map(
    (change) => `${label(change.class)}${change.text}`,
  );
  if (JSON.stringify(texts) !== JSON.stringify(lines)) problems.push("JSON texts are not the report's lines");
  for (const kind of CLASSES) {
    const n = json.changes.filter((change) => change.class === kind).length;
    if (json.summary[kind] !== n) problems.push(`JSON summary ${kind} ${json.summary[kind]}, ${n} changes`);
  }
  json.changes.forEach((change, i) => {
    const where = `change ${i} (${change.text})`;
    if (!CLASSES.includes(change.class)) problems.push(`${where}: class ${change.class}`);
    if (!RULE.has(change.rule)) problems.push(`${where}: rule ${change.rule}`);
    if (![null, "sends", "reads"].includes(change.side)) problems.push(`${where}: side ${change.side}`);
    problems.push(...placeProblems(change.place, where));
    if (typeof change.what?.text !== "string" || !change.text.startsWith(`${change.place.text}: ${change.what.text}`))
      problems.push(`${where}: text is not place and what`);
    if (!Array.isArray(change.uses) || change.uses.length === 0) problems.push(`${where}: no uses`);
    for (const [j, use] of (change.uses ?? []).entries()) {
      if (![null, "sends", "reads"].includes(use.side)) problems.push(`${where} use ${j}: side ${use.side}`);
      problems.push(...placeProblems(use.place, `${where} use ${j}`));
    }
    if (change.uses?.length === 1 && change.uses[0].place.text !== change.place.text)
      problems.push(`${where}: one use, at another place`);
  });
  return problems;
}
