#!/usr/bin/env bash
# The browser build: snake-arena.js, .wasm and .data beside web/index.html in
# build-web/game/app. The stand-in art is made by a native build of the asset
# generator (build-web/host), since the generator runs on the build machine.
# Needs the libraries of tools/web/build-deps.sh. Nothing is downloaded here
# and emscripten's cache is only read (EM_FROZEN_CACHE).
#   tools/web/build.sh           the page and the game
#   tools/web/build.sh --libs    only the engine and game libraries
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}
export EM_FROZEN_CACHE=1
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs:/usr/lib/nodejs

host=$root/build-web/host
if [[ ! -f $host/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc >/dev/null
fi
cmake --build "$host" -j "$jobs" --target assetgen

assetgen=$host/tools/assetgen/assetgen
game=$root/build-web/game
if [[ ! -f $game/CMakeCache.txt ]] || ! grep -qx "SA_HOST_ASSETGEN:FILEPATH=$assetgen" "$game/CMakeCache.txt"; then
  cmake --preset web -DSA_HOST_ASSETGEN="$assetgen" >/dev/null
fi
if [[ ${1:-} == --libs ]]; then
  cmake --build "$game" -j "$jobs" --target engine game
  exit 0
fi
cmake --build --preset web -j "$jobs"
out=$game/app
for f in index.html snake-arena.js snake-arena.wasm snake-arena.data; do
  [[ -f $out/$f ]] || { echo "web: $out/$f is missing" >&2; exit 1; }
done
echo "web: $out/index.html ($(stat -c %s "$out/snake-arena.wasm") bytes of wasm)"
