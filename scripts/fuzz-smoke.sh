#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one for a short fixed number of
# runs from its seed corpus, with a fixed seed so a failure can be repeated.
# Fails on the first crash, leak, hang or broken check; the input that did it
# is left under build/fuzz/artifacts/ (copy it into fuzz/crashes/<target>/
# once fixed, so the replay test keeps it fixed).
#
#   scripts/fuzz-smoke.sh [RUNS]      RUNS per target, default 2000
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-2000}
targets=(record_readers batch_report date_text config_file rin_list gedcom_import session_keys gedcom_source)

cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$(nproc 2>/dev/null || echo 2)" \
  --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build/fuzz/artifacts
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=0
for target in "${targets[@]}"; do
  mkdir -p "$work/$target"
  log="$work/$target.log"
  start=$(date +%s)
  if build/fuzz/fuzz/fuzz_"$target" -runs="$runs" -seed=1 -max_total_time=120 \
       -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="build/fuzz/artifacts/$target-" \
       "$work/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    echo "fuzz $target: $(grep -o 'Done [0-9]* runs' "$log" | tail -1) in $(( $(date +%s) - start ))s, no failure"
  else
    echo "fuzz $target: FAILED" >&2
    grep -E 'ERROR|fuzz check failed|SUMMARY|Test unit written' "$log" >&2 || tail -20 "$log" >&2
    failed=1
  fi
done
exit "$failed"
