#!/usr/bin/env bash
# The link step of scripts/check_odr.sh's build, given the ordinary link command line of one
# program (compiler, flags, objects, -o OUTPUT, libraries).
#
# It links the program's own objects and static libraries, all in the compiler's intermediate
# code, into one relocatable object of that code (-r -flinker-output=rel). The linker picks the
# archive members the program uses and fails on a function defined twice; the link-time step
# then reads every unit, merges their types and declarations, and fails on a type defined two
# ways (-Werror=odr) or a name declared with two types (-Werror=lto-type-mismatch). It stops
# there: no machine code is made, which is most of what a full link-time build of a program
# costs and proves nothing about its definitions.
#
# Shared libraries and -l options are left out: a relocatable link cannot take them, and no
# shared library holds any of the program's own code.
set -euo pipefail
args=()
out=
while [ $# -gt 0 ]; do
  case $1 in
    -o) out=$2; shift ;;
    *.so | *.so.* | -l* | -Wl,-rpath,* | -Wl,-rpath-link,* | -rdynamic) ;;
    *) args+=("$1") ;;
  esac
  shift
done
if [ -z "$out" ]; then
  echo "odr_link: no -o OUTPUT in the link command" >&2
  exit 2
fi
exec "${args[@]}" -flto=auto -r -flinker-output=rel -Werror=odr -Werror=lto-type-mismatch -o "$out"
