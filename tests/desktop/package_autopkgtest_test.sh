#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the package's own tests (debian/tests, as Debian's CI runs them) against the package
# the package test built, with autopkgtest's null runner: on this machine, which it changes
# as root: it installs the package and what the tests depend on. The package is removed
# again afterwards. Not as root, or with the game already installed here, the test is
# skipped.
# usage: package_autopkgtest_test.sh SCRATCH_DIR VERSION (SCRATCH_DIR: the package test's)
set -euo pipefail
scratch=$1
version=$2
# shellcheck source=tests/desktop/lib.sh
. "$(dirname "$0")/lib.sh"

skip() {
  echo "SKIP: $*"
  exit 77
}

if [ "$(id -u)" -ne 0 ]; then
  skip "autopkgtest's null runner installs the package on this machine, which needs root;" \
    "run the package tests as root on a machine that may be changed (as CI does)"
fi
if dpkg-query -W -f '${Status}' headpop 2>/dev/null | grep -q ' installed$'; then
  skip "headpop is installed on this machine, and apt would keep that copy in place of the" \
    "one just built; remove it (apt remove headpop) to run this test"
fi
command -v autopkgtest >/dev/null || fail "no autopkgtest (scripts/install-deps.sh test)"
deb=$scratch/headpop_${version}_$(dpkg --print-architecture).deb
{ [ -f "$deb" ] && [ -f "$scratch/source.tar" ]; } ||
  fail "no package in $scratch: the package test builds it"

# The tests come from a fresh copy of the same source, not the tree the build was made in.
run=$scratch/autopkgtest
rm -rf "$run"
mkdir -p "$run/headpop"
tar -C "$run/headpop" -xf "$scratch/source.tar"

# Whatever happens, the package does not stay installed.
remove_package() {
  if dpkg-query -W -f '${Status}' headpop 2>/dev/null | grep -q 'installed'; then
    dpkg --purge headpop >>"$run/purge.log" 2>&1 ||
      echo "could not remove headpop: $(cat "$run/purge.log")" >&2
  fi
}
trap remove_package EXIT

status=0
(cd "$run" && autopkgtest --output-dir="$run/out" "$deb" "$run/headpop/" -- null) \
  >"$run/autopkgtest.log" 2>&1 || status=$?
cat "$run/out/summary" 2>/dev/null || true
for output in "$run"/out/*-stdout "$run"/out/*-stderr; do
  if [ -s "$output" ]; then
    printf '%s:\n%s\n' "${output##*/}" "$(cat "$output")"
  fi
done
if [ "$status" -ne 0 ]; then
  tail -n 40 "$run/autopkgtest.log"
  fail "autopkgtest ended with status $status"
fi
grep -qx 'smoke *PASS' "$run/out/summary" || fail "the smoke test did not pass"
echo "autopkgtest: ok"
