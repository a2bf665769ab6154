// The README's CI jobs, run: the GitHub Actions workflow's scripts and the GitLab CI job's, taken
// from the README as they stand, in a git repository of their own (a pull request that removes
// GET /health from the committed document, with and without the acceptance of that break). `npm`,
// `gh` and `curl` are stand-ins that note how they were called: nothing reaches the network.
import { spawnSync } from "node:child_process";
import {
  chmodSync,
  copyFileSync,
  existsSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  symlinkSync,
  writeFileSync,
} from "node:fs";
import { dirname, join } from "node:path";
import { parse } from "yaml";

// The YAML of the code block that follows `<!-- ci: NAME -->` in the README.
export function ciJob(readme, name) {
  const start = readme.indexOf(`<!-- ci: ${name} -->`);
  if (start < 0) return undefined;
  const open = readme.indexOf("```yaml\n", start);
  const close = readme.indexOf("\n```", open + 8);
  return parse(readme.slice(open + 8, close + 1));
}

const STAND_IN = `#!/bin/sh
printf '%s\\n' "$(basename "$0") $*" >>"$CALLS"
`;

// A repository with the tool and the committed document on main, and a pull request's branch.
function repository(dir, here, committed, { accepted }) {
  const git = (cwd, ...args) => {
    const result = spawnSync("git", args, { cwd, encoding: "utf8", env: gitEnv(dir) });
    if (result.status !== 0) throw new Error(`git ${args.join(" ")}: ${result.stderr}`);
    return result.stdout.trim();
  };
  const origin = join(dir, "origin.git");
  git(dir, "init", "-q", "--bare", "-b", "main", origin);
  const repo = join(dir, "repo");
  git(dir, "clone", "-q", origin, repo);
  const tool = join(repo, "tools", "api-changes");
  mkdirSync(tool, { recursive: true });
  for (const file of readdirSync(here)) {
    if (file === "api-changes" || (/\.mjs$/.test(file) && !/^stryker/.test(file)))
      copyFileSync(join(here, file), join(tool, file));
  }
  chmodSync(join(tool, "api-changes"), 0o755);
  writeFileSync(join(repo, ".gitignore"), "node_modules/\n*.md\n*.sarif\n*.xml\n");
  const doc = join(repo, "docs", "current", "api", "local-app-openapi.json");
  mkdirSync(dirname(doc), { recursive: true });
  writeFileSync(doc, `${JSON.stringify(committed, null, 2)}\n`);
  git(repo, "checkout", "-q", "-b", "main");
  git(repo, "add", ".");
  git(repo, "commit", "-q", "-m", "the committed document");
  git(repo, "push", "-q", "origin", "main");
  const base = git(repo, "rev-parse", "HEAD");
  git(repo, "checkout", "-q", "-b", "pull-request");
  const next = structuredClone(committed);
  delete next.paths["/health"];
  writeFileSync(doc, `${JSON.stringify(next, null, 2)}\n`);
  if (accepted) {
    writeFileSync(
      join(dirname(doc), "accepted-changes.yaml"),
      'accepted:\n  - fingerprint: "de1fed99"\n    reason: agreed with the web front end\n    expires: 2999-12-31\n',
    );
  }
  git(repo, "add", ".");
  git(repo, "commit", "-q", "-m", "GET /health removed");
  // The packages the job installs: this folder's (npm is a stand-in).
  symlinkSync(join(here, "node_modules"), join(tool, "node_modules"));
  return { repo, base };
}

const gitEnv = (dir) => ({
  PATH: process.env.PATH,
  HOME: dir,
  GIT_CONFIG_NOSYSTEM: "1",
  GIT_AUTHOR_NAME: "t",
  GIT_AUTHOR_EMAIL: "t@t.test",
  GIT_COMMITTER_NAME: "t",
  GIT_COMMITTER_EMAIL: "t@t.test",
});

function standIns(dir) {
  const bin = join(dir, "bin");
  mkdirSync(bin);
  for (const name of ["npm", "gh", "curl"]) {
    writeFileSync(join(bin, name), name === "gh" ? `${STAND_IN}case "$*" in *--edit-last*) exit 1;; esac\n` : STAND_IN);
    chmodSync(join(bin, name), 0o755);
  }
  return bin;
}

