# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# How run_bench.sh starts the whole-process measurements: the start-ups, the idle screens,
# the CPU while playing and the shots' sound. Sourced after bench_lib.sh; sets its results
# in variables that run_bench.sh reads, hence SC2034 and SC2154.
# shellcheck shell=bash disable=SC2034,SC2154

# One start-up: the launcher notes the time and execs the program, which reports its
# first frame and quits; prints that report. startup_of NAME PROGRAM MODE: "socket" is the
# one-label window with its frames through the X socket, as the game sends its own.
startup_of() {
  local out=$work/startup.out pid socket=()
  [ "$1" != socket ] || socket=(env QT_XCB_NO_MITSHM=1)
  # shellcheck disable=SC2016 # expanded by the launcher, at its exec
  "${socket[@]}" "${pin[@]}" bash -c 'export HEADPOP_BENCH_EXEC_US=${EPOCHREALTIME/./}; exec "$0" "$@"' \
    "$bench_bin/$2" "$3" >"$out" 2>/dev/null &
  pid=$!
  await_exit "$pid" 30
  grep first_frame_ms "$out" || true
}

# Start-up time and resident memory over $1 rounds, the programs in turn in each, after one
# unmeasured run of each (which fills the page cache); with names after the count, only
# those programs (measuring again for the spread). Each round's figures are added to
# startup_rounds_ms[NAME] and startup_rounds_kb[NAME].
declare -A startup_rounds_ms startup_rounds_kb
measure_startup() {
  local all=(
    "game headpop_bench_driver startup"
    "empty headpop_bench_empty_window startup"
    "text headpop_bench_empty_window startup-text"
    "socket headpop_bench_empty_window startup-text"
  )
  local rounds=$1 i entry line programs=()
  shift
  for entry in "${all[@]}"; do
    if [ $# -eq 0 ] || [[ " $* " == *" ${entry%% *} "* ]]; then
      programs+=("$entry")
    fi
  done
  for entry in "${programs[@]}"; do
    startup_of $entry >/dev/null
  done
  for ((i = 0; i < rounds; i++)); do
    for entry in "${programs[@]}"; do
      line=$(startup_of $entry)
      startup_rounds_ms[${entry%% *}]+="$(field "$line" first_frame_ms) "
      startup_rounds_kb[${entry%% *}]+="$(field "$line" rss_kb) "
    done
  done
  note "start-up ms, game: ${startup_rounds_ms[game]:-}; empty window: ${startup_rounds_ms[empty]:-}; with one label: ${startup_rounds_ms[text]:-}; with one label, frames through the socket: ${startup_rounds_ms[socket]:-}"
  note "resident kB, game: ${startup_rounds_kb[game]:-}; empty window: ${startup_rounds_kb[empty]:-}; with one label: ${startup_rounds_kb[text]:-}"
}

# One screen left alone: every thread's wakeups over $2 seconds (idle_all_wakeups), and
# what each did meanwhile; on the title, the resident memory once the sound is ready.
measure_idle() {
  local pid
  "${pin[@]}" "$bench_bin/headpop_bench_driver" "$1" $(($2 + 30)) >/dev/null 2>"$work/idle-$1.err" &
  pid=$!
  await_window "$pid"
  # The sound is made ready once the window is up: its libraries are loaded, the effects
  # decoded and uploaded to the sound server, all within the first second.
  sleep 5
  if [ "$1" = title ]; then
    machine rss-map "$pid" >"$work/rss-game"
    rss_settled_kb=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$pid/status")
  fi
  machine tasks "$pid" >"$work/idle-a"
  sleep "$2"
  machine tasks "$pid" >"$work/idle-b"
  kill "$pid" 2>/dev/null || true
  await_exit "$pid" 5
  idle_all_wakeups=$(machine task-sum "$work/idle-a" "$work/idle-b" wakeups)
  thread_notes "idle $1 over $2 s:" "$work/idle-a" "$work/idle-b" "$pid"
}

# CPU of a program over $2 seconds after 5 s of warm-up, in % of one core
# (cpu_percent), from the kernel's per-thread run time, and the wake-ups per second of all
# its threads (wakeups_per_second); the seconds are the window named $3.
# measure_cpu OUTPUT_FILE SECONDS WINDOW PROGRAM ARGS...
measure_cpu() {
  local out=$1 seconds=$2 window=$3 pid
  shift 3
  "${pin[@]}" "$@" >"$out" 2>"$out.err" &
  pid=$!
  sleep 5
  machine rss-map "$pid" >"$work/rss-$(basename "$1")"
  machine tasks "$pid" >"$work/cpu-a"
  window_open "$window"
  sleep "$seconds"
  machine tasks "$pid" >"$work/cpu-b"
  window_close "$window"
  cpu_percent=$(machine task-sum "$work/cpu-a" "$work/cpu-b" cpu_percent "$seconds")
  wakeups_per_second=$(machine task-sum "$work/cpu-a" "$work/cpu-b" wakeups_per_second "$seconds")
  await_exit "$pid" 60
  note "CPU of $(basename "$1") ${*:2} over $seconds s: ${cpu_percent} %, ${wakeups_per_second} wake-ups a second"
  grep '^timer' "$out" | sed 's/^/    /' >>"$work/notes.txt" || true
  thread_notes "" "$work/cpu-a" "$work/cpu-b"
}

# Plays level 1 and shoots $2 times at the playfield through the X server, timing each
# shot's sound at the null sink: measure_shots OUTPUT_FILE SHOTS [SAMPLE SINK]. With SAMPLE
# and SINK, each shot is followed by the reference, the same sample played from the
# server's cache, and the game plays for as long as the rounds take, then is ended;
# without them it plays for 48 s and quits by itself. Sets sound_line and, with SAMPLE,
# rounds_game and rounds_reference.
measure_shots() {
  local out=$1 pid line deadline=$((SECONDS + 15)) seconds=45 probe_args=()
  if [ $# -ge 4 ]; then
    seconds=$((8 * $2 + 10))
    probe_args=("$3" "$4")
  fi
  "${pin[@]}" "$bench_bin/headpop_bench_driver" play 1 3 "$seconds" >"$out" 2>"$out.err" &
  pid=$!
  until grep -qs '^click_x=' "$out" || [ "$SECONDS" -ge "$deadline" ]; do
    sleep 0.05
  done
  line=$(grep '^click_x=' "$out" || true)
  await_window "$pid"
  sleep 3
  machine tasks "$pid" >"$work/shots-a"
  run_with_timeout $((seconds + 30)) "$bench_bin/headpop_bench_sound_latency" \
    "$(field "$line" click_x)" "$(field "$line" click_y)" "${4:-headpop_bench}.monitor" "$2" \
    "${probe_args[@]}" >"$out.sound" 2>&1 || true
  machine tasks "$pid" >"$work/shots-b"
  sound_line=$(grep '^sound_latency_ms' "$out.sound" || true)
  note "sound latency, $(basename "$out"): ${sound_line:-no result}"
  grep '^reference_latency_ms\|^rounds_ms' "$out.sound" | sed 's/^/  /' >>"$work/notes.txt" || true
  grep -v '^reference_latency_ms\|^rounds_ms\|^sound_latency' "$out.sound" | sed 's/^/    /' \
    >>"$work/notes.txt" || true
  thread_notes "  while the shots were fired," "$work/shots-a" "$work/shots-b"
  line=$(grep '^rounds_ms' "$out.sound" || true)
  rounds_game=$(field "$line" game | tr ',' ' ')
  rounds_reference=$(field "$line" reference | tr ',' ' ')
  if [ ${#probe_args[@]} -gt 0 ]; then
    await_exit "$pid" 0
    return
  fi
  await_exit "$pid" 60
  note "  PlayEffect on the game thread: $(grep '^play_effect_us' "$out" || echo not timed)"
}
