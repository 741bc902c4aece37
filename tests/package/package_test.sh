#!/usr/bin/env bash
# The Debian package of `make package`: Debian's checker lintian finds no error and no warning
# in it (where lintian is installed), and the game unpacked from it runs as installed.
set -uo pipefail
folder=$1
shots=$2
top=$(cd "$(dirname "$0")/../.." && pwd)

debs=("$folder"/quillo_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: not one package in $folder: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}

status=0
if command -v lintian >/dev/null 2>&1; then
  if lintian --fail-on error,warning "$deb"; then
    echo "ok: lintian finds no error and no warning in $(basename "$deb")"
  else
    echo "FAIL: lintian on $(basename "$deb")"
    status=1
  fi
else
  echo "SKIP: lintian is not installed (scripts/install-deps)"
fi

bash "$top/tests/e2e/installed_test.sh" "$deb" "$shots"
case $? in
  0) ;;
  77) echo "SKIP: the installed package's game (no Xvfb)" ;;
  *) status=1 ;;
esac
exit $status
