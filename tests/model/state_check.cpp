// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/model/state_check.h"

#include <utility>

namespace headpop::model {
namespace {

// kStages is the highest blast stage; stage 0 marks a free blast slot.
constexpr int kTargetSets = 3;
constexpr int kFrames = 3;
constexpr int kStages = 5;
constexpr int kWonLevel = 11;  // the level after the last, once the game is won

bool Playing(const GameState& s) { return s.gameOver == kFalse16 && !s.betweenLevels; }

// Every broken rule is appended with "; " between entries, so one check names all the faults at
// once, in the order they were tested.
class Complaints {
 public:
  void Unless(bool holds, const std::string& what) {
    if (!holds) {
      text_ += text_.empty() ? what : "; " + what;
    }
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

void CheckSlots(const GameState& s, Complaints& complaints) {
  for (const SlotNo i : SlotNo::All()) {
    const TargetSlot& t = s.targets[i];
    const std::string slot = "target " + std::to_string(i.Number());
    // The slot's numbers, as they are stored: any value may be there.
    const int kind = static_cast<int>(t.kind);
    const int path = static_cast<int>(t.pathKind);
    complaints.Unless(kind >= 0 && kind <= kTargetSets, slot + " has kind " + std::to_string(kind));
    // Frame, path and zigzag direction are checked only in occupied slots; a free slot may keep
    // stale values.
    if (t.kind != HeadKind::None) {
      complaints.Unless(t.frame >= 1 && t.frame <= kFrames,
                        slot + " has frame " + std::to_string(t.frame));
      complaints.Unless(path >= 1 && path <= kPathKinds,
                        slot + " has path kind " + std::to_string(path));
      complaints.Unless(
          t.pathKind != PathKind::Zigzag || t.zigDir == ZigDir::Left || t.zigDir == ZigDir::Right,
          slot + " zigzags in direction " + std::to_string(static_cast<int>(t.zigDir)));
    }
    // Blasts use the same slot numbers as targets, so the same loop checks both.
    const int16_t stage = s.blasts[i].blastStage;
    complaints.Unless(stage >= 0 && stage <= kStages, "blast " + std::to_string(i.Number()) +
                                                          " has stage " + std::to_string(stage));
  }
}

void CheckFlags(const GameState& s, const WindowFacts& window, Complaints& complaints) {
  const bool playing = Playing(s);
  complaints.Unless(s.level >= 0 && s.level <= kWonLevel, "level " + std::to_string(s.level));
  complaints.Unless(s.gameOver == kTrue16 || s.gameOver == kFalse16,
                    "gameOver " + std::to_string(s.gameOver));
  complaints.Unless(s.remaining >= 0, "remaining " + std::to_string(s.remaining));
  complaints.Unless(s.escaped >= 0, "escaped " + std::to_string(s.escaped));
  for (const auto& [name, enabled] :
       {std::pair{"Timer1", window.timer1Enabled}, std::pair{"Timer2", window.timer2Enabled}}) {
    // Both timers must run exactly while playing, and stop in every other state.
    complaints.Unless(enabled == playing,
                      std::string(name) + (playing ? " stopped in play" : " running out of play"));
  }
  // The interval is compared only in play, since the timer is stopped anywhere else.
  complaints.Unless(!playing || window.timer1Interval == s.interval,
                    "Timer1 interval " + std::to_string(window.timer1Interval) + " ms, level's " +
                        std::to_string(s.interval) + " ms");

  const std::optional<ScreenPicture> shown = window.shown;
  complaints.Unless(shown.has_value(), "no screen picture shown");
  // With no picture shown, none of the screen rules below can be judged.
  if (!shown) {
    return;
  }
  const std::string screen = " with " + std::string(NameOf(*shown)) + " shown";
  const bool levelComplete = s.gameOver == kFalse16 && s.betweenLevels;
  const bool over = *shown == ScreenPicture::Picture2 || *shown == ScreenPicture::winpic ||
                    *shown == ScreenPicture::losepic;
  // Each picture belongs to exactly one state: backpic only while playing, levelpic only between
  // levels of a game that is still going, and Picture2, winpic or losepic only when gameOver is
  // non-zero. For example, betweenLevels set with gameOver false while Picture2 is shown gives
  // "between levels with Picture2 shown".
  complaints.Unless(playing == (*shown == ScreenPicture::backpic),
                    std::string(playing ? "playing" : "not playing") + screen);
  complaints.Unless(levelComplete == (*shown == ScreenPicture::levelpic),
                    std::string(levelComplete ? "between levels" : "not between levels") + screen);
  complaints.Unless((s.gameOver != kFalse16) == over,
                    "gameOver " + std::to_string(s.gameOver) + screen);
  // winpic is allowed only at level 11, the level that follows a won game.
  complaints.Unless(*shown != ScreenPicture::winpic || s.level == kWonLevel,
                    "level " + std::to_string(s.level) + screen);
}

}  // namespace

std::string CheckState(const GameState& state, const WindowFacts& window) {
  Complaints complaints;
  CheckSlots(state, complaints);
  CheckFlags(state, window, complaints);
  return complaints.Take();
}

}  // namespace headpop::model
