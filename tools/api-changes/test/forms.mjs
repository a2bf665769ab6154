// Checks of the report's forms that every row's report must pass: the grouped report holds the
// same changes as the every-use one, none lost; the JSON form has every field of every change.
import { collapse, membersOf } from "../collapse.mjs";
import { compareDocuments } from "../compare.mjs";
import {
  cell,
  codeSpan,
  COMMENT_LIMIT,
  entryParts,
  everyUse,
  reportJson,
  said,
  reportLines,
  reportMarkdown,
  summary,
} from "../report.mjs";
import { CLASSES, classOf, RULE } from "../rules.mjs";
import { plain, showPair } from "../values.mjs";
import { withoutProof } from "./fixtures.mjs";

const label = (kind) => kind.padEnd(14);
const count = (list) => {
  const counts = new Map();
  for (const item of list) counts.set(item, (counts.get(item) ?? 0) + 1);
  return counts;
};

// `everyUseLines`: the report's lines with --every-use (from the command, where it ran).
export function groupingProblems(
  entries,
  everyUseLines = reportLines(entries, false, { everyUse: true }),
) {
  const problems = [];
  const grouped = reportLines(entries, false, { lines: null }).slice(0, -1).map(withoutProof);
  // The changes of every use, counted, are the summary of the every-use report.
  const counted = summary(everyUse(entries));
  if (counted !== everyUseLines.at(-1)) problems.push(`the every-use changes counted: ${counted}`);
  everyUseLines = everyUseLines.map(withoutProof);
  const ordered = CLASSES.flatMap((kind) => entries.filter((entry) => entry.kind === kind));
  if (grouped.length !== entries.length)
    problems.push(`${grouped.length} lines for ${entries.length} entries`);
  const useLines = [];
  const keys = new Set();
  ordered.forEach((entry, i) => {
    const what = plain(said(entry));
    const uses = entry.uses.map(
      (use) => `${label(entry.kind)}${plain(use.place)}: ${plain(said(entry, use.side))}`,
    );
    useLines.push(...uses);
    for (const use of entry.uses) {
      if (classOf(entry.rule, use.side) !== entry.kind)
        problems.push(`a use of another class: ${uses[0]}`);
    }
    if (entry.uses.length === 1) {
      if (grouped[i] !== uses[0]) problems.push(`one use not at its use: ${grouped[i]}`);
      return;
    }
    const head = `${label(entry.kind)}${plain(entry.origin)}: ${what} — in `;
    if (!grouped[i]?.startsWith(head)) problems.push(`not at its origin: ${grouped[i]}`);
    for (const use of entry.uses) {
      if (!plain(use.place).startsWith(plain(use.atPlace)))
        problems.push(
          `a use that is not where the change is: ${plain(use.atPlace)} for ${plain(use.place)}`,
        );
    }
    const key = `${entry.origin}\n${entry.rule}\n${entry.what}\n${entry.kind}`;
    if (keys.has(key)) problems.push(`two entries for one change: ${grouped[i]}`);
    keys.add(key);
  });
  problems.push(...collapseProblems(entries), ...sideProblems(entries));
  const want = count(everyUseLines.slice(0, -1));
  const got = count(useLines);
  for (const [line, n] of want) {
    if (got.get(line) !== n)
      problems.push(
        `every-use line ${got.get(line) ?? 0} times in the entries, ${n} in --every-use: ${line}`,
      );
  }
  for (const [line] of got)
    if (!want.has(line)) problems.push(`a use that --every-use does not list: ${line}`);
  return problems;
}

// The words of each line that say which side a change is on: on every line (of every use and of
// every entry) whose class depends on the side, naming the side its uses are on; on no other.
export function sideProblems(entries) {
  const problems = [];
  const check = (line, rule, side) => {
    const { sends, reads } = RULE.get(rule);
    const want = sends === reads || side === undefined ? undefined : `the client ${side} it`;
    const got = /the client (sends|reads) it\)/.exec(line)?.[0].slice(0, -1);
    if (got !== want) problems.push(`${want ?? "no side"} wanted: ${line}`);
  };
  for (const use of everyUse(entries)) check(use.line, use.rule, use.side);
  for (const entry of entries) check(entryParts(entry).join(": "), entry.rule, entry.side);
  return problems;
}

