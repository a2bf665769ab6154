// What the report may read, and reading it: the documents under review are written by strangers,
// so a file is read only where it can be an OpenAPI document. A file must be a regular file
// (checked before it is opened, and opened so that opening cannot block: never a FIFO, a device,
// a socket or a folder), no larger than the size limit (checked before reading, and again while
// reading), not inside a .git folder and not named with a leading dot (.env, .git-credentials),
// and UTF-8 text. BASE and NEW may also be a pipe (`-` for standard input, or process
// substitution's /dev/fd/N), read up to the same limit.
import {
  closeSync,
  constants,
  fstatSync,
  openSync,
  readSync,
  statSync,
} from "node:fs";
import { basename, sep } from "node:path";
import { ReadError } from "./parsing.mjs";

// The size limit by default: larger than any real description (the largest of thousands is
// about 50 MB), small enough that a file is never read into memory the report cannot hold.
export const SIZE_LIMIT = 256 * 1024 * 1024;

const UNITS = { "": 1, k: 1024, kib: 1024, m: 1024 ** 2, mib: 1024 ** 2, g: 1024 ** 3, gib: 1024 ** 3 };

// A size as --max-size takes it ("1048576", "64K", "256MiB", "1G"), in bytes; undefined where it
// is none.
export function parseSize(text) {
  const match = /^(\d{1,15})\s*([a-z]*)$/i.exec(text);
  const unit = match && UNITS[match[2].toLowerCase()];
  if (unit === undefined || unit === null) return undefined;
  const bytes = Number(match[1]) * unit;
  return bytes > 0 && Number.isSafeInteger(bytes) ? bytes : undefined;
}

// A size in the words of a message ("256 MiB", "1000 bytes").
export function sizeText(bytes) {
  for (const [unit, size] of [["GiB", 1024 ** 3], ["MiB", 1024 ** 2], ["KiB", 1024]]) {
    if (bytes % size === 0) return `${bytes / size} ${unit}`;
  }
  return `${bytes} bytes`;
}

// Why a path (relative to the root folder, or a real path) may not be read for its name: a file
// inside a .git folder, or named with a leading dot; undefined where it may.
export function refusedName(path) {
  const parts = path.split(sep);
  if (parts.slice(0, -1).includes(".git")) return "is inside a .git folder, which is never read";
  if (basename(path).startsWith(".")) {
    return "is named with a leading dot (such files hold settings and secrets, never read)";
  }
  return undefined;
}

// What a file that is not a regular file is, in a message.
function kindOf(stats) {
  if (stats.isDirectory()) return "a folder";
  if (stats.isFIFO()) return "a named pipe (FIFO)";
  if (stats.isCharacterDevice() || stats.isBlockDevice()) return "a device";
  if (stats.isSocket()) return "a socket";
  // Stryker disable next-line StringLiteral: every kind of file there is is named above
  return "not a regular file";
}

const tooLarge = (limit) =>
  new ReadError(`is larger than the size limit of ${sizeText(limit)} (--max-size sets it)`);
// Stryker disable next-line StringLiteral: every error of the file system has a code
const cannot = (error) => new ReadError(`cannot be read (${error.code ?? "error"})`);

// The text of the regular file at `path` (a real path), read whole as long as it is no larger
// than `limit` bytes.
export function readRegularFile(path, limit) {
  let stats;
  try {
    stats = statSync(path);
  } catch (error) {
    throw cannot(error);
  }
  if (!stats.isFile()) throw new ReadError(`is ${kindOf(stats)}, not a document file`);
  if (stats.size > limit) throw tooLarge(limit);
  let fd;
  try {
    fd = openSync(path, constants.O_RDONLY | constants.O_NONBLOCK | constants.O_NOCTTY);
  } catch (error) {
    throw cannot(error);
  }
  try {
    // The file opened is the one checked (not swapped for another in between).
    const opened = fstatSync(fd);
    // Stryker disable all: a file swapped between the two looks, a race no test can time
    if (!opened.isFile() || opened.ino !== stats.ino || opened.dev !== stats.dev) {
      throw new ReadError("changed while it was read");
    }
    // Stryker restore all
    return decode(readFd(fd, opened.size, limit));
    // Stryker disable next-line BlockStatement: a descriptor left open until the process ends
  } finally {
    closeSync(fd);
  }
}

// The bytes of an open regular file, up to `limit` (a file that grows past it is refused).
function readFd(fd, size, limit) {
  // Stryker disable next-line MethodExpression: a buffer of the largest size first reads the same bytes
  let buffer = Buffer.allocUnsafe(Math.min(size, limit) + 1);
  let length = 0;
  for (;;) {
    // Stryker disable next-line ConditionalExpression,EqualityOperator: a buffer grown before it is full reads the same bytes
    if (length === buffer.length) {
      if (length > limit) throw tooLarge(limit);
      const larger = Buffer.allocUnsafe(Math.min(buffer.length * 2, limit + 1));
      buffer.copy(larger, 0, 0, length);
      buffer = larger;
    }
    let read;
    try {
      read = readSync(fd, buffer, length, buffer.length - length, null);
    } catch (error) {
      throw cannot(error);
    }
    if (read === 0) break;
    length += read;
  }
  // The buffer is never more than a byte over the limit, and refused at the top of the loop once
  // it is full.
  return buffer.subarray(0, length);
}

