#!/usr/bin/env bash
# The game in the tray of a whole desktop, Xfce or KDE Plasma, on a session bus of its own: its
# icon in the panel's tray as a StatusNotifierItem with a tooltip of three lines, the action
# panel beside the main window, both going into the tray with the window manager's own minimise
# key and coming back on the tray host's activation, no taskbar entry while in the tray and
# none for the panel ever, and the alarm's desktop notification.
# Usage: tray_desktop_test.sh xfce|kde QO MAKE_SAVE SHOTS
set -uo pipefail
desktop=$1
qo=$(realpath "$2")
make_save=$(realpath "$3")
shots=$(realpath -m "$4")/$desktop
top=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
if [ -z "${QO_DESKTOP_SESSION:-}" ]; then
  e2e_need --skip-without-xvfb xdotool xwininfo xprop import dbus-run-session dbus-monitor gdbus \
    dbus-update-activation-environment
  e2e_need_desktop "$desktop"
  e2e_own_bus QO_DESKTOP_SESSION "$0" "$@"
fi

helpers=()
end_helpers() {
  local p
  for p in "${helpers[@]}"; do kill "$p" 2>/dev/null; done
}
e2e_workdir end_helpers
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
  XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/quillo" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# "Выводить сообщения из трея" ticked, as the options window leaves it.
printf '[General]\nTrayMessages=true\n' >"$XDG_CONFIG_HOME/quillo/Quillo.conf"
e2e_start_desktop "$desktop" || exit 1
case "$desktop" in
  xfce) minimise_key=alt+F9 ;;
  kde) minimise_key=super+Next ;;
esac

dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications'" \
  >"$work/notifications.log" 2>&1 &
helpers+=($!)
"$make_save" hungry "$work/hungry.qo" || exit 1
cp -r "$top/big" "$work/" 2>/dev/null
(cd "$work" && QT_LOGGING_RULES='qt.qpa.tray=true' exec "$qo") >"$work/qo.log" 2>&1 &
game=$!
e2e_enter
sleep 1 # an hour passes: the tooltip shows the student
import -window root "$shots/shown.png"

# The game's item among those the watcher lists: "service/path", the service owned by qo.
item=""
our_item() {
  local entry service pid
  for entry in $(gdbus call --session -d org.kde.StatusNotifierWatcher -o /StatusNotifierWatcher \
    -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
    RegisteredStatusNotifierItems 2>/dev/null | grep -o "[^'\"]*/StatusNotifierItem"); do
    service=${entry%%/*}
    pid=$(gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
      -m org.freedesktop.DBus.GetConnectionUnixProcessID "$service" 2>/dev/null |
      sed -n "s/.* \([0-9]*\),)$/\1/p")
    if [ "$pid" = "$game" ]; then
      item=$entry
      return 0
    fi
  done
  return 1
}
check "the tray icon is a StatusNotifierItem the panel's host knows" wait_for 10 our_item
grep -q 'D-Bus tray available: true' "$work/qo.log"
check "Qt reports the D-Bus tray" test $? -eq 0
sni() { # sni METHOD ARGS...: a call on the game's item
  gdbus call --session -d "${item%%/*}" -o "/${item#*/}" -m "$@"
}
tooltip=$(sni org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem ToolTip |
  grep -o "'Студент [^']*'")
echo "tooltip: $tooltip"
three_lines() { [[ "$tooltip" =~ ^\'Студент\ Бублик\\n[^\\]+\\n[0-9]+/[0-9]+/[0-9]+/[0-9]+/[0-9]+\'$ ]]; }
check "the tooltip has three lines, each ended by a line feed alone" three_lines

# The big button opens the action panel beside the main window.
eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print "mx=" $4}
  /Absolute upper-left Y/ {print "my=" $4} /Height:/ {print "mh=" $2}')"
xdotool mousemove $((mx + 80)) $((my + mh - 362 + 297)) click 1
panel=""
wait_for 10 has_window '^Действовать$' && panel=$(find_window '^Действовать$')
check "the big button opens the action panel" test -n "$panel"
xdotool mousemove 5 300
client_top() { xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}'; }
check "the panel's client area is level with the main window's" \
  test "$(client_top "$panel")" = "$(client_top "$main")"
extents() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' '; }
frame_left() {
  local x l
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
  l=$(extents "$1" | cut -d, -f1)
  echo $((x - l))
}
frame_right() {
  local x w r
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
  w=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
  r=$(extents "$1" | cut -d, -f2)
  echo $((x + w + r))
}
check "the panel's frame starts where the main window's ends" \
  test "$(frame_left "$panel")" = "$(frame_right "$main")"
check "shown, the main window is listed for the taskbar and Alt+Tab" e2e_listed "$main"
check "the panel has no taskbar entry of its own" e2e_not_listed "$panel"
import -window root "$shots/panel.png"

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
is_hidden() { ! is_viewable "$1"; }
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key "$minimise_key"
check "the window manager's minimise key ($minimise_key) puts the game into the tray" \
  wait_for 5 is_hidden "$main"
check "the action panel goes with it" wait_for 5 is_hidden "$panel"
check "in the tray, the main window has no taskbar entry" e2e_not_listed "$main"
check "nor has the panel" e2e_not_listed "$panel"
import -window root "$shots/in-tray.png"

# A double click on the icon comes as two activations on some hosts: the window stays.
sni org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
sni org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
check "the host's activation brings the game back" wait_for 5 is_viewable "$main"
check "and the action panel with it" wait_for 5 is_viewable "$panel"
sleep 0.5
check "a second activation leaves it shown" is_viewable "$main"
import -window root "$shots/back.png"

# On Xfce the GTK platform theme brings GTK's open dialog; the name typed opens the save there too.
e2e_open_save "$work/hungry.qo" "$shots/open-dialog.png"
told() { grep -q "string \"$1\"" "$work/notifications.log"; }
check "the alarm comes as the desktop's notification" wait_for 20 told 'Тревога: Жрачка [0-9]*%'
sleep 1
import -window root "$shots/notification.png"

e2e_finish
