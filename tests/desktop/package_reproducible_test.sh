#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The package builds reproducibly: built a second time from the same source in another
# folder under another name, later, in another time zone and locale and with another umask,
# each binary package it makes (the game and its debug symbols) is byte for byte the one the
# package test built. On a difference it shows where the two differ. (The source package is
# not compared: dpkg-source stores the tree as it finds it, its folder's name and modes.)
# usage: package_reproducible_test.sh SCRATCH_DIR VERSION (SCRATCH_DIR: the package test's)
set -euo pipefail
scratch=$1
version=$2
# shellcheck source=tests/desktop/lib.sh
. "$(dirname "$0")/lib.sh"

arch=$(dpkg --print-architecture)
{ [ -f "$scratch/source.tar" ] && [ -f "$scratch/headpop_${version}_$arch.changes" ]; } ||
  fail "no first build in $scratch: the package test makes it"

again=$scratch/again
rm -rf "$again"
beside=$again/other/place # where the second build's packages land
mkdir -p "$beside"
(
  umask 0002
  # Fourteen hours ahead of UTC, named in POSIX form so that no time zone files are needed.
  TZ=LINT-14 LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    build_package "$scratch/source.tar" "$beside/headpop-rebuilt" "$again/build.log"
)

# The binary packages the first build's .changes lists.
packages=$(awk '/^Files:/ { files = 1; next } /^[^ ]/ { files = 0 } files { print $5 }' \
  "$scratch/headpop_${version}_$arch.changes" | grep '\.deb$')
[ -n "$packages" ] || fail "the first build's .changes lists no .deb"
echo "comparing: $(echo "$packages" | tr '\n' ' ')"

# Where two .debs differ: their listings and control fields, the files whose contents
# differ, and the first bytes that differ in each.
explain_debs() {
  local a=$1 b=$2 dir=$again/explain/${1##*/} file
  diff -u <(dpkg-deb -c "$a") <(dpkg-deb -c "$b") || true
  diff -u <(dpkg-deb -I "$a") <(dpkg-deb -I "$b") || true
  mkdir -p "$dir"
  dpkg-deb -R "$a" "$dir/first"
  dpkg-deb -R "$b" "$dir/second"
  diff -rq "$dir/first" "$dir/second" || true
  diff -rq "$dir/first" "$dir/second" 2>/dev/null |
    sed -n 's/^Files \(.*\) and .* differ$/\1/p' | head -n 5 | while read -r file; do
    echo "first differing bytes (offset, octal values) of ${file#"$dir/first/"}:"
    cmp -l "$file" "$dir/second/${file#"$dir/first/"}" | head -n 10 || true
  done
}

differing=()
while read -r name; do
  first=$scratch/$name second=$beside/$name
  [ -f "$second" ] || fail "the second build made no $name: $(ls "$beside")"
  if cmp -s "$first" "$second"; then
    echo "identical: $name"
    continue
  fi
  differing+=("$name")
  echo "DIFFERENT: $name"
  cmp "$first" "$second" || true
  if command -v diffoscope >/dev/null; then
    diffoscope --text - "$first" "$second" | head -n 200 || true
  else
    explain_debs "$first" "$second"
  fi
done <<<"$packages"
[ "${#differing[@]}" -eq 0 ] || fail "not reproducible: ${differing[*]} differ between two builds"
echo "package: reproducible"
