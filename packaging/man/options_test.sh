#!/bin/sh
# The options a program's --help names and those its manual page describes
# in OPTIONS must be the same set.
#   options_test.sh PROGRAM MANUAL_PAGE
set -eu
program=$1
page=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

long_options() {
  grep -o -- '--[a-z0-9][a-z0-9-]*' | sort -u
}

# --help always belongs: the text is what it prints.
{ "$program" --help; echo --help; } | long_options >"$scratch/help"

# The tag line after each .TP of the OPTIONS section, "\-" read as "-".
awk '/^\.SH / { inside = ($2 == "OPTIONS") ; next }
     inside && tag { print; tag = 0; next }
     inside && /^\.TP/ { tag = 1 }' "$page" |
  sed 's/\\-/-/g' | long_options >"$scratch/man"

if [ ! -s "$scratch/man" ]; then
  echo "no options found in the OPTIONS section of $page"
  exit 1
fi
if ! diff -u --label "$program --help" --label "$page" \
    "$scratch/help" "$scratch/man"; then
  echo "--help and the manual page list different options"
  exit 1
fi
echo "$(wc -l <"$scratch/man") options in both"
