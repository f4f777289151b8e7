#!/usr/bin/env bash
# Unpacks the packages of local-debs.txt into build-deps/root (dpkg-deb -x, never dpkg -i), each
# at the version local-debs.txt says, so that headers match the libraries the build links.
# Idempotent: a package already unpacked at that version is left alone.
# Then installs (apt-get install, as scripts/install-deps.sh does) the run-time libraries that the
# unpacked packages depend on, read from their own Depends: every dependency of Section "libs"
# that is not itself unpacked here (scripts, such as Node's own modules, and headers are not
# needed by what links the prefix). A package already installed is left as it is.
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

# The run-time libraries of the unpacked packages, from their Depends (the first of each set of
# alternatives, without its version).
section_of() { apt-cache show --no-all-versions "$1" 2>/dev/null | awk '/^Section:/ { print $2; exit }'; }
runtime=()
updated=0
for pkg in "${!chosen[@]}"; do
  deb=""
  for f in "$root_dir/debs/${pkg}_"*.deb; do
    if [ -f "$f" ] && [ "$(dpkg-deb -f "$f" Version)" = "${chosen[$pkg]}" ]; then
      deb=$f
    fi
  done
  if [ -z "$deb" ]; then
    echo "local-debs: no package file of $pkg ${chosen[$pkg]} in build-deps/debs" >&2
    exit 1
  fi
  deps=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -e 's/|.*//' -e 's/(.*)//' -e 's/:any//' -e 's/[[:space:]]//g')
  for dep in $deps; do
    if [ -n "${chosen[$dep]:-}" ]; then
      continue
    fi
    section=$(section_of "$dep")
    if [ -z "$section" ] && [ "$updated" -eq 0 ]; then
      apt-get update -qq
      updated=1
      section=$(section_of "$dep")
    fi
    if [ "$section" = "libs" ]; then
      runtime+=("$dep")
    fi
  done
done
missing=()
for dep in $(printf '%s\n' "${runtime[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$dep" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$dep")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "local-debs: installing the run-time libraries of the prefix: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  [ "$updated" -eq 1 ] || "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
echo "local-debs: the run-time libraries of the prefix are installed"
