// Checks of what the report may read and how (files.mjs), by its functions, in this process:
// sizes as --max-size takes them and as messages say them, names never read, bytes that are not
// UTF-8 text, files that are not regular files, files whose size says nothing of their length
// (/proc's), and named pipes with a writer that is slow to write.
import { spawnSync } from "node:child_process";
import { closeSync, constants, mkdirSync, openSync, readFileSync, writeFileSync, writeSync } from "node:fs";
import { createServer } from "node:net";
import { Readable } from "node:stream";
import { join } from "node:path";
import { decode, parseSize, readArgument, readRegularFile, refusedName, sizeText } from "../files.mjs";

const same = (got, want) =>
  JSON.stringify(got) === JSON.stringify(want)
    ? []
    : [`got:      ${JSON.stringify(got)}`, `expected: ${JSON.stringify(want)}`];

// What a call gives: { text } or { error } (the message of a ReadError; anything else thrown is
// a fault of its own).
async function outcome(call) {
  try {
    const value = await call();
    return { text: typeof value === "string" ? value : value.text };
  } catch (error) {
    return error.constructor.name === "ReadError" ? { error: error.message } : { fault: String(error) };
  }
}

// Each: [text, bytes or undefined].
const SIZES = [
  ["1048576", 1048576],
  ["64K", 65536],
  ["64 kib", 65536],
  ["256MiB", 256 * 1024 ** 2],
  ["1G", 1024 ** 3],
  ["2 gib", 2 * 1024 ** 3],
  ["0", undefined],
  ["0K", undefined],
  ["1.5 tons", undefined],
  ["1T", undefined],
  ["x1K", undefined],
  ["1K ", undefined],
  ["-1", undefined],
  ["", undefined],
  ["999999999999999", 999999999999999],
  ["9999999999999999", undefined],
  ["999999999999999G", undefined],
];

// Each: [bytes, words].
const SIZE_TEXTS = [
  [1024 ** 3, "1 GiB"],
  [3 * 1024 ** 3, "3 GiB"],
  [1536 * 1024 ** 2, "1536 MiB"],
  [256 * 1024 ** 2, "256 MiB"],
  [4096, "4 KiB"],
  [1000, "1000 bytes"],
  [1, "1 bytes"],
];

// Each: [path, why it is refused, or undefined].
const NAMES = [
  ["openapi.yaml", undefined],
  ["api/openapi.yaml", undefined],
  ["git/openapi.yaml", undefined],
  [".env", "is named with a leading dot (such files hold settings and secrets, never read)"],
  ["api/.git", "is named with a leading dot (such files hold settings and secrets, never read)"],
  ["api/.git/config", "is inside a .git folder, which is never read"],
  [".git/a/b.json", "is inside a .git folder, which is never read"],
];

const UTF16 = "is UTF-16 text; the report reads UTF-8 (save it as UTF-8)";
const UTF32 = "is UTF-32 text; the report reads UTF-8 (save it as UTF-8)";
// Each: [bytes, { text } or { error }].
const DECODED = [
  [[0x61], { text: "a" }],
  [[], { text: "" }],
  [[0xef, 0xbb, 0xbf, 0x61], { text: "\ufeffa" }],
  [[0xff, 0xfe, 0, 0, 0x61, 0, 0, 0], { error: UTF32 }],
  [[0, 0, 0xfe, 0xff, 0, 0, 0, 0x61], { error: UTF32 }],
  [[0xff, 0xfe, 0x61, 0], { error: UTF16 }],
  [[0xfe, 0xff, 0, 0x61], { error: UTF16 }],
  [[0x7b, 0], { error: UTF16 }],
  [[0, 0x7b], { error: UTF16 }],
  [[0], { error: "holds a NUL byte at byte 1: not a text file" }],
  [[0, 0, 0x61], { error: "holds a NUL byte at byte 1: not a text file" }],
  [[0x61, 0x62, 0, 0x63], { error: "holds a NUL byte at byte 3: not a text file" }],
  [[0x63, 0x61, 0x66, 0xe9], { error: "is not UTF-8 text (a byte sequence UTF-8 does not have)" }],
];

