#!/usr/bin/env bash
# Builds the program and starts it on the bundled sample database.
# Installs what is missing first; safe to run again. Extra arguments go to
# orvant (for example --date 01-02-2026).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build build/release -j "$jobs"

exec build/release/app/orvant "$@" build/release/data/sample
