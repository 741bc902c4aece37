#!/usr/bin/env bash
# The game's windows under dark themes look as under the default one: the start dialog, the
# main window and the action panel, shot with the wall clock standing still, are compared pixel by pixel (window frames aside) with the same windows under no theme, for
# GTK's Adwaita-dark through Qt's gtk3 platform theme, qt6ct with Fusion and a dark palette,
# and a KDE session's kdeglobals with Breeze Dark colours. Each set-up is first shown to give
# a Qt program a dark palette. Screenshots are kept in the folder given.
# Usage: dark_themes_test.sh QO PALETTE_PROBE SHOTS
set -uo pipefail
qo=$(realpath "$1")
probe=$(realpath "$2")
shots=$(realpath -m "$3")/themes
top=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
e2e_need --skip-without-xvfb openbox trayer xdotool xwininfo import compare
faketime=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
for f in "$faketime" /usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so \
  /usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqt6ct.so \
  /usr/share/qt6ct/colors/darker.conf /usr/share/color-schemes/BreezeDark.colors; do
  [ -e "$f" ] || { echo "SKIP: $f is missing (scripts/install-deps)"; exit 77; }
done
e2e_workdir
e2e_start || exit 1
cp -r "$top/big" "$work/" 2>/dev/null

# setup NAME: the environment of a set-up, its settings written under $work/NAME.
setup() {
  local home=$work/$1
  mkdir -p "$home/config"
  env_of=(HOME="$home" XDG_CONFIG_HOME="$home/config")
  case "$1" in
    gtk) env_of+=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark) ;;
    qt6ct)
      mkdir -p "$home/config/qt6ct"
      printf '[Appearance]\nstyle=Fusion\ncustom_palette=true\ncolor_scheme_path=%s\n' \
        /usr/share/qt6ct/colors/darker.conf >"$home/config/qt6ct/qt6ct.conf"
      env_of+=(QT_QPA_PLATFORMTHEME=qt6ct)
      ;;
    kde)
      cp /usr/share/color-schemes/BreezeDark.colors "$home/config/kdeglobals"
      env_of+=(XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5)
      ;;
  esac
}

# shoot NAME: the three windows of the game under a set-up, as $shots/NAME-*.png.
shoot() {
  local name=$1 start panel
  setup "$name"
  rm -f "$work/autosave.qo"
  # The wall clock stands still: no game hour passes, and the student is drawn from the same
  # seed, on every shot.
  (cd "$work" && exec env "${env_of[@]}" LD_PRELOAD="$faketime" FAKETIME="2027-01-03 12:00:00" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 "$qo") >"$work/qo.log" 2>&1 &
  game=$!
  start=""
  wait_for 15 has_window 'Загрузка студента' && start=$(find_window 'Загрузка студента')
  check "$name: the start dialog appears" test -n "$start"
  [ -n "$start" ] || return
  xdotool mousemove 1 1
  sleep 0.5
  import -window "$start" "$shots/$name-start.png"
  xdotool windowactivate --sync "$start" 2>/dev/null
  xdotool key Return
  e2e_main_window "$name: the main window appears"
  xdotool windowactivate --sync "$main" 2>/dev/null
  eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print "mx=" $4}
    /Absolute upper-left Y/ {print "my=" $4} /Height:/ {print "mh=" $2}')"
  xdotool mousemove $((mx + 80)) $((my + mh - 362 + 297)) click 1 mousemove 1 1
  panel=""
  wait_for 10 has_window '^Действовать$' && panel=$(find_window '^Действовать$')
  check "$name: the action panel opens" test -n "$panel"
  sleep 0.5
  import -window "$main" "$shots/$name-main.png"
  [ -n "$panel" ] && import -window "$panel" "$shots/$name-panel.png"
  kill "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  game=""
}

# differing A B: how many pixels of two screenshots differ by more than a shade; like A: no more
# than one in 500, the few of a text that a theme smooths in its own way (GTK's selected text).
differing() {
  compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 | cut -d' ' -f1
}
alike() {
  local n=$1 size
  size=$(identify -format '%[fx:w*h]' "$2")
  [[ "$n" =~ ^[0-9]+$ ]] && [ $((n * 500)) -le "$size" ]
}

shoot default
for name in gtk qt6ct kde; do
  setup "$name"
  lightness=$(env "${env_of[@]}" "$probe" 2>/dev/null)
  echo "$name: the theme's palette: $lightness"
  [[ "$lightness" =~ ^window\ ([0-9]+)\ text\ ([0-9]+)$ ]] &&
    [ "${BASH_REMATCH[1]}" -lt 100 ] && [ "${BASH_REMATCH[2]}" -gt 150 ]
  check "$name: the set-up gives Qt programs a dark palette" test $? -eq 0
  shoot "$name"
  for window in start main panel; do
    n=$(differing "$shots/default-$window.png" "$shots/$name-$window.png")
    echo "$name: $window: $n pixels differ"
    check "$name: the $window window looks as under no theme" \
      alike "$n" "$shots/default-$window.png"
    [ -e "$shots/$name-$window.png" ] || continue
    compare -fuzz 3% "$shots/default-$window.png" "$shots/$name-$window.png" \
      "$shots/$name-$window-diff.png" 2>/dev/null
  done
done

e2e_finish