export async function fileChecks(scratch) {
  const checks = [];
  checks.push([
    "files: sizes as --max-size takes them",
    same(SIZES.map(([text]) => [text, parseSize(text) ?? null]), SIZES.map(([text, bytes]) => [text, bytes ?? null])),
  ]);
  checks.push([
    "files: sizes in the words of a message",
    same(SIZE_TEXTS.map(([bytes]) => sizeText(bytes)), SIZE_TEXTS.map(([, words]) => words)),
  ]);
  checks.push([
    "files: names never read",
    same(NAMES.map(([path]) => refusedName(path) ?? null), NAMES.map(([, why]) => why ?? null)),
  ]);
  const decoded = [];
  for (const [bytes] of DECODED) decoded.push(await outcome(() => decode(Buffer.from(bytes))));
  checks.push(["files: bytes read as UTF-8 text or refused", same(decoded, DECODED.map(([, want]) => want))]);

  const dir = join(scratch, "files");
  mkdirSync(dir, { recursive: true });
  const limit = 1024;
  writeFileSync(join(dir, "limit.yaml"), "x".repeat(limit));
  writeFileSync(join(dir, "over.yaml"), "x".repeat(limit + 1));
  // /proc's files are regular files of size 0 that hold text: read to their end, within the limit.
  const version = readFileSync("/proc/version", "utf8");
  const tooLarge = (bytes) => `is larger than the size limit of ${sizeText(bytes)} (--max-size sets it)`;
  const socket = join(dir, "socket");
  const server = createServer();
  await new Promise((resolve) => server.listen(socket, resolve));
  const regular = [
    [join(dir, "limit.yaml"), limit, { text: "x".repeat(limit) }],
    [join(dir, "over.yaml"), limit, { error: tooLarge(limit) }],
    [join(dir, "none.yaml"), limit, { error: "cannot be read (ENOENT)" }],
    [dir, limit, { error: "is a folder, not a document file" }],
    ["/dev/null", limit, { error: "is a device, not a document file" }],
    [socket, limit, { error: "is a socket, not a document file" }],
    ["/proc/version", version.length, { text: version }],
    ["/proc/version", version.length - 1, { error: tooLarge(version.length - 1) }],
    ["/proc/version", 1, { error: tooLarge(1) }],
    ["/proc/self/mem", limit, { error: "cannot be read (EIO)" }],
  ];
  const read = [];
  for (const [path, bytes] of regular) read.push(await outcome(() => readRegularFile(path, bytes)));
  server.close();
  checks.push(["files: regular files read whole, within the limit; anything else refused", same(read, regular.map(([, , want]) => want))]);

  // A named pipe: written before it is read, or by a writer that writes only once the reader
  // waits; read to its end, within the limit.
  const fifo = join(dir, "pipe.yaml");
  if (spawnSync("mkfifo", [fifo]).status !== 0) throw new Error("mkfifo failed");
  const pipe = async (chunks, bytes) => {
    // A reader of its own holds the pipe open, so that a writer can open it before the report does.
    const holder = openSync(fifo, constants.O_RDONLY | constants.O_NONBLOCK);
    const writer = openSync(fifo, constants.O_WRONLY | constants.O_NONBLOCK);
    writeSync(writer, chunks[0]);
    const later = (async () => {
      for (const chunk of chunks.slice(1)) {
        await new Promise((resolve) => setTimeout(resolve, 30));
        writeSync(writer, chunk);
      }
      closeSync(writer);
    })();
    const got = await outcome(() => readArgument(fifo, bytes));
    await later;
    closeSync(holder);
    return got;
  };
  const pipes = [
    [["abc"], limit, { text: "abc" }],
    [["a".repeat(60000), "b".repeat(100)], 80000, { text: `${"a".repeat(60000)}${"b".repeat(100)}` }],
    [["ab", "cd"], 4, { text: "abcd" }],
    [["ab", "cde"], 4, { error: tooLarge(4) }],
  ];
  const piped = [];
  for (const [chunks, bytes] of pipes) piped.push(await pipe(chunks, bytes));
  checks.push(["files: a named pipe read to its end, waited on, within the limit", same(piped, pipes.map(([, , want]) => want))]);
  checks.push([
    "files: a path that is no pipe: left to be read as a file",
    same(await readArgument(join(dir, "limit.yaml"), limit), { text: undefined, path: join(dir, "limit.yaml") }),
  ]);

  // Standard input: a file read as a file, a pipe or a socket read as a stream, anything else
  // refused.
  const stream = (chunks, error) =>
    new Readable({
      read() {
        const chunk = chunks.shift();
        if (chunk !== undefined) this.push(chunk);
        else if (error !== undefined) this.destroy(error);
        else this.push(null);
      },
    });
  const holder = openSync(fifo, constants.O_RDONLY | constants.O_NONBLOCK);
  // Read from where the descriptor is: one for each read.
  const [file, again] = [0, 1].map(() => openSync(join(dir, "limit.yaml"), "r"));
  const device = openSync("/dev/null", "r");
  const folder = openSync(dir, "r");
  const input = [
    [file, [], limit, { text: "x".repeat(limit) }],
    [again, [], limit - 1, { error: tooLarge(limit - 1) }],
    [holder, ["ab", "cd"], 4, { text: "abcd" }],
    [holder, ["ab", "cde"], 4, { error: tooLarge(4) }],
    [holder, [Buffer.from([0xff, 0xfe]), Buffer.from([0x61, 0])], limit, { error: UTF16 }],
    [holder, ["ab"], limit, { error: "cannot be read (EIO)" }, Object.assign(new Error("gone"), { code: "EIO" })],
    [holder, [], limit, { error: "cannot be read (error)" }, new Error("gone")],
    [device, [], limit, { error: "standard input is a terminal or a device, not a pipe or a file" }],
    [folder, [], limit, { error: "standard input is a folder, not a pipe or a file" }],
  ];
  const stdin = [];
  for (const [fd, chunks, bytes, , error] of input) {
    stdin.push(await outcome(() => readArgument("-", bytes, { fd, stream: stream(chunks.slice(), error) })));
  }
  for (const fd of [holder, file, again, device, folder]) closeSync(fd);
  checks.push(["files: standard input read as a file or a stream, within the limit; anything else refused", same(stdin, input.map(([, , , want]) => want))]);
  return checks;
}
