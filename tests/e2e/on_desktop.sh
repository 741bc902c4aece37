#!/usr/bin/env bash
# Runs a test program on a throwaway desktop (Xvfb, openbox, trayer) on the X11 platform.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed"
  exit 77
fi
# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
trap e2e_stop EXIT
e2e_start || exit 1
QT_QPA_PLATFORM=xcb "$@"
