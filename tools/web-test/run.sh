#!/usr/bin/env bash
# The browser build's headless test: installs the pinned playwright-core
# (package-lock.json; no browser is downloaded, Debian's chromium from PATH is
# driven), then runs run.mjs against build-web/game/app.
#   tools/web-test/run.sh [native snake-arena, for the frame-step ratio]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
game=$root/build-web/game/app
native=${1:-}
[[ -f $game/snake-arena.wasm ]] || { echo "web-test: no browser build in $game; run make web" >&2; exit 1; }
command -v chromium >/dev/null || { echo "web-test: chromium is not on PATH; run tools/install-deps.sh --web" >&2; exit 1; }
want=$(node -p "require('$here/package-lock.json').packages['node_modules/playwright-core'].version")
have=$(node -p "try { require('$here/node_modules/playwright-core/package.json').version } catch (e) { '' }")
if [[ $have != "$want" ]]; then
  echo "web-test: installing playwright-core $want (package-lock.json)"
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
fi
args=(--game "$game")
if [[ -n $native ]]; then
  [[ -x $native ]] || { echo "web-test: no native build at $native" >&2; exit 1; }
  args+=(--native "$(realpath "$native")")
fi
exec node "$here/run.mjs" "${args[@]}"
