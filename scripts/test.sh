#!/usr/bin/env bash
# Runs the whole test suite: every test under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the concurrency tests under ThreadSanitizer, then every benchmark of the optimised tree
# once and each of its test programs whole, then each fuzz target for a few seconds.
# Any failure or sanitizer report fails the run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# ctest starts the longest tests first when it knows how long each took, so that a few long ones
# do not hold the end of the run: a tree without such figures of its own (a fresh clone) starts
# from the project's, scripts/ctest-costs/<tree>.txt (a test not listed there starts last).
seed_costs() {
  local data="$1/Testing/Temporary/CTestCostData.txt"
  if [ ! -f "$data" ] && [ -f "scripts/ctest-costs/$1.txt" ]; then
    mkdir -p "$(dirname "$data")"
    cp "scripts/ctest-costs/$1.txt" "$data"
  fi
}
status=0
seed_costs build
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600 2>&1 | tee -a "$log" || status=1
if [ -d build-tsan ]; then
  seed_costs build-tsan
  ctest --test-dir build-tsan -j "$jobs" --output-on-failure --timeout 600 -L tsan --no-tests=ignore 2>&1 \
    | tee -a "$log" || status=1
fi
# In the optimised tree, every benchmark, each case for one iteration (a benchmark that no longer
# runs fails CI), every test program run whole, as one process (label whole: a case that passes
# alone but not after its neighbours fails it), and the check of the installer's payload against
# its size limit, which holds for shipped code alone (label payload). They write what they keep
# into a home of their own.
if [ -d build-rel ]; then
  rel_home=$(mktemp -d)
  seed_costs build-rel
  HOME="$rel_home" XDG_CONFIG_HOME="$rel_home/.config" XDG_DATA_HOME="$rel_home/.local/share" \
    XDG_CACHE_HOME="$rel_home/.cache" XDG_STATE_HOME="$rel_home/.local/state" \
    ctest --test-dir build-rel -j "$jobs" --output-on-failure --timeout 600 -L '^(bench|whole|payload)$' 2>&1 | tee -a "$log" || status=1
  rm -rf "$rel_home"
fi
if [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh || status=1
fi

# One closing line over both ctest runs: passed, failed and skipped apart, the skipped named.
total=$(grep -Eo 'tests failed out of [0-9]+' "$log" | awk '{s += $5} END {print s + 0}')
failed=$(grep -Eo '[0-9]+ tests failed out of' "$log" | awk '{s += $1} END {print s + 0}')
skipped_names=$(grep -E '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$log" | sed -E 's/^[[:space:]]*[0-9]+ - (.*) \(Skipped\)$/\1/' || true)
skipped=0
if [ -n "$skipped_names" ]; then
  skipped=$(printf '%s\n' "$skipped_names" | wc -l)
  echo "skipped tests:"
  printf '%s\n' "$skipped_names" | sed 's/^/  /'
fi
# A failing program's output may be long: its failed cases and the first lines of each failure
# are repeated here, next to the closing line.
if [ "$failed" -gt 0 ] || [ $status -ne 0 ]; then
  echo "failures:"
  grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+' "$log" | sort -u | head -40 | sed 's/^/  /'
  grep -E -A6 ': Failure$|did not finish within|ERROR: (Address|Leak|Thread)Sanitizer|WARNING: ThreadSanitizer|runtime error:' "$log" \
    | head -80 | sed 's/^/  /'
fi
echo "tests: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
exit $status
