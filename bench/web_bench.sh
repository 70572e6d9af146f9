#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's figures against their budgets, as rows of bench/run_bench.sh's table: the
# module's size; Lighthouse's audit of the page on a simulated phone (its performance,
# Largest Contentful Paint, accessibility and best practices); the title's first frame in
# headless Chromium against a page that shows the title from the rules alone, and the
# bytes asked for before it; the press on Start and the shots on heads (Event Timing, with
# the CPU as it is and four times slower); the main thread's work while level 1 plays,
# against a page that shows the same changes; the blit against a plain copy of its rows in
# the same engine; and the timers' mean intervals (bench/web/web_bench.mjs measures them).
# Usage: bench/web_bench.sh BUILD_DIR [WORK]: with run_bench.sh's WORK folder, its figures
# join that run's; alone, it prints a table of its own.
# Knobs: BENCH_WEB_RUNS page loads of each kind (default 11), BENCH_WEB_TIMER_SECONDS (60),
# BENCH_LIGHTHOUSE_RUNS (5).
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR [WORK]}" && pwd)
work=${2:-}
runs=${BENCH_WEB_RUNS:-11}
timer_seconds=${BENCH_WEB_TIMER_SECONDS:-60}
lighthouse_runs=${BENCH_LIGHTHOUSE_RUNS:-5}
lighthouse=$here/../node_modules/.bin/lighthouse

module=$build/web/headpop.wasm
test_module=$build/wasm/web/headpop_test.wasm
blit_module=$build/wasm/bench/web/blit_bench.wasm
for file in "$module" "$test_module" "$blit_module" "$lighthouse"; do
  if [ ! -f "$file" ]; then
    echo "missing $file: build first (make bench does)" >&2
    exit 1
  fi
done

# The site with the benchmark's pages beside it.
site=$(mktemp -d /tmp/headpop-web-bench.XXXXXX)
alone=''
if [ -z "$work" ]; then
  alone=yes work=$site/work
  mkdir "$work"
  : >"$work/notes.txt"
fi
# shellcheck source=bench/bench_lib.sh
source "$here/bench_lib.sh" # and with it scripts/test-servers.sh
trap 'end_started_processes; rm -rf "$site"' EXIT
[ -z "$alone" ] || wait_for_quiet_cpu "${BENCH_QUIET_WAIT:-120}"
cp -r "$build/web/." "$site"
mkdir "$site/bench"
cp "$here"/web/{blit,empty_canvas,play_floor}.html "$blit_module" "$site/bench"
# The comparison pages name the title picture and the playfield's size of game/design.h.
# shellcheck source=/dev/null
source "$build/design/design.sh"
# shellcheck disable=SC2154  # from design.sh
for page in title_image.html title_floor.html; do
  sed -e "s/@TITLE_PICTURE@/$design_title_picture/g" \
    -e "s/@PLAYFIELD_WIDTH@/$design_playfield_width/g" \
    -e "s/@PLAYFIELD_HEIGHT@/$design_playfield_height/g" "$here/web/$page" >"$site/bench/$page"
done

judged_in
figure limit "the page's WebAssembly module" "$(figure kilobytes "$(stat -c %s "$module")")" KB 100

# A server that does not start leaves the page's figures missing, and so failed, and the
# run goes on to print its whole table.
gave_up() {
  figure failed "page: $1 did not start (see the notes)"
  if [ -n "$alone" ]; then
    report
  fi
}
start_web_server "$site" 2>>"$work/notes.txt" || { gave_up "the web server"; exit; }

# Lighthouse's mobile audit: a phone's screen, its network (150 ms round trips, 1.6 Mbit/s)
# and a CPU four times slower, simulated from one quick load, in a Chromium of its own with
# start_chromium's flags (nothing fetched beyond this machine).
echo "Lighthouse, $lighthouse_runs runs ..." >&2
lighthouse_home=$(mktemp -d "$servers_dir/lighthouse.XXXXXX")
window_open lighthouse
for ((run = 1; run <= lighthouse_runs; run++)); do
  HOME=$lighthouse_home CHROME_PATH=/usr/bin/chromium "$lighthouse" "$web_server_url" --quiet --output=json \
    --output-path="$site/lighthouse-$run.json" \
    --only-categories=performance,accessibility,best-practices \
    --chrome-flags="--headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
--disable-background-networking --disable-component-update --disable-sync" ||
    echo "Lighthouse run $run failed" >&2
done
window_close lighthouse
audit=$(node "$here/web/lighthouse_summary.mjs" "$site"/lighthouse-*.json) || audit=""
sed -n 's/^\(run\|failing\)=/lighthouse \1: /p' <<<"$audit" >>"$work/notes.txt"
judged_in lighthouse
figure floor "page: Lighthouse mobile performance score, median of $lighthouse_runs" \
  "$(field "$audit" performance)" 95
figure limit "page: Lighthouse mobile Largest Contentful Paint, median of $lighthouse_runs" \
  "$(field "$audit" lcp_ms)" ms 2500
judged_in
figure floor "page: Lighthouse accessibility score, median of $lighthouse_runs" \
  "$(field "$audit" accessibility)" 100
figure limit "page: Lighthouse best-practice audits failed in any run (legible font sizes apart)" \
  "$(field "$audit" best_practices_failing)" "" 0

window_open page
start_chromium 2>>"$work/notes.txt" || { gave_up Chromium; exit; }
node "$here/web/web_bench.mjs" "$chromium_endpoint" "$web_server_url" "$runs" \
  "$timer_seconds" "$test_module" >"$work/web.out" || echo "web_bench.mjs failed" >&2
window_close page
sed -n 's/^note /page: /p' "$work/web.out" >>"$work/notes.txt"
# The page's figures, and their rows (web_figures.sh).
# shellcheck source=bench/web_figures.sh
source "$here/web_figures.sh"
web_figures "$work/web.out"

[ -z "$alone" ] || report
