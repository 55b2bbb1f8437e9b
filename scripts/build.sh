#!/usr/bin/env bash
# Configures and builds Calyx into build/ (or $BUILD_DIR), as BUILD_TYPE says (RelWithDebInfo unless
# it is set).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
# ccache serves objects made in another checkout (CI builds a fresh clone elsewhere): paths
# are taken relative to the checkout, and the working folder, which only the debug
# information names, is left out of the lookup.
export CCACHE_BASEDIR=$here CCACHE_NOHASHDIR=1
# Full debug information for a debugger, unless DEBUG_INFO says how much (a GCC -g option): CI,
# where nobody reads it, builds without (-g0) in two thirds of the compile time. The code made
# is the same either way.
debug=${DEBUG_INFO:--g}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 $debug" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $debug" >/dev/null
cmake --build "$build" "$@"
