#!/usr/bin/env bash
# The real qo read through the desktop's accessibility service (AT-SPI), as a screen reader
# reads it: a session bus of its own, the accessibility bus switched on as a screen reader
# switches it on, and the game on a virtual desktop. Skips only where the buses cannot start.
set -uo pipefail
qo=$(realpath "$1")
make_save=$(realpath "$2")
shots=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3 # Debian's, with pyatspi; not whatever python3 comes first on the PATH

# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
if [ -z "${QO_A11Y_SESSION:-}" ]; then
  e2e_need Xvfb openbox trayer xdotool xwininfo import dbus-run-session dbus-send
  [ -x "$launcher" ] || { echo "FAIL: at-spi2-core is missing (scripts/install-deps)"; exit 1; }
  "$python" -c 'import pyatspi' 2>/dev/null ||
    { echo "FAIL: python3-pyatspi is missing (scripts/install-deps)"; exit 1; }
  # A session bus of the test's own, so that no desktop's screen reader hears the test; each
  # of the two games on a bus and a desktop of its own: the accessibility registry may take a
  # long while to let go of a game that has ended.
  for phase in tree alarm; do
    env QO_A11Y_SESSION=1 QO_A11Y_PHASE=$phase dbus-run-session -- bash "$0" "$@"
    rc=$?
    [ "$rc" -eq 127 ] && { echo "SKIP: no session bus could be started"; exit 77; }
    [ "$rc" -ne 0 ] && exit "$rc"
  done
  exit 0
fi

e2e_workdir
e2e_start || exit 1
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The session bus starts the accessibility bus when first asked for it, as on a desktop.
bus_up() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1
}
if ! wait_for 10 bus_up; then
  echo "SKIP: the accessibility bus did not start"
  exit 77
fi
# What a screen reader does when it starts: every toolkit then exposes its windows.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true >/dev/null || { echo "SKIP: the accessibility bus cannot be enabled"; exit 77; }

if [ "$QO_A11Y_PHASE" = tree ]; then
  cp -r "$top/big" "$work/" 2>/dev/null
  (cd "$work" && exec "$qo") >"$work/qo.log" 2>&1 &
  game=$!
  "$python" "$here/accessibility_check.py"
  rc=$?
  import -window root "$shots/accessibility-plan.png"
  if [ "$rc" -ne 0 ]; then
    echo "log of qo:"
    cat "$work/qo.log"
  fi
  exit "$rc"
fi

# A hungry student, loaded from the start dialog: the alarm starts at once and is announced.
mkdir -p "$work/hungry"
cp -r "$top/big" "$work/hungry/" 2>/dev/null
"$make_save" plain "$work/hungry/hungry.qo" food=20 hour=10 || exit 1
(cd "$work/hungry" && exec "$qo") >"$work/qo.log" 2>&1 &
game=$!
"$python" "$here/accessibility_check.py" alarm "$work/hungry/hungry.qo"
rc=$?
import -window root "$shots/accessibility-alarm.png"
if [ "$rc" -ne 0 ]; then
  echo "log of qo:"
  cat "$work/qo.log"
fi
exit "$rc"
