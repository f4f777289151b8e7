#!/usr/bin/env bash
# Unpacks the packages of local-debs.txt into build-deps/root (dpkg-deb -x, never dpkg -i), each
# at the version local-debs.txt says, so that headers match the libraries the build links.
# Idempotent: a package already unpacked at that version is left alone.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root_dir="$here/../build-deps"
mkdir -p "$root_dir/debs" "$root_dir/root"
declare -A chosen
while read -r pkg from; do
  case "$from" in
    candidate)
      version=$(apt-cache policy "$pkg" | awk '/Candidate:/ { print $2 }')
      if [ -z "$version" ] || [ "$version" = "(none)" ]; then
        apt-get update -qq
        version=$(apt-cache policy "$pkg" | awk '/Candidate:/ { print $2 }')
      fi
      ;;
    =*)
      version=${chosen[${from#=}]:-}
      ;;
    *)
      version=$(dpkg-query -W -f='${Version}' "$from" 2>/dev/null || true)
      ;;
  esac
  if [ -z "$version" ] || [ "$version" = "(none)" ]; then
    echo "local-debs: no version of $pkg to take from \"$from\"" >&2
    exit 1
  fi
  chosen[$pkg]=$version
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
