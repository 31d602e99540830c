#!/usr/bin/env bash
# The layering check on a small tree of its own: it passes while every
# include names a folder its target links, directly or through another, and
# fails on an include that runs upward, naming the file and line.
# usage: check_layers_test.sh CHECK_LAYERS_SH
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# platform <- paf <- family <- report, the host below platform in
# platform/posix, a program of gedcom linking the host, and the fakes in
# tests/support; the calls are written as the real ones are.
tree=$work/tree
write() {
  mkdir -p "$(dirname "$tree/$1")"
  cat >"$tree/$1"
}
write CMakeLists.txt <<'EOF'
project(tiny)
EOF
write src/platform/CMakeLists.txt <<'EOF'
orvant_library(orvant_platform SOURCES status.cc)
orvant_tests(platform_test SOURCES status_test.cc DEPS orvant_platform)
EOF
write src/platform/posix/CMakeLists.txt <<'EOF'
orvant_library(orvant_platform_posix
  SOURCES posix_file.cc
  DEPS orvant_platform PkgConfig::NCURSESW)
EOF
write src/paf/CMakeLists.txt <<'EOF'
# The records.
orvant_library(orvant_paf SOURCES records.cc DEPS orvant_platform)
orvant_tests(paf_test
  SOURCES records_test.cc
  DEPS orvant_paf)
EOF
write src/family/CMakeLists.txt <<'EOF'
orvant_library(orvant_family SOURCES model.cc DEPS orvant_paf)
EOF
write src/gedcom/CMakeLists.txt <<'EOF'
orvant_library(orvant_gedcom SOURCES reader.cc
  DEPS orvant_family Threads::Threads)
add_executable(orvant-import import_main.cc)
target_link_libraries(orvant-import PRIVATE orvant_gedcom orvant_platform_posix
  orvant_warnings)
EOF
write src/report/CMakeLists.txt <<'EOF'
orvant_library(orvant_report SOURCES walk.cc DEPS orvant_family)
orvant_tests(report_test SOURCES walk_test.cc DEPS orvant_report
  orvant_family_builder)
EOF
write tests/support/CMakeLists.txt <<'EOF'
orvant_library(orvant_fakes SOURCES memory_file_system.cc DEPS orvant_platform)
if(ORVANT_TESTS)
  add_library(orvant_test_support OBJECT gtest_glue.cc)
  target_link_libraries(orvant_test_support PUBLIC orvant_fakes GTest::gtest)
endif()
orvant_library(orvant_family_builder SOURCES family_builder.cc
  DEPS orvant_family orvant_fakes)
EOF
write src/platform/status.h <<<'#include <string>'
write src/platform/status.cc <<<'#include "platform/status.h"'
write src/platform/status_test.cc <<'EOF'
#include "platform/status.h"
#include "tests/support/memory_file_system.h"
EOF
write src/platform/posix/posix_file.cc <<'EOF'
#include "platform/posix/posix_file.h"
#include "platform/status.h"
EOF
write src/platform/posix/posix_file.h <<<'#include "platform/status.h"'
write src/paf/records.h <<<'#include "platform/status.h"'
write src/paf/records.cc <<'EOF'
#include "paf/records.h"
#include "records_local.h"
#include "gtest/gtest.h"
EOF
write src/paf/records_test.cc <<'EOF'
#include "paf/records.h"

