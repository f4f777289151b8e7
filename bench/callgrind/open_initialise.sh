#!/usr/bin/env bash
# Instructions a host spends opening and initialising each deliverable through the headless
# host, counted with callgrind over the host's own open and initialise calls only (an Audio
# Unit: the component's creation, its stream format and Initialize; a VST 2 plug-in: the
# entry, effOpen, the rate, the block size and effMainsChanged), the bundle's dlopen left out:
#
#   bench/callgrind/open_initialise.sh [build tree, default build-rel] [bundle filter]
#
# One line per bundle: its path and the count (the goal: an open and initialise of at most
# 20 ms). Needs valgrind (scripts/deps.txt) and an unsanitized tree with zolt_host and the
# bundles built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-rel}" && pwd)
filter=${2:-}
host=$build/tools/zolt_host/zolt_host
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work

find "$build/src/plugins" -path '*/bundle/*' \( -name '*.component' -o -name '*.vst' \) -prune -print | sort |
  while read -r bundle; do
    [[ -n "$filter" && "$bundle" != *"$filter"* ]] && continue
    [[ -d "$bundle/Contents/MacOS" ]] || continue
    if [[ "$bundle" == *.vst ]]; then
      toggles=(--toggle-collect='zolt::host::Vst2Host::open*')
    else
      toggles=(--toggle-collect='zolt::host::AUHost::open*' --toggle-collect='zolt::host::AUHost::set_format*'
               --toggle-collect='zolt::host::AUHost::initialize*')
    fi
    out=$work/cg.out
    if ! valgrind --tool=callgrind --callgrind-out-file="$out" "${toggles[@]}" "$host" "$bundle" --frames 64 \
        --out "$work/out.wav" >/dev/null 2>"$work/err"; then
      echo "${bundle#"$build"/}: the host failed" >&2
      continue
    fi
    printf '%-64s %15s\n' "${bundle#"$build"/}" "$(awk '/^(summary|totals):/ {print $2; exit}' "$out")"
    rm -f "$out"
  done
