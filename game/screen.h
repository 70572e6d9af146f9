// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/game_state.h"
#include "game/game_window.h"

namespace headpop {

// The screens a player can tell apart. The rules keep no screen of their own: it follows
// from gameOver, betweenLevels and the picture on the playfield, which ScreenOf reads.
enum class Screen : uint8_t {
  Title,          // Picture2: before the first game, and after About
  Playing,        // backpic, the timers running
  BetweenLevels,  // levelpic: a level is complete; the start button plays the next
  Won,            // winpic
  Lost,           // losepic
};

// The screen that the flags and the picture shown make together. gameOver comes first, as in
// Command1_Click: a game in progress is playing or between levels whatever the picture; once
// it is over, only the picture tells the title from the endings. Before any picture is
// shown, a game that is over is on its title.
constexpr Screen ScreenOf(const GameState& state, std::optional<ScreenPicture> shown) {
  if (state.gameOver == kFalse16) {
    return state.betweenLevels ? Screen::BetweenLevels : Screen::Playing;
  }
  switch (shown.value_or(ScreenPicture::Picture2)) {
    case ScreenPicture::winpic:
      return Screen::Won;
    case ScreenPicture::losepic:
      return Screen::Lost;
    case ScreenPicture::Picture2:
    case ScreenPicture::backpic:
    case ScreenPicture::levelpic:
      break;
  }
  return Screen::Title;
}

constexpr std::string_view NameOf(Screen screen) {
  switch (screen) {
    case Screen::Title:
      return "Title";
    case Screen::Playing:
      return "Playing";
    case Screen::BetweenLevels:
      return "BetweenLevels";
    case Screen::Won:
      return "Won";
    case Screen::Lost:
      break;
  }
  return "Lost";
}

inline constexpr int kScreenCount = static_cast<int>(Screen::Lost) + 1;

}  // namespace headpop
