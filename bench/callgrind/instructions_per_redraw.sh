#!/usr/bin/env bash
# Instructions per full redraw of each edition's editor, counted with callgrind over the
# editor benchmarks (../plugins/EditorBench.h): the window's display calls made by the timed
# loop, divided by their number (the displays of the editor's opening are left out):
#
#   bench/callgrind/instructions_per_redraw.sh [build tree, default build-rel] [name filter]
#
# One line per editor: its benchmark and the count. Needs valgrind (scripts/deps.txt) and an
# unsanitized tree with the benchmarks below built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-rel}" && pwd)
filter=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# program, benchmark filter, environment (the second editions run in a process of their own)
editors=(
  "synquell_redraw/bench_synquell_redraw|BM_FirstEditionAU|"
  "synquell_redraw/bench_synquell_redraw|BM_StandardEditionVst2|"
  "grindace/bench_grindace_redraw|BM_EditorAU|"
  "driftling/bench_driftling_redraw|BM_EditorAU|"
  "clawmere/bench_clawmere_redraw|BM_FirstEditionAU|"
  "clawmere/bench_clawmere_redraw|BM_SecondEditionVst2|"
  "fourbrine/bench_fourbrine_editor|^Fourbrine/FullRedraw|"
  "fourbrine/bench_fourbrine_editor|^Fourbrine2/FullRedraw|FOURBRINE_BENCH_EDITION=2"
  "sanguel/bench_sanguel|^Sanguel/AU/editor_redraw|"
  "sanguel/bench_sanguel|^Sanguel2/AU/editor_redraw|SANGUEL_BENCH_EDITION=2"
  "gaspwell/bench_gaspwell|^Gaspwell/AU/editor_redraw|"
  "tapfellows/bench_tapfellows_roads|^Tapfellows/AU/editor_redraw|"
  "tapfellows/bench_tapfellows_roads|^Tapfellows2/AU/editor_redraw|TAPFELLOWS_BENCH_EDITION=2"
)
for e in "${editors[@]}"; do
  IFS='|' read -r prog bench env_set <<< "$e"
  name="$(basename "$prog") $bench"
  [[ -n "$filter" && "$name" != *"$filter"* ]] && continue
  out=$work/cg.out
  env_args=(HOME="$work")
  [[ -n "$env_set" ]] && env_args+=("$env_set")
  if ! env "${env_args[@]}" valgrind --tool=callgrind --dump-instr=no --toggle-collect='NSWindow::display()' \
      --callgrind-out-file="$out" "$build/bench/plugins/$prog" --benchmark_filter="$bench" \
      --benchmark_min_time=0.1 >/dev/null 2>"$work/err"; then
    # A first edition's program runs the second edition's in a child process, which fails under
    # valgrind (and finds no benchmark of the first edition's name): the parent's counts stand.
    if [[ ! -s "$out" ]]; then
      echo "$name: the benchmark failed" >&2
      continue
    fi
  fi
  # The display calls' callers with their inclusive counts; all but the editor's opening.
  count=$(callgrind_annotate "$out" --tree=caller --inclusive=yes 2>/dev/null | awk '
    done { next }
    /< .*\([0-9,]+x\)/ { calls[n] = $0; n++; next }
    /\*  .*NSWindow::display\(\)/ {
      for (i = 0; i < n; i++) {
        if (calls[i] ~ /Editor::open/) continue
        line = calls[i]; ir = line; sub(/^ */, "", ir); sub(/ .*/, "", ir); gsub(",", "", ir)
        match(line, /\([0-9,]+x\)/); c = substr(line, RSTART + 1, RLENGTH - 3); gsub(",", "", c)
        total += ir; nbr += c
      }
      if (nbr > 0) printf "%.0f", total / nbr
      done = 1
      next
    }
    { n = 0 }')
  printf '%-64s %15s\n' "$name" "${count:-?}"
  rm -f "$out"
done
