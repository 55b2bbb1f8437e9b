#!/usr/bin/env bash
# Sets up, builds and starts Calyx on its shipped program folder (build/src/).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
exec "${BUILD_DIR:-$here/build}/src/Calyx" "$@"
