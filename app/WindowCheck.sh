#!/usr/bin/env bash
# The controls tried as a new player would, in a real window: the game runs
# on a virtual X display (Xvfb) and xdotool sends it real X key and mouse
# input. The arena mode logs the player's heading, target and boost twice a
# second; every step waits for the log to show the snake following.
#
#   WindowCheck.sh <snake-arena> <work folder>
#
# Exits 77 (skipped) only when Xvfb or xdotool is missing; tools/install-deps.sh
# installs both, so on a machine set up by `make test` the check always runs.
set -uo pipefail

APP=${1:?snake-arena}
WORK=${2:?work folder}
STEP_SECONDS=${STEP_SECONDS:-30}

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (tools/install-deps.sh installs it)"
    exit 77
  fi
done

rm -rf "$WORK"
mkdir -p "$WORK"
XPID=
GPID=
cleanup() {
  [[ -n "$GPID" ]] && kill "$GPID" 2>/dev/null
  [[ -n "$XPID" ]] && kill "$XPID" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  echo "--- the game's log (last lines) ---"
  tail -n 30 "$LOG" 2>/dev/null
  exit 1
}

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XPID=$!
for _ in $(seq 100); do
  [[ -s "$WORK/display" ]] && break
  sleep 0.1
done
[[ -s "$WORK/display" ]] || { cat "$WORK/xvfb.log"; echo "FAILED: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
unset WAYLAND_DISPLAY
echo "display $DISPLAY"

# Lines of the log after the first $1 lines.
new_lines() { tail -n "+$(($1 + 1))" "$LOG"; }
lines_now() { wc -l <"$LOG"; }

# Waits until a heading line after line $1 shows both the target and the
# heading at angle $2 (radians, compared round the circle); $3 names the step.
wait_heading() {
  local from=$1 want=$2 what=$3
  local deadline=$((SECONDS + STEP_SECONDS))
  while ((SECONDS < deadline)); do
    if new_lines "$from" | awk -v want="$want" '
        function off(a) { d = a - want; pi2 = 6.283185307; d -= pi2 * int(d / pi2); if (d < 0) d += pi2;
                          if (d > pi2 / 2) d = pi2 - d; return d }
        /\[ArenaPlay\] frame [0-9]+ heading/ { if (off($6) < 0.01 && off($8) < 0.01) found = 1 }
        END { exit found ? 0 : 1 }'; then
      echo "ok: $what"
      return 0
    fi
    kill -0 "$GPID" 2>/dev/null || fail "the game quit during: $what"
    sleep 0.2
  done
  fail "$what (no heading line at $want within ${STEP_SECONDS} s)"
}

# Waits until a line after line $1 matches the pattern $2; $3 names the step.
wait_log() {
  local from=$1 pattern=$2 what=$3
  local deadline=$((SECONDS + STEP_SECONDS))
  while ((SECONDS < deadline)); do
    if new_lines "$from" | grep -Eq "$pattern"; then
      echo "ok: $what"
      return 0
    fi
    kill -0 "$GPID" 2>/dev/null || fail "the game quit during: $what"
    sleep 0.2
  done
  fail "$what (no log line matching '$pattern' within ${STEP_SECONDS} s)"
}

# Starts the game in the arena mode with the extra options given.
start_game() {
  LOG="$WORK/game-$1.log"
  shift
  # Weight enough for every boost of the check (boosting burns it), and no
  # death by a bot or the wall in the middle of a step.
  LP_NUM_THREADS=0 "$APP" --arena --player-weight 5000 --invincible --log-level info --data-dir "$WORK/data" --cache-dir "$WORK/cache" "$@" \
    >"$LOG" 2>&1 &
  GPID=$!
  WINDOW=$(timeout "$STEP_SECONDS" xdotool search --sync --name '^Snake Arena$' | head -n1)
  [[ -n "$WINDOW" ]] || fail "no game window"
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW"
  wait_log 0 '\[ArenaPlay\] frame [0-9]+ heading' "the game runs in a window"
}

# Ends the game the way closing it does (SDL turns the signal into a quit).
stop_game() {
  kill -TERM "$GPID" 2>/dev/null
  for _ in $(seq 100); do
    kill -0 "$GPID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$GPID" 2>/dev/null; then
    kill -KILL "$GPID" 2>/dev/null
    fail "the game did not quit"
  fi
  wait "$GPID"
  local rc=$?
  ((rc == 0)) || fail "the game exited with $rc"
  GPID=
}

PI_2=1.5707963
PI=3.1415927

# --- the first start's mode: keys, the mouse on the on-screen stick, the boost button
start_game keys
n=$(lines_now); xdotool keydown d; wait_heading "$n" 0 "key D steers to heading 0"; xdotool keyup d
n=$(lines_now); xdotool keydown w; wait_heading "$n" "$PI_2" "key W steers up"; xdotool keyup w
n=$(lines_now); xdotool keydown Left; wait_heading "$n" "$PI" "the left arrow steers left"; xdotool keyup Left

n=$(lines_now); xdotool keydown shift
wait_log "$n" 'boost on' "shift boosts"
xdotool keyup shift
n=$(lines_now); wait_log "$n" 'boost off' "letting go of shift stops the boost"
n=$(lines_now); xdotool keydown space
wait_log "$n" 'boost on' "space boosts"
xdotool keyup space
n=$(lines_now); wait_log "$n" 'boost off' "letting go of space stops the boost"

# A mouse held on the left part drives the floating stick: pressed, then dragged down.
n=$(lines_now)
xdotool mousemove --window "$WINDOW" 300 300 mousedown 1
sleep 0.2
xdotool mousemove --window "$WINDOW" 300 370
sleep 0.1
xdotool mousemove --window "$WINDOW" 300 440
wait_heading "$n" "-$PI_2" "a held mouse dragged down steers down"
xdotool mouseup 1
# The boost button at the lower right.
n=$(lines_now)
xdotool mousemove --window "$WINDOW" 1160 600 mousedown 1
wait_log "$n" 'boost on' "the mouse on the boost button boosts"
xdotool mouseup 1
stop_game

# --- the Free mode: the snake heads for the held pointer; here the pointer's
# presses also come as touches, as on a phone.
start_game free --control-mode free --touch-from-mouse
n=$(lines_now)
xdotool mousemove --window "$WINDOW" 640 100 mousedown 1
wait_log "$n" '\[ArenaPlay\] touch [0-9-]+ began' "the mouse makes a touch"
wait_heading "$n" "$PI_2" "the pointer held above the centre steers up"
xdotool mousemove --window "$WINDOW" 100 360
n=$(lines_now)
wait_heading "$n" "$PI" "the pointer moved left of the centre steers left"
xdotool mouseup 1
stop_game

echo "window check passed"
