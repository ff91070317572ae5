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
  # SDL makes and drops helper windows while it starts, and a search that
  # walks one of them as it goes fails: search again until the game's shows.
  WINDOW=
  local deadline=$((SECONDS + STEP_SECONDS))
  while [[ -z "$WINDOW" ]] && ((SECONDS < deadline)); do
    kill -0 "$GPID" 2>/dev/null || fail "the game quit before its window showed"
    WINDOW=$(xdotool search --name '^Snake Arena$' 2>/dev/null | head -n1)
    [[ -n "$WINDOW" ]] && ! xdotool getwindowname "$WINDOW" >/dev/null 2>&1 && WINDOW=
    [[ -z "$WINDOW" ]] && sleep 0.2
  done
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

# The way to the arena's middle from the head's last logged place, as one of
# the four key directions: "<key> <heading> <mouse dx> <mouse dy>" (mouse y
# grows downwards). Boosting that way cannot run the snake out of the arena.
toward_middle() {
  grep -E '\[ArenaPlay\] frame [0-9]+ heading' "$LOG" | tail -n1 | tr -d '(),' | awk -v pi="$PI" -v pi2="$PI_2" '
    { x = $(NF - 1); y = $NF
      if ((x < 0 ? -x : x) > (y < 0 ? -y : y)) { if (x > 0) print "a", pi, -140, 0; else print "d", 0, 140, 0 }
      else { if (y > 0) print "s", -pi2, 0, 140; else print "w", pi2, 0, -140 } }'
}

# --- the first start's mode: keys, the mouse on the on-screen stick, the boost button
start_game keys
n=$(lines_now); xdotool keydown d; wait_heading "$n" 0 "key D steers to heading 0"; xdotool keyup d
n=$(lines_now); xdotool keydown w; wait_heading "$n" "$PI_2" "key W steers up"; xdotool keyup w
n=$(lines_now); xdotool keydown Left; wait_heading "$n" "$PI" "the left arrow steers left"; xdotool keyup Left

# Boosts, heading for the middle of the arena.
read -r key heading _ _ <<<"$(toward_middle)"
n=$(lines_now); xdotool keydown "$key"; wait_heading "$n" "$heading" "key $key turns towards the middle"
n=$(lines_now); xdotool keydown shift
wait_log "$n" 'boost on' "shift boosts"
xdotool keyup shift
n=$(lines_now); wait_log "$n" 'boost off' "letting go of shift stops the boost"
n=$(lines_now); xdotool keydown space
wait_log "$n" 'boost on' "space boosts"
xdotool keyup space
n=$(lines_now); wait_log "$n" 'boost off' "letting go of space stops the boost"
xdotool keyup "$key"

# A mouse held on the left part drives the floating stick: pressed, then
# dragged 140 pixels towards the middle of the arena.
read -r _ heading dx dy <<<"$(toward_middle)"
n=$(lines_now)
xdotool mousemove --window "$WINDOW" 300 360 mousedown 1
sleep 0.2
xdotool mousemove --window "$WINDOW" $((300 + dx / 2)) $((360 + dy / 2))
sleep 0.1
xdotool mousemove --window "$WINDOW" $((300 + dx)) $((360 + dy))
wait_heading "$n" "$heading" "a held mouse dragged on the stick steers"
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
read -r _ heading dx dy <<<"$(toward_middle)"
n=$(lines_now)
xdotool mousemove --window "$WINDOW" $((640 + 2 * dx)) $((360 + 2 * dy)) mousedown 1
wait_log "$n" '\[ArenaPlay\] touch [0-9-]+ began' "the mouse makes a touch"
wait_heading "$n" "$heading" "the pointer held off the centre steers towards it"
# A quarter turn: the pointer moved round the centre.
xdotool mousemove --window "$WINDOW" $((640 - 2 * dy)) $((360 + 2 * dx))
n=$(lines_now)
wait_heading "$n" "$(awk -v h="$heading" 'BEGIN { print h - 1.5707963 }')" "the pointer moved round the centre turns the snake"
xdotool mouseup 1
stop_game

echo "window check passed"
