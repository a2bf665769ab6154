// Opens the built API reference page from disk in Debian's chromium and checks that it shows
// what a reader looks for in DOCUMENT, the document the page is meant to show: the title and
// version, the info description, every operation under each of its tags, every operation
// expanded with its parameters, its request body's fields and its responses, and every component
// schema. Any request that leaves the page's folder and any console error fail the check, until
// the page has been idle for a while. A screenshot is saved next to the page. The expectations
// come from the document, so a new route or component is checked without a change here.
//
// The page renders in steps after it loads, so the check waits for each thing it reads, and it
// looks for something that must be absent (a "Try it out" button) only once the section it
// belongs to has rendered in full.
//
// Usage: node check-page.mjs PAGE_DIRECTORY [DOCUMENT]   (DOCUMENT: the page's own copy by default)
// The browser is $CHROMIUM, /usr/bin/chromium when CHROMIUM is not set.
// Exit status: 0 when every check holds, 1 when one fails (a CHROMIUM that is not a browser
// included), 77 when CHROMIUM is not set and /usr/bin/chromium is not installed.
import { accessSync, constants, existsSync, readFileSync, statSync } from "node:fs";
import { join, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

// How long the check waits for something the page must show, and for the page to fall idle.
const SHOW_TIMEOUT_MS = 10000;
const LOAD_TIMEOUT_MS = 60000;
// The page counts as idle once no request has been open and nothing has been logged for this long.
const QUIET_MS = 2000;

if (!process.argv[2]) {
  console.error("usage: node check-page.mjs PAGE_DIRECTORY [DOCUMENT]");
  process.exit(2);
}
const pageDirectory = resolve(process.argv[2]);
const document = JSON.parse(
  readFileSync(process.argv[3] || join(pageDirectory, "local-app-openapi.json"), "utf8"),
);

const failures = [];
const fail = (message) => failures.push(message);

// The browser: only a default chromium that is not installed is a skip. A CHROMIUM that names
// something else than a browser is a fault of the run, and fails.
const DEFAULT_CHROMIUM = "/usr/bin/chromium";
const chromiumFromEnvironment = process.env.CHROMIUM !== undefined;
const CHROMIUM = chromiumFromEnvironment ? process.env.CHROMIUM : DEFAULT_CHROMIUM;
const browserName = chromiumFromEnvironment ? `CHROMIUM=${CHROMIUM}` : CHROMIUM;
if (!chromiumFromEnvironment && !existsSync(DEFAULT_CHROMIUM)) {
  console.log(`SKIPPED: ${DEFAULT_CHROMIUM} is not installed (Debian package chromium)`);
  process.exit(77);
}
const browserProblem = unusableExecutable(CHROMIUM);
if (browserProblem) {
  fail(`${browserName} ${browserProblem}`);
  report();
}

const { chromium } = await import("playwright-core");

// What the document holds: its operations ("GET /health") with their tags, operation ids,
// parameters, request-body fields and response codes, and its component schemas.
const METHODS = ["get", "put", "post", "delete", "options", "head", "patch", "trace"];
const schemas = document.components?.schemas ?? {};
const operations = Object.entries(document.paths ?? {}).flatMap(([path, item]) =>
  METHODS.filter((method) => item[method]).map((method) => {
    const operation = item[method];
    return {
      label: `${method.toUpperCase()} ${path}`,
      method: method.toUpperCase(),
      path,
      id: operation.operationId,
      tags: operation.tags ?? [],
      parameters: operation.parameters ?? [],
      body: operation.requestBody && requestBodyFields(operation.requestBody),
      responses: Object.keys(operation.responses ?? {}),
    };
  }),
);
const tagNames = [...new Set(operations.flatMap((operation) => operation.tags))];

const folderUrl = pathToFileURL(pageDirectory + sep).href;

// Chromium on a machine without network: no background traffic, and no sandbox, which cannot
// start as root. Playwright gives it a fresh profile of its own.
let browser;
try {
  browser = await chromium.launch({
    executablePath: CHROMIUM,
    timeout: LOAD_TIMEOUT_MS,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
} catch (error) {
  fail(`${browserName} could not be started as chromium: ${error.message.split("\n")[0]}`);
  report();
}

// Every request and console message of every page of the context, with the time of the last one
// and the requests still open, so that the check can tell when the page has fallen idle.
const activity = { open: 0, last: Date.now() };
const touch = () => (activity.last = Date.now());
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  context.on("request", (request) => {
    activity.open += 1;
    touch();
    const url = request.url();
    if (!url.startsWith(folderUrl) && !url.startsWith("data:")) {
      fail(`request outside the page's folder: ${url}`);
    }
  });
  for (const end of ["requestfinished", "requestfailed"]) {
    context.on(end, () => {
      activity.open -= 1;
      touch();
    });
  }
  context.on("console", (message) => {
    touch();
    if (message.type() === "error") fail(`console error: ${message.text()}`);
  });
  context.on("weberror", (error) => {
    touch();
    fail(`page error: ${error.error().message}`);
  });
  const page = await context.newPage();
  page.setDefaultTimeout(SHOW_TIMEOUT_MS);

  await page.goto(new URL("index.html", folderUrl).href, {
    waitUntil: "load",
    timeout: LOAD_TIMEOUT_MS,
  });
  const info = page.locator(".information-container");
  await info.locator(".title").waitFor({ timeout: LOAD_TIMEOUT_MS });

  // The title with the version, and each sentence of the info description.
  const { title: documentTitle, version, description: documentDescription } = document.info;
  const infoChecks = [
    [info.locator(".title", { hasText: textPattern(documentTitle) }), `title "${documentTitle}"`],
    [
      info.locator(".title", { hasText: textPattern(version) }),
      `version ${version} with the title`,
    ],
    ...(documentDescription ?? "")
      .split("。")
      .map((sentence) => sentence.trim())
      .filter((sentence) => sentence)
      .map((sentence) => [
        info.locator(".description", { hasText: textPattern(sentence) }),
        `info description "${sentence}"`,
      ]),
  ];
  for (const [shown, what] of await allShown(infoChecks)) {
    if (!shown) {
      const title = await textOf(info.locator(".title"));
      const description = await textOf(info.locator(".description"));
      fail(
        `${what} shown (title: ${JSON.stringify(title)}, ` +
          `description: ${JSON.stringify(description)})`,
      );
    }
  }

  // Every operation under each of its tags, in the page's own words: method and path. The waits
  // run side by side, so that what is missing costs one timeout, not one each.
  const tagSection = (tag) =>
    page
      .locator(".opblock-tag-section")
      .filter({ has: page.locator(`.opblock-tag[data-tag=${cssString(tag)}]`) });
  const operationBlock = (tag, operation) =>
    tagSection(tag)
      .locator(".opblock")
      .filter({
        has: page.locator(`.opblock-summary-path[data-path=${cssString(operation.path)}]`),
      })
      .filter({
        has: page.locator(".opblock-summary-method", { hasText: exactText(operation.method) }),
      });
  const listed = tagNames.flatMap((tag) =>
    operations
      .filter((operation) => operation.tags.includes(tag))
      .map((operation) => ({ tag, operation })),
  );
  const tagsShown = await allShown(tagNames.map((tag) => [tagSection(tag), tag]));
  const missingTags = new Set(tagsShown.filter(([shown]) => !shown).map(([, tag]) => tag));
  for (const tag of missingTags) fail(`tag "${tag}" shown`);
  const listedShown = await allShown(
    listed
      .filter(({ tag }) => !missingTags.has(tag))
      .map((entry) => [operationBlock(entry.tag, entry.operation), entry]),
  );
  const unlisted = new Set();
  for (const [shown, { tag, operation }] of listedShown) {
    if (!shown) {
      fail(`"${operation.label}" under tag "${tag}"`);
      if (tag === operation.tags[0]) unlisted.add(operation);
    }
  }

  // Every operation, expanded under its first tag: its parameters (name, place, whether
  // required), its request body's fields, its responses, and then, with all of that rendered,
  // no "Try it out" button.
  for (const operation of operations) {
    if (missingTags.has(operation.tags[0]) || unlisted.has(operation)) continue; // failed above
    await checkExpanded(operation, operationBlock(operation.tags[0], operation));
  }

  // Every component schema, and no other.
  const modelTitle = page.locator("section.models .json-schema-2020-12__title");
  const expectedSchemas = Object.keys(schemas).sort();
  const schemasShown = await allShown(
    expectedSchemas.map((schema) => [modelTitle.filter({ hasText: exactText(schema) }), schema]),
  );
  for (const [shown, schema] of schemasShown) {
    if (!shown) fail(`the schema ${schema} shown under Schemas`);
  }
  const shownSchemas = (await modelTitle.allTextContents()).map((title) => title.trim());
  const extraSchemas = shownSchemas.filter((schema) => !expectedSchemas.includes(schema));
  expect(
    extraSchemas.length === 0,
    `no schema besides the document's (also shown: ${extraSchemas})`,
  );

  await page.screenshot({ path: join(pageDirectory, "screenshot.png"), fullPage: true });

  // A request or console error may come after everything above has rendered: the browser stays
  // open until the network has been idle and nothing has been logged for a while, counted from
  // the end of the checks at the earliest.
  touch();
  await page.waitForLoadState("networkidle", { timeout: LOAD_TIMEOUT_MS });
  const idleBy = Date.now() + LOAD_TIMEOUT_MS;
  while (activity.open > 0 || Date.now() - activity.last < QUIET_MS) {
    if (Date.now() > idleBy) {
      fail(`the page was not idle after ${LOAD_TIMEOUT_MS} ms (${activity.open} requests open)`);
      break;
    }
    await new Promise((done) => setTimeout(done, 100));
  }
} catch (error) {
  fail(`the page could not be checked: ${error.message}`);
} finally {
  await browser.close();
}
report();

// Expands OPERATION's BLOCK and checks what it shows.
async function checkExpanded(operation, block) {
  const name = `${operation.label} (${operation.id})`;
  await block.locator(".opblock-summary").click();
  await block.locator(".opblock-body").waitFor();

  const parametersTitle = block
    .page()
    .locator(".opblock-section-header .opblock-title", { hasText: exactText("Parameters") });
  const parametersSection = block.locator(".opblock-section").filter({ has: parametersTitle });
  if (operation.parameters.length === 0) {
    const none = parametersSection.locator(".opblock-description-wrapper", {
      hasText: "No parameters",
    });
    expect(await isShown(none), `${name}: "No parameters" shown`);
  }
  for (const parameter of operation.parameters) {
    const row = parametersSection.locator(`tr[data-param-name=${cssString(parameter.name)}]`);
    if (!(await isShown(row.locator(".parameter__in")))) {
      fail(`${name}: parameter ${parameter.name} shown`);
      continue;
    }
    const rows = await row.count();
    const required = (await row.locator(".parameter__name.required").count()) === 1;
    const where = await row.locator(".parameter__in").innerText();
    expect(
      rows === 1 && required === Boolean(parameter.required) && where.includes(parameter.in),
      `${name}: ${parameter.name} is one ${parameter.required ? "required" : "optional"} ` +
        `${parameter.in} parameter (shown: ${rows} rows, ${where}${required ? ", required" : ""})`,
    );
  }

  if (operation.body) {
    const bodySection = block.locator(".opblock-section-request-body");
    if (operation.body.unreadable) {
      fail(
        `${name}: the request body's fields cannot be read from the document: ` +
          operation.body.unreadable,
      );
    } else if (!(await isShown(bodySection.locator("button[data-name='model']")))) {
      fail(`${name}: request body shown with its schema`);
    } else {
      // The schema view lists the body's own fields once its reference is resolved.
      await bodySection.locator("button[data-name='model']").click();
      const field = bodySection.locator(
        "article[data-json-schema-level='0'] > .json-schema-2020-12-body" +
          " > .json-schema-2020-12-keyword--properties > ul > li" +
          " > article > .json-schema-2020-12-head .json-schema-2020-12__title",
      );
      const fieldsShown = await allShown(
        operation.body.fields.map((expected) => [
          field.filter({ hasText: exactText(expected) }),
          expected,
        ]),
      );
      for (const [shown, expected] of fieldsShown) {
        expect(shown, `${name}: request body shows the field "${expected}"`);
      }
      const shownFields = (await field.allTextContents()).map((text) => text.trim());
      const extraFields = shownFields.filter((shown) => !operation.body.fields.includes(shown));
      expect(
        extraFields.length === 0,
        `${name}: request body shows only the document's fields (also shown: ${extraFields})`,
      );
    }
  }

  const responsesShown = await allShown(
    operation.responses.map((code) => [
      block.locator(`.responses-wrapper tr.response[data-code=${cssString(code)}]`),
      code,
    ]),
  );
  for (const [shown, code] of responsesShown) {
    expect(shown, `${name}: response ${code} shown`);
  }

  // The operation's body has rendered its parameters and responses, and with them the place where
  // a "Try it out" button would be.
  const tryItOut = await block.locator("button.try-out__btn").count();
  expect(tryItOut === 0, `${name}: no "Try it out" button (found ${tryItOut})`);
}

// The fields of a request body's schema, following "$ref" within the document; or why they cannot
// be told.
function requestBodyFields(requestBody) {
  const content = Object.values(requestBody.content ?? {});
  if (content.length === 0) return { unreadable: "it has no content" };
  let schema = content[0].schema;
  const seen = [];
  while (schema?.$ref !== undefined) {
    if (seen.includes(schema.$ref)) return { unreadable: `"${schema.$ref}" refers to itself` };
    seen.push(schema.$ref);
    schema = resolvePointer(schema.$ref);
    if (schema === undefined) return { unreadable: `"${seen.at(-1)}" is not in the document` };
  }
  if (typeof schema?.properties !== "object") {
    return { unreadable: "its schema lists no properties" };
  }
  return { fields: Object.keys(schema.properties) };
}

// The value that a local reference ("#/components/schemas/ProofRequest") names in the document.
function resolvePointer(ref) {
  if (!ref.startsWith("#/")) return undefined;
  return ref
    .slice(2)
    .split("/")
    .map((token) => token.replaceAll("~1", "/").replaceAll("~0", "~"))
    .reduce(
      (value, token) => (Object.hasOwn(value ?? {}, token) ? value[token] : undefined),
      document,
    );
}

// Why PATH cannot be run as a browser, or undefined when it may be.
function unusableExecutable(path) {
  if (path === "") return "is empty, not a browser";
  let stats;
  try {
    stats = statSync(path);
  } catch (error) {
    return `does not exist (${error.code})`;
  }
  if (!stats.isFile()) return "is not a file";
  try {
    accessSync(path, constants.X_OK);
  } catch {
    return "is not executable";
  }
  return undefined;
}

// Waits until LOCATOR is on the page; false when it is not within the timeout.
function isShown(locator) {
  return locator
    .first()
    .waitFor({ state: "attached" })
    .then(
      () => true,
      () => false,
    );
}

// Waits for each [locator, what] side by side: [shown, what] for each.
function allShown(entries) {
  return Promise.all(entries.map(async ([locator, what]) => [await isShown(locator), what]));
}

async function textOf(locator) {
  return (await locator.count()) > 0 ? locator.first().innerText() : undefined;
}

function escapeRegExp(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

// TEXT within an element's text, in its case.
function textPattern(text) {
  return new RegExp(escapeRegExp(text));
}

// An element's whole text, without surrounding white space.
function exactText(text) {
  return new RegExp(`^\\s*${escapeRegExp(text)}\\s*$`);
}

// TEXT as a quoted CSS attribute value.
function cssString(text) {
  return `"${text.replace(/["\\]/g, "\\$&")}"`;
}

function expect(condition, what) {
  if (!condition) fail(what);
}

function report() {
  if (failures.length > 0) {
    console.error(`API reference page ${pageDirectory}:`);
    for (const failure of failures) console.error(`  FAILED: ${failure}`);
    process.exit(1);
  }
  console.log(`API reference page ${pageDirectory}: every check passed; screenshot.png saved`);
  process.exit(0);
}
