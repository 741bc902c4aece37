#!/usr/bin/env bash
# The real qo under the Wayland compositor weston, which runs with its X11 backend on a virtual
# X display: no GPU is needed and xdotool's keys reach the game through the compositor, as a
# player's would. Two desktops: with XWayland, where the game chooses X11 by itself, and without
# it, where it runs on Qt's Wayland platform. On each: the start dialog, the main window after
# OK, the save question when the window is closed, and a clean exit once it is answered.
# The window list comes from XWayland (xdotool) in the first case and from the game's own
# Wayland protocol log (WAYLAND_DEBUG) in the second. Screenshots are kept in the folder given.
set -uo pipefail
qo=$(realpath "$1")
shots=$2
top=$(cd "$(dirname "$0")/../.." && pwd)

if ! command -v weston >/dev/null 2>&1; then
  echo "SKIP: weston is not installed"
  exit 77
fi
for tool in Xvfb Xwayland openbox trayer xdotool xprop xwininfo import compare; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps)"; exit 1; }
done

# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
work=$(mktemp -d)
mkdir -p "$shots"
game=""
weston=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$weston" ] && kill "$weston" 2>/dev/null
  e2e_stop
  rm -rf "$work"
}
trap cleanup EXIT
e2e_start || exit 1
screen=$DISPLAY
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

shot() { import -display "$screen" -window root "$shots/$1.png"; }
# Pixels in which two screenshots differ: a window that came or went changes thousands.
changed() { compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 | cut -d' ' -f1; }
shows() { # shows before after what: at least a small window's worth of pixels changed
  local n
  n=$(changed "$1" "$2")
  echo "$3: $n pixels changed"
  [ "${n%.*}" -ge 20000 ] 2>/dev/null
}
keys() { DISPLAY=$screen xdotool key --delay 150 "$@"; }

# The toplevel windows the game holds open, by title, from its protocol log.
wayland_windows() {
  awk '
    match($0, /-> xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@[0-9]+\)/) {
      s = substr($0, RSTART, RLENGTH); sub(/.*xdg_toplevel@/, "", s); sub(/\)/, "", s)
      open[s] = ""
    }
    match($0, /-> xdg_toplevel@[0-9]+\.set_title\(".*"\)/) {
      s = substr($0, RSTART, RLENGTH); id = s; sub(/.*xdg_toplevel@/, "", id); sub(/\..*/, "", id)
      sub(/^[^"]*"/, "", s); sub(/"\)$/, "", s)
      if (id in open) open[id] = s
    }
    match($0, /-> xdg_toplevel@[0-9]+\.destroy\(\)/) {
      s = substr($0, RSTART, RLENGTH); sub(/.*xdg_toplevel@/, "", s); sub(/\..*/, "", s)
      delete open[s]
    }
    END { for (id in open) print open[id] }' "$log"
}
window_list() {
  if [ "$windows" = x11 ]; then
    local w
    for w in $(DISPLAY=$xwayland xdotool search --onlyvisible --name . 2>/dev/null); do
      DISPLAY=$xwayland xdotool getwindowname "$w"
    done
  else
    wayland_windows
  fi
}
# A window of that title (a regular expression) is open; on XWayland it must be larger than an
# icon, as the application's leader window is named "Quillo" like the message boxes.
has() {
  if [ "$windows" = x11 ]; then
    DISPLAY=$xwayland has_window "$1"
  else
    wayland_windows | grep -q -- "$1"
  fi
}
hasnt() { ! has "$1"; }
exited() { ! kill -0 "$game" 2>/dev/null; }

# desktop NAME [--xwayland]: weston as a window of the virtual screen; with XWayland its X
# display is found in weston's log.
desktop() {
  local name=$1
  shift
  desktop=$name
  weston --backend=x11-backend.so --use-pixman --width=1000 --height=700 --no-config \
    --idle-time=0 --socket="quillo-$name" --log="$work/weston-$name.log" "$@" >/dev/null 2>&1 &
  weston=$!
  xwayland=""
  # A busy machine can take its time over the first output.
  wait_for 60 test -S "$XDG_RUNTIME_DIR/quillo-$name" || return 1
  if [ "$*" = --xwayland ]; then
    wait_for 30 grep -q 'xserver listening on display' "$work/weston-$name.log" || return 1
    xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
      "$work/weston-$name.log" | head -n 1)
  fi
  sleep 2 # the shell's panel and background
  # The keys reach weston only while its window has the virtual display's focus.
  DISPLAY=$screen xdotool search --class '^Weston Compositor$' windowactivate --sync \
    >/dev/null 2>&1 || true
}

