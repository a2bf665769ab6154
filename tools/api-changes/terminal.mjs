// Text from a document, made safe to show: the report is read on terminals and in CI logs, and
// a document's names and values may hold anything. Every character that a terminal or a log
// viewer acts on rather than shows (the C0 controls, line breaks and ESC among them, DEL, the C1
// controls, the bidirectional controls that reorder what is shown, and the line and paragraph
// separators) is written as a visible escape, `\u001b`, so that one entry is one line and no
// document can colour, move, hide or rewrite what the report says.
const UNSAFE = /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u2028\u2029\u202a-\u202e\u2066-\u2069]/g;

const escape = (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, "0")}`;

// `text` with every unsafe character escaped.
export const printable = (text) => text.replace(UNSAFE, escape);