// GitHub's expressions the workflow uses, as a pull request's run has them.
const EXPRESSIONS = {
  "${{ github.base_ref }}": "main",
  "${{ github.token }}": "a-token",
  "${{ github.event.pull_request.number }}": "7",
};
const expand = (text) =>
  String(text).replace(/\$\{\{[^}]*\}\}/g, (expression) => EXPRESSIONS[expression] ?? "");

function runGithub(job, repo, dir, bin) {
  const steps = job.jobs["api-changes"].steps.filter((step) => step.run !== undefined);
  const summary = join(dir, "step-summary.md");
  const results = [];
  let failed = false;
  for (const step of steps) {
    if (failed && !String(step.if ?? "").includes("always()")) continue;
    const env = { ...gitEnv(dir), PATH: `${bin}:${process.env.PATH}`, CALLS: join(dir, "calls") };
    env.GITHUB_STEP_SUMMARY = summary;
    for (const [key, value] of Object.entries(step.env ?? {})) env[key] = expand(value);
    // As GitHub runs a step's script.
    const result = spawnSync("bash", ["--noprofile", "--norc", "-eo", "pipefail", "-c", step.run], {
      cwd: repo,
      encoding: "utf8",
      env,
    });
    results.push({ name: step.name, ...result });
    if (result.status !== 0) failed = true;
  }
  return { results, summary };
}

function runGitlab(job, repo, dir, bin, base) {
  const env = {
    ...gitEnv(dir),
    PATH: `${bin}:${process.env.PATH}`,
    CALLS: join(dir, "calls"),
    CI_PIPELINE_SOURCE: "merge_request_event",
    CI_MERGE_REQUEST_TARGET_BRANCH_NAME: "main",
    CI_MERGE_REQUEST_DIFF_BASE_SHA: base,
    CI_API_V4_URL: "https://gitlab.example.test/api/v4",
    CI_PROJECT_ID: "3",
    CI_MERGE_REQUEST_IID: "7",
    API_CHANGES_TOKEN: "a-token",
  };
  // As the runner runs a job's script: one shell, each line in turn, the first failure ends it.
  return spawnSync("bash", ["--noprofile", "--norc", "-eo", "pipefail", "-c", job["api-changes"].script.join("\n")], {
    cwd: repo,
    encoding: "utf8",
    env,
  });
}

