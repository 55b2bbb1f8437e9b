#!/usr/bin/env bash
# Configures and builds Calyx into build/ (or $BUILD_DIR).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
# ccache serves objects made in another checkout (CI builds a fresh clone elsewhere): paths
# are taken relative to the checkout, and the working folder, which only the debug
# information names, is left out of the lookup.
export CCACHE_BASEDIR=$here CCACHE_NOHASHDIR=1
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build" "$@"