// The lines entries are gathered into (collapse.mjs): each entry on exactly one line of its class;
// a line of siblings names each of its members, at the place each has on a line of its own, with
// its words; a line of enum values names each member's value (enumValuesProblems); a headline
// counts its members, none of which is breaking.
export function collapseProblems(entries) {
  const problems = [];
  for (const kind of CLASSES) {
    const ofClass = entries.filter((entry) => entry.kind === kind);
    const lines = collapse(ofClass);
    const held = lines.flatMap(membersOf);
    if (held.length !== ofClass.length || new Set(held).size !== held.length || held.some((e) => !ofClass.includes(e)))
      problems.push(`${kind}: the lines do not hold each entry once`);
    for (const line of lines) {
      if (line.members === undefined) continue;
      const [place, what] = entryParts(line).map(plain);
      if (line.members.some((member) => member.kind !== kind)) problems.push(`a line of two classes: ${place}`);
      const words = (entry) => withoutProof(plain(entryParts(entry)[1]));
      const verb = VALUE_VERBS[line.first.rule];
      if (line.whatText !== line.first.what && verb !== undefined) {
        problems.push(...enumValuesProblems(line, place, words(line), verb, words));
        continue;
      }
      if (line.whatText !== line.first.what) {
        if (!what.startsWith(`${line.members.length} ${kind} changes inside `) || kind === "breaking")
          problems.push(`a headline that does not count its members: ${place}: ${what}`);
        continue;
      }
      const places = line.members.map((member) => plain(entryParts(member)[0]));
      const open = place.lastIndexOf("{");
      const close = place.indexOf("}", open);
      const names = place.slice(open + 1, close).split(", ");
      const named = names.at(-1).startsWith("… ")
        ? names.slice(0, -1)
        : names;
      const expanded = named.map((name) => `${place.slice(0, open)}${name}${place.slice(close + 1)}`);
      if (expanded.some((text, i) => text !== places[i]) || (named.length === names.length && named.length !== places.length))
        problems.push(`a line of siblings that does not name its members: ${place}`);
      if (line.members.some((member) => words(member) !== words(line)))
        problems.push(`siblings with different words: ${place}`);
    }
  }
  return problems;
}

// What became of the value of each rule of one enum value.
const VALUE_VERBS = { "enum-value-added": "added", "enum-value-removed": "removed" };

// A line of enum values: its members of one rule, each at the line's place with the line's other
// words; the line names their values in order, each as its own line shows it, all of them or the
// first few and the number of all.
function enumValuesProblems(line, place, listed, verb, words) {
  const problems = [];
  const own = line.members.map((member) => plain(member.what));
  const values = own.map((text) => text.slice("enum value ".length, -` ${verb}`.length));
  const rest = words(line.first).slice(own[0].length);
  line.members.forEach((member, i) => {
    if (member.rule !== line.first.rule) problems.push(`enum values of two rules: ${place}`);
    if (plain(entryParts(member)[0]) !== place) problems.push(`an enum value of another place on: ${place}`);
    if (!own[i].startsWith("enum value ") || !own[i].endsWith(` ${verb}`) || words(member).slice(own[i].length) !== rest)
      problems.push(`enum values with different words: ${place}: ${words(member)}`);
  });
  const head = "enum values ";
  const tail = ` ${verb}${rest}`;
  const list = listed.startsWith(head) && listed.endsWith(tail) ? listed.slice(head.length, -tail.length) : undefined;
  const counted = `, … ${values.length} values`;
  const named =
    list === values.join(", ") ||
    (list?.endsWith(counted) &&
      values.some((_, k) => k > 0 && values.slice(0, k).join(", ") === list.slice(0, -counted.length)));
  if (!named) problems.push(`a line of enum values that does not name its members: ${place}: ${listed}`);
  return problems;
}

const KINDS = [
  "operation",
  "path",
  "webhook",
  "callback",
  "component",
  "security scheme",
  "tag",
  "document",
];
const LOCATION =
  /^(request body|(path|query|header|cookie) parameter|response|response header|server)$/;

