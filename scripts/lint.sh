#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the tracked sources and changes nothing: clang-format over all C++, clang-tidy over
# all C++ but the tests (with the compile commands of a configured build, and of its
# WebAssembly build for the page's), shellcheck over every shell script, ESLint over every
# script of the page and of its tests and benchmark, flake8 over the Python scripts and a
# syntax check of the style sheets. Prints each finding and fails if there is any.
#   scripts/lint.sh [BUILD_DIR]    (default build/test; `make lint` configures it first)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build/test}
jobs=$(nproc)

failed=()
step() { echo "== $*"; }

step "clang-format"
mapfile -t cxx < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${cxx[@]}"; then
  failed+=(clang-format)
fi

step "clang-tidy over game/, ui/, sound/, web/, tools/ and bench/"
if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "no $build_dir/compile_commands.json: configure a build first (make lint does)" >&2
  exit 2
fi
# The page's C++ is compiled for WebAssembly in the build's own sub-build: configure it
# (no compiling) where it has not been yet.
wasm_dir=$build_dir/wasm
if [ ! -f "$wasm_dir/compile_commands.json" ]; then
  cmake --build "$build_dir" --target headpop_wasm-prefix/src/headpop_wasm-stamp/headpop_wasm-configure >/dev/null
fi
mapfile -t tidy_sources < <(git ls-files 'game/*.cpp' 'ui/*.cpp' 'sound/*.cpp' 'tools/*.cpp' \
  'bench/*.cpp' ':!:bench/web/*')
mapfile -t tidy_wasm_sources < <(git ls-files 'web/*.cpp' 'bench/web/*.cpp')
# One file per run, two at a time on two cores; the headers come with the files that
# include them (HeaderFilterRegex in .clang-tidy). For wasm32, clang-tidy 14 takes a
# class template's constexpr static members for dynamic initializers: that check is off.
tidy() {
  xargs -0 -n 1 -P "$jobs" clang-tidy --quiet --warnings-as-errors='*' "$@" \
    2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)
}
if ! printf '%s\0' "${tidy_sources[@]}" | tidy -p "$build_dir" ||
  ! printf '%s\0' "${tidy_wasm_sources[@]}" |
  tidy -p "$wasm_dir" --checks=-bugprone-dynamic-static-initializers; then
  failed+=(clang-tidy)
fi

step "shellcheck"
scripts=()
while IFS= read -r file; do
  if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*[/ ](ba)?sh$'; then
    scripts+=("$file")
  fi
done < <(git ls-files)
# Sourced files are followed from the folder of the script that sources them.
if ! shellcheck -S warning -x -P SCRIPTDIR "${scripts[@]}"; then
  failed+=(shellcheck)
fi

step "ESLint over the page's scripts and the page's tests and benchmark"
eslint=node_modules/.bin/eslint
if [ ! -x "$eslint" ]; then
  echo "no $eslint: scripts/install-deps.sh test installs it (npm ci)" >&2
  exit 2
fi
mapfile -t js < <(git ls-files '*.js' '*.mjs' '*.cjs')
# The service worker as the build writes it, its list of files empty (eslint.config.mjs).
if ! "$eslint" --max-warnings 0 "${js[@]}" ||
  ! sed -e 's/@SITE_VERSION@/0/' -e 's/^@SITE_FILES@//' web/sw.js.in |
  "$eslint" --max-warnings 0 --stdin --stdin-filename web/sw.js; then
  failed+=(eslint)
fi

step "flake8 over the Python scripts"
python=()
while IFS= read -r file; do
  if [[ $file == *.py ]] || head -n 1 "$file" | grep -qE '^#!.*python3?$'; then
    python+=("$file")
  fi
done < <(git ls-files)
if ! flake8 "${python[@]}"; then
  failed+=(flake8)
fi

# Debian's Python, where python3-tinycss2 is, whatever python3 comes first on PATH.
step "style sheets (scripts/check_css.py)"
mapfile -t css < <(git ls-files '*.css')
if ! /usr/bin/python3 scripts/check_css.py "${css[@]}"; then
  failed+=(css)
fi

if [ ${#failed[@]} -ne 0 ]; then
  echo "lint failed: ${failed[*]}" >&2
  exit 1
fi
echo "lint clean: ${#cxx[@]} C++ files formatted, $((${#tidy_sources[@]} + ${#tidy_wasm_sources[@]})) tidy," \
  "${#scripts[@]} shell scripts, $((${#js[@]} + 1)) JavaScript, ${#python[@]} Python, ${#css[@]} style sheets"
