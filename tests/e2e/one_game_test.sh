#!/usr/bin/env bash
# One game per data folder, with real processes on a real (virtual) desktop: a second start in
# the same folder, however it is reached, brings the running game forward (out of the tray, or
# its start dialog) and ends; another folder plays a game of its own; a lock that a killed game
# left does not keep the next start out, and a game that quits leaves none. Screenshots are kept
# in the folder given.
set -uo pipefail
qo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shots=$2
top=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
e2e_need --skip-without-xvfb openbox trayer xdotool xprop xwininfo import
games=()
end_games() {
  local p
  for p in "${games[@]}"; do kill -9 "$p" 2>/dev/null; done
}
e2e_workdir end_games
mkdir -p "$work/game" "$work/other" "$work/runtime" "$work/elsewhere"
chmod 700 "$work/runtime" "$work/elsewhere"
export XDG_RUNTIME_DIR="$work/runtime"
e2e_start || exit 1
for d in game other; do cp -r "$top/big" "$work/$d/" 2>/dev/null; done
ln -s game "$work/link"

start_game() { # start_game folder log: in the background, its pid in $started
  (cd "$1" && exec "$qo") >"$2" 2>&1 &
  started=$!
  games+=("$started")
}
# Starts a game in the folder and waits for it to end; true when it ended by itself, at once
# and without failing.
second_start_ends() {
  local p i
  (cd "$1" && exec "$qo") >>"$work/second.log" 2>&1 &
  p=$!
  for i in $(seq 1 50); do
    if ! kill -0 "$p" 2>/dev/null; then
      wait "$p"
      return $?
    fi
    sleep 0.1
  done
  kill -9 "$p" 2>/dev/null
  return 1
}
count_windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
dialogs() { count_windows '^Загрузка студента$'; }

start_game "$work/game" "$work/first.log"
first=$started
wait_for 15 has_window '^Загрузка студента$'
check "the first game shows its start dialog" has_window '^Загрузка студента$'

check "a second start while the start dialog is open ends" second_start_ends "$work/game"
check "and leaves one start dialog" test "$(dialogs)" -eq 1
import -window root "$shots/one-game-start-dialog.png"

xdotool windowactivate --sync "$(find_window '^Загрузка студента$')" 2>/dev/null
xdotool key Return
e2e_main_window "the first game's main window appears" "$work/first.log"

is_viewable() { xwininfo -id "$main" | grep -q 'Map State: IsViewable'; }
is_hidden() { ! is_viewable; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; }
xdotool windowminimize "$main"
check "minimising puts the game into the tray" wait_for 5 is_hidden

check "a second start in the same folder ends" second_start_ends "$work/game"
check "and brings the running game back from the tray" wait_for 5 is_viewable
check "in front, active" wait_for 5 is_active
check "no second game is shown" test "$(count_windows '^Студент .* из ')" -eq 1
check "no second start dialog" test "$(dialogs)" -eq 0
import -window root "$shots/one-game-brought-forward.png"

xdotool windowminimize "$main"
wait_for 5 is_hidden
check "a start through a link to the folder ends too" second_start_ends "$work/link"
check "and brings the game back" wait_for 5 is_viewable

start_game "$work/other" "$work/other.log"
other=$started
check "another folder plays a game of its own" wait_for 15 has_window '^Загрузка студента$'
import -window root "$shots/one-game-other-folder.png"
kill -9 "$other"

kill -9 "$first"
wait "$first" 2>/dev/null
check "the killed game left its lock file" test -e "$work/game/.quillo.lock"
start_game "$work/game" "$work/after-kill.log"
after=$started
check "the next start takes the stale lock over" wait_for 15 has_window '^Загрузка студента$'
import -window root "$shots/one-game-after-kill.png"

# A game that cannot be reached (it listens where this start does not look): the player is
# told why nothing came, and no second game starts.
(cd "$work/game" && XDG_RUNTIME_DIR="$work/elsewhere" exec "$qo") >>"$work/second.log" 2>&1 &
unreachable=$!
games+=("$unreachable")
box=""
wait_for 15 has_window '^Quillo$' && box=$(find_window '^Quillo$')
check "an unreachable running game is explained in a box" test -n "$box"
import -window root "$shots/one-game-unreachable.png"
if [ -n "$box" ]; then
  xdotool windowactivate --sync "$box" 2>/dev/null
  xdotool key Return
fi
ended() { ! kill -0 "$unreachable" 2>/dev/null; }
check "and that start ends after the box" wait_for 5 ended
check "still one start dialog" test "$(dialogs)" -eq 1

# A game that quits normally takes its lock file away, and the folder is free for the next.
xdotool windowactivate --sync "$(find_window '^Загрузка студента$')" 2>/dev/null
xdotool key Return
main=""
wait_for 15 has_window '^Студент .* из ' && main=$(find_window '^Студент .* из ')
quit_game() { ! kill -0 "$after" 2>/dev/null; }
quit_or_asked() { quit_game || has_window '^Quillo$'; }
if [ -n "$main" ]; then
  xdotool windowactivate --sync "$main" 2>/dev/null
  xdotool key ctrl+q
  # Once an hour has passed the game asks whether to save the student: «Нет».
  wait_for 10 quit_or_asked && ! quit_game && xdotool key Tab space
fi
check "the game quits from its window" wait_for 10 quit_game
wait "$after" 2>/dev/null
check "and exits cleanly" test $? -eq 0
check "and leaves no lock file behind" test ! -e "$work/game/.quillo.lock"
start_game "$work/game" "$work/after-quit.log"
check "the next start in that folder plays" wait_for 15 has_window '^Загрузка студента$'

if [ "$failures" -ne 0 ]; then
  for log in "$work"/*.log; do
    echo "== $log"
    cat "$log"
  done
  exit 1
fi
echo "screenshots in $shots"
