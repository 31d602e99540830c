#!/usr/bin/env bash
# Tab completion of orvant and orvant-import: each line of the table is typed
# into a scratch directory and the candidates are compared with the expected
# ones, and "--<Tab>" must offer exactly the options each program's --help
# names.
#   completion_test.sh BASH_COMPLETION COMPLETION_DIR ORVANT ORVANT_IMPORT
# Exits 77 (skipped) when bash-completion is not installed.
set -uo pipefail

if [[ ! -r $1 ]]; then
  echo "$1 is missing (scripts/install-deps.sh installs bash-completion)"
  exit 77
fi
orvant=$3
orvant_import=$4
# shellcheck disable=SC1090
source "$1" || exit 1
source "$2/orvant" || exit 1
source "$2/orvant-import" || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
mkdir paf 'My Tree' other press
touch family.ged OLD.GED Mixed.Ged pres2020.ged tree.gdz OLD.GDZ notes.txt \
  paf/INDIV2.DAT

# Splits a command line the way bash does for completion: at blanks, with
# each "=" a word of its own.
complete_line() {
  local line=$1 word
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_WORDS=()
  local -a blanks
  read -r -a blanks <<<"$line"
  for word in "${blanks[@]}"; do
    while [[ $word == *=* ]]; do
      [[ -n ${word%%=*} ]] && COMP_WORDS+=("${word%%=*}")
      COMP_WORDS+=("=")
      word=${word#*=}
    done
    [[ -n $word ]] && COMP_WORDS+=("$word")
  done
  [[ $line == *" " || $line == *= ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  local function
  function=$(complete -p "${COMP_WORDS[0]}" | sed 's/.*-F \([^ ]*\).*/\1/')
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" \
    "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort -u | paste -sd '|'
}

failures=0
# line typed | expected candidates, sorted, joined by "|"
while IFS='#' read -r line expected; do
  line=${line%"${line##*[! ]}"}
  [[ $line == *"<SP>" ]] && line="${line%<SP>} "
  expected=${expected# }
  actual=$(complete_line "$line")
  if [[ $actual != "$expected" ]]; then
    echo "FAIL: '$line': expected '$expected', got '$actual'"
    failures=$((failures + 1))
  fi
done <<'TABLE'
orvant --pr                  # --print-command|--printer|--printer-device|--private
orvant --v                   # --version
orvant --d                   # --date|--drive
orvant --cp                  # --cp437
orvant --u                   # --utf8
orvant <SP>                  # Mixed.Ged|My Tree|OLD.GDZ|OLD.GED|family.ged|other|paf|pres2020.ged|press|tree.gdz
orvant pres                  # pres2020.ged|press
orvant --report 1 p          # paf|pres2020.ged|press
orvant --explain 53,1 --format json f  # family.ged
orvant --half --report 1 -- O  # OLD.GDZ|OLD.GED
orvant t                     # tree.gdz
orvant --output no           # notes.txt
orvant --output=no           # notes.txt
orvant --printer-device n    # notes.txt
orvant --drive C=p           # paf|press
orvant --drive=C=o           # other
orvant --drive C             #
orvant --date <SP>           #
orvant --report <SP>         #
orvant --explain <SP>        #
orvant --format j            # json
orvant --h                   # --half|--help
orvant --print-command bashb  # bashbug
orvant-import <SP>           # Mixed.Ged|My Tree|OLD.GDZ|OLD.GED|family.ged|other|paf|pres2020.ged|press|tree.gdz
orvant-import --d            # --dump
orvant-import --dump p       # paf|press
orvant-import family.ged p   # paf|press
orvant-import family.ged paf <SP> #
TABLE

# Every option --help names, and no other, is offered for "--".
for program in "$orvant" "$orvant_import"; do
  name=${program##*/}
  expected=$("$program" --help | grep -o -- '--[a-z0-9][a-z0-9-]*' |
    LC_ALL=C sort -u | paste -sd '|')
  actual=$(complete_line "$name --")
  if [[ -z $expected || $actual != "$expected" ]]; then
    echo "FAIL: '$name --': --help names '$expected', offered '$actual'"
    failures=$((failures + 1))
  fi
done

if ((failures > 0)); then
  exit 1
fi
echo "completion: all cases pass"
