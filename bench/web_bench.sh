#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's figures against their budgets, as rows of bench/run_bench.sh's table: the
# module's size; Lighthouse's audit of the page on a simulated phone (its performance,
# Largest Contentful Paint, accessibility and best practices); the title's first frame in
# headless Chromium against a page that shows the title from the rules alone, and the
# bytes asked for before it; the blit against a plain copy of its rows in the same engine;
# and the timers' mean intervals. Usage: bench/web_bench.sh BUILD_DIR ROWS_FILE [NOTES_FILE]
# The times are judged only if the machine was quiet while the browser ran them (see
# bench_lib.sh, "verdicts"); the idle share goes to NOTES_FILE.
# Knobs: BENCH_WEB_RUNS page loads of each kind (default 11), BENCH_WEB_TIMER_SECONDS (60),
# BENCH_LIGHTHOUSE_RUNS (5).
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR ROWS_FILE}" && pwd)
# shellcheck disable=SC2034 # bench_lib.sh's row() writes to it
rows=${2:?usage: $0 BUILD_DIR ROWS_FILE}
notes=${3:-/dev/null}
runs=${BENCH_WEB_RUNS:-11}
timer_seconds=${BENCH_WEB_TIMER_SECONDS:-60}
lighthouse_runs=${BENCH_LIGHTHOUSE_RUNS:-5}
lighthouse=$here/../node_modules/.bin/lighthouse

# shellcheck source=bench/bench_lib.sh
source "$here/bench_lib.sh" # and with it scripts/test-servers.sh

module=$build/web/headpop.wasm
blit_module=$build/wasm/bench/web/blit_bench.wasm
for file in "$module" "$blit_module" "$lighthouse"; do
  if [ ! -f "$file" ]; then
    echo "missing $file: build first (make bench does)" >&2
    exit 1
  fi
done

# The site with the benchmark's pages beside it.
site=$(mktemp -d /tmp/headpop-web-bench.XXXXXX)
trap 'end_started_processes; rm -rf "$site"' EXIT
cp -r "$build/web/." "$site"
mkdir "$site/bench"
cp "$here/web/blit.html" "$here/web/empty_canvas.html" "$blit_module" "$site/bench"
# The comparison pages name the title picture and the playfield's size of game/design.h.
# shellcheck source=/dev/null
source "$build/design/design.sh"
# shellcheck disable=SC2154  # from design.sh
for page in title_image.html title_floor.html; do
  sed -e "s/@TITLE_PICTURE@/$design_title_picture/g" \
    -e "s/@PLAYFIELD_WIDTH@/$design_playfield_width/g" \
    -e "s/@PLAYFIELD_HEIGHT@/$design_playfield_height/g" "$here/web/$page" >"$site/bench/$page"
done

row_limit "the page's WebAssembly module" "$(div "$(stat -c %s "$module")" 1024)" KB 100

start_web_server "$site"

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
sed -n 's/^\(run\|failing\)=/lighthouse \1: /p' <<<"$audit" >>"$notes"
audited() { sed -n "s/^$1=//p" <<<"$audit"; }
# A score is a floor: row_floor FIGURE VALUE MIN
row_floor() {
  row "$1" "$2" "" "≥ $3" "" "" "$(verdict "$(holds 'v >= m' "$2" "$3")" "$(present "$2")")"
}

judged_in lighthouse
row_floor "page: Lighthouse mobile performance score, median of $lighthouse_runs" \
  "$(audited performance)" 95
row_limit "page: Lighthouse mobile Largest Contentful Paint, median of $lighthouse_runs" \
  "$(audited lcp_ms)" ms 2500
judged_in
row_floor "page: Lighthouse accessibility score, median of $lighthouse_runs" \
  "$(audited accessibility)" 100
row_limit "page: Lighthouse best-practice audits failed in any run (legible font sizes apart)" \
  "$(audited best_practices_failing)" "" 0

window_open page
start_chromium
figures=$(node "$here/web/web_bench.mjs" "$chromium_endpoint" "$web_server_url" "$runs" \
  "$timer_seconds")
window_close page
figure() { sed -n "s/^$1=//p" <<<"$figures"; }

# The first frame is judged on the spread of its rounds' ratios, each round's game page
# over the same round's page with the title from the rules alone, measured again with
# twice as many rounds more where it straddles the budget.
judged_in page
frame_rounds=$(figure first_frame_rounds)
floor_rounds=$(figure title_floor_rounds)
if straddles "$frame_rounds" "$floor_rounds" 1.5; then
  more=$((runs * 2))
  echo "page's first frame: its interval straddles 1.5 ×, measured again with $more more rounds" >>"$notes"
  window_open page-again
  start_chromium
  again=$(node "$here/web/web_bench.mjs" "$chromium_endpoint" "$web_server_url" "$more" 0 frames)
  window_close page-again
  frame_rounds+=" $(sed -n 's/^first_frame_rounds=//p' <<<"$again")"
  floor_rounds+=" $(sed -n 's/^title_floor_rounds=//p' <<<"$again")"
  judged_in page page-again
fi
row_ratio_rounds "page: navigation to the title's first frame, median of $(wc -w <<<"$frame_rounds") rounds" \
  ms "the title from the rules alone, no window" 1.5 "$frame_rounds" "$floor_rounds"
judged_in page
row_info "page: a page showing only the title picture, its first frame, median of $runs" \
  "$(figure title_image_ms)" ms "$(figure empty_frame_ms)" "a page with one empty canvas"
row_info "page: the title from the rules alone, no window, its first frame, median of $runs" \
  "$(figure title_floor_ms)" ms "$(figure empty_frame_ms)" "a page with one empty canvas"
# What the first screen shows (the page, its style, script and module, compressed as the
# server sends them, the window's and the title's pictures, the buttons, the two faces), and
# the server's answers on whether the sounds are there, not their bytes: 174 KB as
# measured, with room for small changes but not for another picture or a sound before the
# title.
judged_in
row_limit "page: bytes asked for before the title shows, median of $runs" \
  "$(div "$(figure title_bytes)" 1024)" KB 185
judged_in page
row_ratio "page: DrawSprite, one 37 x 37 sprite" "$(figure blit_ns)" ns "$(figure copy_ns)" \
  "plain copy of 37 rows, same engine" 2
# Timer2 at the explosion period of game/design.h.
# shellcheck disable=SC2154  # from design.sh
for timer in "timer1 200" "timer2 $design_explosion_period"; do
  read -r name interval <<<"$timer"
  mean=$(figure "${name}_mean_ms")
  error=$(awk -v m="$mean" -v i="$interval" 'BEGIN { d = m - i; printf "%.3f", d < 0 ? -d : d }')
  row_limit "page: ${name^} at $interval ms, mean interval's error over ${timer_seconds} s" \
    "$error" ms 1
done
