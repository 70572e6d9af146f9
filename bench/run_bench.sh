#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark of Headpop against its budget and prints one table: figure,
# measured, budget, reference, ratio, verdict. Each figure is measured side by side with
# its reference in this one run; bench/verdicts.py judges it (a time only if the machine
# was quiet while it was measured, a ratio over rounds on its interval, measured again
# where that straddles the budget) and prints the table; the exit status is non-zero only
# for a budget missed where it was judged. Usage: bench/run_bench.sh [BUILD_DIR] (default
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
: >"$work/notes.txt"

# shellcheck source=bench/bench_lib.sh
source "$here/bench_lib.sh"
# shellcheck source=bench/measure_lib.sh
source "$here/measure_lib.sh"
# shellcheck source=bench/desktop_figures.sh
source "$here/desktop_figures.sh"
# shellcheck source=bench/sound_figures.sh
source "$here/sound_figures.sh"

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

wait_for_quiet_cpu "$quiet_wait"

# The measured programs run on one core; this script, its helpers (every reading of /proc)
# and the servers it starts run on the other, where there are two.
pin=()
if [ "$(nproc)" -ge 2 ]; then
  pin=(taskset -c 1)
  taskset -pc 0 $$ >/dev/null
fi

# BENCH_ONLY=sound: the sound's figures alone (Timer1 at 200 ms comes with them, without
# the bare timer beside it).
if [ "${BENCH_ONLY:-}" != sound ]; then
  micro_figures
fi
start_servers
export QT_QPA_PLATFORM=xcb
if [ "${BENCH_ONLY:-}" != sound ]; then
  paint_figure
  startup_figures
  idle_figures
  play_figures
fi
sound_on_pulseaudio
switch_to_pipewire
sound_on_pipewire
end_pipewire

if [ "${BENCH_ONLY:-}" != sound ]; then
  echo "the page in headless Chromium ..." >&2
  # Its figures go to the same records; if it breaks off, that is noted, and the table is
  # printed whole all the same.
  "$here/web_bench.sh" "$build" "$work" || note "the page's benchmark ended with status $?"
fi

report
