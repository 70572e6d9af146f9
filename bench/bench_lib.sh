# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the benchmarks' scripts share: the servers, waiting for the programs they start, and
# the calls into bench/verdicts.py (each figure recorded with the windows it is judged in,
# the table made from them) and bench/machine.py (the /proc readings). Sourced, not run; it
# uses the sourcing script's $work (the run's folder: records, windows, notes), $pin and
# $bench_bin. It sets results in variables that the scripts read, hence SC2034 and SC2154.
# shellcheck shell=bash disable=SC2034,SC2154

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's Python, whatever python3 comes first on PATH; it leaves no compiled files in the
# source tree.
bench_python=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1
# Every process under the top script counts as the benchmarks' own (machine.py).
export BENCH_TOP_PID=${BENCH_TOP_PID:-$$}

# A figure recorded (verdicts.py's command line); a step that breaks is noted, and the run
# goes on to print its whole table.
verdicts() { "$bench_python" "$bench_dir/verdicts.py" "$work" "$@"; }
figure() { verdicts "$@" || note "verdicts.py $1 failed: $2"; }
report() { verdicts report "$quiet_idle"; }
machine() { "$bench_python" "$bench_dir/machine.py" "$work" "$@"; }
note() { echo "$*" >>"$work/notes.txt"; }

# The windows the figures that follow are judged in (a figure and its reference may have
# one each): judged_in NAME..., or judged_in with none for counts and sizes, always judged.
judged_in() { printf '%s\n' "$@" >"$work/judged"; }
window_open() { machine window-open "$1"; }
window_close() { machine window-close "$1"; }
# True where a ratio over rounds straddles MAX on a quiet machine, so that more rounds could
# settle it: straddles VALUES REFERENCES MAX.
straddles() { verdicts straddles "$@"; }
median() { figure median "$@"; }

# The value of key=value in a line of such words.
field() {
  local word
  for word in $1; do
    if [[ $word == "$2="* ]]; then
      echo "${word#*=}"
      return
    fi
  done
}

# Waits up to $1 seconds for a quiet machine; sets quiet_idle and notes a wait that ran out.
wait_for_quiet_cpu() {
  quiet_idle=$(machine wait-quiet "$1")
  if [ "$quiet_idle" -lt "${BENCH_QUIET_IDLE:-85}" ]; then
    note "CPU still busy after $1 s (${quiet_idle} % idle): figures measured while it stays busy are not judged"
  fi
}

# ---------------------------------------------------------------- servers
run_with_timeout() { timeout --kill-after=5 "$@"; }

# shellcheck source=scripts/test-servers.sh
source "$bench_dir/../scripts/test-servers.sh"

# An X server and a sound server with the null sink headpop_bench (scripts/test-servers.sh);
# the measured programs get a home and a runtime folder of their own in $work.
start_servers() {
  servers_dir=$work
  start_x
  start_pulse headpop_bench
  mkdir -p "$work/home" "$work/run"
  chmod 700 "$work/run"
  export HOME=$work/home XDG_RUNTIME_DIR=$work/run
}

# PipeWire (pipewire, WirePlumber and pipewire-pulse) in place of PulseAudio, with the same
# null sink, kept running by a stream of silence, and the game's own fire.wav in its sample
# cache as reference_sample, for the reference shots. pipewire_up says whether it all
# came up; if not, the servers' logs go to the notes.
reference_sample=headpop_bench_reference
switch_to_pipewire() {
  end_process "$pulse_pid"
  pipewire_up=''
  if start_pipewire headpop_bench 2>>"$work/notes.txt" &&
    pactl upload-sample "$bench_bin/../bin/fire.wav" "$reference_sample" 2>>"$work/notes.txt"; then
    pipewire_up=yes
  fi
}

# Ends PipeWire and its session bus, the last started first, so that nothing of theirs runs
# beside the figures that follow.
end_pipewire() {
  local pid
  for pid in "${silence_pid:-}" "${pipewire_pulse_pid:-}" "${wireplumber_pid:-}" \
    "${pipewire_pid:-}" "${dbus_pid:-}"; do
    [ -z "$pid" ] || end_process "$pid"
  done
  unset DBUS_SESSION_BUS_ADDRESS dbus_pid
}

# ---------------------------------------------------------------- the measured programs
# Waits for a background program to end by itself, then for at most $2 more seconds.
await_exit() {
  local deadline=$((SECONDS + $2))
  while kill -0 "$1" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
  done
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Waits until a program's window is on the X screen.
await_window() {
  run_with_timeout 15 xdotool search --sync --onlyvisible --pid "$1" >/dev/null 2>&1 || true
}

# What every thread of a program did between two snapshots (machine.py tasks), for the
# notes: thread_notes TITLE BEFORE AFTER [GAME_PID]
thread_notes() {
  note "$1 per thread (wakeups, preemptions, CPU µs):"
  machine task-notes "$2" "$3" "${@:4}" >>"$work/notes.txt"
}
