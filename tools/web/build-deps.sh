#!/usr/bin/env bash
# The web build's libraries, from Debian's own source packages, built with
# emscripten into build-web/deps. Emscripten's ports would download; this
# takes nothing but `apt-get source`, and never writes emscripten's cache.
# Each library is rebuilt only when its Debian version changes.
#   tools/web/build-deps.sh            SDL2 pugixml mbedtls kissfft libogg libvorbis
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/build-web/deps
src=$root/build-web/deps-src
jobs=${JOBS:-$(nproc)}
mkdir -p "$out/stamps" "$src"
export EM_FROZEN_CACHE=1

# Emscripten links with node's acorn, which Debian keeps in its own module folder.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs:/usr/lib/nodejs
# libogg's type-size probes do not work under emscripten (wasm32: ILP32).
OGG_SIZES=""
for v in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
  OGG_SIZES+=" -DHAVE_${v%%:*}_SIZE=TRUE -D${v%%:*}_SIZE=${v##*:}"
done

# package: CMake options
declare -A OPTIONS=(
  [libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF"
  [pugixml]="-DPUGIXML_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=OFF"
  [mbedtls]="-DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF -DUSE_SHARED_MBEDTLS_LIBRARY=OFF -DMBEDTLS_FATAL_WARNINGS=OFF"
  [kissfft]="-DKISSFFT_DATATYPE=float -DKISSFFT_STATIC=ON -DKISSFFT_TEST=OFF -DKISSFFT_TOOLS=OFF -DKISSFFT_PKGCONFIG=ON -DKISSFFT_OPENMP=OFF"
  [libogg]="-DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF $OGG_SIZES"
  [libvorbis]="-DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF"
)
ORDER=(libsdl2 pugixml mbedtls kissfft libogg libvorbis)

version_of() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'
}

for pkg in "${ORDER[@]}"; do
  version=$(version_of "$pkg")
  if [[ -z "$version" ]]; then
    echo "build-deps: no source package $pkg; run tools/install-deps.sh --web (it enables deb-src)" >&2
    exit 1
  fi
  stamp="$out/stamps/$pkg-$version"
  [[ -f "$stamp" ]] && continue
  upstream=${version#*:}
  upstream=${upstream%-*}
  dir="$src/$pkg-$upstream"
  if [[ ! -d "$dir" ]]; then
    echo "build-deps: fetching the source of $pkg $version"
    (cd "$src" && apt-get source -qq "$pkg=$version" >/dev/null 2>"$src/$pkg.fetch.log") || {
      cat "$src/$pkg.fetch.log" >&2
      exit 1
    }
  fi
  echo "build-deps: building $pkg $version"
  build="$src/build-$pkg"
  rm -rf "$build"
  # shellcheck disable=SC2086
  emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out" -DCMAKE_PREFIX_PATH="$out" -DCMAKE_FIND_ROOT_PATH="$out" \
    ${OPTIONS[$pkg]} >"$src/$pkg.configure.log" 2>&1 || { tail -30 "$src/$pkg.configure.log" >&2; exit 1; }
  cmake --build "$build" -j "$jobs" >"$src/$pkg.build.log" 2>&1 || { tail -30 "$src/$pkg.build.log" >&2; exit 1; }
  cmake --install "$build" >"$src/$pkg.install.log" 2>&1 || { tail -30 "$src/$pkg.install.log" >&2; exit 1; }
  rm -f "$out/stamps/$pkg-"*
  touch "$stamp"
done

# Header-only libraries come from the machine's Debian packages.
mkdir -p "$out/include"
ln -sfn /usr/include/nlohmann "$out/include/nlohmann"
ln -sfn /usr/include/stb "$out/include/stb"
