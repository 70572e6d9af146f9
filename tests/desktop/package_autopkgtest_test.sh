#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the package's own tests (debian/tests, as Debian's CI runs them) against the package
# the package test built, with autopkgtest's null runner: on this machine, which it changes
# as root: it installs the package and what the tests depend on. Every program the tests
# ran must come from what they depend on. The package is removed again afterwards. Not as
# root, or with the game already installed here, the test is skipped.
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
# Every program the tests start is traced, to hold them to the tests' Depends below.
(cd "$run" && strace -f -qq -e trace=process -e signal=none -o "$run/exec.log" \
  autopkgtest --output-dir="$run/out" "$deb" "$run/headpop/" -- null) \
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

# Every program the smoke test ran (itself and its children, from the trace) comes from a
# package its Depends in debian/tests/control bring (@ is the package itself), or an
# essential one: Debian's CI starts from a bare testbed, where a tool that this machine
# happens to have is missing.
awk '
  { pid = $1 }
  / execve\("[^"]*\/debian\/tests\/smoke"/ { traced[pid] = 1 }
  traced[pid] && /(clone3?|v?fork)(\(| resumed>).* = [0-9]+$/ { traced[$NF] = 1 }
  traced[pid] && match($0, / execve\("[^"]*"/) { print substr($0, RSTART + 9, RLENGTH - 10) }
' "$run/exec.log" | grep -E '^/(usr/|bin/|sbin/|lib)' | grep -v '^/usr/local/' |
  xargs -r -d '\n' realpath -qe | sort -u >"$run/ran" || true
grep -q . "$run/ran" || fail "no program of the smoke test in the trace"
# Where /bin is a link to /usr/bin, dpkg may know a program by either name.
sed 'p; s|^/usr/|/|' "$run/ran" | xargs -d '\n' dpkg-query --search >"$run/ran-owners" 2>/dev/null ||
  true
while read -r program; do
  awk -F ': ' -v a="$program" -v b="${program#/usr}" '$2 == a || $2 == b { found = 1 }
    END { exit !found }' "$run/ran-owners" ||
    fail "no package holds $program, which the smoke test ran"
done <"$run/ran"
sed 's/: \/.*//' "$run/ran-owners" | tr ',' '\n' | sed 's/:.*//; s/^ *//' | sort -u >"$run/ran-packages"
mapfile -t test_depends < <(awk '/^Depends:/ { on = 1; sub(/^Depends:/, ""); print; next }
  on && /^[ \t]/ { print; next } { on = 0 }' "$run/headpop/debian/tests/control" |
  tr ',' '\n' | sed 's/[(|[].*//; s/ //g' | sed "s/^@\$/$(dpkg-deb -f "$deb" Package)/" |
  grep -v '^@' | grep .)
{
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${test_depends[@]}" 2>/dev/null | grep -v '^ ' |
    sed 's/^<\(.*\)>$/\1/; s/:.*//'
  dpkg-query -W -f '${Package} ${Essential}\n' | awk '$2 == "yes" { print $1 }'
} | sort -u >"$run/test-closure"
missing=$(comm -23 "$run/ran-packages" "$run/test-closure")
[ -z "$missing" ] ||
  fail "the smoke test runs programs of packages its Depends do not bring: $(paste -sd ' ' <<<"$missing")"
echo "autopkgtest: ok"
