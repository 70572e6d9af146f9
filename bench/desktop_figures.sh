# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop program's figures of run_bench.sh: the micro-benchmarks, the paint, the
# start-up and its memory, the idle screens, and the CPU, wake-ups and timers while playing
# level 10. Sourced after measure_lib.sh.
# shellcheck shell=bash disable=SC2154

# Each against a reference timed in the same run, interleaved with it: the same blits as
# plain copies. The blit may take twice its copy (it reads two images where the copy
# reads one); a tick, half as much again for moving the heads and asking for the
# repaint; a hit, as much over what any window pays to show one (its blits and a new
# caption), for testing the twenty heads and asking for the sound and the repaint.
# run_micro CSV REPETITIONS [FILTER]: every repetition's time is kept, for the spread.
run_micro() {
  "${pin[@]}" "$bench_bin/headpop_micro_bench" --benchmark_repetitions="$2" \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.05 \
    --benchmark_filter="${3:-.}" --benchmark_format=csv >"$1" 2>>"$work/micro.err"
}
# micro_row FIGURE UNIT REF_NAME MAX BENCHMARK REFERENCE_BENCHMARK: judged on the spread of
# the repetitions' ratios, measured again with 31 more where it straddles the budget.
micro_row() {
  local csvs=("$work/micro.csv") again=micro-again-$5
  judged_in micro
  if straddles "$(figure micro-rounds "$2" "$5" "${csvs[@]}")" \
    "$(figure micro-rounds "$2" "$6" "${csvs[@]}")" "$4"; then
    note "$1: its interval straddles $4 ×, measured again with 31 more repetitions"
    window_open "$again"
    run_micro "$work/$again.csv" 31 "^($5|$6)\$"
    window_close "$again"
    judged_in micro "$again"
    csvs+=("$work/$again.csv")
  fi
  figure rounds "$1" "$2" "$3" "$4" "$(figure micro-rounds "$2" "$5" "${csvs[@]}")" \
    "$(figure micro-rounds "$2" "$6" "${csvs[@]}")"
}
micro_figures() {
  echo "micro-benchmarks ..." >&2
  window_open micro
  run_micro "$work/micro.csv" 15
  window_close micro
  micro_row "DrawSprite, one 37 x 37 sprite" ns "plain copy of 37 rows" 2 \
    BM_DrawSprite BM_PlainCopyOf37Rows
  micro_row "Timer1_Timer, 20 targets, blits, no paint" µs "its 40 blits as plain copies" 3 \
    BM_Timer1WithTwentyTargets BM_PlainCopyOfTimer1Blits
  micro_row "Picture1_MouseUp on a hit" µs \
    "its 2 blits as plain copies, and a label's new caption" 3 \
    BM_MouseUpOnAHit BM_PlainCopyOfAHitsBlitsAndCaption
  micro_row "Timer2_Timer, 20 explosions" µs "its 40 blits as plain copies" 3 \
    BM_Timer2WithTwentyExplosions BM_PlainCopyOfTimer2Blits
}

paint_figure() {
  echo "paint ..." >&2
  local paint
  paint=$(run_with_timeout 60 "$bench_bin/headpop_bench_driver" paint 300 2>/dev/null |
    grep '^paint ' || true)
  judged_in # a count of pixels: the machine's speed does not change it
  figure limit "pixels painted per movement tick / area its blits changed" \
    "$(field "$paint" ratio)" "" 2
  note "paint: $paint"
}

