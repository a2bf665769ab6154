// Shows that check-page.mjs rejects a page for the reason it names: each case below spoils a
// page or the browser in one way, runs the check, and passes only when the check exits with
// status 1 and exactly the FAILED lines the case expects. A crash, a pass, or a failure for any
// other reason fails the case; a check that skips itself (no chromium) makes the case skip too,
// except in the cases that give the check a CHROMIUM of their own, where a skip is a failure.
//
// Usage: node expect-rejection.mjs CASE EXPORTED_DOCUMENT WORK_DIRECTORY
// WORK_DIRECTORY is the case's own: it is emptied first, and holds the spoiled document and page.
// Exit status: 0 when the check failed as expected, 1 when it did not, 77 when it skipped itself.
import { spawnSync } from "node:child_process";
import { chmodSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const PROOF_PATH = "/v1/proof";
const PROOF_METHOD = "post";
const METHODS = ["get", "put", "post", "delete", "options", "head", "patch", "trace"];

const here = dirname(fileURLToPath(import.meta.url));
const [caseName, exportedPath, workArgument] = process.argv.slice(2);
if (!caseName || !exportedPath || !workArgument) {
  console.error("usage: node expect-rejection.mjs CASE EXPORTED_DOCUMENT WORK_DIRECTORY");
  process.exit(2);
}
const work = resolve(workArgument);
const exported = JSON.parse(readFileSync(exportedPath, "utf8"));

// Each case: what it spoils, which document the check holds the page to, the CHROMIUM it gives
// the check (the caller's by default), and the FAILED lines the check must print (a RegExp
// where the browser driver words part of the line).
const cases = {
  // The page of a document that lacks the proof route, held to the whole document.
  missing_operation() {
    const document = structuredClone(exported);
    delete document.paths[PROOF_PATH];
    return {
      page: buildPage(document),
      expected: proofOperation().tags.map(
        (tag) => `"${PROOF_METHOD.toUpperCase()} ${PROOF_PATH}" under tag "${tag}"`,
      ),
    };
  },
  // The page with "Try it out" switched on for every method.
  try_it_out_enabled() {
    const page = buildPage(exported);
    replaceOnce(
      join(page, "index.html"),
      "supportedSubmitMethods: []",
      `supportedSubmitMethods: ${JSON.stringify(METHODS)}`,
    );
    return {
      page,
      expected: Object.entries(exported.paths).flatMap(([path, item]) =>
        METHODS.filter((method) => item[method]).map(
          (method) =>
            `${method.toUpperCase()} ${path} (${item[method].operationId}): ` +
            `no "Try it out" button (found 1)`,
        ),
      ),
    };
  },
  // The page of a document whose proof body is written inline and lacks its first field, held
  // to the whole document, where the body is a reference.
  inline_body_lacks_field() {
    const { lacking, removed } = inlineProofBody();
    return { page: buildPage(lacking), expected: [missingField(removed)] };
  },
  // The same page, held to a document where the whole body is written inline.
  inline_body_lacks_inline_field() {
    const { lacking, whole, removed } = inlineProofBody();
    return {
      page: buildPage(lacking),
      document: writeDocument("expected-document.json", whole),
      expected: [missingField(removed)],
    };
  },
  // A CHROMIUM that is not there, that cannot be run, or that is not a browser.
  chromium_missing() {
    const chromium = join(work, "no-chromium");
    return { page: work, chromium, expected: [`CHROMIUM=${chromium} does not exist (ENOENT)`] };
  },
  chromium_not_executable() {
    const chromium = writeFile("chromium", "#!/bin/sh\nexit 0\n", 0o644);
    return { page: work, chromium, expected: [`CHROMIUM=${chromium} is not executable`] };
  },
  chromium_not_a_browser() {
    const chromium = writeFile("chromium", "#!/bin/sh\nexit 0\n", 0o755);
    return {
      page: work,
      chromium,
      expected: [
        new RegExp(`^CHROMIUM=${escapeRegExp(chromium)} could not be started as chromium: .`),
      ],
    };
  },
};

if (!Object.hasOwn(cases, caseName)) {
  console.error(`unknown case ${caseName}; the cases: ${Object.keys(cases).join(", ")}`);
  process.exit(2);
}
rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });
const spoiled = cases[caseName]();

