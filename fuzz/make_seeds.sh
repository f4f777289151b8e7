#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets that read our own formats with the project's own
# writers: the framework's (tools/fuzz_seeds) and the products' factory bank generators. Run it
# from the top of the tree after a build in build/; the corpora are kept in the tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build}
cmake --build "$build" --target zolt_make_fuzz_seeds synquell_make_bank grindace_make_bank
"$build/tools/fuzz_seeds/zolt_make_fuzz_seeds" fuzz
mkdir -p fuzz/synquell_bank_tree/corpus
"$build/tools/synquell_bank/synquell_make_bank" fuzz/synquell_bank_tree/corpus/factory_bank
mkdir -p fuzz/grindace_bank/corpus
"$build/tools/grindace_bank/grindace_make_bank" fuzz/grindace_bank/corpus/factory_bank
