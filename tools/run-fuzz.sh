#!/usr/bin/env bash
# Runs every fuzz target in a folder for a bounded time each.
#   run-fuzz.sh DIR [SECONDS]
# FUZZ_RUNS=N with FUZZ_SEED=S makes a run repeatable: the same inputs in
# the same order (CI uses this; a longer open-ended run is `make fuzz`).
set -euo pipefail
dir=${1:?fuzz binary folder}
seconds=${2:-10}
shopt -s nullglob
targets=("$dir"/*_fuzz)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "run-fuzz: no fuzz targets in $dir"
  exit 0
fi
extra=()
if [[ -n "${FUZZ_RUNS:-}" ]]; then
  extra+=(-runs="$FUZZ_RUNS" -seed="${FUZZ_SEED:-1}")
fi
for t in "${targets[@]}"; do
  corpus=$(mktemp -d)
  echo "run-fuzz: $(basename "$t") for at most ${seconds}s ${extra[*]}"
  if ! "$t" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 "${extra[@]}" "$corpus" >"$corpus.log" 2>&1; then
    tail -n 60 "$corpus.log"
    echo "run-fuzz: $(basename "$t") FAILED"
    exit 1
  fi
  rm -rf "$corpus" "$corpus.log"
done
