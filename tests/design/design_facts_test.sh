#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The design is stated once, in game/design.h: no other source, script, style sheet or test
# of the tree writes the explosion period, Timer1's design interval, the client area's size
# or a picture's file name as a literal. Each reads them from game/design.h, or from what
# tools/designgen writes from it.
#   design_facts_test.sh DESIGNGEN SOURCE_DIR
set -euo pipefail
designgen=${1:?usage: $0 DESIGNGEN SOURCE_DIR}
cd "${2:?usage: $0 DESIGNGEN SOURCE_DIR}"

# Files that say the facts in words for people, or hold data the facts do not govern.
exempt='^(game/design\.h|tests/design/|docs/|assets/|LICENSES/|README\.md$|package-lock\.json$|\.reuse/)'

facts=$("$designgen" facts)
period=$(awk '$1 == "explosion-period" { print $2 }' <<<"$facts")
interval=$(awk '$1 == "timer1-design-interval" { print $2 }' <<<"$facts")
read -r width height < <(awk '$1 == "client-size" { print $2, $3 }' <<<"$facts")
mapfile -t stems < <(awk '$1 == "picture" { print $2 }' <<<"$facts")
[ -n "$period" ] && [ -n "$interval" ] && [ -n "$width" ] && [ -n "$height" ] &&
  [ "${#stems[@]}" -gt 0 ] || {
  echo "FAIL: $designgen gave no facts" >&2
  exit 1
}

# What a copy of each fact looks like in any of the tree's languages.
patterns=(
  # The explosion period: the number beside the explosions or their timer.
  "(explosion|timer2)[^0-9]{0,40}\\b$period\\b|\\b$period\\b[^0-9]{0,20}(explosion|timer2)"
  # Timer1's design interval: assigned to a name for it.
  "(design_?timer1_?interval|design_?interval|timer1_?(design_?)?interval)_?[[:space:]]*[=:][[:space:]]*$interval\\b"
  # The client area's size: both numbers on one line.
  "\\b$width\\b.*\\b$height\\b|\\b${width}x$height\\b"
)
names=$(printf '%s|' "${stems[@]}")
names=${names%|}
# A picture's file: its name with the file's extension.
patterns+=("\\b($names)\\.(png|pix)\\b")
# Or quoted alone, where the name is neither an everyday word nor the name of the holder
# or set that shows the picture (backpic is both); names match exactly here.
quoted=$(printf '%s\n' "${stems[@]}" |
  grep -vxE 'window|start|quit|Picture2|backpic|levelpic|winpic|losepic' | paste -sd '|')
exact_pattern="[\"'\`]($quoted)[\"'\`]"

# The lines of a file that state a fact.
facts_in() {
  local pattern
  for pattern in "${patterns[@]}"; do
    grep -nEi -- "$pattern" "$1" || true
  done
  grep -nE -- "$exact_pattern" "$1" || true
}

# The tree's files, as git knows them: no list, no check.
files=$(git ls-files --cached --others --exclude-standard | wc -l)
[ "$files" -gt 0 ] || {
  echo "FAIL: git lists no files in $PWD" >&2
  exit 1
}

failures=0
while IFS= read -r -d '' file; do
  [[ $file =~ $exempt ]] && continue
  [ -f "$file" ] || continue
  grep -Iq . "$file" 2>/dev/null || continue # binary or empty
  hits=$(facts_in "$file")
  [ -n "$hits" ] || continue
  while IFS= read -r hit; do
    echo "FAIL: $file:$hit" >&2
  done <<<"$hits"
  failures=$((failures + 1))
done < <(git ls-files -z --cached --others --exclude-standard)

if [ "$failures" -ne 0 ]; then
  echo "FAIL: design facts written outside game/design.h (above); read them from there" >&2
  exit 1
fi
echo "PASS"
