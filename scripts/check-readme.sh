#!/usr/bin/env bash
# Runs the commands of the README's "Try it" section as a newcomer would: from a fresh folder
# whose build/ is the given build tree, with fresh user folders. A command that fails, or a
# --out, --save or --editor-png file that it does not write, fails the check.
# usage: check-readme.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$build" "$work/build"
for d in scripts test src tools; do ln -s "$src/$d" "$work/$d"; done
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_STATE_HOME="$work/home/.local/state" \
       XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME"
# The section's code lines: indented by four spaces, a trailing backslash continuing the line.
mapfile -t commands < <(awk '
  /^## / { in_section = ($0 == "## Try it") ; next }
  !in_section { next }
  /^    / {
    line = substr($0, 5)
    if (cont != "") { sub(/^ +/, "", line); line = cont " " line }
    if (line ~ /\\$/) { cont = substr(line, 1, length(line) - 1); sub(/ +$/, "", cont); next }
    cont = ""; print line
  }' "$src/README.md")
if [ "${#commands[@]}" -eq 0 ]; then
  echo "check-readme: no commands found in the README's \"Try it\" section"
  exit 1
fi
failed=0
cd "$work"
for c in "${commands[@]}"; do
  echo "\$ $c"
  if ! bash -c "$c" > "$work/last.log" 2>&1; then
    echo "check-readme: the command failed:"; cat "$work/last.log"; failed=1; continue
  fi
  for f in $(printf '%s\n' "$c" | grep -Eo -- '--(out|save|editor-png) [^ ]+' | awk '{print $2}'); do
    if [ ! -s "$f" ]; then echo "check-readme: the command wrote no $f"; failed=1; fi
  done
done
echo "check-readme: ${#commands[@]} commands run"
exit $failed
