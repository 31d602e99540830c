#!/bin/sh
# The option table of the README's "Using Orvant" names exactly the options
# orvant's --help names.
#   readme_options_test.sh ORVANT README
set -eu
program=$1
readme=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

long_options() {
  grep -o -- '--[a-z0-9][a-z0-9-]*' | sort -u
}

{ "$program" --help; echo --help; } | long_options >"$scratch/help"
# The first cell of each row of the first table under "## Using Orvant".
awk '/^## / { inside = ($0 == "## Using Orvant"); next }
     inside && /^\|/ { seen = 1; split($0, cells, "|"); print cells[2]; next }
     inside && seen { exit }' "$readme" | long_options >"$scratch/readme"

if [ ! -s "$scratch/readme" ]; then
  echo "no option table found under \"## Using Orvant\" in $readme"
  exit 1
fi
if ! diff -u --label "$program --help" --label "$readme" \
    "$scratch/help" "$scratch/readme"; then
  echo "--help and the README's option table list different options"
  exit 1
fi
echo "$(wc -l <"$scratch/readme") options in both"
