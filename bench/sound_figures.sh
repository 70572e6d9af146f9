# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The sound's figures of run_bench.sh: level 1 on PulseAudio (Timer1 at 200 ms, and the
# shots' sound against its fixed budget), then the same shots on PipeWire against the same
# sample played from the server's cache. Sourced after measure_lib.sh.
# shellcheck shell=bash disable=SC2154

sound_on_pulseaudio() {
  local count
  echo "playing at level 1, ${shots} shots ..." >&2
  window_open level1
  measure_shots "$work/play1.out" "$shots"
  window_close level1
  judged_in level1 timer-reference
  figure timer-rows "$work/play1.out" timer1 "Timer1 at 200 ms"
  judged_in level1
  count=$(field "$sound_line" n)
  figure limit "sound on PulseAudio: button release to first sound at the sink, median of $count" \
    "$(field "$sound_line" median)" ms 30
  figure limit "sound on PulseAudio: button release to first sound at the sink, worst of $count" \
    "$(field "$sound_line" max)" ms 60
}

# PipeWire's own scheduling sets a floor under any client's sound: each round a shot, then
# the same sample played from the server's cache by a client of the probe's own,
# connected from the start as the game is, after the same quiet. Judged on the
# spread of the rounds' ratios, measured again with as many rounds more where it straddles
# the budget.
sound_on_pipewire() {
  local game reference
  if [ -z "$pipewire_up" ]; then
    figure failed "sound on PipeWire: the server did not start (see the notes)"
    return
  fi
  echo "sound on PipeWire, ${shots} shots and as many references ..." >&2
  window_open pipewire
  measure_shots "$work/pipewire.out" "$shots" "$reference_sample" headpop_bench
  window_close pipewire
  game=$rounds_game reference=$rounds_reference
  judged_in pipewire
  if straddles "$game" "$reference" 1.2; then
    note "sound on PipeWire: its interval straddles 1.2 ×, measured again with $shots more rounds"
    window_open pipewire-again
    measure_shots "$work/pipewire-again.out" "$shots" "$reference_sample" headpop_bench
    window_close pipewire-again
    game+=" $rounds_game" reference+=" $rounds_reference"
    judged_in pipewire pipewire-again
  fi
  figure rounds "sound on PipeWire: button release to first sound at the sink, median of $(wc -w <<<"$game") rounds" \
    ms "the same sample from the cache, by a client connected from the start" 1.2 "$game" "$reference"
}
