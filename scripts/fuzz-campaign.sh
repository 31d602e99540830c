#!/usr/bin/env bash
# The long fuzz campaign: at least RUNS executions of every target (default
# one million), split over parallel workers that share one growing corpus per
# target under build/fuzz-campaign/corpus/<target>/ (kept between campaigns;
# the seeds of fuzz/corpus/ are read, never written). A worker stops at its
# first failure and leaves the input in build/fuzz-campaign/crashes/<target>/;
# once the fault is fixed, copy it into fuzz/crashes/<target>/.
#
#   scripts/fuzz-campaign.sh [RUNS] [TARGET...]
#   ORVANT_FUZZ_WORKERS=N scripts/fuzz-campaign.sh ...   N workers per target
#
# Prints one line per target: runs done, wall time, failures found.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-1000000}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(record_readers batch_report date_text config_file rin_list gedcom_import session_keys gedcom_source)
fi

# Workers per target: the slow targets get more; ORVANT_FUZZ_WORKERS sets
# one count for all.
workers_for() {
  if [ -n "${ORVANT_FUZZ_WORKERS:-}" ]; then
    echo "$ORVANT_FUZZ_WORKERS"
    return
  fi
  case "$1" in
    gedcom_import|session_keys) echo 4 ;;
    batch_report|record_readers) echo 3 ;;
    *) echo 1 ;;
  esac
}

cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$(nproc 2>/dev/null || echo 2)" \
  --target "${targets[@]/#/fuzz_}"

base=build/fuzz-campaign
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_target() {
  local target=$1 workers per start pids=() i
  workers=$(workers_for "$target")
  per=$(( (runs + workers - 1) / workers ))
  mkdir -p "$base/corpus/$target" "$base/crashes/$target" "$base/logs"
  start=$(date +%s)
  for ((i = 1; i <= workers; i++)); do
    build/fuzz/fuzz/fuzz_"$target" -runs="$per" -seed="$i" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$base/crashes/$target/" \
      "$base/corpus/$target" "fuzz/corpus/$target" \
      >"$base/logs/$target.$i.log" 2>&1 &
    pids+=($!)
  done
  local failures=0
  for pid in "${pids[@]}"; do wait "$pid" || failures=$((failures + 1)); done
  local done_runs=0 n
  for ((i = 1; i <= workers; i++)); do
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' \
          "$base/logs/$target.$i.log" | grep -o '[0-9]*$' || echo 0)
    done_runs=$((done_runs + ${n:-0}))
  done
  printf '%-15s %9d runs %6ds %d worker(s) %d failure(s)\n' "$target" \
    "$done_runs" "$(( $(date +%s) - start ))" "$workers" "$failures"
}

status=0
mkdir -p "$base/logs"
for target in "${targets[@]}"; do
  run_target "$target" >"$base/logs/$target.summary" &
done
wait
for target in "${targets[@]}"; do
  cat "$base/logs/$target.summary"
  grep -q ' 0 failure(s)' "$base/logs/$target.summary" || status=1
done
# The inputs that made a target fail, if any.
find "$base/crashes" -type f -print
exit "$status"