launch() { # launch NAME [PLATFORM]: qo in a folder and a home of its own
  local name=$1 platform=${2:-}
  log="$work/qo-$name.log"
  windows=wayland
  [ -n "$xwayland" ] && [ -z "$platform" ] && windows=x11
  mkdir -p "$work/$name/home"
  cp -r "$top/big" "$work/$name/"
  (
    cd "$work/$name" || exit 1
    unset QT_QPA_PLATFORM DISPLAY
    [ -n "$xwayland" ] && export DISPLAY=$xwayland
    [ -n "$platform" ] && export QT_QPA_PLATFORM=$platform
    HOME="$work/$name/home" XDG_CONFIG_HOME="$work/$name/home/.config" \
      XDG_DATA_HOME="$work/$name/home/.local/share" XDG_SESSION_TYPE=wayland \
      WAYLAND_DISPLAY="quillo-$desktop" WAYLAND_DEBUG=client exec "$qo"
  ) >"$log" 2>&1 &
  game=$!
}

play() { # play NAME: one session of the game on the running desktop
  local name=$1 rc
  shot "$name-0-desktop"
  launch "$name"
  check "$name: the start dialog appears" wait_for 20 has '^Загрузка студента$'
  sleep 1
  shot "$name-1-start-dialog"
  check "$name: the start dialog is on the screen" shows "$name-0-desktop" "$name-1-start-dialog" \
    "start dialog"
  keys Return
  check "$name: OK opens the main window with the student's caption" \
    wait_for 15 has '^Студент .* из '
  check "$name: the start dialog is gone" wait_for 5 hasnt '^Загрузка студента$'
  sleep 2
  shot "$name-2-main-window"
  check "$name: the main window is on the screen" shows "$name-0-desktop" "$name-2-main-window" \
    "main window"
  if [ "$windows" = x11 ]; then
    check "$name: the game chose X11 by itself" \
      bash -c "! grep -q 'xdg_toplevel' '$log'"
  else
    check "$name: the windows carry the application id" \
      grep -q 'set_app_id("org.quillo.Quillo")' "$log"
  fi

  # Файл → Выход from the keyboard: Alt opens the menu bar, the exit is the menu's last item.
  keys alt Down Up Return
  check "$name: closing the window asks whether to save the student" wait_for 10 has '^Quillo$'
  check "$name: the main window stays while the question is open" has '^Студент .* из '
  sleep 1
  shot "$name-3-save-question"
  check "$name: the question is on the screen" shows "$name-2-main-window" "$name-3-save-question" \
    "save question"
  echo "windows of qo with the question open:"
  window_list | sed 's/^/  /'
  # The focus starts on «Да»; «Нет» is the next button.
  keys Tab space
  check "$name: answering «Нет» ends the game" wait_for 10 exited
  exited || kill "$game"
  wait "$game"
  rc=$?
  game=""
  check "$name: the game exits cleanly (status $rc)" test "$rc" -eq 0
  if [ "$failures" -ne 0 ]; then
    echo "last lines of the log of qo:"
    grep -v '^\[' "$log" | tail -n 20
  fi
}

# With XWayland there, a player's own QT_QPA_PLATFORM=wayland still wins.
chosen() {
  sleep 2 # weston fades the last game's windows out
  launch chosen wayland
  check "chosen: QT_QPA_PLATFORM=wayland opens the start dialog on Wayland" \
    wait_for 20 has '^Загрузка студента$'
  check "chosen: and nothing on XWayland" bash -c "! DISPLAY=$xwayland xdotool search \
    --onlyvisible --name '^Загрузка студента$' >/dev/null 2>&1"
  sleep 1
  shot chosen-start-dialog
  kill "$game"
  wait "$game"
  game=""
}
leave() { # ends the running desktop
  kill "$weston" 2>/dev/null
  wait "$weston" 2>/dev/null
  weston=""
}

if desktop xwayland --xwayland; then
  echo "ok: weston runs with XWayland on $xwayland"
  play xwayland
  chosen
  leave
else
  check "weston starts with XWayland" false
  cat "$work/weston-xwayland.log"
  leave
fi
if desktop wayland; then
  echo "ok: weston runs without XWayland"
  play wayland
  leave
else
  check "weston starts without XWayland" false
  cat "$work/weston-wayland.log"
  leave
fi

[ "$failures" -eq 0 ] || exit 1
echo "screenshots in $shots"
