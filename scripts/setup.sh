#!/usr/bin/env bash
# Installs the dependencies and builds everything: the sanitized build in build/
# (libraries, deliverables, tools, tests, benchmarks; the tests that run the foreign scanner also
# bring the unsanitized VST 2 bundles of its list, zolt_scan_bundle, up to date in build-scan/)
# and the ThreadSanitizer build of
# the concurrency tests in build-tsan/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/local-debs.sh
jobs=$(nproc)
# Every compile goes through ccache, on a cache of this tree's own: a source that two libraries
# compile to the same preprocessed text (the unchanged files of a framework revision or of an
# editor edition) is compiled once.
export CCACHE_DIR="$root/build-deps/ccache"
launch=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake -S . -B build -G Ninja -DZOLT_SANITIZE=ON "${launch[@]}"
cmake --build build -j "$jobs"
# The instrument's factory bank and samples where its browser finds them on this machine
# (/usr/local/share/Zolt Werks/Synquell).
cmake --install build --component synquell_content

cmake -S . -B build-tsan -G Ninja -DZOLT_SANITIZE=OFF -DZOLT_TSAN=ON "${launch[@]}"
cmake --build build-tsan -j "$jobs" --target tsan_tests

# libFuzzer targets: clang, ASan + UBSan.
if find fuzz -mindepth 2 -name CMakeLists.txt | grep -q .; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZOLT_SANITIZE=OFF -DZOLT_FUZZ=ON -DZOLT_BENCH=OFF "${launch[@]}"
  cmake --build build-fuzz -j "$jobs" --target fuzz_targets
fi
