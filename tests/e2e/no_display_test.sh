#!/usr/bin/env bash
# Without a display the game, ./run and scripts/run-game say so in Russian and in English and
# end with an error, instead of Qt's abort; ./run does so before it installs or builds anything.
#   no_display_test.sh QO
set -uo pipefail
qo=$(readlink -f "$1")
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/e2e-desktop"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What ./run would install or build with leaves a mark instead.
mkdir "$work/bin"
for tool in apt-get sudo make cmake; do
  printf '#!/bin/sh\ntouch "%s/used-$(basename "$0")"\nexit 1\n' "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
# A display number nobody holds.
free=4711
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do
  free=$((free + 1))
done

nothing="env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"
make=$(command -v make)
# what | exit status | command
cases=(
  "the game, no display named|1|$nothing $qo"
  "the game, an X display that does not answer|1|env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:$free $qo"
  "the game, a Wayland display that does not answer|1|env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=none $qo"
  "./run, no display named|1|$nothing PATH=$work/bin:$PATH bash $top/run"
  "make run in parallel, no display named|2|$nothing -u MAKEFLAGS -u MAKELEVEL PATH=$work/bin:$PATH $make -s -j 4 -C $top run"
  "scripts/run-game, no display named|1|$nothing bash $top/scripts/run-game"
  "scripts/run-game --check-display, no display named|1|$nothing bash $top/scripts/run-game --check-display"
)

says_no_display() {
  local log=$1
  grep -q '^Нет дисплея: .*DISPLAY\.$' "$log" && grep -q '^No display: .*DISPLAY\.$' "$log" &&
    ! grep -q 'Reinstalling the application' "$log"
}

for c in "${cases[@]}"; do
  IFS='|' read -r what expected command <<<"$c"
  rm -f "$work"/used-*
  before=$failures
  (cd "$work" && timeout 60 $command) >"$work/log" 2>&1
  rc=$?
  check "$what: ends with status $expected (got $rc)" test "$rc" -eq "$expected"
  check "$what: says there is no display, in both languages" says_no_display "$work/log"
  check "$what: installs and builds nothing" test -z "$(ls "$work" | grep '^used-')"
  [ "$failures" -eq "$before" ] || cat "$work/log"
done

# With a display named the check lets ./run go on.
check "scripts/run-game --check-display, a display named" \
  env DISPLAY=:$free bash "$top/scripts/run-game" --check-display
exit $((failures > 0))
