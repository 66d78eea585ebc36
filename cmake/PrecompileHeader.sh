#!/bin/sh
# Precompiles a header into a file that names no folder of the build: run
# from "/" with its output on standard output, the compiler records neither
# the working folder nor the output's, so that every clone of the tree makes
# the same bytes and the compiler cache serves the units that read them.
#   PrecompileHeader.sh <output file> <compiler> <arguments...>
set -e
out=$1
shift
cd /
"$@" -o - > "$out.tmp"
mv "$out.tmp" "$out"
