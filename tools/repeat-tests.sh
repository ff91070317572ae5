#!/usr/bin/env bash
# Runs the whole test suite N times in a row, as CI runs it on a busy machine,
# and reports every failure with its run: a test that fails once in N is a
# fault to find, not a run to retry.
#   tools/repeat-tests.sh [N] [ctest arguments...]
# The dev preset must be built (`make test` once, or cmake --build --preset dev).
set -uo pipefail
runs=${1:-30}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}
logs=$(mktemp -d)
failed_runs=0
for ((i = 1; i <= runs; i++)); do
  log="$logs/run-$i.log"
  if ctest --preset dev -j "$jobs" --output-on-failure "$@" >"$log" 2>&1; then
    echo "repeat-tests: run $i/$runs passed"
  else
    failed_runs=$((failed_runs + 1))
    echo "repeat-tests: run $i/$runs FAILED:"
    # ctest's summary lines name each failed test.
    sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' | sed 's/^/  /'
    grep -E 'Tracer caught signal|LeakSanitizer has encountered|ERROR: (Address|Leak|Undefined)Sanitizer' "$log" \
      | sort | uniq -c | sed 's/^/    /'
    echo "  full output: $log"
  fi
done
if ((failed_runs > 0)); then
  echo "repeat-tests: $failed_runs of $runs runs failed (logs in $logs)"
  exit 1
fi
rm -rf "$logs"
echo "repeat-tests: all $runs runs passed"
