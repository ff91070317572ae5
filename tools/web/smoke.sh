#!/usr/bin/env bash
# The first check of the web toolchain: every source of engine/core and
# engine/time compiles with em++ (C++20, exceptions on, the <coroutine>
# shim of tools/web/include). Objects go to build-web/smoke.
#   tools/web/smoke.sh [folder ...]     default: engine/core engine/time
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/build-web/smoke
mkdir -p "$out"
export EM_FROZEN_CACHE=1
folders=("$@")
[[ ${#folders[@]} -eq 0 ]] && folders=(engine/core engine/time)
command -v em++ >/dev/null || { echo "smoke: em++ missing; run tools/install-deps.sh --web" >&2; exit 1; }
version=$(sed -n 's/^project(SnakeArena VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
sources=()
for folder in "${folders[@]}"; do
  for f in "$root/$folder"/*.cpp; do
    case "$f" in *_test.cpp | *_bench.cpp | *_fuzz.cpp) continue ;; esac
    sources+=("$f")
  done
done
compile() {
  local f=$1 obj
  obj="$out/$(realpath --relative-to="$root" "$f" | tr / _).o"
  em++ -std=c++20 -fexceptions -Wall -Wextra -Wdouble-promotion -ffp-contract=off -Werror \
    -DSA_VERSION="\"$version\"" -isystem "$root/tools/web/include" -I"$root" -c "$f" -o "$obj"
}
export -f compile
export root out version
printf '%s\n' "${sources[@]}" | xargs -P "${JOBS:-$(nproc)}" -I{} bash -c 'compile "$1" || { echo "smoke: FAILED $1" >&2; exit 255; }' _ {}
echo "smoke: ${#sources[@]} sources of ${folders[*]} compile with $(em++ --version | head -1 | sed 's/ (.*//')"