#include "tests/support/memory_file_system.h"
EOF
write src/family/model.h <<<'#include "paf/records.h"'
write src/family/model.cc <<'EOF'
#include "family/model.h"
#include "platform/status.h"
EOF
write src/gedcom/reader.h <<<'#include "family/model.h"'
write src/gedcom/reader.cc <<<'#include "gedcom/reader.h"'
write src/gedcom/import_main.cc <<'EOF'
#include "gedcom/reader.h"
#include "platform/posix/posix_file.h"
EOF
write src/report/walk.h <<<'#include "family/model.h"'
write src/report/walk.cc <<'EOF'
#include "report/walk.h"
#include "paf/records.h"
EOF
write src/report/walk_test.cc <<'EOF'
#include "report/walk.h"
#include "tests/support/family_builder.h"
EOF
write src/report/walk_test_support.h <<<'#include "tests/support/family_builder.h"'
write tests/support/memory_file_system.h <<<'#include "platform/status.h"'
write tests/support/memory_file_system.cc <<<'#include "tests/support/memory_file_system.h"'
write tests/support/family_builder.h <<<'#include "family/model.h"'
write tests/support/family_builder.cc <<<'#include "tests/support/family_builder.h"'
write tests/support/gtest_glue.cc <<<'#include "tests/support/memory_file_system.h"'
# A build tree inside the source tree is no part of it.
write build/hf/CMakeCache.txt <<<''
write build/hf/stray.cc <<<'#include "report/walk.h"'

bash "$check" "$tree" >"$work/out" 2>&1 ||
  fail "a clean tree fails: $(cat "$work/out")"
grep -q '^layering: 2[0-9] files in 7 folders' "$work/out" ||
  fail "a clean tree: $(cat "$work/out")"
# The map tells a library's layers apart from its program's and tests'.
bash "$check" --map "$tree" >"$work/out" 2>&1 || fail "--map: $(cat "$work/out")"
for line in \
  'src/gedcom: src/family, src/paf, src/platform; its programs also src/platform/posix' \
  'src/report: src/family, src/paf, src/platform; its tests also tests/support'; do
  grep -qxF "$line" "$work/out" || fail "--map, wanted '$line': $(cat "$work/out")"
done

# Each case: a file, its text, and the line the check must print for it.
expect_fails() {
  local file=$1 text=$2 line=$3 saved=$work/saved
  local existed=false
  if [ -e "$tree/$file" ]; then
    existed=true
    cp "$tree/$file" "$saved"
  fi
  printf '%b' "$text" >"$tree/$file"
  if bash "$check" "$tree" >"$work/out" 2>&1; then
    fail "$file: an upward include passes"
  fi
  grep -qxF "$line" "$work/out" ||
    fail "$file: wanted '$line', got: $(cat "$work/out")"
  if $existed; then cp "$saved" "$tree/$file"; else rm "$tree/$file"; fi
}
# A test including a layer above its own.
expect_fails src/paf/records_test.cc \
  '#include "paf/records.h"\n\n#include "report/walk.h"\n' \
  "src/paf/records_test.cc:3: src/paf's paf_test includes src/report (\"report/walk.h\"), which it does not link"
# A test file no target lists yet.
expect_fails src/paf/names_test.cc '#include "family/model.h"\n' \
  "src/paf/names_test.cc:1: a test of src/paf includes src/family (\"family/model.h\"), which it does not link"
# The host from above the seam, through a header of the library.
expect_fails src/family/model.h '#include "platform/posix/posix_file.h"\n' \
  "src/family/model.h:1: src/family's orvant_family includes src/platform/posix (\"platform/posix/posix_file.h\"), which it does not link"
# What a program of the folder links is not its library's.
expect_fails src/gedcom/reader.cc '#include "platform/posix/posix_file.h"\n' \
  "src/gedcom/reader.cc:1: src/gedcom's orvant_gedcom includes src/platform/posix (\"platform/posix/posix_file.h\"), which it does not link"
# What the tests link is not the library's.
expect_fails src/report/walk.cc '#include "tests/support/family_builder.h"\n' \
  "src/report/walk.cc:1: src/report's orvant_report includes tests/support (\"tests/support/family_builder.h\"), which it does not link"
# A header the fakes keep may not reach above them either.
expect_fails tests/support/memory_file_system.h '#include "family/model.h"\n' \
  "tests/support/memory_file_system.h:1: tests/support's orvant_fakes includes src/family (\"family/model.h\"), which it does not link"
echo "PASS"
