#!/usr/bin/env bash
# Sets up, builds and runs every test. Window tests run offscreen unless QT_QPA_PLATFORM says
# otherwise; the desktop group (what only a window manager shows) runs afterwards on a private
# X server with a window manager that scripts/desktop.sh starts and stops.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d); chmod 700 "$XDG_RUNTIME_DIR"; export XDG_RUNTIME_DIR
fi
cd "$build"
status=0
ctest -j"$(nproc)" --output-on-failure --timeout 300 -LE desktop || status=$?
bash "$here/scripts/desktop.sh" ctest --output-on-failure --timeout 300 --no-tests=error -L desktop || status=$?
exit "$status"
