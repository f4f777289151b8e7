#!/usr/bin/env bash
# Wall time a host spends starting each deliverable, in fresh processes: the bundle's dlopen, and
# the host's open and initialise (the goals: a dlopen of at most 2 ms, an open and initialise of
# at most 20 ms):
#
#   bench/startup/startup_times.sh [build tree, default build-rel] [bundle filter] [runs, default 9]
#
# One line per bundle: its path and the median of the runs, in milliseconds; the first line gives
# the machine's load average, which these figures follow; the exit status is 1 when a bundle
# failed to start (or none matched the filter). Needs an optimised, unsanitized tree
# (-DCMAKE_BUILD_TYPE=Release -DZOLT_SANITIZE=OFF) with zolt_startup_times and the bundles built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-rel}" && pwd)
filter=${2:-}
runs=${3:-9}
prog=$build/bench/startup/zolt_startup_times
[[ -x "$prog" ]] || { echo "no $prog (ninja -C $build zolt_startup_times)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf 'load average %s, %s runs each\n' "$(cut -d' ' -f1-3 /proc/loadavg)" "$runs"
printf '%-56s %10s %14s\n' bundle 'dlopen ms' 'open+init ms'
failed=0
measured=0
while read -r bundle; do
  [[ -n "$filter" && "$bundle" != *"$filter"* ]] && continue
  [[ -d "$bundle/Contents/MacOS" ]] || continue
  : > "$work/times"
  ok=1
  for ((i = 0; i < runs; ++i)); do
    if ! "$prog" "$bundle" >> "$work/times" 2> "$work/err"; then
      echo "${bundle#"$build"/}: $(head -1 "$work/err")" >&2
      ok=0
      break
    fi
  done
  if ((!ok)); then
    failed=1
    continue
  fi
  measured=$((measured + 1))
  printf '%-56s %10s %14s\n' "${bundle#"$build"/src/plugins/}" \
    "$(cut -d' ' -f1 "$work/times" | median)" "$(cut -d' ' -f2 "$work/times" | median)"
done < <(find "$build/src/plugins" -path '*/bundle/*' \( -name '*.component' -o -name '*.vst' \) -prune -print | sort)
((!failed && measured > 0))
