#!/bin/sh
# Precompiles headers into a file that names no folder of the build: run
# from "/", reading the headers one after the other on standard input and
# writing the result to standard output, the compiler records neither the
# working folder, nor the headers', nor the output's, so that every clone of
# the tree makes the same bytes and the compiler cache serves the units that
# read them.
#   PrecompileHeader.sh <output file> <header>... -- <compiler> <arguments...>
set -e
out=$1
shift
headers=
while [ "$1" != "--" ]; do
  headers="$headers $1"
  shift
done
shift
cd /
# shellcheck disable=SC2086 # the headers' paths hold no blanks
cat $headers | "$@" -x c++-header - -o - > "$out.tmp"
mv "$out.tmp" "$out"
