#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game read and driven over the accessibility bus, as a screen reader does: the
# controls by role and name, and Start and About pressed through their actions, which do
# what a click does.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

reader() { /usr/bin/python3 "$E2E_DIR/screen_reader.py" "$@" 2>>"$work/reader.log"; }
# The label's name once it reads TEXT.
name_is() { [ "$(reader name "$1")" = "$2" ]; }

start_x
start_a11y_bus
# A screen reader starting says so on the bus; the toolkit then opens its side of it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true >/dev/null || fail "cannot turn the accessibility bus on"
screen_reference picture2 "$work/title.png"
screen_reference backpic "$work/back.png"

start_game "$GAME"
expect_screen "the title picture fills the playfield" "$work/title.png" "$PLAYFIELD" 5
wait_until 10 reader controls || true
: >"$work/reader.log"
if reader controls; then
  note "Start, Quit, the playfield, the labels and About read by role, name and action"
else
  check_failed "the controls as a reader finds them: $(tail -n 8 "$work/reader.log")"
fi

reader press Start || check_failed "Start's press action failed"
if wait_until 3 name_is Score " 0" && wait_until 3 name_is Level " 1"; then
  note "Start pressed: score and level read \" 0\" and \" 1\""
else
  check_failed "Start pressed: score reads '$(reader name Score)', level '$(reader name Level)'"
fi
if wait_until 2 heads_rise "$work/back.png"; then
  note "Start pressed: heads rise on the background"
else
  check_failed "Start pressed: no heads on the background within 2 s"
fi

reader press "About ?" || check_failed "About's press action failed"
expect_screen "About pressed: the title picture is back" "$work/title.png" "$PLAYFIELD"
sleep 0.5 # a few movement ticks: nothing may move on the title any more
expect_screen "About pressed: the game has stopped" "$work/title.png" "$PLAYFIELD" 0
finish
