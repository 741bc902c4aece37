#!/usr/bin/env bash
# A lost game in the running program: a student opened with no beer left dies at the next game
# hour; after the game's own boxes one question offers a new game, a saved one or the end, and
# its default, «Новая игра», starts a new game as the menu's item does. A screenshot of the
# question is kept in the folder given.
set -uo pipefail
qo=$(realpath "$1")
make_save=$(realpath "$2")
shots=$(realpath -m "$3")
top=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
e2e_need --skip-without-xvfb openbox trayer xdotool xwininfo import
e2e_workdir
e2e_start || exit 1

"$make_save" dying "$work/dying.qo" || exit 1
cp -r "$top/big" "$work/" 2>/dev/null
(cd "$work" && HOME="$work" XDG_CONFIG_HOME="$work/config" exec "$qo") >"$work/qo.log" 2>&1 &
game=$!
e2e_enter

# Ctrl+O; a running game asks first, and "Нет" (the button after "Да") goes on to the dialog.
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key ctrl+o
wait_for 10 has_window '^(Quillo|Открыть)$'
if has_window '^Quillo$'; then
  xdotool key Tab Return
fi
check "Ctrl+O brings the open dialog" wait_for 10 has_window '^Открыть$'
xdotool type --delay 20 "$work/dying.qo"
xdotool key Return

# "Игра окончена!" and the cause, each answered with its OK; then the question.
boxes=0
for i in 1 2; do
  box=""
  wait_for 10 has_window '^Quillo$' && box=$(find_window '^Quillo$')
  [ -n "$box" ] || break
  boxes=$((boxes + 1))
  xdotool windowactivate --sync "$box" 2>/dev/null
  xdotool key Return
  wait_for 5 sh -c "! xwininfo -id $box >/dev/null 2>&1 || ! xwininfo -id $box | grep -q IsViewable"
done
check "the game's two boxes come first" test "$boxes" -eq 2
question=""
wait_for 10 has_window '^Quillo$' && question=$(find_window '^Quillo$')
check "then one question" test -n "$question"
sleep 0.5
import -window root "$shots/game-over-question.png"
width=$(xwininfo -id "$question" 2>/dev/null | awk '/Width:/ {print $2}')
echo "the question is ${width:-?} pixels wide"

xdotool windowactivate --sync "$question" 2>/dev/null
xdotool key Return
check "«Новая игра» opens the start dialog, as the menu's item does" \
  wait_for 10 has_window 'Загрузка студента'
e2e_enter "the new game's main window appears"
check "the game goes on" kill -0 "$game"

e2e_finish
