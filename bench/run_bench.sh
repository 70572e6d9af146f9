#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark of Headpop against its budget and prints one table: figure,
# measured, budget, reference, ratio, verdict. Each figure is measured side by side with
# its reference in this one run, and a figure of time is judged only if the machine was
# quiet while it was measured (bench_lib.sh, "verdicts"); a ratio over rounds fails only
# where its whole interval lies above the budget, and is measured again where it
# straddles it (bench_lib.sh, "spread over rounds"); the exit status is non-zero only for
# a budget missed. Usage: bench/run_bench.sh [BUILD_DIR]  (default
# build/release). It starts its own X server (Xvfb) and sound servers (PulseAudio, then
# PipeWire, each with a null sink) and ends them by their process ids.
#
# Knobs (environment): BENCH_QUIET_WAIT seconds to wait for a quiet CPU (default 120),
# BENCH_QUIET_IDLE the idle share in % that counts as quiet (85), BENCH_SECONDS length of
# the CPU window while playing (30), BENCH_IDLE_SECONDS (10), BENCH_STARTUP_RUNS (11),
# BENCH_SHOTS (20), BENCH_ONLY=sound (the sound's figures alone).
set -euo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}
build=$(cd "$build" && pwd)
bench_bin=$build/bench
# The timers' periods, as the design states them.
# shellcheck source=/dev/null
source "$build/design/design.sh"
quiet_wait=${BENCH_QUIET_WAIT:-120}
play_seconds=${BENCH_SECONDS:-30}
idle_seconds=${BENCH_IDLE_SECONDS:-10}
startup_runs=${BENCH_STARTUP_RUNS:-11}
shots=${BENCH_SHOTS:-20}
shooting_seconds=20

programs=(headpop_micro_bench headpop_bench_driver headpop_bench_empty_window
  headpop_bench_sound_latency)
[ "${BENCH_ONLY:-}" != sound ] || programs=(headpop_bench_driver headpop_bench_sound_latency)
for program in "${programs[@]}"; do
  if [ ! -x "$bench_bin/$program" ]; then
    echo "missing $bench_bin/$program: build first (make bench does)" >&2
    exit 1
  fi
done

work=$(mktemp -d /tmp/headpop-bench.XXXXXX)
rows=$work/rows.tsv
notes=$work/notes.txt
: >"$rows"
: >"$notes"

# shellcheck source=bench/bench_lib.sh
source "$here/bench_lib.sh"

