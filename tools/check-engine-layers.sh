#!/usr/bin/env bash
# Checks the engine's floors: prints the include graph between the folders of
# engine/ (production files only: tests, fuzz targets and benchmarks may reach
# anywhere) and fails when a folder includes one listed after it below, when
# the folders include each other in a cycle, when a folder is missing from the
# list, or when GL or SDL headers appear outside engine/gpu and engine/platform.
#   tools/check-engine-layers.sh [ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# From the bottom floor up, as design.md's tree lists them. A new folder goes
# here, in its place, in the same change that adds it.
ORDER=(core io input time net scene gpu render anim ui text audio assets platform runtime)
# Shared test helpers: they may include any floor, and no floor includes them.
HELPERS=(testing)

fail=0
for dir in engine/*/; do
  name=$(basename "$dir")
  if [[ " ${ORDER[*]} ${HELPERS[*]} " != *" $name "* ]]; then
    echo "check-engine-layers: engine/$name is not in the list of floors (tools/check-engine-layers.sh, design.md)"
    fail=1
  fi
done

# "from to file:line" for every include of another engine folder.
edges=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"engine/[^/"]+/' engine \
  | grep -vE '_(test|fuzz|bench)\.cpp:' \
  | sed -E 's#^engine/([^/]+)/([^:]*):([0-9]+):.*"engine/([^/"]+)/.*#\1 \4 engine/\1/\2:\3#' \
  | awk '$1 != $2')

rank() {
  local i
  for i in "${!ORDER[@]}"; do [[ ${ORDER[$i]} == "$1" ]] && { echo "$i"; return; }; done
  echo -1
}

echo "Include graph between engine folders (files that include):"
if [[ -n "$edges" ]]; then
  awk '{print $1 " -> " $2}' <<<"$edges" | sort | uniq -c | awk '{printf "  %-10s -> %-10s %3d\n", $2, $4, $1}'
fi

while read -r from to where; do
  [[ -z "$from" ]] && continue
  if [[ " ${HELPERS[*]} " == *" $from "* ]]; then continue; fi
  if [[ " ${HELPERS[*]} " == *" $to "* ]]; then
    echo "check-engine-layers: $where: engine/$from includes the test helpers (engine/$to)"
    fail=1
    continue
  fi
  rf=$(rank "$from")
  rt=$(rank "$to")
  if (( rf >= 0 && rt >= 0 && rt > rf )); then
    echo "check-engine-layers: $where: engine/$from includes engine/$to, a floor above it"
    fail=1
  fi
done <<<"$edges"

# Cycles between folders, whatever the list says (depth-first search).
cycles=$(awk '$1 != "testing" && $2 != "testing" {print $1, $2}' <<<"$edges" | sort -u | awk '
  { out[$1] = out[$1] " " $2; nodes[$1] = 1; nodes[$2] = 1 }
  function visit(n, path,   k, i, parts, m) {
    state[n] = 1
    m = split(out[n], parts, " ")
    for (i = 1; i <= m; i++) {
      k = parts[i]
      if (state[k] == 1) { print path " -> " k; found = 1 }
      else if (state[k] == 0) visit(k, path " -> " k)
    }
    state[n] = 2
  }
  END { for (n in nodes) if (state[n] == 0) visit(n, n) }')
if [[ -n "$cycles" ]]; then
  echo "check-engine-layers: include cycles between engine folders:"
  sed 's/^/  /' <<<"$cycles"
  fail=1
fi

# Only engine/gpu includes GL headers, only engine/platform SDL's.
while IFS= read -r hit; do
  [[ -z "$hit" ]] && continue
  echo "check-engine-layers: $hit: GL headers belong in engine/gpu"
  fail=1
done < <(grep -rnE --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*<(GLES[0-9]*|EGL|GL)/' engine \
  | grep -vE '^engine/(gpu|testing)/|_(test|fuzz|bench)\.cpp:' || true)
while IFS= read -r hit; do
  [[ -z "$hit" ]] && continue
  echo "check-engine-layers: $hit: SDL headers belong in engine/platform"
  fail=1
done < <(grep -rnE --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*<SDL2?/' engine \
  | grep -vE '^engine/(platform|testing)/|_(test|fuzz|bench)\.cpp:' || true)

if (( fail )); then
  echo "check-engine-layers: FAILED (a folder includes only folders listed before it in design.md's tree)"
  exit 1
fi
echo "check-engine-layers: every engine folder includes only folders below it"
