#!/usr/bin/env bash
# Runs every fuzz target in a folder for a bounded time each.
#   run-fuzz.sh DIR [SECONDS]
# FUZZ_RUNS=N with FUZZ_SEED=S makes a run repeatable: the same inputs in
# the same order (CI uses this; a longer open-ended run is `make fuzz`, with
# FUZZ_SECONDS per target).
# Each target starts from its seed folder, <Name>_fuzz_seeds beside its
# source: a few real inputs. It is passed after the run's temporary corpus,
# so the fuzzer reads it and writes only into the temporary one.
set -euo pipefail
dir=${1:?fuzz binary folder}
seconds=${2:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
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
  name=$(basename "$t")
  seeds=$(find "$root" \( -path "$root/build" -o -path "$root/.git" \) -prune -o -type d -name "${name}_seeds" -print -quit)
  corpora=()
  if [[ -n "$seeds" ]]; then
    corpora+=("$seeds")
  else
    echo "run-fuzz: $name has no seed folder (${name}_seeds beside its source); starting from nothing"
  fi
  corpus=$(mktemp -d)
  echo "run-fuzz: $name for at most ${seconds}s ${extra[*]}${seeds:+ from ${seeds#"$root"/}}"
  if ! "$t" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 -artifact_prefix="$corpus-" "${extra[@]}" "$corpus" "${corpora[@]}" \
      >"$corpus.log" 2>&1; then
    tail -n 60 "$corpus.log"
    echo "run-fuzz: $name FAILED (the failing input is saved beside $corpus)"
    exit 1
  fi
  rm -rf "$corpus" "$corpus.log"
done