// The parts of a place in the JSON form: `text` always, `kind` always, and what its kind needs.
function placeProblems(place, where) {
  const problems = [];
  const need = (ok, what) => ok || problems.push(`${where}: ${what} in ${JSON.stringify(place)}`);
  need(typeof place?.text === "string" && place.text !== "", "no text");
  need(KINDS.includes(place?.kind), "no kind");
  if (place?.kind === "operation")
    need(/^[A-Z]+$/.test(place.method) && place.path !== undefined, "no method or path");
  if (["webhook", "tag", "security scheme", "document"].includes(place?.kind))
    need(typeof place.name === "string" && place.name !== "", "no name");
  if (place?.method !== undefined) need(/^[A-Z]+$/.test(place.method), "a method not in capitals");
  if (place?.kind === "component")
    need(
      typeof place.component === "string" && typeof place.name === "string",
      "no component or name",
    );
  if (place?.kind === "callback") {
    need(typeof place.path === "string", "no path");
    problems.push(...placeProblems(place.in, `${where} in`));
  }
  if (place?.location !== undefined) need(LOCATION.test(place.location), "an unknown location");
  if (place?.location === "response") need(typeof place.status === "string", "no status");
  if (place?.location?.endsWith(" parameter"))
    need(typeof place.parameter === "string", "no parameter");
  return problems;
}

// Every change of the JSON form with its class, rule, side, text, place, what and uses, each
// use with its side and place; the summary counting the changes.
export function jsonShapeProblems(entries) {
  const problems = [];
  const json = JSON.parse(JSON.stringify(reportJson(entries)));
  const lines = reportLines(entries, false, { lines: null }).slice(0, -1);
  const texts = CLASSES.flatMap((kind) =>
    json.changes.filter((change) => change.class === kind),
  ).map((change) => `${label(change.class)}${change.text}`);
  if (JSON.stringify(texts) !== JSON.stringify(lines))
    problems.push("JSON texts are not the report's lines");
  for (const kind of CLASSES) {
    const n = json.changes.filter((change) => change.class === kind).length;
    if (json.summary[kind] !== n)
      problems.push(`JSON summary ${kind} ${json.summary[kind]}, ${n} changes`);
  }
  json.changes.forEach((change, i) => {
    const where = `change ${i} (${change.text})`;
    if (!CLASSES.includes(change.class)) problems.push(`${where}: class ${change.class}`);
    if (!RULE.has(change.rule)) problems.push(`${where}: rule ${change.rule}`);
    if (![null, "sends", "reads"].includes(change.side))
      problems.push(`${where}: side ${change.side}`);
    problems.push(...placeProblems(change.place, where));
    if (
      typeof change.what?.text !== "string" ||
      !change.text.startsWith(`${change.place.text}: ${change.what.text}`)
    )
      problems.push(`${where}: text is not place and what`);
    if (!Array.isArray(change.uses) || change.uses.length === 0) problems.push(`${where}: no uses`);
    for (const [j, use] of (change.uses ?? []).entries()) {
      if (![null, "sends", "reads"].includes(use.side))
        problems.push(`${where} use ${j}: side ${use.side}`);
      problems.push(...placeProblems(use.place, `${where} use ${j}`));
    }
    if (change.uses?.length === 1 && change.uses[0].place.text !== change.place.text)
      problems.push(`${where}: one use, at another place`);
    // Why a breaking change has no proof, as its line says it.
    const why = / \(unproven: ([^()]*)\)$/.exec(change.text)?.[1];
    if (change.unproven !== why) problems.push(`${where}: unproven ${change.unproven}`);
  });
  const unproven = json.changes.filter((change) => change.unproven !== undefined).length;
  if (json.summary.unproven !== unproven)
    problems.push(`JSON summary unproven ${json.summary.unproven}, ${unproven} changes`);
  return problems;
}

