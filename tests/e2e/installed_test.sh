#!/usr/bin/env bash
# The installed game as a player meets it: installed into a folder of its own, started through
# its launcher with a fresh home, it makes its data folder, shows its window with the pictures,
# loads a student, holds his session and writes the rating there; started again, it finds the
# rating in the same place. Given a build folder, it is installed from there with the layout of
# a source install (bin/, share/quillo); given a .deb, the package is unpacked and has the
# layout of Debian's games (games/, share/games/quillo).
set -uo pipefail
from=$1
make_save=$(realpath "$2")
shots=$3
top=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
e2e_need --skip-without-xvfb
e2e_workdir

# Presses Return in the window with this caption once it shows.
answer() {
  local w
  wait_for 20 has_window "$1" || return 1
  w=$(find_window "$1")
  xdotool windowactivate --sync "$w" 2>/dev/null
  xdotool key Return
}

if [[ "$from" == *.deb ]]; then
  dpkg-deb -x "$from" "$work/root" || { echo "FAIL: dpkg-deb -x $from"; exit 1; }
  prefix="$work/root/usr"
  bindir=games
  datadir=share/games/quillo
else
  prefix="$work/prefix"
  cmake --install "$from" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
  bindir=bin
  datadir=share/quillo
fi

# Everything the installed game loads, where the launcher and the program look for it.
for f in "$bindir/quillo" libexec/quillo/{qo,quillo-forecast.so} share/applications/org.quillo.Quillo.desktop \
         share/metainfo/org.quillo.Quillo.metainfo.xml share/icons/hicolor/scalable/apps/quillo.svg \
         share/man/man6/quillo.6.gz share/man/ru/man6/quillo.6.gz \
         share/doc/quillo/{copyright,changelog.gz} \
         "$datadir"/big/{love,raznoe,son_b,uchoba,tyapnut,halava_big,dengi,kapec}.jpg; do
  check "installed: $f" test -s "$prefix/$f"
done
for size in 16 22 32 48 64 128 256; do
  check "installed: ${size}px icon" test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/quillo.png"
done
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.quillo.Quillo.desktop")
check "the desktop entry starts the launcher" test -x "$prefix/$bindir/${exec_line%% *}"

# A student at the last hour before his first session, with an hour lasting no time at all.
save="$work/semester-end.qo"
"$make_save" plain "$save" name=Tester univer=БГУ happy=90 food=90 health=90 \
  beer=90 hmm=90 knowledge=200 hour=23 day=119 hour_seconds=0 || exit 1

export HOME="$work/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"
data="$HOME/.local/share/quillo"
e2e_start || exit 1

(cd / && exec "$prefix/$bindir/quillo") >"$work/qo.log" 2>&1 &
game=$!
check "the start dialog appears" wait_for 20 has_window 'Загрузка студента'
check "the launcher made the player's data folder" test -d "$data"

# "Загрузить", then the path typed into the file dialog. Without the dialog there is nothing to
# click: xwininfo without a window would wait for a click of its own.
start=$(find_window 'Загрузка студента')
if [ -n "$start" ]; then
  eval "$(xwininfo -id "$start" | awk '/Absolute upper-left X/ {print "SX=" $4} /Absolute upper-left Y/ {print "SY=" $4}')"
  xdotool mousemove $((SX + 178)) $((SY + 382)) click 1
  sleep 1.5
  xdotool type --delay 20 "$save"
  xdotool key Return
fi

main=""
wait_for 15 has_window '^Студент Tester из БГУ$' && main=$(find_window '^Студент Tester из БГУ$')
check "the loaded student's window appears" test -n "$main"
[ -n "$main" ] && import -window root "$shots/installed-main.png"

# The session: the opening box, the results, the rating.
check "the session opens" answer '^Quillo$'
check "the results are shown" answer 'Результаты семестра'
check "the rating is shown" answer 'Рейтинг'
check "the rating file lands in the data folder" wait_for 10 test -s "$data/records.sdt"
check "the automatic save lands in the data folder" test -s "$data/autosave.qo"
# The pictures came from the installed data folder: the picture area is not a plain fill.
if [ -n "$main" ]; then
  eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print "MX=" $4} /Absolute upper-left Y/ {print "MY=" $4}')"
  import -window root "$shots/installed-session.png"
  colours=$(convert "$shots/installed-session.png" -crop "145x200+$((MX + 8))+$((MY + 60))" -format %k info:)
  check "the picture is shown ($colours colours)" test "$colours" -gt 50
fi

# The forecast window comes from its module beside the installed program: the pop-up menu's
# Действия, then Прогноз.
if [ -n "$main" ]; then
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool windowactivate --sync "$main" 2>/dev/null
  xdotool mousemove $((X + 150)) $((Y + 200)) click 3
  sleep 0.5
  xdotool key Down Right Down Return
  check "the forecast window opens from its module" wait_for 10 has_window '^Прогноз$'
fi

kill "$game"
wait "$game" 2>/dev/null
game=""

(cd / && exec "$prefix/$bindir/quillo") >>"$work/qo.log" 2>&1 &
game=$!
check "started again, the game shows its start dialog" wait_for 20 has_window 'Загрузка студента'
check "the rating of the first run is still in the data folder" \
  grep -q Tester "$data/records.sdt"

e2e_finish
