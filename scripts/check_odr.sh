#!/usr/bin/env bash
# Proves that each program of the build defines every name once. Two steps:
#  1. scripts/one_definition.py reads the sources of each executable and fails when a type,
#     alias, inline variable or inline function at namespace scope is defined in two files;
#  2. every executable is built once more for link-time optimisation, where the compiler
#     compares the types and declarations of all translation units of a program and the link
#     fails on a mismatch (-Werror=odr, -Werror=lto-type-mismatch) or on a function defined
#     twice.
# The second build exists only for its link errors: it compiles each file to the compiler's
# intermediate code alone (unoptimised, no debug information, no machine code), and links each
# program into one relocatable object of that code (scripts/odr_link.sh), which stops once the
# units are compared. It runs no test and makes no program that runs. It lives in build-odr/ (or
# $ODR_BUILD_DIR); ccache serves its compiles on the next run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ODR_BUILD_DIR:-$here/build-odr}
export CCACHE_BASEDIR=$here
cmake -S "$here" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0 \
  -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON \
  -DCMAKE_CXX_FLAGS="-Werror=odr -Werror=lto-type-mismatch" \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
  -DCMAKE_CXX_LINK_EXECUTABLE="bash $here/scripts/odr_link.sh <CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>" >/dev/null
python3 "$here/scripts/one_definition.py" "$build"
cmake --build "$build" "$@"
echo "check_odr: every program links with one definition of each name"
