# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The rows of the page's figures that bench/web/web_bench.mjs measured, for web_bench.sh:
# web_figures OUTPUT. Sourced after bench_lib.sh.
# shellcheck shell=bash disable=SC2154

web_figures() {
  local out=$1 frame_rounds floor_rounds more rate name interval
  web_value() { sed -n "s/^$1=//p" "$out"; }
  # The first frame is judged on the spread of its rounds' ratios, each round's game page
  # over the same round's page with the title from the rules alone, measured again with
  # twice as many rounds more where it straddles the budget.
  judged_in page
  frame_rounds=$(web_value first_frame_rounds)
  floor_rounds=$(web_value title_floor_rounds)
  if straddles "$frame_rounds" "$floor_rounds" 1.5; then
    more=$((runs * 2))
    note "page's first frame: its interval straddles 1.5 ×, measured again with $more more rounds"
    window_open page-again
    start_chromium
    node "$here/web/web_bench.mjs" "$chromium_endpoint" "$web_server_url" "$more" 0 \
      "$test_module" frames >"$work/web-again.out" || echo "web_bench.mjs failed" >&2
    window_close page-again
    frame_rounds+=" $(sed -n 's/^first_frame_rounds=//p' "$work/web-again.out")"
    floor_rounds+=" $(sed -n 's/^title_floor_rounds=//p' "$work/web-again.out")"
    judged_in page page-again
  fi
  figure rounds "page: navigation to the title's first frame, median of $(wc -w <<<"$frame_rounds") rounds" \
    ms "the title from the rules alone, no window" 1.5 "$frame_rounds" "$floor_rounds"
  judged_in page
  figure info "page: a page showing only the title picture, its first frame, median of $runs" \
    "$(web_value title_image_ms)" ms "$(web_value empty_frame_ms)" "a page with one empty canvas"
  figure info "page: the title from the rules alone, no window, its first frame, median of $runs" \
    "$(web_value title_floor_ms)" ms "$(web_value empty_frame_ms)" "a page with one empty canvas"
  # What the first screen shows (the page, its style, script and module, compressed as the
  # server sends them, the window's and the title's pictures, the buttons, the two faces),
  # and the server's answers on whether the sounds are there, not their bytes: 174 KB as
  # measured, with room for small changes but not for another picture or a sound before
  # the title.
  judged_in
  figure limit "page: bytes asked for before the title shows, median of $runs" \
    "$(figure kilobytes "$(web_value title_bytes)")" KB 185
  # A shot, or the press on Start, shows by the next frame; with the CPU four times slower,
  # as on a small phone, within 40 ms. Event Timing reports in steps of 8 ms.
  judged_in page
  for rate in "1 16 CPU as it is" "4 40 CPU 4 × slower"; do
    read -r rate max name <<<"$rate"
    figure limit "page: the press on Start to its frame (Event Timing), $name" \
      "$(web_value "start_press_ms_$rate")" ms "$max"
    figure limit "page: a shot on a head to its frame (Event Timing), worst of 25, $name" \
      "$(web_value "shot_worst_ms_$rate")" ms "$max"
  done
  # Light on a phone's battery: the main thread's work while level 1 plays, beside the
  # least any page pays to show the same changes on a canvas fitted the same way.
  figure rounds "page: main thread's work a second playing level 1 (TaskDuration), median of $(wc -w <<<"$(web_value play_task_rounds)") rounds" \
    ms "the same changed areas on a fitted canvas alone" 1.2 \
    "$(web_value play_task_rounds)" "$(web_value play_floor_task_rounds)"
  figure ratio "page: DrawSprite, one 37 x 37 sprite" "$(web_value blit_ns)" ns \
    "$(web_value copy_ns)" "plain copy of 37 rows, same engine" 2
  # Timer2 at the explosion period of game/design.h.
  for interval in "Timer1 200" "Timer2 $design_explosion_period"; do
    read -r name interval <<<"$interval"
    figure error "page: $name at $interval ms, mean interval's error over ${timer_seconds} s" \
      "$(web_value "${name,,}_mean_ms")" "$interval" ms 1
  done
}
