#!/usr/bin/env bash
# The forecast window at twice the scale on a 1280×800 screen, where it has 640×400 points of
# room: it opens within the screen, and «Закрыть», its default button, closes it. A screenshot is
# kept in the folder given.
set -uo pipefail
qo=$(realpath "$1")
shots=$(realpath -m "$2")
top=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
e2e_need --skip-without-xvfb openbox trayer xdotool xwininfo import
e2e_workdir
E2E_SCREEN=1280x800x24 e2e_start || exit 1

cp -r "$top/big" "$work/" 2>/dev/null
(cd "$work" && HOME="$work" XDG_CONFIG_HOME="$work/config" QT_SCALE_FACTOR=2 exec "$qo") \
  >"$work/qo.log" 2>&1 &
game=$!
e2e_enter

# Right click in the window: the pop-up menu, its Действия, the item after Планирование.
e2e_open_forecast 300 400
check "the forecast window opens" test -n "$forecast"
sleep 2 # the forecast comes in off the window thread
import -window root "$shots/forecast-scale-2.png"
inside() {
  local info x y w h
  info=$(xwininfo -id "$forecast")
  x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  echo "forecast window: ${w}x${h} at $x,$y"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 800 ]
}
check "it lies within the screen" inside
xdotool windowactivate --sync "$forecast" 2>/dev/null
xdotool key Return
gone() { ! has_window '^Прогноз$'; }
check "«Закрыть» closes it" wait_for 5 gone

e2e_finish