export function ciChecks({ scratch, here, readme, committed }) {
  const checks = [];
  const github = ciJob(readme, "github");
  const gitlab = ciJob(readme, "gitlab");
  if (github === undefined || gitlab === undefined) return [["README: the CI jobs", ["no <!-- ci: github --> or <!-- ci: gitlab --> block"]]];
  for (const accepted of [true, false]) {
    const label = accepted ? "the break accepted" : "the break not accepted";
    {
      const dir = join(scratch, `ci-github-${accepted}`);
      mkdirSync(dir);
      const { repo } = repository(dir, here, committed, { accepted });
      const bin = standIns(dir);
      const { results, summary } = runGithub(github, repo, dir, bin);
      const problems = [];
      const [report, comment] = results;
      const want = accepted ? 0 : 1;
      if (report?.status !== want) problems.push(`the report's step: exit status ${report?.status}, expected ${want}: ${report?.stderr}`);
      if (comment?.status !== 0) problems.push(`the comment's step: exit status ${comment?.status}: ${comment?.stderr}`);
      const out = report?.stdout ?? "";
      if (!accepted && !/^::error file=docs\/current\/api\/local-app-openapi\.json,line=\d+,col=\d+,title=breaking \(operation-removed\)::GET \/health: removed \[de1fed99\]$/m.test(out))
        problems.push(`no error annotation: ${out}`);
      if (accepted && out.includes("::error")) problems.push("an error annotation for an accepted break");
      const markdown = existsSync(join(repo, "api-changes.md")) ? readFileSync(join(repo, "api-changes.md"), "utf8") : "";
      if (!markdown.includes("**Operations removed: 1**")) problems.push("the comment names no operation removed");
      if (accepted !== markdown.includes("Accepted: 1")) problems.push("the comment's accepted section");
      if (markdown.includes(dir)) problems.push("an absolute path in the comment");
      let sarif;
      try {
        sarif = JSON.parse(readFileSync(join(repo, "api-changes.sarif"), "utf8"));
      } catch {
        problems.push("no SARIF");
      }
      const result = sarif?.runs?.[0]?.results?.find((r) => r.ruleId === "operation-removed");
      if (result === undefined || (result.suppressions !== undefined) !== accepted) problems.push("the SARIF result of the break");
      if (!existsSync(summary) || !readFileSync(summary, "utf8").startsWith("### API changes")) problems.push("no job summary");
      const calls = readFileSync(join(dir, "calls"), "utf8").split("\n");
      for (const call of [
        "npm ci --omit=dev --ignore-scripts --prefix tools/api-changes",
        "gh pr comment 7 --body-file api-changes.md --edit-last",
        "gh pr comment 7 --body-file api-changes.md",
      ])
        if (!calls.includes(call)) problems.push(`not called: ${call}`);
      checks.push([`README's GitHub Actions workflow run, ${label}`, problems]);
    }
    {
      const dir = join(scratch, `ci-gitlab-${accepted}`);
      mkdirSync(dir);
      const { repo, base } = repository(dir, here, committed, { accepted });
      const bin = standIns(dir);
      const result = runGitlab(gitlab, repo, dir, bin, base);
      const problems = [];
      const want = accepted ? 0 : 1;
      if (result.status !== want) problems.push(`exit status ${result.status}, expected ${want}: ${result.stderr}`);
      const xml = existsSync(join(repo, "api-changes.xml")) ? readFileSync(join(repo, "api-changes.xml"), "utf8") : "";
      if (!xml.startsWith('<?xml version="1.0" encoding="UTF-8"?>')) problems.push("no JUnit report");
      if ((xml.match(/<failure /g) ?? []).length !== (accepted ? 0 : 1)) problems.push("the JUnit failures");
      if (!result.stdout.includes("GET /health: removed [de1fed99]")) problems.push(`the job's log: ${result.stdout}`);
      const calls = readFileSync(join(dir, "calls"), "utf8").split("\n");
      const note = calls.find((call) => call.startsWith("curl "));
      if (note !== "curl --fail --silent --show-error --header PRIVATE-TOKEN: a-token --data-urlencode body@api-changes.md https://gitlab.example.test/api/v4/projects/3/merge_requests/7/notes")
        problems.push(`the note: ${note}`);
      checks.push([`README's GitLab CI job run, ${label}`, problems]);
    }
  }
  return checks;
}

// The api-changes target's script (compare-revision) reads docs/current/api/accepted-changes.yaml
// where the work tree holds it: a break accepted there does not fail the target.
export function revisionChecks({ scratch, here, committed }) {
  const checks = [];
  for (const accepted of [true, false]) {
    const dir = join(scratch, `revision-${accepted}`);
    mkdirSync(dir);
    const { repo } = repository(dir, here, committed, { accepted });
    // The build's export: the pull request's document, written where the script asks.
    const exporter = join(dir, "exporter");
    const next = join(repo, "docs", "current", "api", "local-app-openapi.json");
    writeFileSync(exporter, `#!/bin/sh\ncp '${next}' "$1"\n`);
    chmodSync(exporter, 0o755);
    const result = spawnSync(
      "sh",
      [join(here, "compare-revision"), repo, "main", exporter, join(dir, "scratch")],
      { cwd: repo, encoding: "utf8", env: gitEnv(dir) },
    );
    const problems = [];
    const want = accepted ? 0 : 1;
    if (result.status !== want) problems.push(`exit status ${result.status}, expected ${want}: ${result.stderr}`);
    const line = accepted
      ? "accepted      breaking: GET /health: removed [de1fed99] (until 2999-12-31: agreed with the web front end)"
      : "breaking      GET /health: removed [de1fed99]";
    if (!result.stdout.split("\n").includes(line)) problems.push(`no line ${line}: ${result.stdout}`);
    checks.push([
      `the api-changes target's script ${accepted ? "reads the accepted changes beside the document" : "without accepted changes"}`,
      problems,
    ]);
  }
  return checks;
}
