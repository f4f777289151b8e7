#!/usr/bin/env bash
# Runs every libFuzzer target of build-fuzz/ for a few seconds; a crash or sanitizer report fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
[ -d build-fuzz ] || exit 0
secs=${ZOLT_FUZZ_SECONDS:-5}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
passed=0; failed=0
while IFS= read -r t; do
  name=$(basename "$t")
  src=${t#build-fuzz/}
  src=$(dirname "$src")
  work=$(mktemp -d)
  corpus=()
  [ -d "$src/corpus" ] && corpus=("$src/corpus")
  if "$t" -max_total_time="$secs" -rss_limit_mb=2048 -malloc_limit_mb=512 -artifact_prefix="$work/" "$work" "${corpus[@]}" >"$work/log" 2>&1; then
    passed=$((passed+1)); echo "fuzz $name: ok"
  else
    failed=$((failed+1)); echo "fuzz $name: FAILED"; tail -n 40 "$work/log"
  fi
  rm -rf "$work"
done < <(find build-fuzz/fuzz/ -type f -executable -name 'fuzz_*' | sort)
echo "fuzz targets: $passed clean, $failed with findings"
[ "$failed" -eq 0 ]
