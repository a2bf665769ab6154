// The worker of test/generated.mjs's bounded json-schema-faker: for each message, the values made
// from a document sent once, posted back, and the shared flag set for the call that waits.
import { workerData } from "node:worker_threads";
import { fakerValues } from "./generated.mjs";

const { port, flag } = workerData;
const documents = new Map();
port.on("message", ({ id, schema, target, count, seed, ms }) => {
  if (schema !== undefined) documents.set(id, schema);
  try {
    port.postMessage(fakerValues(documents.get(id), target, count, seed, ms));
  } catch {
    port.postMessage([]); // values that cannot be sent (none that JSON holds)
  }
  Atomics.store(flag, 0, 1);
  Atomics.notify(flag, 0);
});
