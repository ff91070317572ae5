#!/usr/bin/env bash
# Runs every fuzz target in a folder for a bounded time each.
set -euo pipefail
dir=${1:?fuzz binary folder}
seconds=${2:-10}
shopt -s nullglob
targets=("$dir"/*_fuzz)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "run-fuzz: no fuzz targets in $dir"
  exit 0
fi
for t in "${targets[@]}"; do
  corpus=$(mktemp -d)
  echo "run-fuzz: $(basename "$t") for ${seconds}s"
  "$t" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 "$corpus" >"$corpus.log" 2>&1 || {
    tail -n 60 "$corpus.log"
    echo "run-fuzz: $(basename "$t") FAILED"
    exit 1
  }
  rm -rf "$corpus" "$corpus.log"
done
