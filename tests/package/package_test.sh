#!/usr/bin/env bash
# The Debian package of `make package`: Debian's checker lintian finds nothing in it, not even
# an informational or pedantic tag (where lintian is installed), and the game unpacked from it
# runs as installed, with a student written by MAKE_SAVE (tests/e2e/make_save.cpp).
# Usage: package_test.sh FOLDER MAKE_SAVE SHOTS
set -uo pipefail
folder=$1
make_save=$2
shots=$3
top=$(cd "$(dirname "$0")/../.." && pwd)

debs=("$folder"/quillo_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: not one package in $folder: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}

status=0
if command -v lintian >/dev/null 2>&1; then
  # Every tag lintian knows, down to the informational and pedantic ones. It keeps files of
  # its own in the temporary folder and leaves some behind: it gets a folder of its own here.
  scratch=$(mktemp -d "$folder/lintian.XXXXXX")
  TMPDIR=$scratch lintian --info --pedantic --fail-on error,warning,info,pedantic "$deb" \
    >"$scratch/tags" 2>&1
  rc=$?
  tags=$(grep -v '^running with root privileges' "$scratch/tags")
  rm -rf "$scratch"
  if [ "$rc" -eq 0 ] && [ -z "$tags" ]; then
    echo "ok: lintian finds nothing in $(basename "$deb"), pedantic tags included"
  else
    printf '%s\n' "$tags"
    echo "FAIL: lintian on $(basename "$deb")"
    status=1
  fi
else
  echo "SKIP: $top/scripts/install-deps test — нет lintian, эта команда его установит /" \
       "lintian is not installed, this command installs it"
fi

bash "$top/tests/e2e/installed_test.sh" "$deb" "$make_save" "$shots"
case $? in
  0) ;;
  77) echo "SKIP: the installed package's game (no Xvfb)" ;;
  *) status=1 ;;
esac
exit $status
