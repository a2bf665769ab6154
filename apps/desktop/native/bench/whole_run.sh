#!/usr/bin/env bash
# The whole run against the floor for any process that writes the same file: the release exporter
# writing the document, and cp copying the finished document. Needs hyperfine (Debian package).
#
# Usage: apps/desktop/native/bench/whole_run.sh [RUNS]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../../../.."
runs=${1:-1000}

cmake --workflow --preset release >/dev/null
exporter=$PWD/build/release/apps/desktop/native/export-local-api-openapi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp docs/current/api/local-app-openapi.json "$scratch/finished.json"

hyperfine --shell=none --warmup 100 --runs "$runs" --export-json "$scratch/runs.json" \
  "$exporter $scratch/out.json" \
  "cp $scratch/finished.json $scratch/copy.json"

python3 - "$scratch/runs.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
ours, floor = (r["median"] for r in results)
print(f"median: exporter {ours * 1e3:.3f} ms, cp {floor * 1e3:.3f} ms, ratio {ours / floor:.2f}")
PY
