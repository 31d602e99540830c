#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test. Installs what is missing first; safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# The cheap gates first: the sources as clang-format writes them, each
# include within its library's layers, and no finding of the static checks.
scripts/check-format.sh
scripts/check-layers.sh
scripts/tidy.sh

jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan -j "$jobs" --output-on-failure --timeout 300

if [ -x scripts/fuzz-smoke.sh ]; then
  scripts/fuzz-smoke.sh
fi
