#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what clang-format makes of it
# (the style is .clang-format's), naming each such file. With --fix, formats
# them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cc' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${sources[@]}"
  exit 0
fi
unformatted=()
for source in "${sources[@]}"; do
  if ! clang-format --dry-run -Werror "$source" >/dev/null 2>&1; then
    unformatted+=("$source")
  fi
done
if [ "${#unformatted[@]}" -gt 0 ]; then
  echo "clang-format would change these files (scripts/check-format.sh --fix):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "formatting: ${#sources[@]} files as clang-format makes them"
