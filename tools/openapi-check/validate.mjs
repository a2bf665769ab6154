// Validates an OpenAPI document against the official OpenAPI JSON Schema of its version and
// resolves every "$ref" it holds. Usage: node validate.mjs FILE
import { Validator } from "@seriousme/openapi-schema-validator";

const file = process.argv[2];
if (!file) {
  console.error("usage: node validate.mjs FILE");
  process.exit(2);
}
const validator = new Validator();
const result = await validator.validate(file);
if (!result.valid) {
  console.error(`${file}: not a valid OpenAPI document`);
  console.error(JSON.stringify(result.errors, null, 2));
  process.exit(1);
}
if (validator.version !== "3.1") {
  console.error(`${file}: expected an OpenAPI 3.1 document, found ${validator.version}`);
  process.exit(1);
}
// Throws when a reference does not resolve.
validator.resolveRefs();
console.log(`${file}: valid OpenAPI ${validator.version} document`);
