#!/bin/sh
# The orvant-import tool on the real file system: import into a new
# directory, refuse a second import there, dump what was written; import a
# GEDZIP archive; refuse what orvant refuses, writing nothing.
# usage: import_tool_test.sh ORVANT_IMPORT GEDCOM_FILE GEDZIP_FILE
set -u
tool=$1
gedcom=$2
gedzip=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$tool" "$gedcom" "$work/new/db" > "$work/out" 2>&1 || fail "import: $(cat "$work/out")"
for name in INDIV2.DAT MARR2.DAT NAME2.DAT; do
  [ -f "$work/new/db/$name" ] || fail "$name not written"
done
before=$(cat "$work/new/db/"*.DAT | cksum)
"$tool" "$gedcom" "$work/new/db" > "$work/out" 2>&1 && fail "second import accepted"
grep -q "already holds" "$work/out" || fail "no clear refusal: $(cat "$work/out")"
[ "$(cat "$work/new/db/"*.DAT | cksum)" = "$before" ] || fail "refused import changed the files"
mkdir "$work/lower" && : > "$work/lower/name2.dat"
"$tool" "$gedcom" "$work/lower" > /dev/null 2>&1 && fail "lower-case name2.dat not seen"
[ "$(ls "$work/lower")" = "name2.dat" ] || fail "refused import wrote files"
# A name held by a link to nothing is never written through.
mkdir "$work/linked" && ln -s "$work/elsewhere" "$work/linked/INDIV2.DAT"
"$tool" "$gedcom" "$work/linked" > "$work/out" 2>&1 && fail "import through a dangling link accepted"
[ -e "$work/elsewhere" ] && fail "import wrote through the INDIV2.DAT link"
[ "$(ls "$work/linked")" = "INDIV2.DAT" ] || fail "refused import left files: $(ls "$work/linked")"
"$tool" --dump "$work/new/db" > "$work/dump" || fail "dump failed"
head -1 "$work/dump" | grep -q '^individuals ' || fail "dump: $(head -1 "$work/dump")"
grep -q '^RIN 1 sex ' "$work/dump" || fail "dump has no RIN 1"
"$tool" --dump "$work/missing" > /dev/null 2>&1 && fail "dump of a missing database succeeded"
"$tool" > /dev/null 2>&1; [ $? -eq 2 ] || fail "no usage error"
"$tool" "$gedzip" "$work/zipped" > "$work/out" 2>&1 || fail "GEDZIP import: $(cat "$work/out")"
grep -q '^2 individuals, 1 marriages' "$work/out" || fail "GEDZIP import: $(cat "$work/out")"
# What orvant refuses: exit 1, its message, no database and no directory.
printf 'Dear diary\n' > "$work/notes.txt"
printf '0 HEAD\n1 CHAR UTF-8\n0 TRLR\n' > "$work/empty.ged"
for refused in "notes.txt:is neither a GEDCOM file nor a PAF database directory" \
    "empty.ged:holds no individual"; do
  file=${refused%%:*}
  "$tool" "$work/$file" "$work/refused" > "$work/out" 2>&1
  [ $? -eq 1 ] || fail "$file: not refused with exit 1: $(cat "$work/out")"
  grep -qF "$work/$file ${refused#*:}" "$work/out" || fail "$file: $(cat "$work/out")"
  [ -e "$work/refused" ] && fail "$file: a database was written"
done
esc=$(printf '\033')
"$tool" "$work/no${esc}[2Jsuch.ged" "$work/other" 2> "$work/err" && fail "missing file imported"
grep -q "$esc" "$work/err" && fail "a control character reached the terminal raw"
grep -qF 'no\x1b[2Jsuch.ged' "$work/err" || fail "file name not shown escaped: $(cat "$work/err")"
echo PASS
