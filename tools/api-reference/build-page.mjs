// Builds the API reference page of the local API's OpenAPI document: a folder whose index.html
// opens straight from the file system and shows the document with Swagger UI, with no request
// outside the folder. The document travels with the page as a script that assigns it, since a
// browser does not let a file:// page fetch a local JSON file.
//
// Usage: node build-page.mjs DOCUMENT.json OUTPUT_DIRECTORY
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const [documentPath, outputDirectory] = process.argv.slice(2);
if (!documentPath || !outputDirectory) {
  console.error("usage: node build-page.mjs DOCUMENT.json OUTPUT_DIRECTORY");
  process.exit(2);
}

const here = dirname(fileURLToPath(import.meta.url));
const viewer = join(here, "node_modules", "swagger-ui-dist");
const text = readFileSync(documentPath, "utf8");
const document = JSON.parse(text); // a document that is not JSON stops the build here

mkdirSync(outputDirectory, { recursive: true });
const viewerFiles = [
  ["swagger-ui-bundle.js", "swagger-ui-bundle.js"],
  ["swagger-ui.css", "swagger-ui.css"],
  ["LICENSE", "swagger-ui-LICENSE.txt"],
  ["NOTICE", "swagger-ui-NOTICE.txt"],
];
for (const [source, target] of viewerFiles) {
  copyFileSync(join(viewer, source), join(outputDirectory, target));
}
// The document as written by the exporter, and the same text as a script for the page. "<" is
// escaped so that no text of the document can close the script element.
const documentCopy = join(outputDirectory, "local-app-openapi.json");
if (resolve(documentPath) !== resolve(documentCopy)) copyFileSync(documentPath, documentCopy);
writeFileSync(
  join(outputDirectory, "document.js"),
  `window.LOCAL_API_OPENAPI = ${text.replaceAll("<", "\\u003c")};\n`,
);
const template = readFileSync(join(here, "index.html"), "utf8");
writeFileSync(
  join(outputDirectory, "index.html"),
  template.replaceAll("@TITLE@", escapeHtml(`${document.info.title} ${document.info.version}`)),
);
console.log(join(outputDirectory, "index.html"));

function escapeHtml(value) {
  return value.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}
