// Opens the built API reference page from disk in Debian's chromium and checks what a reader
// looks for: the title and version, both operations under each of the two tags, the proof
// operation expanded with its required Origin header and the request body's two fields, the six
// schemas, and the info description in Chinese. Any request that leaves the page's folder and
// any console error fail the check. A screenshot is saved next to the page.
//
// Usage: node check-page.mjs PAGE_DIRECTORY
// Exit status: 0 when every check holds, 1 when one fails, 77 when chromium is not installed.
import { accessSync, constants } from "node:fs";
import { join, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
const pageDirectory = resolve(process.argv[2] || "");
if (!process.argv[2]) {
  console.error("usage: node check-page.mjs PAGE_DIRECTORY");
  process.exit(2);
}
try {
  accessSync(CHROMIUM, constants.X_OK);
} catch {
  console.log(`SKIPPED: ${CHROMIUM} is not installed (Debian package chromium)`);
  process.exit(77);
}

const { chromium } = await import("playwright-core");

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
  expect(title.includes("Orvanta Local App API"), `title shown: ${JSON.stringify(title)}`);
  expect(/\b0\.1\.0\b/.test(title), `version 0.1.0 shown with the title: ${JSON.stringify(title)}`);

  const description = await page.locator(".information-container .description").innerText();
  expect(
    description.includes("该文档只用于离线导入 API 文档系统，不由 App 对外暴露。"),
    `info description in Chinese: ${JSON.stringify(description)}`,
  );

  // Both operations under each tag, in the page's own words: method and path.
  const tags = await page.locator(".opblock-tag-section").evaluateAll((sections) =>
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
  for (const tag of ["app <-> web", "local-app"]) {
    const section = tags.find((t) => t.tag === tag);
    expect(section !== undefined, `tag "${tag}" shown (tags: ${JSON.stringify(tags)})`);
    for (const operation of ["GET /health", "POST /v1/proof"]) {
      expect(
        section?.operations.includes(operation),
        `"${operation}" under tag "${tag}" (${JSON.stringify(section?.operations)})`,
      );
    }
  }

  // The proof operation, expanded: its required Origin header and its request body's fields.
  const proof = page.locator("#operations-local-app-openapi_proof");
  if ((await proof.count()) === 0) {
    fail("the proof operation (openapi_proof) cannot be expanded: not on the page");
  } else {
    await proof.locator(".opblock-summary").click();
    await proof.locator(".parameters-container").waitFor();
    const origin = proof.locator("tr[data-param-name='Origin']");
    if ((await origin.count()) !== 1) {
      fail("Origin parameter shown");
    } else {
      const required = await origin.locator(".parameter__name.required").count();
      const where = await origin.locator(".parameter__in").innerText();
      expect(required === 1 && where.includes("header"), `Origin is a required header (${where})`);
    }
    const tryItOut = await proof.locator("button.try-out__btn").count();
    expect(tryItOut === 0, `no "Try it out" button (found ${tryItOut})`);
    // The schema view of the body lists its fields once its reference is resolved.
    await proof.locator(".opblock-section-request-body button[data-name='model']").click();
    const body = proof.locator(".opblock-section-request-body");
    for (const field of ["challenge_nonce", "expires_at_ms"]) {
      const shown = await body
        .getByText(field, { exact: true })
        .first()
        .waitFor({ timeout: 5000 })
        .then(() => true, () => false);
      expect(shown, `request body shows the field "${field}"`);
    }
  }

  // The six schemas.
  const schemas = await page
    .locator("section.models .json-schema-2020-12__title")
    .evaluateAll((titles) => titles.map((title) => title.textContent.trim()).sort());
  const expected = [
    "ApiResponse_HealthResponse",
    "ApiResponse_ProofSuccessResponse",
    "ErrorResponse",
    "HealthResponse",
    "ProofRequest",
    "ProofSuccessResponse",
  ];
  expect(
    JSON.stringify(schemas) === JSON.stringify(expected),
    `the six schemas shown: ${JSON.stringify(schemas)}`,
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
