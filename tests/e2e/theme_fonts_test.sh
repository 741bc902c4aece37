#!/usr/bin/env bash
# The game keeps its face under desktop themes that give Qt programs fonts of their own: every
# window, the message boxes (the save question among them), a menu of the menu bar, the tray's
# pop-up menu, a combo box's list and a tooltip, as the window shots program opens them, are
# shot under Qt's gtk3 platform theme, qt6ct (which sets its font once the program runs) and a
# KDE session's kdeglobals (the menus' and tool bars' fonts too), each set-up once with a big
# serif font and once with a small monospace one. Both shots of every window are the same
# pixel for pixel, and those of the windows, the menus, the list and the tooltip the same as
# under no theme (a message box keeps the theme's icons and order of buttons). Each set-up is
# first shown to give a plain Qt program its font. Screenshots are kept in the folder given.
# Usage: theme_fonts_test.sh WINDOW_SHOTS FONT_PROBE SHOTS
set -uo pipefail
driver=$(realpath "$1")
probe=$(realpath "$2")
shots=$(realpath -m "$3")/theme_fonts
top=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
e2e_need --skip-without-xvfb openbox trayer compare identify
for f in /usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so \
  /usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqt6ct.so; do
  [ -e "$f" ] || { echo "SKIP: $f is missing (scripts/install-deps)"; exit 77; }
done
e2e_workdir
rm -rf "$shots"
mkdir -p "$shots"

# The two fonts each theme is given: family, size in points.
declare -A family=([big]="DejaVu Serif" [small]="DejaVu Sans Mono")
declare -A size=([big]=14 [small]=9)

# setup THEME FONT: the environment of a set-up in env_of, its settings written under $work.
setup() {
  local home=$work/$1-$2 f=${family[$2]} s=${size[$2]} q
  q="$f,$s,-1,5,50,0,0,0,0,0"
  mkdir -p "$home/config"
  env_of=(HOME="$home" XDG_CONFIG_HOME="$home/config")
  case "$1" in
    gtk)
      mkdir -p "$home/config/gtk-3.0"
      printf '[Settings]\ngtk-font-name=%s %s\n' "$f" "$s" >"$home/config/gtk-3.0/settings.ini"
      env_of+=(QT_QPA_PLATFORMTHEME=gtk3)
      ;;
    qt6ct)
      mkdir -p "$home/config/qt6ct"
      printf '[Appearance]\nstyle=Fusion\n[Fonts]\ngeneral="%s"\nfixed="%s"\n' "$q" "$q" \
        >"$home/config/qt6ct/qt6ct.conf"
      env_of+=(QT_QPA_PLATFORMTHEME=qt6ct)
      ;;
    kde)
      printf '[General]\nfont=%s\nfixed=%s\nmenuFont=%s\ntoolBarFont=%s\nsmallestReadableFont=%s\n' \
        "$q" "$q" "$q" "$q" "$q" >"$home/config/kdeglobals"
      env_of+=(XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5)
      ;;
  esac
}

# shoot THEME FONT: the window shots of a set-up in $shots/THEME-FONT, on a desktop of its own.
shoot() {
  (
    e2e_start || exit 1
    setup "$1" "$2"
    env "${env_of[@]}" "$driver" "$shots/$1-$2" >"$work/$1-$2.log" 2>&1
    rc=$?
    e2e_stop
    exit $rc
  )
}

# differing A B: the pixels two shots differ in; "size" where their sizes differ.
differing() {
  if [ "$(identify -format '%wx%h' "$1")" != "$(identify -format '%wx%h' "$2")" ]; then
    echo size
  else
    compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
  fi
}

# The probes on a display of their own.
e2e_xvfb || exit 1
for theme in gtk qt6ct kde; do
  for font in big small; do
    setup "$theme" "$font"
    have=$(env "${env_of[@]}" "$probe" font 2>/dev/null)
    echo "$theme, $font font: a Qt program's font: $have"
    check "$theme, $font font: the set-up gives Qt programs its font" \
      test "$have" = "font ${family[$font]} ${size[$font]}"
  done
done

# All seven set-ups at once, each on its own display.
pids=()
runs=(none-big)
shoot none big &
pids+=($!)
for theme in gtk qt6ct kde; do
  for font in big small; do
    shoot "$theme" "$font" &
    pids+=($!)
    runs+=("$theme-$font")
  done
done
for i in "${!pids[@]}"; do
  wait "${pids[i]}"
  check "${runs[i]}: every window is shot" test $? -eq 0
done
cat "$work"/*.log >"$work/qo.log"

for theme in gtk qt6ct kde; do
  for png in "$shots/none-big"/*.png; do
    name=$(basename "$png" .png)
    big=$shots/$theme-big/$name.png
    small=$shots/$theme-small/$name.png
    [ -e "$big" ] && [ -e "$small" ] || continue
    n=$(differing "$big" "$small")
    echo "$theme: $name: $n pixels differ between the two fonts"
    check "$theme: the $name shot is the same whatever the theme's font" test "$n" = 0
    case "$name" in
      box_*) continue ;;
    esac
    n=$(differing "$png" "$big")
    echo "$theme: $name: $n pixels differ from no theme"
    check "$theme: the $name shot is the same as under no theme" test "$n" = 0
  done
done

e2e_finish
