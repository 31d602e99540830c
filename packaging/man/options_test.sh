#!/bin/sh
# A manual page as man shows it: its OPTIONS section describes exactly the
# options the program's --help names, each of them is in the rendered text,
# and nothing of the source was lost or left raw on the way (a "()" or "( "
# where a word vanished, a backtick of Markdown, a warning of groff).
#   options_test.sh PROGRAM MANUAL_PAGE
# MANUAL_PAGE is the page as it is installed, after the build has filled in
# its @VARIABLES@. Exits 77 (skipped) when man is not installed.
set -eu
program=$1
page=$2
if ! command -v man >/dev/null 2>&1; then
  echo "man is not installed (scripts/install-deps.sh installs man-db)"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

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
  failed=1
fi

# The page as a reader sees it: a fixed width, no pager, no hyphenation or
# justification, so that an option is one word and blanks are as written
# (and no seccomp sandbox, which some containers refuse).
if ! MANWIDTH=80 COLUMNS=80 LC_ALL=C.UTF-8 MANPAGER=cat PAGER=cat \
    MAN_DISABLE_SECCOMP=1 man --nh --nj --warnings=all -l "$page" \
    >"$scratch/rendered" 2>"$scratch/warnings"; then
  echo "man cannot render $page:"
  cat "$scratch/warnings"
  exit 1
fi
if [ -s "$scratch/warnings" ]; then
  echo "groff warns about $page:"
  cat "$scratch/warnings"
  failed=1
fi
sed -n '/^OPTIONS$/,/^[A-Z]/p' "$scratch/rendered" >"$scratch/options"
while read -r option; do
  if ! grep -Eq -- "(^|[^a-z0-9-])$option([^a-z0-9-]|\$)" "$scratch/options"
  then
    echo "the rendered OPTIONS section of $page does not show $option"
    failed=1
  fi
done <"$scratch/help"
if grep -n -e '()' -e '( ' -e '($' -e '`' "$scratch/rendered"; then
  echo "the rendered $page lost text (empty parentheses) or kept backticks"
  failed=1
fi

[ "$failed" -eq 0 ] || exit 1
echo "$(wc -l <"$scratch/man") options in both, shown in the rendered page"