// ---- The forms on small documents, exact: Markdown (code spans, escaping, collapsed sections,
// the size of one comment), colours, JSON, values shown apart. Each check is
// [name, problems]; `committed` and `petstore` are the rows' documents.
export function formChecks(committed, petstore) {
  const checks = [];
  const same = (got, want) =>
    JSON.stringify(got) === JSON.stringify(want)
      ? []
      : [
          "differs from the expected:",
          ...String(typeof got === "string" ? got : JSON.stringify(got, null, 2)).split("\n"),
        ];

  {
    const next = structuredClone(committed);
    delete next.paths["/health"];
    next.info.version = "0.2.0";
    next.tags[0].description = "a | <b> `c` *d* _e_ [f] \\";
    next.paths["/v1/proof"].post.responses["500"] = { description: "x" };
    const entries = compareDocuments(committed, next);
    const wantMarkdown = [
      "### API changes: 1 breaking, 1 non-breaking, 2 documentation",
      "",
      "#### Breaking",
      "",
      "| Where | What |",
      "| --- | --- |",
      "| GET /health | removed |",
      "",
      "<details><summary>Non-breaking: 1</summary>",
      "",
      "| Where | What |",
      "| --- | --- |",
      "| POST /v1/proof response 500 | added |",
      "",
      "</details>",
      "",
      "<details><summary>Documentation: 2</summary>",
      "",
      "| Where | What |",
      "| --- | --- |",
      '| tag app \\<-\\> web | description changed from `"Web 与本机桌面 App 的 localhost HTTP 通信"` to ``"a \\| <b> `c` *d* _e_ [f] \\\\"`` |',
      '| info | version changed from `"0.1.0"` to `"0.2.0"` |',
      "",
      "</details>",
    ];
    checks.push([
      "markdown: breaking in a table, the others collapsed, values in code spans",
      same(reportMarkdown(entries), wantMarkdown),
    ]);
    const wantColoured = [
      "\x1b[31mbreaking      \x1b[0mGET /health: removed",
      "\x1b[32mnon-breaking  \x1b[0mPOST /v1/proof response 500: added",
      '\x1b[36mdocumentation \x1b[0mtag app <-> web: description changed from "Web 与本机桌面 App 的 localhost HTTP 通信" to "a | <b> `c` *d* _e_ [f] \\\\"',
      '\x1b[36mdocumentation \x1b[0minfo: version changed from "0.1.0" to "0.2.0"',
      "API changes: 1 breaking, 1 non-breaking, 2 documentation",
    ];
    checks.push([
      "colours on a terminal: the class label only",
      same(reportLines(entries, true), wantColoured),
    ]);
    checks.push([
      "markdown of no change: the heading alone",
      same(reportMarkdown([]), ["### API changes: 0 breaking, 0 non-breaking, 0 documentation"]),
    ]);
  }
  {
    // One entry of two uses: a row and a count for each use.
    const next = structuredClone(petstore);
    delete next.components.schemas.Pet.properties.weight;
    const property = "property weight | removed |";
    checks.push([
      "markdown of every use: a row each, counted",
      same(reportMarkdown(compareDocuments(petstore, next), { everyUse: true }), [
        "### API changes: 0 breaking, 2 non-breaking, 0 documentation",
        "",
        "<details><summary>Non-breaking: 2</summary>",
        "",
        "| Where | What |",
        "| --- | --- |",
        `| GET /pets/{petId} response 200 (application/json), ${property}`,
        `| PUT /pets/{petId} request body (application/json), ${property}`,
        "",
        "</details>",
      ]),
    ]);
  }

  // Text of a document never becomes a mention, a reference, a link, HTML or a new row.
  {
    const base = structuredClone(petstore);
    const name =
      "@octocat #12 gh-3 o/r#4 https://x.test/a www.x.test a@b.test <b>x</b> &amp; |\nend";
    base.tags = [{ name, description: "old" }];
    const next = structuredClone(base);
    next.tags[0].description = "see @octocat, #12 and https://x.test/a|b";
    checks.push([
      "markdown: mentions, references, links, HTML, pipes and line breaks of a document escaped",
      same(
        reportMarkdown(compareDocuments(base, next)).at(-3),
        [
          "| tag @&#8203;octocat #&#8203;12 gh&#8203;-3 o/r#&#8203;4 https:&#8203;//x.test/a www&#8203;.x.test " +
            "a@&#8203;b.test \\<b\\>x\\</b\\> &amp;amp; \\|\\\\nend | description changed from " +
            '`"old"` to `"see @octocat, #12 and https://x.test/a\\|b"` |',
        ].at(0),
      ),
    ]);
    checks.push([
      "markdown: a code span's fence longer than the backticks in it, padded where it starts or ends with one",
      same(
        [codeSpan("a`b"), codeSpan("`a``"), codeSpan(" a "), codeSpan("a\nb|c")],
        ["``a`b``", "``` `a`` ```", "`  a  `", "`a\\nb\\|c`"],
      ),
    ]);
  }

  // A report far larger than a comment: breaking entries first, as many as fit; the rest left
  // out, counted, and the commands that show them all.
  {
    const base = structuredClone(petstore);
    const next = structuredClone(petstore);
    const long = "/a-rather-long-path-segment-named-so-that-rows-are-wide-😀";
    for (let i = 0; i < 400; i += 1) {
      base.paths[`${long}/removed/${i}`] = { get: { responses: { 204: { description: "ok" } } } };
      next.paths[`${long}/added/${i}`] = { get: { responses: { 204: { description: "ok" } } } };
      const doc = { get: { description: `说明 ${i}`, responses: { 204: { description: "ok" } } } };
      base.paths[`${long}/documented/${i}`] = doc;
      next.paths[`${long}/documented/${i}`] = { get: { ...doc.get, description: `说明 ${i + 1}` } };
    }
    const entries = compareDocuments(base, next);
    const lines = reportMarkdown(entries, { command: ["api-changes", "base.json", "new.json"] });
    const text = `${lines.join("\n")}\n`;
    const problems = [];
    if (text.length > COMMENT_LIMIT) problems.push(`${text.length} characters`);
    if (text.length < COMMENT_LIMIT - 1000)
      problems.push(`only ${text.length} characters: rows left out that fit`);
    const rows = (start) =>
      lines.filter((line) => line.startsWith(`| GET ${long}/${start}/`)).length;
    const [removed, added, documented] = ["removed", "added", "documented"].map(rows);
    if (removed !== 400) problems.push(`${removed} breaking rows of 400`);
    if (added === 0 || added === 400 || documented !== 0)
      problems.push(`rows: ${added} added, ${documented} documented`);
    problems.push(
      ...same(lines.slice(-4), [
        "",
        "</details>",
        "",
        `**${800 - added} of 1200 entries left out** (0 breaking, ${400 - added} non-breaking, 400 documentation) ` +
          "to fit one comment: `api-changes base.json new.json` prints them all, " +
          "`api-changes --every-use base.json new.json` every use.",
      ]),
    );
    if (
      lines.indexOf("#### Breaking") >
      lines.indexOf("<details><summary>Non-breaking: 400</summary>")
    )
      problems.push("breaking not first");
    checks.push(["markdown: at most 65,536 characters, what is left out counted", problems]);
  }

  // Any limit: never over it, sections whole, rows in order, and as many as fit.
  {
    const next = structuredClone(petstore);
    for (const [i, name] of ["a", "b", "c", "d", "e", "f"].entries()) {
      next.paths[`/${name}`] = { get: { responses: { 204: { description: "ok" } } } };
      next.components.schemas.Pet.properties[name] = { type: "string", description: "x".repeat(i) };
    }
    delete next.paths["/pets/{petId}"].put;
    next.info.title = "Pets and more";
    const entries = compareDocuments(petstore, next);
    const whole = reportMarkdown(entries);
    const wholeText = `${whole.join("\n")}\n`;
    const isRow = (line) => /^\| (?!Where|---)/.test(line);
    const rows = whole.filter(isRow);
    const sizes = CLASSES.flatMap((kind) =>
      collapse(entries.filter((entry) => entry.kind === kind)),
    ).map((line) => membersOf(line).length);
    const problems = [];
    if (sizes.length !== rows.length) problems.push(`${rows.length} rows for ${sizes.length} lines`);
    if (!sizes.some((size) => size > 1)) problems.push("no row stands for several entries");
    let before = -1;
    // The least it can be: the heading and the note, no row (below that, no limit can be kept).
    const least = `${reportMarkdown(entries, { limit: 0 }).join("\n")}\n`.length;
    if (least > 300) problems.push(`${least} characters with no row`);
    for (let limit = least; limit <= wholeText.length + 1; limit += 1) {
      const lines = reportMarkdown(entries, { limit });
      const text = `${lines.join("\n")}\n`;
      const shown = lines.filter(isRow);
      const fault = (what) => problems.length < 5 && problems.push(`limit ${limit}: ${what}`);
      if (text.length > limit) fault(`${text.length} characters`);
      if (limit >= wholeText.length && text !== wholeText) fault("not the whole report");
      if (JSON.stringify(shown) !== JSON.stringify(rows.slice(0, shown.length)))
        fault("rows out of order");
      if (shown.length < before) fault("fewer rows than for a smaller limit");
      if (lines[0] !== whole[0]) fault(`first line ${lines[0]}`);
      let open = false;
      for (const line of [...lines, "<details>"]) {
        if (line.startsWith("<details>") || line === "</details>") {
          if (open === line.startsWith("<details>"))
            fault(`${line} where a section is ${open ? "open" : "closed"}`);
          open = !open;
        }
      }
      if (shown.length < rows.length) {
        // The next row, with its section's head and end where it would open one.
        const next = rows[shown.length];
        const at = whole.indexOf(next);
        const head = whole[at - 1] === "| --- | --- |" ? whole.slice(at - 5, at) : [];
        const tail = head[1]?.startsWith("<details>") ? "\n</details>\n".length : 0;
        const need = next.length + 1 + head.reduce((n, line) => n + line.length + 1, tail);
        if (text.length + need <= limit) fault(`room left for: ${next}`);
        // A row may stand for several entries (collapse.mjs): the note counts entries.
        const shownEntries = sizes.slice(0, shown.length).reduce((n, size) => n + size, 0);
        const left = `**${entries.length - shownEntries} of ${entries.length} entries left out**`;
        if (!lines.at(-1).startsWith(left)) fault(`note: ${lines.at(-1)}`);
        const commands =
          "`api-changes BASE NEW` prints them all, `api-changes --every-use BASE NEW` every use.";
        if (!lines.at(-1).endsWith(commands)) fault(`commands: ${lines.at(-1)}`);
      }
      before = shown.length;
    }
    checks.push([
      "markdown: within any limit, sections whole, rows in order, as many as fit",
      problems,
    ]);
  }

  // Text with marks the report did not make: stray or unclosed marks, an empty value.
  checks.push([
    "markdown: values at the start, at the end, unclosed, empty; a stray end mark",
    same(
      [
        cell('\u0001"v"\u0002 to \u0001"w"\u0002'),
        cell('a \u0001"v@x"'),
        cell("a\u0001\u0002b\u0002c"),
      ],
      ['`"v"` to `"w"`', 'a `"v@x"`', "abc"],
    ),
  ]);

  // --every-use: every use a change of its own, in the order found, whatever its class.
  {
    const base = structuredClone(petstore);
    base.paths["/pets/a"] = { get: { responses: { 200: { $ref: "#/components/responses/Pet" } } } };
    const next = structuredClone(base);
    next.components.schemas.Pet.properties.name.maxLength = 10;
    next.components.schemas.Pet.properties.tag.maxLength = 10;
    const name = "name: maxLength changed from 20 to 10";
    const tag = "tag: maxLength added: 10";
    const PET = "component schema Pet, property";
    // Each line says which side its use is on: the class of a bound depends on it.
    const read = (path, what) =>
      `GET ${path} response 200 (application/json), property ${what} (the client reads it)`;
    checks.push([
      "every use: one change each, in the order found",
      same(
        everyUse(compareDocuments(base, next)).map(
          (change) => `${change.kind} ${change.line}${change.origin ? ` @ ${change.origin}` : ""}`,
        ),
        [
          `non-breaking ${read("/pets/{petId}", name)} @ ${PET} name`,
          `non-breaking ${read("/pets/{petId}", tag)} @ ${PET} tag`,
          `breaking PUT /pets/{petId} request body (application/json), property ${name} (the client sends it) — e.g. sends "aaaaaaaaaaa" @ ${PET} name`,
          `breaking PUT /pets/{petId} request body (application/json), property ${tag} (the client sends it) — e.g. sends "aaaaaaaaaaa" @ ${PET} tag`,
          `non-breaking ${read("/pets/a", name)} @ ${PET} name`,
          `non-breaking ${read("/pets/a", tag)} @ ${PET} tag`,
        ],
      ),
    ]);
  }

  // JSON: every field of a grouped entry and of a single one.
  {
    const next = structuredClone(petstore);
    delete next.components.schemas.Pet.properties.weight;
    next.info.version = "1.1.0";
    const entries = compareDocuments(petstore, next);
    checks.push([
      "json: a grouped entry and a single one, every field",
      same(reportJson(entries), SMALL_JSON),
    ]);
    const [grouped, single] = SMALL_JSON.changes;
    const split = grouped.uses.map((use) => ({
      ...grouped,
      side: use.side,
      text: `${use.place.text}: removed`,
      place: use.place,
      uses: [use],
    }));
    checks.push([
      "json with every use: one change a use, in the order found",
      same(reportJson(entries, { everyUse: true }), {
        summary: { breaking: 0, "non-breaking": 2, documentation: 1, unproven: 0 },
        changes: [...split, single],
      }),
    ]);
    const twice = structuredClone(petstore);
    twice.components.schemas.Pet.properties.tag.type = ["string"];
    twice.components.schemas.Pet.properties.tag.nullable = false;
    checks.push([
      "json: no before and after where the words say two values",
      same(
        reportJson(compareDocuments(petstore, twice)).changes.map((change) => change.what),
        [{ text: 'type changed from "string" to ["string"], nullable added: false' }],
      ),
    ]);
  }

  {
    // A response component used by two operations: its entry's place is the component's, with
    // the parts inside it (media type, property) and none of the operation it was found at.
    const base = structuredClone(petstore);
    base.paths["/pets/{petId}"].put.responses["200"] = { $ref: "#/components/responses/Pet" };
    const next = structuredClone(base);
    next.components.responses.Pet.content["application/json"].schema = {
      type: "object",
      properties: { name: { type: "string" } },
    };
    const component = { kind: "component", component: "response", name: "Pet" };
    const at = "component response Pet (application/json)";
    checks.push([
      "json: the place of a change inside a response component used twice",
      same(
        reportJson(compareDocuments(base, next))
          .changes.filter((change) => change.place.property === "tag")
          .map((change) => change.place),
        [
          {
            text: `${at}, property tag`,
            ...component,
            mediaType: "application/json",
            property: "tag",
          },
        ],
      ),
    ]);
  }

  // Values a reader can tell apart: escapes and surrogate pairs kept whole.
  checks.push([
    "values: a window never splits an escape sequence or a surrogate pair",
    same(
      [
        showPair(`${"x".repeat(58)}\n${"y".repeat(19)}A`, `${"x".repeat(58)}\n${"y".repeat(19)}B`),
        showPair(`${"😀".repeat(40)}A`, `${"😀".repeat(40)}B`),
        showPair(`${"x".repeat(70)}A`, `${"x".repeat(70)}`),
        showPair([`${"x".repeat(70)}`, 1], [`${"x".repeat(70)}`, 2]),
        showPair(
          { a: "x".repeat(70), b: { c: "y".repeat(70), d: 1 } },
          { a: "x".repeat(70), b: { c: "y".repeat(70), d: 2 } },
        ),
        showPair(
          { e: "x".repeat(60), a: 1, b: 2, c: 3, d: 4 },
          { e: "x".repeat(60), a: 2, b: 3, c: 4, d: 5 },
        ),
        showPair({ a: `${"x".repeat(70)}1` }, { a: `${"x".repeat(70)}2` }),
        showPair(`${"x".repeat(57)}\n${"y".repeat(21)}A`, `${"x".repeat(57)}\n${"y".repeat(21)}B`),
        showPair(
          `${"x".repeat(70)}A${"y".repeat(18)}ｚｚ`,
          `${"x".repeat(70)}B${"y".repeat(18)}ｚｚ`,
        ),
        showPair(`${"x".repeat(70)}A${"y".repeat(18)}𐀀z`, `${"x".repeat(70)}B${"y".repeat(18)}𐀀z`),
        showPair(
          `${"x".repeat(60)}\u0001${"y".repeat(17)}A`,
          `${"x".repeat(60)}\u0001${"y".repeat(17)}B`,
        ),
        showPair(
          `${"x".repeat(70)}A${"y".repeat(18)}😀z`,
          `${"x".repeat(70)}B${"y".repeat(18)}😀z`,
        ),
        showPair(
          `${"x".repeat(70)}A${"y".repeat(16)}\u0002z`,
          `${"x".repeat(70)}B${"y".repeat(16)}\u0002z`,
        ),
        showPair(
          `${"x".repeat(70)}A${"y".repeat(18)}\nz`,
          `${"x".repeat(70)}B${"y".repeat(18)}\nz`,
        ),
        // Long texts (a description): the first difference found past stretches of them alike,
        // one at a stretch's end, one where the text before holds escapes and surrogate pairs.
        showPair(`${"x".repeat(255)}A${"x".repeat(100)}`, `${"x".repeat(255)}B${"x".repeat(100)}`),
        showPair(`${"x".repeat(256)}A${"x".repeat(100)}`, `${"x".repeat(256)}B${"x".repeat(100)}`),
        showPair(`${"\n😀".repeat(300)}${"y".repeat(18)}A`, `${"\n😀".repeat(300)}${"y".repeat(18)}B`),
        showPair(`${"x".repeat(600)}`, `${"x".repeat(600)}tail`),
      ],
      [
        ['"…\\nyyyyyyyyyyyyyyyyyyyA"', '"…\\nyyyyyyyyyyyyyyyyyyyB"'],
        [`"…${"😀".repeat(10)}A"`, `"…${"😀".repeat(10)}B"`],
        [`"…${"x".repeat(20)}A"`, `"…${"x".repeat(20)}"`],
        [`…${"x".repeat(18)}",1]`, `…${"x".repeat(18)}",2]`],
        ['{…,"b":{…,"d":1}}', '{…,"b":{…,"d":2}}'],
        ['{…,"a":1,"b":2,"c":3,…}', '{…,"a":2,"b":3,"c":4,…}'],
        [`{"a":"…${"x".repeat(20)}1"}`, `{"a":"…${"x".repeat(20)}2"}`],
        [`"…${"y".repeat(20)}A"`, `"…${"y".repeat(20)}B"`],
        [`"…${"x".repeat(20)}A${"y".repeat(18)}ｚ…"`, `"…${"x".repeat(20)}B${"y".repeat(18)}ｚ…"`],
        [`"…${"x".repeat(20)}A${"y".repeat(18)}…"`, `"…${"x".repeat(20)}B${"y".repeat(18)}…"`],
        [`"…\\u0001${"y".repeat(17)}A"`, `"…\\u0001${"y".repeat(17)}B"`],
        [`"…${"x".repeat(20)}A${"y".repeat(18)}…"`, `"…${"x".repeat(20)}B${"y".repeat(18)}…"`],
        [`"…${"x".repeat(20)}A${"y".repeat(16)}…"`, `"…${"x".repeat(20)}B${"y".repeat(16)}…"`],
        [`"…${"x".repeat(20)}A${"y".repeat(18)}…"`, `"…${"x".repeat(20)}B${"y".repeat(18)}…"`],
        [`"…${"x".repeat(20)}A${"x".repeat(19)}…"`, `"…${"x".repeat(20)}B${"x".repeat(19)}…"`],
        [`"…${"x".repeat(20)}A${"x".repeat(19)}…"`, `"…${"x".repeat(20)}B${"x".repeat(19)}…"`],
        ['"…😀yyyyyyyyyyyyyyyyyyA"', '"…😀yyyyyyyyyyyyyyyyyyB"'],
        [`"…${"x".repeat(20)}"`, `"…${"x".repeat(20)}tail"`],
      ],
    ),
  ]);
  return checks;
}

