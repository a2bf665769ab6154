// Mutation testing of the report's command line, reading, rules and comparison (npm run mutate,
// after npm ci --ignore-scripts; not part of CI): each mutant of its modules is run against the
// rows of test/rows/ and the documents of test/reading.mjs, compared in one process (the command
// line through run(); what runs only in a process of its own is marked for StrykerJS to leave).
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const committed = join(
  dirname(fileURLToPath(import.meta.url)),
  "../../docs/current/api/local-app-openapi.json",
);

export default {
  testRunner: "command",
  commandRunner: {
    command: `node test/run.mjs ${JSON.stringify(committed)} .stryker-scratch --in-process`,
  },
  // The modules of the report; not the by-hand run over real documents (real-documents.mjs),
  // which the tests do not run.
  mutate: ["*.mjs", "!no-network.mjs", "!stryker.config.mjs", "!real-documents.mjs"],
  coverageAnalysis: "off",
  concurrency: 2,
  reporters: ["clear-text", "progress", "json"],
  jsonReporter: { fileName: "reports/mutation.json" },
  thresholds: { high: 95, low: 90, break: 90 },
  // A run takes about a second on an idle machine; a busy one must not turn runs into timeouts.
  timeoutMS: 30000,
  // Results are kept in reports/, so that a run stopped half way goes on where it was.
  incremental: true,
  incrementalFile: "reports/stryker-incremental.json",
};
