#!/usr/bin/env bash
# The real qo on a real (virtual) desktop: it shows its window, puts its icon into the system
# tray, hides into it when minimised, with no taskbar entry then, and comes back on a double
# click on the tray icon. Screenshots are kept in the folder given.
set -uo pipefail
qo=$1
shots=$2
top=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
e2e_need --skip-without-xvfb openbox trayer xdotool xprop xwininfo import
e2e_workdir
e2e_start || exit 1

cp -r "$top/big" "$work/" 2>/dev/null
(cd "$work" && exec "$qo") >"$work/qo.log" 2>&1 &
game=$!

# The start dialog comes first; Enter takes the proposed name.
start=""
wait_for 15 has_window 'Загрузка студента' && start=$(find_window 'Загрузка студента')
if [ -n "$start" ]; then
  echo "ok: the start dialog appears"
  import -window root "$shots/start-dialog.png"
  xdotool windowactivate --sync "$start" 2>/dev/null
  xdotool key Return
fi

e2e_main_window "the main window appears with the student's caption"
echo "caption: $(xdotool getwindowname "$main")"
sleep 4 # a game hour or so
import -window root "$shots/main-window.png"

# The tray icon is a small window of qo's, named after the application, that trayer's panel
# has taken in as its child.
tray_icon() {
  xwininfo -root -tree | awk '/"Quillo": \("qo" "Quillo"\)/ { print $1; exit }'
}
tray_icon_embedded() {
  local icon panel
  icon=$(tray_icon)
  [ -n "$icon" ] || return 1
  for panel in $(xdotool search --class trayer 2>/dev/null); do
    xwininfo -tree -id "$panel" | grep -q "^ *$icon " && return 0
  done
  return 1
}
check "the tray icon is embedded in the system tray" wait_for 10 tray_icon_embedded

check "shown, the window is listed for the taskbar and Alt+Tab" wait_for 5 e2e_listed "$main"

is_viewable() { xwininfo -id "$main" | grep -q 'Map State: IsViewable'; }
is_hidden() { ! is_viewable; }
xdotool windowminimize "$main"
check "minimising hides the window" wait_for 5 is_hidden
check "hidden in the tray, the window has no taskbar entry" wait_for 5 e2e_not_listed "$main"
import -window root "$shots/minimised.png"

# Double click in the middle of the tray icon.
eval "$(xdotool getwindowgeometry --shell "$(tray_icon)")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 2 --delay 80 1
check "a double click on the tray icon brings the window back" wait_for 5 is_viewable
import -window root "$shots/restored.png"

e2e_finish
