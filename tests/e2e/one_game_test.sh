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
e2e_need --skip-without-xvfb openbox trayer xdotool xprop xwininfo import python3 setpriv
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
  (cd "$1" && ulimit -n 256 && exec "$qo") >"$2" 2>&1 &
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
# Waits for the game's message box, keeps a screenshot of it and answers it; false when none came.
answer_box() { # answer_box screenshot-name
  local box=""
  wait_for 15 has_window '^Quillo$' && box=$(find_window '^Quillo$')
  import -window root "$shots/$1.png"
  [ -n "$box" ] || return 1
  xdotool windowactivate --sync "$box" 2>/dev/null
  xdotool key Return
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

# A flood of idle connections from the player's own processes, against a game allowed only 256
# open files: the game keeps its descriptors, still comes forward for a second start and plays on.
game_fds() { find "/proc/$first/fd" -mindepth 1 2>/dev/null | wc -l; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$first/stat"; }
socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'quillo-*' | head -n 1)
check "the game listens in the runtime folder" test -n "$socket"
fds_before=$(game_fds)
ticks_before=$(cpu_ticks)
(ulimit -n 4096 && exec python3 "$top/tests/e2e/socket_flood.py" "$socket" 1000) \
  >"$work/flood.log" 2>&1 &
flood=$!
games+=("$flood")
wait_for 60 grep -q connected "$work/flood.log"
flood_started=$(date +%s%N)
xdotool windowminimize "$main"
wait_for 5 is_hidden
check "under the flood a second start ends" second_start_ends "$work/game"
check "and brings the game back" wait_for 5 is_viewable
flood_show_ms=$((($(date +%s%N) - flood_started) / 1000000))
fds_flood=$(game_fds)
check "the flood does not take the game's descriptors" test "$fds_flood" -lt $((fds_before + 10))
check "the game plays on" kill -0 "$first"
xdotool windowminimize "$main"
check "and hides in the tray again" wait_for 5 is_hidden
ticks_flood=$(($(cpu_ticks) - ticks_before))
kill "$flood" 2>/dev/null
wait "$flood" 2>/dev/null
echo "socket flood: $(cat "$work/flood.log"); game's descriptors $fds_before before," \
  "$fds_flood under the flood; show came through and the window back in $flood_show_ms ms;" \
  "$ticks_flood CPU ticks ($(getconf CLK_TCK) a second) used over the flood"
second_start_ends "$work/game"
wait_for 5 is_viewable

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
check "an unreachable running game is explained in a box" answer_box one-game-unreachable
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

# Without a runtime folder the game listens in a private folder of its own, not under a name in
# the shared temporary folder that another user could take first (here one has: the name the
# game once used), and Qt is not left to warn about the missing folder.
mkdir -p "$work/alone" "$work/home"
cp -r "$top/big" "$work/alone/" 2>/dev/null
squat=$(printf '%s' "$(cd "$work/alone" && pwd -P)" | sha256sum | cut -c1-16)
squat=/tmp/quillo-$squat
python3 -c 'import socket, sys, signal
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(8); print("bound", flush=True)
signal.pause()' "$squat" >"$work/squat.log" 2>&1 &
squatter=$!
games+=("$squatter")
wait_for 5 grep -q bound "$work/squat.log"
alone() { (cd "$work/alone" && exec env -u XDG_RUNTIME_DIR -u XDG_STATE_HOME HOME="$work/home" "$qo"); }
dialogs_before=$(($(dialogs) + 1))
alone >"$work/alone.log" 2>&1 &
games+=("$!")
more_dialogs() { [ "$(dialogs)" -ge "$dialogs_before" ]; }
check "a game starts there" wait_for 15 more_dialogs
check "without a runtime folder the game listens in its own private folder" \
  wait_for 5 test -S "$work/home/.local/state/quillo/runtime/quillo-${squat#/tmp/quillo-}"
check "which is the player's alone" test "$(stat -c %a "$work/home/.local/state/quillo/runtime")" = 700
alone_second() { alone >>"$work/second.log" 2>&1; }
check "a second start there reaches it, not the squatter" alone_second
check "and starts no second game" test "$(dialogs)" -eq "$dialogs_before"
check "no warning about the missing runtime folder" \
  bash -c "! grep -q XDG_RUNTIME_DIR '$work/alone.log' '$work/second.log'"
kill "$squatter" 2>/dev/null
rm -f "$squat"

# A lock file the game cannot open (another user's, private to him) is no free folder: the
# player is told so (the screenshot shows the box) and no second game starts there.
mkdir -p "$work/locked"
: >"$work/locked/.quillo.lock"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$work/locked" && chmod 755 "$work" && chmod 600 "$work/locked/.quillo.lock"
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$work/locked")
else
  chmod 000 "$work/locked/.quillo.lock"
fi
(cd "$work/locked" && exec "${as_player[@]}" "$qo") >"$work/locked.log" 2>&1 &
locked=$!
games+=("$locked")
check "an unopenable lock file is reported in a box" answer_box one-game-unopenable-lock
locked_ended() { ! kill -0 "$locked" 2>/dev/null; }
check "and that start ends without a game" wait_for 5 locked_ended
check "having shown no start dialog" test "$(dialogs)" -eq "$dialogs_before"

if [ "$failures" -ne 0 ]; then
  for log in "$work"/*.log; do
    echo "== $log"
    cat "$log"
  done
  exit 1
fi
echo "screenshots in $shots"