# Against the window with one label of text: the least that any Qt window showing text
# pays (the toolkit's fonts). The bare window, which shows none, is set beside it. Judged
# on the spread of the rounds' ratios; where time or memory straddles its budget, the game
# and the one-label window are measured again with twice the rounds.
startup_figures() {
  echo "start-up ..." >&2
  window_open startup
  measure_startup "$startup_runs"
  window_close startup
  judged_in startup
  if straddles "${startup_rounds_ms[game]}" "${startup_rounds_ms[text]}" 1.2 ||
    straddles "${startup_rounds_kb[game]}" "${startup_rounds_kb[text]}" 1.2; then
    note "start-up: an interval straddles 1.2 ×, measured again with $((2 * startup_runs)) more rounds"
    window_open startup-again
    measure_startup $((2 * startup_runs)) game text
    window_close startup-again
    judged_in startup startup-again
  fi
  figure rounds "start-up: exec to first painted title frame" ms "window with one label" 1.2 \
    "${startup_rounds_ms[game]}" "${startup_rounds_ms[text]}"
  judged_in # resident memory does not depend on other work
  figure rounds "resident memory after the first frame" kB "window with one label" 1.2 \
    "${startup_rounds_kb[game]}" "${startup_rounds_kb[text]}"
  figure info "start-up of the window with one label" "$(median ${startup_rounds_ms[text]})" \
    ms "$(median ${startup_rounds_ms[empty]})" "empty Qt Widgets window"
  figure info "resident memory of the window with one label" "$(median ${startup_rounds_kb[text]})" \
    kB "$(median ${startup_rounds_kb[empty]})" "empty Qt Widgets window"
  # The game sends its frames through the X socket (fewer wake-ups while playing); what
  # that alone costs the one-label window's first frame.
  figure info "start-up of the window with one label, frames through the socket" \
    "$(median ${startup_rounds_ms[socket]})" ms "$(median ${startup_rounds_ms[text]})" \
    "window with one label"
}

idle_figures() {
  local screen
  for screen in title level won lost; do
    echo "idle: $screen ..." >&2
    measure_idle "$screen" "$idle_seconds"
    judged_in # a count of wake-ups
    figure limit "idle on the $screen screen: wakeups of every thread in ${idle_seconds} s" \
      "$idle_all_wakeups" "" 0
  done
  # Sound is made ready after the first frame: what the title screen holds once it is.
  figure info "resident memory on the title screen, 5 s on, sound ready" "${rss_settled_kb:-nan}" \
    kB "$(median ${startup_rounds_kb[text]})" "window with one label"
}

# No shot during the CPU window; then a hit every 530 ms, each waking Timer2 from sleep.
play_figures() {
  local play_cpu play_wakeups heads
  echo "playing at level 10 for ${play_seconds} s, then ${shooting_seconds} s of hits, and the reference ..." >&2
  window_open play10
  measure_cpu "$work/play10.out" "$play_seconds" cpu-play10 \
    "$bench_bin/headpop_bench_driver" play 10 5 $((play_seconds + 3)) "$shooting_seconds"
  window_close play10
  play_cpu=$cpu_percent play_wakeups=$wakeups_per_second
  measure_cpu "$work/reference.out" "$play_seconds" cpu-reference \
    "$bench_bin/headpop_bench_empty_window" timer $((play_seconds + 6))
  # How well the machine keeps time on the measured core, for the timers' rows.
  window_open timer-reference
  "${pin[@]}" "$bench_bin/headpop_bench_empty_window" precise-timer "$play_seconds" \
    >"$work/timer-reference.out"
  window_close timer-reference
  field "$(grep '^reference_timer ' "$work/timer-reference.out" || true)" p99_dev_ms \
    >"$work/machine_timer_p99"
  machine rss-difference "$work/rss-game" "$work/rss-headpop_bench_empty_window" \
    >>"$work/notes.txt" || true
  heads=$(field "$(grep fewest_heads "$work/play10.out" || true)" fewest_heads_in_flight)
  # The wake-ups too are judged only on a quiet machine: a write that finds the X server's
  # socket full, while other work keeps the server from reading it, waits and so wakes the
  # game once more.
  judged_in cpu-play10 cpu-reference
  figure limit "CPU playing level 10 ($heads+ heads in flight), % of one core" "$play_cpu" % 1 \
    "$cpu_percent" "empty window, one 100 ms timer"
  figure ratio "wake-ups a second playing level 10, no shot, all threads" "$play_wakeups" "" \
    "$wakeups_per_second" "empty window, one 100 ms timer" 1.2
  judged_in play10 timer-reference
  figure timer-rows "$work/play10.out" timer1 "Timer1 at 100 ms"
  figure grid-rows "$work/play10.out" timer2 \
    "Timer2 on its $design_explosion_period ms grid, a hit every 530 ms"
}
