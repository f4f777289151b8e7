#!/usr/bin/env bash
# Unpacks the packages of local-debs.txt into build-deps/root (dpkg-deb -x, never dpkg -i), each
# at the version of the installed package it goes with, so that its headers match the library the
# build links. Idempotent: a package already unpacked at that version is left alone.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root_dir="$here/../build-deps"
mkdir -p "$root_dir/debs" "$root_dir/root"
while read -r pkg runtime; do
  version=$(dpkg-query -W -f='${Version}' "$runtime" 2>/dev/null || true)
  if [ -z "$version" ]; then
    echo "local-debs: $runtime is not installed (scripts/deps.txt lists it)" >&2
    exit 1
  fi
  stamp="$root_dir/root/.$pkg.version"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
    continue
  fi
  echo "local-debs: unpacking $pkg $version"
  # apt's download user cannot write into a root-owned folder: fetch from a world-writable one.
  tmp=$(mktemp -d)
  chmod 0777 "$tmp"
  if ! (cd "$tmp" && apt-get download -q "$pkg=$version"); then
    # A fresh machine whose packages were all there has no package lists yet.
    apt-get update -qq
    (cd "$tmp" && apt-get download -q "$pkg=$version")
  fi
  deb=$(ls "$tmp"/*.deb)
  dpkg-deb -x "$deb" "$root_dir/root"
  mv "$deb" "$root_dir/debs/"
  rm -rf "$tmp"
  echo "$version" > "$stamp"
done < <(grep -v -E '^\s*(#|$)' "$here/local-debs.txt")
echo "local-debs: build-deps/root is up to date"
