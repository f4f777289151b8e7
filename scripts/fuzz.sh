#!/usr/bin/env bash
# Runs every libFuzzer target of build-fuzz/ for a few seconds; a crash or sanitizer report fails.
# The targets run side by side, one a core (a target is one process on one thread), each for
# its full time; the log of a target with findings is shown after all have ended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
[ -d build-fuzz ] || exit 0
secs=${ZOLT_FUZZ_SECONDS:-5}
jobs=${ZOLT_FUZZ_JOBS:-$(nproc)}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# fuzz_one <target>: runs one target, leaving <name>.ok, or <name>.failed with its log.
fuzz_one() {
  local t=$1 name src work corpus=()
  name=$(basename "$t")
  src=${t#build-fuzz/}
  src=$(dirname "$src")
  work=$(mktemp -d)
  [ -d "$src/corpus" ] && corpus=("$src/corpus")
  if "$t" -max_total_time="$secs" -rss_limit_mb=2048 -malloc_limit_mb=512 -artifact_prefix="$work/" "$work" "${corpus[@]}" >"$work/log" 2>&1; then
    : > "$results/$name.ok"
  else
    tail -n 40 "$work/log" > "$results/$name.failed"
  fi
  rm -rf "$work"
}
export -f fuzz_one
export secs results

find build-fuzz/fuzz/ -type f -executable -name 'fuzz_*' | sort > "$results/targets"
# A runner that ends abnormally stops xargs; the targets without a result then count as failed
# below, and the logs of those that have one are still shown.
xargs -a "$results/targets" -d '\n' -r -n 1 -P "$jobs" bash -c 'fuzz_one "$1"' _ \
  || echo "fuzz: a runner ended abnormally (xargs status $?)"

passed=0; failed=0
while IFS= read -r t; do
  name=$(basename "$t")
  if [ -f "$results/$name.ok" ]; then
    passed=$((passed+1)); echo "fuzz $name: ok"
  else
    failed=$((failed+1)); echo "fuzz $name: FAILED"
    [ -f "$results/$name.failed" ] && cat "$results/$name.failed"
  fi
done < "$results/targets"
echo "fuzz targets: $passed clean, $failed with findings"
[ "$failed" -eq 0 ]
