#!/usr/bin/env bash
# Installs the dependencies and builds everything: the sanitized build in build/
# (libraries, deliverables, tools, tests, benchmarks; the tests that run the foreign scanner also
# bring the unsanitized VST 2 bundles of its list, zolt_scan_bundle, up to date in build-scan/),
# the ThreadSanitizer build of the concurrency tests in build-tsan/, the fuzz targets in
# build-fuzz/ and the whole tree again, optimised and unsanitized, in build-rel/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/local-debs.sh
jobs=$(nproc)
# A clean clone's trees take about 16 GB (build/ alone 11 GB, most of it sanitized test programs
# and bundles). A disk that fills up mid-build fails as a linker's bus error or a compiler's
# empty failure, so the free space is said up front and again when anything failed.
need_gb=16
free_gb() { df -Pk "$root" | awk 'NR == 2 { printf "%d", $4 / 1048576 }'; }
if [ "$(free_gb)" -lt "$need_gb" ]; then
  echo "setup: warning: $(free_gb) GB free on the disk of $root; a whole build needs about $need_gb GB"
fi
# Every compile goes through ccache, on a cache of this tree's own: a source that two libraries
# compile to the same preprocessed text (the unchanged files of a framework revision or of an
# editor edition) is compiled once.
export CCACHE_DIR="$root/build-deps/ccache"
launch=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The ThreadSanitizer and fuzz trees build beside the test build, at the lowest priority with half
# the jobs each: they take the cores that the test build's tail (its links, the few compiles
# that hold it up) leaves idle, and the rest once it is done. Their output goes to a log of
# each, shown whole when it has ended; a failure of any of the three fails the set-up.
logs="$root/build-deps/logs"
mkdir -p "$logs"
side_jobs=$(( jobs > 1 ? jobs / 2 : 1 ))
(
  cmake -S . -B build-tsan -G Ninja -DZOLT_SANITIZE=OFF -DZOLT_TSAN=ON "${launch[@]}"
  nice -n 19 cmake --build build-tsan -j "$side_jobs" --target tsan_tests
) > "$logs/build-tsan.log" 2>&1 &
tsan_pid=$!
fuzz_pid=
# libFuzzer targets: clang, ASan + UBSan.
if find fuzz -mindepth 2 -name CMakeLists.txt | grep -q .; then
  (
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZOLT_SANITIZE=OFF -DZOLT_FUZZ=ON -DZOLT_BENCH=OFF "${launch[@]}"
    nice -n 19 cmake --build build-fuzz -j "$side_jobs" --target fuzz_targets
  ) > "$logs/build-fuzz.log" 2>&1 &
  fuzz_pid=$!
fi

# The unsanitized tree, optimised as the benchmarks and the shipped bundles are: every target,
# the bundles, the benchmarks (scripts/test.sh runs each benchmark once) and the test programs,
# so that a link or a benchmark that only this configuration meets fails CI too. It is the
# longest of the three and outlasts the test build: it builds beside it as the two above, and
# once told (SIGUSR1) that the test build is done, it stops there (ninja ends the commands it
# runs and removes what they had begun to write) and goes on at the full job count.
(
  full=0
  pid=
  trap 'full=1; [ -z "$pid" ] || kill -TERM "$pid" 2>/dev/null || true' USR1
  cmake -S . -B build-rel -G Ninja -DZOLT_SANITIZE=OFF -DCMAKE_BUILD_TYPE=Release "${launch[@]}"
  rc=0
  if [ "$full" = 0 ]; then
    nice -n 19 ninja -C build-rel -j "$side_jobs" &
    pid=$!
    [ "$full" = 0 ] || kill -TERM "$pid" 2>/dev/null || true
    # A wait cut short by the signal returns while ninja is still ending its commands.
    while :; do
      rc=0
      wait "$pid" || rc=$?
      kill -0 "$pid" 2>/dev/null || break
    done
  fi
  if [ "$full" = 1 ]; then
    echo "setup: the test build is done; build-rel/ goes on at $jobs jobs"
    nice -n 19 ninja -C build-rel -j "$jobs"
  else
    exit "$rc"
  fi
) > "$logs/build-rel.log" 2>&1 &
rel_pid=$!

failed=0
if cmake -S . -B build -G Ninja -DZOLT_SANITIZE=ON "${launch[@]}" && cmake --build build -j "$jobs"; then
  kill -USR1 "$rel_pid" 2>/dev/null || true
  # The instrument's factory bank and samples where its browser finds them on this machine
  # (/usr/local/share/Zolt Werks/Synquell).
  cmake --install build --component synquell_content || failed=1
else
  kill -USR1 "$rel_pid" 2>/dev/null || true
  echo "setup: the test build (build/) failed"
  failed=1
fi

# side_tree <name> <pid>: waits for a tree built beside the test build and shows its log.
side_tree() {
  local rc=0
  wait "$2" || rc=$?
  echo "---- $1 (log: $logs/$1.log)"
  cat "$logs/$1.log"
  if [ "$rc" -ne 0 ]; then
    echo "setup: $1 failed"
    failed=1
  fi
}
side_tree build-tsan "$tsan_pid"
side_tree build-rel "$rel_pid"
[ -n "$fuzz_pid" ] && side_tree build-fuzz "$fuzz_pid"
if [ "$failed" -ne 0 ]; then
  echo "setup: $(free_gb) GB free on the disk of $root now (a whole build needs about $need_gb GB)"
fi
exit "$failed"
