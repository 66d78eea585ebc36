#!/bin/sh
# Precompiles a header into a file that names no folder of the build: run
# from "/", reading the header on standard input and writing the result to
# standard output, the compiler records neither the working folder, nor the
# header's, nor the output's, so that every clone of the tree makes the same
# bytes and the compiler cache serves the units that read them.
#   PrecompileHeader.sh <output file> <header> <compiler> <arguments...>
set -e
out=$1
header=$2
shift 2
cd /
"$@" -x c++-header - -o - < "$header" > "$out.tmp"
mv "$out.tmp" "$out"
