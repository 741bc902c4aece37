#!/usr/bin/env bash
# The game in the tray of a real (virtual) desktop with a notification service and, where one
# can be started, a sound server with a null sink: a hungry student opened with Ctrl+O raises
# the alarm, which comes as a desktop notification naming the low level, replaced in place as
# the level falls, and sounds through the sound theme; the Pause key greys the tray icon and
# marks the hint, the Space bar ends the pause; Ctrl+Q withdraws the alarm's notification.
# Screenshots are kept in the folder given.
set -uo pipefail
qo=$(realpath "$1")
make_save=$(realpath "$2")
shots=$(realpath -m "$3")
top=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
if [ -z "${QO_TRAY_SESSION:-}" ]; then
  e2e_need Xvfb openbox trayer xdotool xwininfo import convert dbus-run-session dbus-monitor dunst
  # A session bus of the test's own: the player's notification service hears nothing of it.
  e2e_own_bus QO_TRAY_SESSION "$0" "$@"
fi

helpers=()
end_helpers() {
  local p
  for p in "${helpers[@]}"; do kill "$p" 2>/dev/null; done
}
e2e_workdir end_helpers
e2e_start || exit 1
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/quillo" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# "Выводить сообщения из трея" ticked, as the options window leaves it.
printf '[General]\nTrayMessages=true\n' >"$XDG_CONFIG_HOME/quillo/Quillo.conf"

dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications'" \
  >"$work/notifications.log" 2>&1 &
helpers+=($!)
dunst >"$work/dunst.log" 2>&1 &
helpers+=($!)
sound=""
if command -v pulseaudio >/dev/null && command -v pactl >/dev/null; then
  pulseaudio --daemonize=no --exit-idle-time=-1 -n -L module-null-sink \
    -L module-native-protocol-unix >"$work/pulse.log" 2>&1 &
  helpers+=($!)
  wait_for 10 pactl info >/dev/null 2>&1 && sound=yes
fi
[ -n "$sound" ] || echo "note: no sound server could be started; the sounds are not checked"
if [ -n "$sound" ]; then
  # A sound is a sink input only while it plays: watch from before the game starts, so a sound
  # played while the test waits for something else is still seen.
  while :; do
    pactl list sink-inputs 2>/dev/null | grep 'event.id = ' >>"$work/sounds.log"
    sleep 0.1
  done &
  helpers+=($!)
fi

"$make_save" hungry "$work/hungry.qo" || exit 1
cp -r "$top/big" "$work/" 2>/dev/null
(cd "$work" && exec "$qo") >"$work/qo.log" 2>&1 &
game=$!

e2e_enter

focused_on_main() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main" ]; }
check "the keyboard is the game's after the start dialog" wait_for 5 focused_on_main

e2e_open_save "$work/hungry.qo" "$shots/tray-open-dialog.png"
check "Ctrl+O brings the open dialog" test $? -eq 0

# The hour's draws decide whether fullness first reads 30 or 29: a pattern, not a figure.
told() { grep -q "string \"$1\"" "$work/notifications.log"; }
check "the alarm comes as a notification naming the low level" \
  wait_for 20 told 'Тревога: Жрачка [0-9]*%'
check "the notification names the student" told 'Студент Бублик'
import -window root "$shots/tray-notification.png"
grep -A5 'member=Notify' "$work/notifications.log" | sed -n 's/^ *string "\(.*\)"/  \1/p' |
  sort -u | sed 's/^/notification:/'

# One alarm at a time: as fullness falls the alarm's text changes, and each later notification
# names the first one's id to replace it; the notification service shows one.
alarm_calls() { # "replaces body" of each alarm notification asked for
  awk '/member=Notify/ { n = 1; next }
       n == 2 { replaces = $2 }
       n == 5 { sub(/^ *string "/, ""); sub(/"$/, ""); if ($0 ~ /^Тревога/) print replaces, $0 }
       n { n++ }' "$work/notifications.log"
}
replaced() { alarm_calls | awk '$1 != 0 { found = 1 } END { exit !found }'; }
check "a changed alarm replaces its notification" wait_for 20 replaced
alarm_calls | sed 's/^/alarm notification (replaces, text): /'
check "the alarm's first notification alone is new" \
  test "$(alarm_calls | awk '$1 == 0' | wc -l)" -eq 1
sleep 0.5
if command -v dunstctl >/dev/null; then
  check "one notification on screen" test "$(dunstctl count displayed)" -eq 1
fi
import -window root "$shots/tray-notification-replaced.png"

if [ -n "$sound" ]; then
  played() { grep -q "event.id = \"$1\"" "$work/sounds.log"; }
  # The wake-up at 7:00 once, the alarm at every game hour while it lasts.
  check "the wake-up plays the alarm-clock sound" wait_for 15 played alarm-clock-elapsed
  check "the alarm plays the warning sound" wait_for 15 played dialog-warning
fi

# The tray icon's colourfulness: the mean saturation of its pixels, the panel's grey around it
# included (about 0.03).
tray_icon() {
  xwininfo -root -tree | awk '/"Quillo": \("qo" "Quillo"\)/ { print $1; exit }'
}
saturation() {
  import -window "$(tray_icon)" "$work/icon.png" 2>/dev/null &&
    convert "$work/icon.png" -colorspace HSL -channel G -separate +channel -format '%[fx:mean]' info:
}
grey() { awk -v s="$(saturation)" 'BEGIN { exit !(s < 0.05) }'; }
echo "tray icon saturation in colour: $(saturation)"
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key Pause
check "Pause greys the tray icon" wait_for 5 grey
echo "tray icon saturation while paused: $(saturation)"
eval "$(xdotool getwindowgeometry --shell "$(tray_icon)")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 2 # the hint comes up
import -window root "$shots/tray-paused.png"
xdotool mousemove 10 10
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key space
coloured() { ! grey; }
check "the Space bar ends the pause" wait_for 5 coloured

# Ctrl+Q, and "Нет" to the save question: the game ends, and its alarm's notification with it.
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key ctrl+q
if wait_for 5 has_window '^Quillo$'; then
  xdotool windowactivate --sync "$(find_window '^Quillo$')" 2>/dev/null
  xdotool key Tab Return
fi
ended() { ! kill -0 "$game" 2>/dev/null; }
check "Ctrl+Q ends the game" wait_for 10 ended
withdrawn() { grep -q 'member=CloseNotification' "$work/notifications.log"; }
check "the alarm's notification is withdrawn" wait_for 5 withdrawn

e2e_finish
