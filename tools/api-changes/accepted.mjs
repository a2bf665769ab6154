// Accepted changes: a file committed beside the document, YAML or JSON, that names the changes a
// team made on purpose, each by its fingerprint, with the reason and the last day the acceptance
// holds:
//
//   accepted:
//     - fingerprint: 3f2a9c0d41b7e655
//       reason: the web front end no longer calls GET /health (agreed in review)
//       expires: 2027-06-30
//       by: release team          (optional)
//
// A fingerprint may be written in full or in its short form (its first 8 digits). An accepted
// change is listed apart and does not fail the report; past its date it fails again, and the
// report says the acceptance expired. An acceptance that matches no change is named, so that it
// can be removed. A file or an entry that is not so is refused in one line naming the entry (never
// quoting the file).
import { readFileSync, statSync } from "node:fs";
import { FINGERPRINT_LENGTH, fingerprintOf, SHORT_LENGTH } from "./fingerprints.mjs";
import { parseText, ReadError } from "./parsing.mjs";

// An accepted-changes file larger than this is refused: thousands of entries fit in far less.
export const ACCEPTED_SIZE_LIMIT = 1024 * 1024;
const FIELDS = new Set(["fingerprint", "reason", "expires", "by"]);
// A reason or a name longer than this is refused: a comment shows each.
const TEXT_LIMIT = 500;
const DATE = /^(\d{4})-(\d{2})-(\d{2})$/;
const HEX = new RegExp(`^[0-9a-f]{${SHORT_LENGTH},${FINGERPRINT_LENGTH}}$`);

// The acceptances of FILE: [{ fingerprint, reason, expires, by, index }] (index from 1).
export async function readAccepted(file) {
  const refused = (problem) => new ReadError(`--accepted ${file}: ${problem}`);
  let text;
  try {
    if (statSync(file).size > ACCEPTED_SIZE_LIMIT)
      throw refused(`larger than ${ACCEPTED_SIZE_LIMIT} bytes`);
    text = readFileSync(file, "utf8");
  } catch (error) {
    if (error instanceof ReadError) throw error;
    // Stryker disable next-line StringLiteral: every error of the file system has a code
    throw refused(`cannot be read (${error.code ?? "unknown error"})`);
  }
  let value;
  try {
    ({ value } = await parseText(text));
  } catch (error) {
    // Stryker disable next-line ConditionalExpression: reading a text throws only ReadErrors but for faults of the report's own
    if (error instanceof ReadError) throw refused(error.message);
    throw error;
  }
  return acceptancesOf(value, refused);
}

const isObject = (value) => value !== null && typeof value === "object" && !Array.isArray(value);

// The acceptances of a value read from the file, checked.
export function acceptancesOf(value, refused) {
  if (!isObject(value) || !Object.hasOwn(value, "accepted"))
    throw refused('not an object with a list "accepted"');
  for (const key of Object.keys(value)) {
    if (key !== "accepted") throw refused('a key other than "accepted" at the top');
  }
  const list = value.accepted;
  if (list === null) return [];
  if (!Array.isArray(list)) throw refused('"accepted" is not a list');
  return list.map((item, i) => {
    const index = i + 1;
    const bad = (problem) => refused(`entry ${index}: ${problem}`);
    if (!isObject(item)) throw bad("not an object");
    for (const key of Object.keys(item)) {
      if (!FIELDS.has(key)) throw bad("a key other than fingerprint, reason, expires and by");
    }
    const { fingerprint, reason, expires, by } = item;
    if (fingerprint === undefined) throw bad("no fingerprint");
    // YAML reads 12345678 as a number: a fingerprint of digits alone must be quoted.
    if (typeof fingerprint !== "string") throw bad("the fingerprint is not a text (quote it)");
    if (!HEX.test(fingerprint))
      throw bad(
        `the fingerprint is not ${SHORT_LENGTH} to ${FINGERPRINT_LENGTH} lower-case hexadecimal digits`,
      );
    if (!Object.hasOwn(item, "reason")) throw bad("no reason");
    if (typeof reason !== "string" || reason.trim() === "") throw bad("the reason is not a text");
    if (reason.length > TEXT_LIMIT) throw bad(`the reason is longer than ${TEXT_LIMIT} characters`);
    if (!Object.hasOwn(item, "expires")) throw bad("no expiry date (expires)");
    if (!isDate(expires)) throw bad("expires is not a date written YYYY-MM-DD");
    if (by !== undefined && (typeof by !== "string" || by.length > TEXT_LIMIT))
      throw bad(`by is not a text of at most ${TEXT_LIMIT} characters`);
    return { fingerprint, reason, expires, by, index };
  });
}

function isDate(text) {
  // Stryker disable next-line ConditionalExpression: no value but a string is written as such a date
  const match = typeof text === "string" ? DATE.exec(text) : null;
  if (match === null) return false;
  const [year, month, day] = match.slice(1).map(Number);
  const date = new Date(Date.UTC(year, month - 1, day));
  // Stryker disable next-line ConditionalExpression: a day past its month's end moves the month too
  return date.getUTCMonth() === month - 1 && date.getUTCDate() === day;
}

// Today's date as the acceptances' dates are written (UTC).
export const today = (now = new Date()) => now.toISOString().slice(0, 10);

// Each entry's acceptance: a Map of entry to { acceptance, expired }, and the acceptances that
// match no entry. An acceptance holds through the day it names.
export function applyAcceptances(entries, acceptances, day = today()) {
  const byEntry = new Map();
  const used = new Set();
  // Stryker disable next-line ConditionalExpression: a shortcut: no acceptance matches an entry
  if (acceptances.length === 0) return { byEntry, unused: [] };
  for (const entry of entries) {
    const print = fingerprintOf(entry);
    const acceptance = acceptances.find((item) => print.startsWith(item.fingerprint));
    if (acceptance === undefined) continue;
    used.add(acceptance);
    byEntry.set(entry, { acceptance, expired: acceptance.expires < day });
  }
  const unused = acceptances.filter((item) => !used.has(item));
  return { byEntry, unused };
}