// Bytes as text: UTF-8 (a byte order mark is dropped later), never UTF-16 or UTF-32 read as
// something else.
export function decode(bytes) {
  const starts = (...prefix) => prefix.every((byte, i) => bytes[i] === byte);
  if (starts(0xff, 0xfe, 0, 0) || starts(0, 0, 0xfe, 0xff)) {
    throw new ReadError("is UTF-32 text; the report reads UTF-8 (save it as UTF-8)");
  }
  if (starts(0xff, 0xfe) || starts(0xfe, 0xff) || (bytes.length >= 2 && (bytes[0] === 0) !== (bytes[1] === 0))) {
    throw new ReadError("is UTF-16 text; the report reads UTF-8 (save it as UTF-8)");
  }
  const nul = bytes.indexOf(0);
  if (nul >= 0) throw new ReadError(`holds a NUL byte at byte ${nul + 1}: not a text file`);
  try {
    return new TextDecoder("utf-8", { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch (error) {
    // Stryker disable next-line ConditionalExpression: the other error needs a text longer than a string (over 512 MiB)
    if (error instanceof TypeError) {
      throw new ReadError("is not UTF-8 text (a byte sequence UTF-8 does not have)");
    }
    // Text longer than a string can hold.
    // Stryker disable next-line ArithmeticOperator: a text longer than a string (over 512 MiB)
    throw tooLarge(bytes.length - 1);
  }
}

// An argument's text: `-` (standard input), a regular file, or a pipe (process substitution's
// /dev/fd/N, a named pipe); never a device, socket or folder. { text, path }: `path` is undefined
// for a pipe or standard input. `input`: standard input, as its descriptor and its stream.
export async function readArgument(argument, limit, input = { fd: 0, stream: process.stdin }) {
  if (argument === "-") {
    const stats = fstatSync(input.fd);
    if (stats.isFile()) return { text: decode(readFd(input.fd, stats.size, limit)), path: undefined };
    if (!stats.isFIFO() && !stats.isSocket()) {
      throw new ReadError(`standard input is ${stats.isCharacterDevice() ? "a terminal or a device" : kindOf(stats)}, not a pipe or a file`);
    }
    return { text: decode(await readStream(input.stream, limit)), path: undefined };
  }
  let stats;
  try {
    stats = statSync(argument);
  } catch (error) {
    throw cannot(error);
  }
  if (!stats.isFIFO()) return { text: undefined, path: argument };
  let fd;
  try {
    // Opening a pipe without a writer would wait for one: opened so that it does not.
    fd = openSync(argument, constants.O_RDONLY | constants.O_NONBLOCK | constants.O_NOCTTY);
  } catch (error) {
    throw cannot(error);
  }
  // Stryker disable all: a pipe swapped for a file between the two looks, a race no test can time
  if (!fstatSync(fd).isFIFO()) {
    closeSync(fd);
    throw new ReadError("changed while it was read");
  }
  // Stryker restore all
  try {
    return { text: decode(await readPipe(fd, limit)), path: undefined };
    // Stryker disable next-line BlockStatement: a descriptor left open until the process ends
  } finally {
    closeSync(fd);
  }
}

// A pipe's bytes up to `limit`, from a descriptor that never blocks: read while there is
// something to read, waited on while the writer has nothing yet, up to the end (or at once where
// no writer is there).
async function readPipe(fd, limit) {
  const chunks = [];
  let length = 0;
  const chunk = Buffer.allocUnsafe(65536);
  for (;;) {
    let read;
    try {
      read = readSync(fd, chunk, 0, chunk.length, null);
    } catch (error) {
      if (error.code !== "EAGAIN") throw cannot(error);
      await new Promise((resolve) => setTimeout(resolve, 5));
      continue;
    }
    if (read === 0) return Buffer.concat(chunks, length);
    length += read;
    if (length > limit) throw tooLarge(limit);
    chunks.push(Buffer.from(chunk.subarray(0, read)));
  }
}

// A stream's bytes up to `limit`; the stream is left open (standard input is the process's).
function readStream(stream, limit) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let length = 0;
    const end = (error) => {
      // Stryker disable next-line StringLiteral: what the stream gives once its bytes are refused is never used
      stream.removeAllListeners("data");
      stream.pause();
      if (error) reject(error);
      else resolve(Buffer.concat(chunks, length));
    };
    stream.on("data", (chunk) => {
      length += chunk.length;
      if (length > limit) end(tooLarge(limit));
      else chunks.push(chunk);
    });
    stream.once("end", () => end());
    stream.once("error", (error) => end(cannot(error)));
  });
}
