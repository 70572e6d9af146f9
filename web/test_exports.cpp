// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What only the page's tests call: the rules' state and the window's, read as JSON with a
// name for every field. Linked into the test build of the module (headpop_test.wasm), never
// into the one the site serves.
#include <array>
#include <cstdio>
#include <string>

#include "web/front_end.h"

#define HEADPOP_EXPORT(name) __attribute__((export_name(#name)))

namespace headpop {
namespace {

std::string stateText;

// A position with every digit a float holds.
std::string Position(float value) {
  std::array<char, 32> digits{};
  const int length =
      std::snprintf(digits.data(), digits.size(), "%.9g", static_cast<double>(value));
  return {digits.data(), static_cast<std::size_t>(length)};
}

std::string Boolean(bool value) { return value ? "true" : "false"; }

std::string Field(const char* name, const std::string& value) {
  return std::string("\"") + name + "\":" + value;
}

std::string Field(const char* name, int value) { return Field(name, std::to_string(value)); }

}  // namespace
}  // namespace headpop

extern "C" {

// The state as one JSON object, ended by a NUL: gameOver, betweenLevels, level, score,
// remaining, escaped, interval (the level's), soundOn; the window's shown screen (its
// number among the screens, ScreenPicture's order, or null), timer1 and timer2 (enabled)
// and timer1Interval; then targets and blasts, one object per slot, slot 1 first.
HEADPOP_EXPORT(State_Json) const char* State_Json() {
  using headpop::Boolean;
  using headpop::Field;
  using headpop::GameTimer;
  using headpop::Position;
  headpop::WebFrontEnd& frontEnd = headpop::FrontEnd();
  const headpop::GameState& s = frontEnd.Rules().State();
  const headpop::WebWindow& window = frontEnd.Window();
  const auto shown = window.ShownScreen();
  std::string& t = headpop::stateText;
  t = "{" + Field("gameOver", s.gameOver) + "," + Field("betweenLevels", Boolean(s.betweenLevels)) +
      "," + Field("level", s.level) + "," + Field("score", s.score) + "," +
      Field("remaining", s.remaining) + "," + Field("escaped", s.escaped) + "," +
      Field("interval", s.interval) + "," + Field("soundOn", Boolean(s.soundOn)) + "," +
      Field("shown", shown ? std::to_string(static_cast<int>(*shown)) : "null") + "," +
      Field("timer1", Boolean(window.TimerEnabled(GameTimer::Timer1))) + "," +
      Field("timer2", Boolean(window.TimerEnabled(GameTimer::Timer2))) + "," +
      Field("timer1Interval", window.Timer1Interval()) + ",\"targets\":[";
  for (const headpop::SlotNo i : headpop::SlotNo::All()) {
    const headpop::TargetSlot& target = s.targets[i];
    t += (i.Number() == headpop::SlotNo::kFirst ? "{" : ",{") + Field("slot", i.Number()) + "," +
         Field("kind", static_cast<int>(target.kind)) + "," + Field("x", Position(target.posX)) +
         "," + Field("y", Position(target.posY)) + "," + Field("frame", target.frame) + "}";
  }
  t += "],\"blasts\":[";
  for (const headpop::SlotNo j : headpop::SlotNo::All()) {
    const headpop::BlastSlot& blast = s.blasts[j];
    t += (j.Number() == headpop::SlotNo::kFirst ? "{" : ",{") + Field("slot", j.Number()) + "," +
         Field("stage", blast.blastStage) + "," + Field("x", Position(blast.blastX)) + "," +
         Field("y", Position(blast.blastY)) + "}";
  }
  t += "]}";
  return t.c_str();
}

}  // extern "C"
