#!/usr/bin/env bash
# Builds the screenshot program and saves pictures of the windows into OUT_DIR (made when
# missing), for a look at their layout. They are drawn offscreen unless QT_QPA_PLATFORM names
# another platform (xcb under Xvfb). Options after OUT_DIR go to the program, e.g.
# --gtest_filter='Masking*' for some of the pictures.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 OUT_DIR [--gtest_filter=...]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
out=$1
shift
bash "$here/scripts/build.sh" --target calyx_screenshots
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d); chmod 700 "$XDG_RUNTIME_DIR"; export XDG_RUNTIME_DIR
fi
"$build/tests/calyx_screenshots" "$out" "$@"