# Ends what this script started and has not yet reaped: the servers, and any program a
# failed step left running. A reaped process's id is never signalled, as it may be reused.
cleanup() {
  local pid
  for pid in $(jobs -p); do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# ---------------------------------------------------------------- a quiet CPU
wait_for_quiet_cpu "$quiet_wait"

# The measured programs run on one core; this script, its helpers (every awk and cat of
# the /proc readings) and the servers it starts run on the other, where there are two.
pin=()
if [ "$(nproc)" -ge 2 ]; then
  pin=(taskset -c 1)
  taskset -pc 0 $$ >/dev/null
fi

# ---------------------------------------------------------------- the sound
# Level 1 on PulseAudio: Timer1 at 200 ms, and the shots' sound against its fixed budget.
sound_on_pulseaudio() {
  echo "playing at level 1, ${shots} shots ..." >&2
  window_open level1
  measure_shots "$work/play1.out" "$shots"
  window_close level1
  judged_in level1 timer-reference
  timer_rows "$work/play1.out" timer1 "Timer1 at 200 ms"
  judged_in level1
  row_limit "sound on PulseAudio: button release to first sound at the sink, median of $sound_count" \
    "$sound_median" ms 30
  row_limit "sound on PulseAudio: button release to first sound at the sink, worst of $sound_count" \
    "$sound_worst" ms 60
}

# The same shots on PipeWire, whose own scheduling sets a floor under any client's sound:
# each round a shot, then the same sample played from the server's cache by pactl after
# the same quiet. Judged on the spread of the rounds' ratios, measured again with as many
# rounds more where it straddles the budget.
sound_on_pipewire() {
  local game reference
  if [ -z "$pipewire_up" ]; then
    row "sound on PipeWire: the server did not start (see the notes)" "-" "" "" "" "" "FAIL"
    return
  fi
  echo "sound on PipeWire, ${shots} shots and as many references ..." >&2
  window_open pipewire
  measure_shots "$work/pipewire.out" "$shots" "$reference_sample" headpop_bench
  window_close pipewire
  game=$rounds_game reference=$rounds_reference
  judged_in pipewire
  if straddles "$game" "$reference" 1.2; then
    echo "sound on PipeWire: its interval straddles 1.2 ×, measured again with $shots more rounds" >>"$notes"
    window_open pipewire-again
    measure_shots "$work/pipewire-again.out" "$shots" "$reference_sample" headpop_bench
    window_close pipewire-again
    game+=" $rounds_game" reference+=" $rounds_reference"
    judged_in pipewire pipewire-again
  fi
  row_ratio_rounds "sound on PipeWire: button release to first sound at the sink, median of $(wc -w <<<"$game") rounds" \
    ms "pactl play-sample of the same sample from the cache" 1.2 "$game" "$reference"
}

# BENCH_ONLY=sound: the sound's figures alone (Timer1 at 200 ms comes with them, without
# the bare timer beside it).
if [ "${BENCH_ONLY:-}" = sound ]; then
  start_servers
  export QT_QPA_PLATFORM=xcb
  sound_on_pulseaudio
  switch_to_pipewire
  sound_on_pipewire
  print_report
  exit
fi

# ---------------------------------------------------------------- micro-benchmarks
# Each against a reference timed in the same run, interleaved with it: the same blits as
# plain copies. The blit may take twice its copy (it reads two images where the copy
# reads one); a tick, half as much again for moving the heads and asking for the
# repaint; a hit, as much over what any window pays to show one (its blits and a new
# caption), for testing the twenty heads and asking for the sound and the repaint.
echo "micro-benchmarks ..." >&2
# run_micro CSV REPETITIONS [FILTER]: every repetition's time is kept, for the spread.
run_micro() {
  "${pin[@]}" "$bench_bin/headpop_micro_bench" --benchmark_repetitions="$2" \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.05 \
    --benchmark_filter="${3:-.}" --benchmark_format=csv >"$1" 2>>"$work/micro.err"
}
in_unit() { awk -v d="$1" '{ for (i = 1; i <= NF; i++) printf "%.3f ", $i / d }' <<<"$2"; }
# micro_row FIGURE UNIT REF_NAME MAX BENCHMARK REFERENCE_BENCHMARK: judged on the spread of
# the repetitions' ratios, measured again with 31 more where it straddles the budget.
micro_row() {
  local divisor=1 csvs values references again
  [ "$2" = µs ] && divisor=1000
  judged_in micro
  csvs=("$work"/micro.csv)
  values=$(in_unit "$divisor" "$(micro_rounds_ns "$5" "${csvs[@]}")")
  references=$(in_unit "$divisor" "$(micro_rounds_ns "$6" "${csvs[@]}")")
  if straddles "$values" "$references" "$4"; then
    again=micro-again-$5
    echo "$1: its interval straddles $4 ×, measured again with 31 more repetitions" >>"$notes"
    window_open "$again"
    run_micro "$work/$again.csv" 31 "^($5|$6)\$"
    window_close "$again"
    judged_in micro "$again"
    csvs+=("$work/$again.csv")
    values=$(in_unit "$divisor" "$(micro_rounds_ns "$5" "${csvs[@]}")")
    references=$(in_unit "$divisor" "$(micro_rounds_ns "$6" "${csvs[@]}")")
  fi
  row_ratio_rounds "$1" "$2" "$3" "$4" "$values" "$references"
}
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

# ---------------------------------------------------------------- servers
start_servers
export QT_QPA_PLATFORM=xcb

# ---------------------------------------------------------------- paint
echo "paint ..." >&2
paint=$(run_with_timeout 60 "$bench_bin/headpop_bench_driver" paint 300 2>/dev/null |
  grep '^paint ' || true)
paint_ratio=$(field "$paint" ratio)
judged_in  # a count of pixels: the machine's speed does not change it
row_limit "pixels painted per movement tick / area its blits changed" "$paint_ratio" "" 2
echo "paint: $paint" >>"$notes"

# ---------------------------------------------------------------- start-up
# Against the window with one label of text: the least that any Qt window showing text
# pays (the toolkit's fonts). The bare window, which shows none, is set beside it.
echo "start-up ..." >&2
window_open startup
measure_startup "$startup_runs"
window_close startup
judged_in startup
# Judged on the spread of the rounds' ratios; where time or memory straddles its budget,
# the game and the one-label window are measured again with twice the rounds.
if straddles "${startup_rounds_ms[game]}" "${startup_rounds_ms[text]}" 1.2 ||
  straddles "${startup_rounds_kb[game]}" "${startup_rounds_kb[text]}" 1.2; then
  echo "start-up: an interval straddles 1.2 ×, measured again with $((2 * startup_runs)) more rounds" >>"$notes"
  window_open startup-again
  measure_startup $((2 * startup_runs)) game text
  window_close startup-again
  judged_in startup startup-again
fi
row_ratio_rounds "start-up: exec to first painted title frame" ms "window with one label" 1.2 \
  "${startup_rounds_ms[game]}" "${startup_rounds_ms[text]}"
judged_in  # resident memory does not depend on other work
row_ratio_rounds "resident memory after the first frame" kB "window with one label" 1.2 \
  "${startup_rounds_kb[game]}" "${startup_rounds_kb[text]}"
row_info "start-up of the window with one label" "$startup_text_ms" ms \
  "$startup_empty_ms" "empty Qt Widgets window"
row_info "resident memory of the window with one label" "$rss_text_kb" kB \
  "$rss_empty_kb" "empty Qt Widgets window"
# The game sends its frames through the X socket (fewer wake-ups while playing); what
# that alone costs the one-label window's first frame.
row_info "start-up of the window with one label, frames through the socket" \
  "$startup_socket_ms" ms "$startup_text_ms" "window with one label"

# ---------------------------------------------------------------- idle screens
for screen in title level won lost; do
  echo "idle: $screen ..." >&2
  measure_idle "$screen" "$idle_seconds"
  judged_in  # a count of wake-ups
  row_limit "idle on the $screen screen: wakeups of every thread in ${idle_seconds} s" \
    "$idle_all_wakeups" "" 0
done
# Sound is made ready after the first frame: what the title screen holds once it is.
row_info "resident memory on the title screen, 5 s on, sound ready" "${rss_settled_kb:-nan}" kB \
  "$rss_text_kb" "window with one label"

# ---------------------------------------------------------------- playing at level 10
# No shot during the CPU window; then a hit every 530 ms, each waking Timer2 from sleep.
echo "playing at level 10 for ${play_seconds} s, then ${shooting_seconds} s of hits, and the reference ..." >&2
window_open play10
measure_cpu "$work/play10.out" "$play_seconds" cpu-play10 \
  "$bench_bin/headpop_bench_driver" play 10 5 $((play_seconds + 3)) "$shooting_seconds"
window_close play10
play_cpu=$cpu_percent
play_wakeups=$wakeups_per_second
measure_cpu "$work/reference.out" "$play_seconds" cpu-reference \
  "$bench_bin/headpop_bench_empty_window" timer $((play_seconds + 6))
reference_cpu=$cpu_percent
reference_wakeups=$wakeups_per_second
# How well the machine keeps time on the measured core, for the timers' rows.
window_open timer-reference
"${pin[@]}" "$bench_bin/headpop_bench_empty_window" precise-timer "$play_seconds" \
  >"$work/timer-reference.out"
window_close timer-reference
machine_timer_p99=$(field "$(grep '^reference_timer ' "$work/timer-reference.out" || true)" \
  p99_dev_ms)
note_resident_difference "$work/rss-game" "$work/rss-headpop_bench_empty_window"
heads=$(field "$(grep fewest_heads "$work/play10.out" || true)" fewest_heads_in_flight)
# The wake-ups too are judged only on a quiet machine: a write that finds the X server's
# socket full, while other work keeps the server from reading it, waits and so wakes the
# game once more.
judged_in cpu-play10 cpu-reference
row_limit "CPU playing level 10 ($heads+ heads in flight), % of one core" "$play_cpu" % 1 \
  "$reference_cpu" "empty window, one 100 ms timer"
row_ratio "wake-ups a second playing level 10, no shot, all threads" "$play_wakeups" "" \
  "$reference_wakeups" "empty window, one 100 ms timer" 1.2
judged_in play10 timer-reference
timer_rows "$work/play10.out" timer1 "Timer1 at 100 ms"
# shellcheck disable=SC2154  # from design.sh
grid_rows "$work/play10.out" timer2 \
  "Timer2 on its $design_explosion_period ms grid, a hit every 530 ms"

# ---------------------------------------------------------------- level 1, shooting
sound_on_pulseaudio
switch_to_pipewire
sound_on_pipewire
end_pipewire

# ---------------------------------------------------------------- the page
echo "the page in headless Chromium ..." >&2
"$here/web_bench.sh" "$build" "$rows" "$notes"

print_report
