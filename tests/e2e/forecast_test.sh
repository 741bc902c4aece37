#!/usr/bin/env bash
# The forecast window in the running game: opened from the pop-up menu's Действия for a new
# student on the default plan, then following a student whose saved plan feeds him, opened from
# the file menu, the pointer showing the values of an hour. Screenshots are kept in the folder
# given.
set -uo pipefail
qo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
make_save=$(realpath "$2")
shots=$3
top=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
e2e_need --skip-without-xvfb openbox trayer xdotool xwininfo import
e2e_workdir
e2e_start || exit 1

cp -r "$top/big" "$work/" 2>/dev/null
(cd "$work" && HOME="$work" XDG_CONFIG_HOME="$work/config" exec "$qo") >"$work/qo.log" 2>&1 &
game=$!

e2e_enter

# Right click in the window: the pop-up menu, its Действия, the item after Планирование.
e2e_open_forecast 150 200
check "the forecast window opens from the pop-up menu" test -n "$forecast"
check "the main window stays open beside it" has_window '^Студент .* из '
sleep 2 # the forecast comes in off the window thread
import -window root "$shots/forecast-new-student.png"

# A new student on the tests' feeding plan: every day breakfast at a friend's 7:00, lectures
# 8:00-15:00 (Sunday: calling the parents), dinner at home 15:00, a date 17:00, beer 19:00,
# music 21:00 and sleep 23:00-7:00.
"$make_save" fed "$work/fed.qo"
check "a save with a feeding plan is made" test -s "$work/fed.qo"

# Файл > Открыть, and the file typed into the dialog.
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool mousemove --window "$main" 25 10 click 1
sleep 0.5
xdotool key Down Down Return
# The running game's save question first: "Нет", the button after the default "Да".
question=""
wait_for 10 has_window '^Quillo$' && question=$(find_window '^Quillo$')
check "the save question comes first" test -n "$question"
xdotool windowactivate --sync "$question" 2>/dev/null
xdotool key Tab Return
check "the open dialog appears" wait_for 10 has_window '^Открыть$'
sleep 0.5
xdotool type --delay 20 "$work/fed.qo"
xdotool key Return
sleep 3
import -window root "$shots/forecast-fed-student.png"
# The pointer over the levels' chart: the values of its hour.
forecast=$(find_window '^Прогноз$')
if [ -n "$forecast" ]; then
  xdotool windowactivate --sync "$forecast" 2>/dev/null
  eval "$(xdotool getwindowgeometry --shell "$forecast")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 150))
  sleep 0.3
  xdotool mousemove $((X + WIDTH / 2 + 4)) $((Y + 152))
  sleep 1.5
  import -window root "$shots/forecast-values.png"
fi
check "the game goes on after the load" kill -0 "$game"

e2e_finish
