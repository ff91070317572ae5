#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with.
# Idempotent: installs only what is missing and prints nothing when all is there.
#   tools/install-deps.sh          build, test (the window check under Xvfb too), run, bench, fuzz
#   tools/install-deps.sh --web    also the web toolchain
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libgl1-mesa-dri libegl-mesa0 libgles-dev libegl-dev
  libstb-dev nlohmann-json3-dev libpugixml-dev libmbedtls-dev
  libcurl4-openssl-dev ca-certificates libkissfft-dev libvorbis-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  # cpp-httplib's header (the tests' TLS server) includes these
  libssl-dev zlib1g-dev libbrotli-dev
  openssl clang libclang-rt-14-dev
  # the window check: a virtual X display and synthetic X input
  xvfb xdotool
)
WEB=0
if [[ "${1:-}" == "--web" ]]; then
  WEB=1
  # The toolchain, dpkg-dev for `apt-get source`, and the browser the web test drives.
  PACKAGES+=(emscripten dpkg-dev chromium)
  command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The web libraries are built from Debian's source packages: deb-src entries
# for the machine's own archives (silent when they exist).
enable_sources() {
  [[ $WEB == 1 ]] || return 0
  if [[ $(id -u) -eq 0 ]]; then
    "$(dirname "$0")/web/enable-deb-src.sh"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$(dirname "$0")/web/enable-deb-src.sh"
  fi
}
if [[ ${#missing[@]} -eq 0 ]]; then
  enable_sources
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: not root and no sudo; run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
# The package lists may be stale or absent on a fresh machine.
"${SUDO[@]}" apt-get update -qq >/dev/null
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
enable_sources
