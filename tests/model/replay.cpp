// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/model/replay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "tests/model/float_text.h"

namespace headpop::model {
namespace {

// These are the last pixel column and row of the field. 18 is the middle pixel of a 37-pixel
// sprite, counted from 0. The round limit only keeps ClearLevel from running forever.
constexpr int kLastColumn = 308;
constexpr int kLastRow = 292;
constexpr int kToCentre = 18;
constexpr int kRoundsPerLevel = 2000;  // far more than any level needs

// Only occupied target slots and blasts with a non-zero stage are listed. FloatText prints the
// floats exactly, so traces from different drivers can be compared character for character.
std::string Entry(const std::string& event, Screen state, const GameState& s) {
  std::string text = event + ": " + std::string(NameOf(state)) + " level " +
                     std::to_string(s.level) + " score " + std::to_string(s.score) + " remaining " +
                     std::to_string(s.remaining) + " escaped " + std::to_string(s.escaped) + "\n";
  for (const SlotNo i : SlotNo::All()) {
    const TargetSlot& t = s.targets[i];
    if (t.kind != HeadKind::None) {
      text += "  target " + std::to_string(i.Number()) + " kind " +
              std::to_string(static_cast<int>(t.kind)) + " x " + FloatText(t.posX) + " y " +
              FloatText(t.posY) + " frame " + std::to_string(t.frame) + " path " +
              std::to_string(static_cast<int>(t.pathKind)) + "\n";
    }
  }
  for (const SlotNo j : SlotNo::All()) {
    const BlastSlot& b = s.blasts[j];
    if (b.blastStage != 0) {
      text += "  blast " + std::to_string(j.Number()) + " stage " + std::to_string(b.blastStage) +
              " x " + FloatText(b.blastX) + " y " + FloatText(b.blastY) + "\n";
    }
  }
  return text;
}

// The pixel a player would click to hit a target in view: its middle, kept on the field.
bool AimPoint(const TargetSlot& t, int& x, int& y) {
  const int left = static_cast<int>(std::lround(t.posX));
  const int top = static_cast<int>(std::lround(t.posY));
  if (t.kind == HeadKind::None || top > kLastRow || left > kLastColumn) {
    return false;
  }
  x = std::clamp(left + kToCentre, 0, kLastColumn);
  y = std::clamp(top + kToCentre, 0, kLastRow);
  return true;
}

}  // namespace

void Replay::Note(const std::string& text) { trace_ += "-- " + text + "\n"; }

// Events are counted even while recording is off, so the numbers in failures and notes stay the
// same either way. After the first failure is found, Check is no longer called.
void Replay::After(const std::string& event) {
  ++events_;
  if (recording_) {
    trace_ += std::to_string(events_) + " " + Entry(event, Now(), State());
  }
  if (failure_.empty()) {
    if (std::string found = driver_.Check(); !found.empty()) {
      failure_ = "after event " + std::to_string(events_) + " (" + event + "): " + found;
    }
  }
}

void Replay::Start() {
  driver_.Start();
  After("Start");
}

void Replay::About() {
  driver_.About();
  After("About");
}

void Replay::Tick(GameTimer timer) {
  const char* name = timer == GameTimer::Timer1 ? "Timer1" : "Timer2";
  After(driver_.Tick(timer) ? name : std::string(name) + " (stopped)");
}

void Replay::Shoot(int x, int y) {
  driver_.Shoot(x, y);
  After("shot at " + std::to_string(x) + ", " + std::to_string(y));
}

void Replay::ShootEveryTargetInView() {
  for (const SlotNo i : SlotNo::All()) {
    int x = 0;
    int y = 0;
    // The screen is read again before every shot, because hitting the last target can end the
    // level; later slots must not be shot on another screen.
    if (Now() == Screen::Playing && AimPoint(State().targets[i], x, y)) {
      Shoot(x, y);
    }
  }
}

void Replay::PlayRound() {
  ShootEveryTargetInView();
  Tick(GameTimer::Timer2);
  Tick(GameTimer::Timer1);
}

bool Replay::ClearLevel() {
  const int16_t level = State().level;
  // The level is over once the screen leaves Playing or the level number changes. A failure found
  // earlier is kept in place of the "never ended" message.
  for (int round = 0; round < kRoundsPerLevel; ++round) {
    if (Now() != Screen::Playing || State().level != level) {
      return true;
    }
    PlayRound();
  }
  if (failure_.empty()) {
    failure_ = "level " + std::to_string(level) + " never ended";
  }
  return false;
}

void Replay::PlayUntilLevel(int level) {
  Start();
  while (Now() == Screen::Playing && State().level < level) {
    if (!ClearLevel()) {
      return;
    }
    // Only a finished level leads to BetweenLevels. A lost or won game leaves the Playing screen,
    // so the while loop ends there.
    if (Now() == Screen::BetweenLevels) {
      Note("level " + std::to_string(State().level) + " after event " + std::to_string(events_) +
           ", score " + std::to_string(State().score));
      Start();
    }
  }
}

}  // namespace headpop::model
