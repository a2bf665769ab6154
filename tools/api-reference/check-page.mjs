// Opens the built API reference page from disk in Debian's chromium and checks that it shows
// what a reader looks for in DOCUMENT, the document the page is meant to show: the title and
// version, the info description, every operation under each of its tags, every operation
// expanded with its parameters and its request body's fields, and every component schema. Any
// request that leaves the page's folder and any console error fail the check. A screenshot is
// saved next to the page. The expectations come from the document, so a new route or component
// is checked without a change here.
//
// Usage: node check-page.mjs PAGE_DIRECTORY [DOCUMENT]   (DOCUMENT: the page's own copy by default)
// Exit status: 0 when every check holds, 1 when one fails, 77 when chromium is not installed.
import { accessSync, constants, readFileSync } from "node:fs";
import { join, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
if (!process.argv[2]) {
  console.error("usage: node check-page.mjs PAGE_DIRECTORY [DOCUMENT]");
  process.exit(2);
}
const pageDirectory = resolve(process.argv[2]);
const document = JSON.parse(
  readFileSync(process.argv[3] || join(pageDirectory, "local-app-openapi.json"), "utf8"),
);
try {
  accessSync(CHROMIUM, constants.X_OK);
} catch {
  console.log(`SKIPPED: ${CHROMIUM} is not installed (Debian package chromium)`);
  process.exit(77);
}

const { chromium } = await import("playwright-core");

// What the document holds: its operations ("GET /health") with their tags, operation ids,
// parameters and request-body component, and its component schemas.
const METHODS = ["get", "put", "post", "delete", "options", "head", "patch", "trace"];
const componentName = (ref) => ref?.replace("#/components/schemas/", "");
const schemas = document.components?.schemas ?? {};
const operations = Object.entries(document.paths ?? {}).flatMap(([path, item]) =>
  METHODS.filter((method) => item[method]).map((method) => {
    const operation = item[method];
    const bodyRef = componentName(
      Object.values(operation.requestBody?.content ?? {})[0]?.schema?.$ref,
    );
    return {
      label: `${method.toUpperCase()} ${path}`,
      id: operation.operationId,
      tags: operation.tags ?? [],
      parameters: operation.parameters ?? [],
      bodyFields: Object.keys(schemas[bodyRef]?.properties ?? {}),
    };
  }),
);
const tagNames = [...new Set(operations.flatMap((operation) => operation.tags))];

const folderUrl = pathToFileURL(pageDirectory + sep).href;
const failures = [];
const fail = (message) => failures.push(message);

// Chromium on a machine without network: no background traffic, and no sandbox, which cannot
// start as root. Playwright gives it a fresh profile of its own.
const browser = await chromium.launch({
  executablePath: CHROMIUM,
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
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  page.setDefaultTimeout(10000);
  page.on("request", (request) => {
    const url = request.url();
    if (!url.startsWith(folderUrl) && !url.startsWith("data:")) {
      fail(`request outside the page's folder: ${url}`);
    }
  });
  page.on("console", (message) => {
    if (message.type() === "error") fail(`console error: ${message.text()}`);
  });
  page.on("pageerror", (error) => fail(`page error: ${error.message}`));

  await page.goto(new URL("index.html", folderUrl).href, { waitUntil: "load" });
  await page.locator(".information-container .title").waitFor({ timeout: 15000 });

  const title = await page.locator(".information-container .title").innerText();
  const { title: documentTitle, version, description: documentDescription } = document.info;
  expect(title.includes(documentTitle), `title shown: ${JSON.stringify(title)}`);
  expect(
    title.includes(version),
    `version ${version} shown with the title: ${JSON.stringify(title)}`,
  );

  const description = await page.locator(".information-container .description").innerText();
  for (const sentence of (documentDescription ?? "").split("。").filter((s) => s.trim())) {
    expect(
      description.includes(sentence.trim()),
      `info description shows "${sentence.trim()}": ${JSON.stringify(description)}`,
    );
  }

  // Every operation under each of its tags, in the page's own words: method and path.
  const shownTags = await page.locator(".opblock-tag-section").evaluateAll((sections) =>
    sections.map((section) => ({
      tag: section.querySelector(".opblock-tag")?.getAttribute("data-tag"),
      operations: [...section.querySelectorAll(".opblock-summary")].map((summary) =>
        [
          summary.querySelector(".opblock-summary-method")?.textContent.trim(),
          summary.querySelector(".opblock-summary-path")?.getAttribute("data-path"),
        ].join(" "),
      ),
    })),
  );
  for (const tag of tagNames) {
    const section = shownTags.find((t) => t.tag === tag);
    expect(section !== undefined, `tag "${tag}" shown (tags: ${JSON.stringify(shownTags)})`);
    for (const operation of operations.filter((o) => o.tags.includes(tag))) {
      expect(
        section?.operations.includes(operation.label),
        `"${operation.label}" under tag "${tag}" (${JSON.stringify(section?.operations)})`,
      );
    }
  }

  // Every operation, expanded under its first tag: its parameters (name, place, whether
  // required), no "Try it out" button, and the fields of its request body's schema.
  for (const operation of operations) {
    const name = `${operation.label} (${operation.id})`;
    const block = page.locator(`[id="operations-${operation.tags[0]}-${operation.id}"]`);
    if ((await block.count()) === 0) {
      fail(`the operation ${name} cannot be expanded: not on the page`);
      continue;
    }
    await block.locator(".opblock-summary").click();
    await block.locator(".opblock-body").waitFor();
    for (const parameter of operation.parameters) {
      const row = block.locator(`tr[data-param-name='${parameter.name}']`);
      if ((await row.count()) !== 1) {
        fail(`${name}: parameter ${parameter.name} shown`);
        continue;
      }
      const required = (await row.locator(".parameter__name.required").count()) === 1;
      const where = await row.locator(".parameter__in").innerText();
      expect(
        required === Boolean(parameter.required) && where.includes(parameter.in),
        `${name}: ${parameter.name} is a${parameter.required ? " required" : "n optional"} ` +
          `${parameter.in} parameter (shown: ${where}${required ? ", required" : ""})`,
      );
    }
    const tryItOut = await block.locator("button.try-out__btn").count();
    expect(tryItOut === 0, `${name}: no "Try it out" button (found ${tryItOut})`);
    if (operation.bodyFields.length > 0) {
      // The schema view of the body lists its fields once its reference is resolved.
      await block.locator(".opblock-section-request-body button[data-name='model']").click();
      const body = block.locator(".opblock-section-request-body");
      for (const field of operation.bodyFields) {
        const shown = await body
          .getByText(field, { exact: true })
          .first()
          .waitFor({ timeout: 5000 })
          .then(
            () => true,
            () => false,
          );
        expect(shown, `${name}: request body shows the field "${field}"`);
      }
    }
  }

  // Every component schema.
  const shownSchemas = await page
    .locator("section.models .json-schema-2020-12__title")
    .evaluateAll((titles) => titles.map((title) => title.textContent.trim()).sort());
  const expectedSchemas = Object.keys(schemas).sort();
  expect(
    JSON.stringify(shownSchemas) === JSON.stringify(expectedSchemas),
    `the schemas shown ${JSON.stringify(shownSchemas)} are ${JSON.stringify(expectedSchemas)}`,
  );

  await page.screenshot({ path: join(pageDirectory, "screenshot.png"), fullPage: true });
} catch (error) {
  fail(`the page could not be checked: ${error.message}`);
} finally {
  await browser.close();
}

if (failures.length > 0) {
  console.error(`API reference page ${pageDirectory}:`);
  for (const failure of failures) console.error(`  FAILED: ${failure}`);
  process.exit(1);
}
console.log(`API reference page ${pageDirectory}: every check passed; screenshot.png saved`);

function expect(condition, what) {
  if (!condition) fail(what);
}
