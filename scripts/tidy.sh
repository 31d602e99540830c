#!/usr/bin/env bash
# Runs clang-tidy with .clang-tidy's checks over the program's sources (src/
# and app/, their tests included) and fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
# A compilation database is all clang-tidy needs: configured, not built.
cmake -S . -B build/tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# The GCC warning options the build passes mean nothing to clang.
git ls-files 'src/*.cc' 'app/*.cc' |
  xargs -P "$jobs" -n 8 clang-tidy -p build/tidy --quiet \
    --extra-arg=-Wno-unknown-warning-option 2>/dev/null |
  tee build/tidy/findings.txt
if grep -q -E '(warning|error):' build/tidy/findings.txt; then
  echo "clang-tidy: findings above (build/tidy/findings.txt)" >&2
  exit 1
fi
echo "clang-tidy: no findings"
