#!/usr/bin/env bash
# The whole run of the shipped exporter (the static release build) against two floors that write
# the same file: the floor program (bench/floor.c, which only makes the directory and writes the
# committed document's bytes) and cp of the finished document. Each round is one hyperfine run of
# the three commands; the ratios are of medians within a round, and the script prints each
# round's and their median. Needs hyperfine (tools/install-packages installs it).
#
# Usage: apps/desktop/native/bench/whole_run.sh [ROUNDS] [RUNS-PER-COMMAND]
#        apps/desktop/native/bench/whole_run.sh --check   (only that the three write the same bytes)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../../../.."
check_only=false
if [[ ${1:-} == --check ]]; then
  check_only=true
  shift
fi
rounds=${1:-5}
runs=${2:-300}

cmake --workflow --preset release >/dev/null
cmake --workflow --preset bench >/dev/null
exporter=$PWD/build/release/apps/desktop/native/export-local-api-openapi
floor=$PWD/build/bench/apps/desktop/native/bench/local_api_floor
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp docs/current/api/local-app-openapi.json "$scratch/finished.json"

# The floor must write exactly what the exporter writes, or the comparison means nothing.
"$exporter" "$scratch/exporter/api.json" >/dev/null
"$floor" "$scratch/floor/api.json" >/dev/null
cmp "$scratch/exporter/api.json" "$scratch/floor/api.json"
cmp "$scratch/exporter/api.json" "$scratch/finished.json"
if $check_only; then
  echo "the exporter, the floor program and the finished document hold the same bytes"
  exit 0
fi

for round in $(seq "$rounds"); do
  hyperfine --shell=none --style=none --warmup 50 --runs "$runs" \
    --export-json "$scratch/round-$round.json" \
    "$exporter $scratch/exporter/api.json" \
    "$floor $scratch/floor/api.json" \
    "cp $scratch/finished.json $scratch/copy.json" >/dev/null
done

python3 - "$scratch" "$rounds" <<'PY'
import json, statistics, sys
scratch, rounds = sys.argv[1], int(sys.argv[2])
to_floor, to_cp = [], []
print("round  exporter   floor      cp         exporter/floor  exporter/cp")
for r in range(1, rounds + 1):
    exporter, floor, cp = (x["median"] for x in json.load(open(f"{scratch}/round-{r}.json"))["results"])
    to_floor.append(exporter / floor)
    to_cp.append(exporter / cp)
    print(f"{r:5}  {exporter*1e3:6.3f} ms  {floor*1e3:6.3f} ms  {cp*1e3:6.3f} ms  "
          f"{to_floor[-1]:14.2f}  {to_cp[-1]:11.2f}")
print(f"median of rounds: exporter/floor {statistics.median(to_floor):.2f}x, "
      f"exporter/cp {statistics.median(to_cp):.2f}x")
PY
