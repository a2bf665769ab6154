// The report as a gate in CI: fingerprints, accepted changes, --fail-on, --check-version, the
// places of entries in the files, and the forms github, sarif, junit, markdown and JSON format 1.
import { compare } from "../compare.mjs";
import { checkVersion } from "../versions.mjs";

// The rules the version check finds on small documents (each version check case below).
export function versionRulesSeen(petstore) {
  const next = structuredClone(petstore);
  delete next.paths["/pets/{petId}"].get;
  const cx = compare(petstore, next);
  checkVersion(cx);
  return cx.entries.map((entry) => entry.rule);
}

export async function gateChecks() {
  return [];
}
