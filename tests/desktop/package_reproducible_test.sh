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
# differ, and in each the first bytes and the strings that differ (a build path, a date).
explain_debs() {
  local a=$1 b=$2 dir=$again/explain/${1##*/} file
  diff -u <(dpkg-deb -c "$a") <(dpkg-deb -c "$b")
  diff -u <(dpkg-deb -I "$a") <(dpkg-deb -I "$b")
  mkdir -p "$dir"
  dpkg-deb -R "$a" "$dir/first"
  dpkg-deb -R "$b" "$dir/second"
  diff -rq --no-dereference "$dir/first" "$dir/second" | sed "s,$dir/,,g"
  diff -rq --no-dereference "$dir/first" "$dir/second" |
    sed -n 's/^Files \(.*\) and .* differ$/\1/p' | head -n 5 | while read -r file; do
    file=${file#"$dir/first/"}
    echo "--- $file differs:"
    if grep -Iq . "$dir/first/$file"; then
      diff -u "$dir/first/$file" "$dir/second/$file" | head -n 20
    else
      echo "first differing bytes (offset, octal values):"
      cmp -l "$dir/first/$file" "$dir/second/$file" | head -n 5
      strings_differing "$dir/first/$file" "$dir/second/$file"
    fi
  done
  # Debug symbols are named by the build id, which changes with them: the lone file of each.
  local debug_a debug_b
  debug_a=$(find "$dir/first/usr/lib/debug" -name '*.debug' 2>/dev/null)
  debug_b=$(find "$dir/second/usr/lib/debug" -name '*.debug' 2>/dev/null)
  if [ "$(echo "$debug_a" | grep -c .)" = 1 ] && [ "$(echo "$debug_b" | grep -c .)" = 1 ] &&
    ! cmp -s "$debug_a" "$debug_b"; then
    echo "--- the debug symbols differ:"
    strings_differing "$debug_a" "$debug_b"
  fi
}

# The strings of two files that differ; of an ELF file, its build id and the strings of its
# data and (compressed) debug string tables, where dates and build paths end up.
strings_differing() {
  local section
  echo "strings that differ:"
  if readelf -h "$1" >/dev/null 2>&1; then
    diff <(readelf -n "$1" 2>/dev/null | grep 'Build ID') <(readelf -n "$2" 2>/dev/null | grep 'Build ID')
    for section in .rodata .debug_line_str .debug_str; do
      diff <(elf_strings "$1" "$section") <(elf_strings "$2" "$section") | head -n 10
    done
  else
    diff <(strings -n 8 "$1") <(strings -n 8 "$2") | head -n 10
  fi
}

elf_strings() { readelf -z -p "$2" "$1" 2>/dev/null | sed -n 's/^ *\[ *[0-9a-f]*\]  //p'; }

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
    explain_debs "$first" "$second" || true # hints only; no failure of theirs ends the run
  fi
done <<<"$packages"
[ "${#differing[@]}" -eq 0 ] || fail "not reproducible: ${differing[*]} differ between two builds"
echo "package: reproducible"