const SMALL_JSON = {
  summary: { breaking: 0, "non-breaking": 1, documentation: 1, unproven: 0 },
  changes: [
    {
      class: "non-breaking",
      rule: "optional-removed",
      side: null,
      text:
        "component schema Pet, property weight: removed — in 2 operations: GET /pets/{petId} response 200 " +
        "(application/json); PUT /pets/{petId} request body (application/json)",
      place: {
        text: "component schema Pet, property weight",
        kind: "component",
        component: "schema",
        name: "Pet",
        property: "weight",
      },
      what: { text: "removed" },
      uses: [
        {
          side: "reads",
          place: {
            text: "GET /pets/{petId} response 200 (application/json), property weight",
            kind: "operation",
            method: "GET",
            path: "/pets/{petId}",
            location: "response",
            status: "200",
            mediaType: "application/json",
            property: "weight",
          },
        },
        {
          side: "sends",
          place: {
            text: "PUT /pets/{petId} request body (application/json), property weight",
            kind: "operation",
            method: "PUT",
            path: "/pets/{petId}",
            location: "request body",
            mediaType: "application/json",
            property: "weight",
          },
        },
      ],
    },
    {
      class: "documentation",
      rule: "documentation",
      side: null,
      text: 'info: version changed from "1.0.0" to "1.1.0"',
      place: { text: "info", kind: "document", name: "info" },
      what: { text: 'version changed from "1.0.0" to "1.1.0"', before: "1.0.0", after: "1.1.0" },
      uses: [{ side: null, place: { text: "info", kind: "document", name: "info" } }],
    },
  ],
};
export { SMALL_JSON };