// The check's environment is set here, not inherited: the search path, home and temporary
// directory, and the browser.
const environment = { PATH: process.env.PATH, HOME: process.env.HOME ?? work };
if (process.env.TMPDIR !== undefined) environment.TMPDIR = process.env.TMPDIR;
const chromium = spoiled.chromium ?? process.env.CHROMIUM;
if (chromium !== undefined) environment.CHROMIUM = chromium;
process.umask(0o022);
const check = spawnSync(
  process.execPath,
  [join(here, "check-page.mjs"), spoiled.page, spoiled.document ?? resolve(exportedPath)],
  { env: environment, encoding: "utf8", cwd: work },
);
process.stdout.write(check.stdout ?? "");
process.stderr.write(check.stderr ?? "");
// Only the browser the caller gives may be missing; a case that names its own never skips.
if (check.status === 77 && spoiled.chromium === undefined) {
  console.log(`SKIPPED: ${caseName}: the check skipped itself`);
  process.exit(77);
}

const failedLines = (check.stderr ?? "")
  .split("\n")
  .filter((line) => line.startsWith("  FAILED: "))
  .map((line) => line.slice("  FAILED: ".length));
const matches =
  failedLines.length === spoiled.expected.length &&
  spoiled.expected.every((expected, index) =>
    expected instanceof RegExp
      ? expected.test(failedLines[index])
      : expected === failedLines[index],
  );
if (check.status === 1 && matches) {
  console.log(`${caseName}: the check failed for the expected reason`);
  process.exit(0);
}
console.error(`${caseName}: the check did not fail for the expected reason`);
console.error(`  exit status: ${check.status ?? `signal ${check.signal}`} (expected 1)`);
console.error(`  expected FAILED lines:`);
for (const expected of spoiled.expected) console.error(`    ${expected}`);
process.exit(1);

// The proof operation of the exported document; the cases need it to be there.
function proofOperation() {
  const operation = exported.paths?.[PROOF_PATH]?.[PROOF_METHOD];
  if (!operation) {
    console.error(`the exported document has no ${PROOF_METHOD.toUpperCase()} ${PROOF_PATH}`);
    process.exit(1);
  }
  return operation;
}

// Two copies of the exported document with the proof body's schema written inline: WHOLE with
// every field, LACKING without the first; REMOVED names that field.
function inlineProofBody() {
  const content = Object.values(proofOperation().requestBody.content)[0];
  const ref = content.schema.$ref;
  const component = exported.components.schemas[ref.replace("#/components/schemas/", "")];
  const [removed] = Object.keys(component.properties);
  const copy = (without) => {
    const document = structuredClone(exported);
    const schema = structuredClone(component);
    if (without) delete schema.properties[without];
    if (without) schema.required = (schema.required ?? []).filter((name) => name !== without);
    Object.values(document.paths[PROOF_PATH][PROOF_METHOD].requestBody.content)[0].schema = schema;
    return document;
  };
  return { whole: copy(undefined), lacking: copy(removed), removed };
}

function missingField(field) {
  const operation = proofOperation();
  return (
    `${PROOF_METHOD.toUpperCase()} ${PROOF_PATH} (${operation.operationId}): ` +
    `request body shows the field "${field}"`
  );
}

// Builds the page of DOCUMENT in the work directory's "page" folder.
function buildPage(document) {
  const page = join(work, "page");
  const built = spawnSync(
    process.execPath,
    [join(here, "build-page.mjs"), writeDocument("document.json", document), page],
    { encoding: "utf8" },
  );
  if (built.status !== 0) {
    console.error(`the page could not be built:\n${built.stderr}`);
    process.exit(1);
  }
  return page;
}

function writeDocument(name, document) {
  return writeFile(name, JSON.stringify(document, null, 2), 0o644);
}

function writeFile(name, text, mode) {
  const path = join(work, name);
  writeFileSync(path, text);
  chmodSync(path, mode);
  return path;
}

// Replaces the one occurrence of TEXT in the file at PATH; its absence stops the case.
function replaceOnce(path, text, replacement) {
  const content = readFileSync(path, "utf8");
  if (content.split(text).length !== 2) {
    console.error(`${path} does not hold "${text}" once`);
    process.exit(1);
  }
  writeFileSync(path, content.replace(text, replacement));
}

function escapeRegExp(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}
