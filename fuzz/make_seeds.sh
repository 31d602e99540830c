#!/usr/bin/env bash
# Writes the seed corpora under fuzz/corpus/ again. The databases come from
# the orvant-import tool of a build (first argument: its path) run on small
# GEDCOM files (tests/data/gedcom/, or the folder ORVANT_GEDCOM_DIR names);
# the rest is typed here. Run it only when a seed's format changes: the
# seeds are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"
import=${1:?usage: make_seeds.sh PATH/TO/orvant-import}
gedcoms=${ORVANT_GEDCOM_DIR:-../tests/data/gedcom}
sep=$'\n--8<--\n'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

database() {  # database NAME GEDCOM: the three files joined as one input
  "$import" "$2" "$work/$1" >/dev/null
  { cat "$work/$1/INDIV2.DAT"; printf '%s' "$sep"
    cat "$work/$1/MARR2.DAT"; printf '%s' "$sep"
    cat "$work/$1/NAME2.DAT"; } >"$work/$1.joined"
}

cat >"$work/small.ged" <<'GED'
0 HEAD
1 CHAR ANSEL
0 @I1@ INDI
1 NAME John /Smith/ Jr
1 SEX M
1 BIRT
2 DATE ABT 12 JAN 1850
2 PLAC Boston, Suffolk, Massachusetts, USA
1 FAMS @F1@
0 @I2@ INDI
1 NAME Mary /Jones/
1 SEX F
1 DEAT
2 DATE BEF 1900
1 FAMS @F1@
0 @I3@ INDI
1 NAME Anne /Smith/
1 SEX F
1 FAMC @F1@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I3@
0 TRLR
GED
database bach "$gedcoms/bach.ged"
database small "$work/small.ged"

rm -rf corpus
mkdir -p corpus/{record_readers,batch_report,date_text,config_file,rin_list,gedcom_import,gedcom_source,session_keys}

cp "$work/bach.joined" corpus/record_readers/bach
cp "$work/small.joined" corpus/record_readers/small
head -c 200 "$work/small/INDIV2.DAT" >corpus/record_readers/short_individuals

{ printf '1,3,12'; printf '%s' "$sep"; cat "$work/bach.joined"; } >corpus/batch_report/bach
{ printf '3'; printf '%s' "$sep"; cat "$work/small.joined"; } >corpus/batch_report/small
{ printf '1, x,99999'; printf '%s' "$sep"; cat "$work/small.joined"; } >corpus/batch_report/bad_rins
# A fifth part is ORVANT.CFG, for the same reports on the screen and printer.
{ printf '1'; printf '%s' "$sep"; cat "$work/bach.joined"; printf '%s' "$sep"
  printf 'C\r\n 2 \r\n\\027\\015\\   \\   \\   \r\n 1 \r\n\\018\\   \\   \\   \\   \r\n 2 \r\n 2 \r\n 4 \r\n 0 \r\n 9 \r\n 80 \r\n'
} >corpus/batch_report/small_paper
{ printf '3'; printf '%s' "$sep"; cat "$work/small.joined"; printf '%s' "$sep"
  printf 'C\r\n 5 \r\n\\027\\015\\255\\000\\001\r\n 0 \r\n\r\n 999 \r\n 0 \r\n 999 \r\n 0 \r\n 1 \r\n 0 \r\n'
} >corpus/batch_report/margins_beyond_paper

i=0
for date in '12 JAN 1900' 'ABT 3 mar 1850' '1900' 'JAN 1900' 'SEE NOTE' \
            'BEF 1 JAN 1' 'AFT 31 DEC 4095' '40 JAN 1900' '12 JAN 5000' \
            '0001000100010001'; do
  printf '%s' "$date" >corpus/date_text/date$((i += 1))
done

printf 'C\r\n 2 \r\n\\027\\015\\   \\   \\   \r\n 1 \r\n\\018\\   \\   \\   \\   \r\n 6 \r\n 6 \r\n 0 \r\n 0 \r\n 66 \r\n 80 \r\n' \
  >corpus/config_file/default
printf 'N\r\n 9 \r\n\\999\\abc\r\n-3 \r\n\r\n 1000 \r\n' >corpus/config_file/damaged

printf '\x20\x00 1\r\n2\r\n 17 \r\n' >corpus/rin_list/plain
printf '\xff\x7f1,2 , 0 word 99999999999\r\n\r\n\x1a 5' >corpus/rin_list/mixed

# Key scripts for the session over the Bach database: \x80 is F1, \x81 F2,
# \x8e Esc, \x7f a moment with no key.
session() {  # session NAME KEYS
  { printf "$2"; printf '%s' "$sep"; cat "$work/bach.joined"; } >corpus/session_keys/$1
}
session screen_report '115\rY\x7f\x7f\r0'
session file_report '3\r112\ry\r0'
session search_form '12Bach\r\x80NN\x810'
session printer_menu '2\x84\x84\r\x8e\x8e0'
session rin_list '13\r\r0'
session change_directory '1\x8e\x8e4C:\\NOWHERE\r\r0'

cp "$work/small.ged" corpus/gedcom_import/small
cp "$gedcoms/bach.ged" corpus/gedcom_import/bach

# A file read directly: the same two, every tag, and @VOID@ pointers (the
# GEDCOM 7 test files sit beside the others).
cp "$work/small.ged" corpus/gedcom_source/small
cp "$gedcoms/bach.ged" corpus/gedcom_source/bach
cp "$gedcoms/allged.ged" corpus/gedcom_source/allged
cp "$gedcoms/../gedcom7/voidptr.ged" corpus/gedcom_source/voidptr
