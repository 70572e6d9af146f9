// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The design of the game, stated once: its timers, its sprite sets and screen pictures
// with their files, and the window's layout. The rules, every front-end, the generators,
// the tests and the benchmarks read these; the page gets them as design.js and design.css,
// which tools/designgen writes from this file at build time. No toolkit here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace headpop {

// The sprite sets: the three target kinds (item = animation frame 1..3) and the
// explosion stages (item 1..5).
enum class SpriteSet : uint8_t { pic1, pic2, pic3, ledakpic };

// The holders of the screen pictures.
enum class ScreenPicture : uint8_t { Picture2, backpic, levelpic, winpic, losepic };

enum class GameTimer : uint8_t { Timer1, Timer2 };

// The names the game gives its sprite sets and picture holders.
constexpr std::string_view NameOf(SpriteSet set) {
  switch (set) {
    case SpriteSet::pic1:
      return "pic1";
    case SpriteSet::pic2:
      return "pic2";
    case SpriteSet::pic3:
      return "pic3";
    case SpriteSet::ledakpic:
      break;
  }
  return "ledakpic";
}

constexpr std::string_view NameOf(ScreenPicture holder) {
  switch (holder) {
    case ScreenPicture::Picture2:
      return "Picture2";
    case ScreenPicture::backpic:
      return "backpic";
    case ScreenPicture::levelpic:
      return "levelpic";
    case ScreenPicture::winpic:
      return "winpic";
    case ScreenPicture::losepic:
      break;
  }
  return "losepic";
}

namespace design {

// --- timers ------------------------------------------------------------------------
// Timer1's interval as the window is built, before the rules set a level's.
inline constexpr int kTimer1DesignInterval = 1;  // ms
// Timer2 steps the explosions: one stage per period.
inline constexpr int kExplosionPeriod = 80;  // ms

// --- sprites -----------------------------------------------------------------------
inline constexpr int kTargetKinds = 3;   // pic1, pic2, pic3
inline constexpr int kTargetFrames = 3;  // items of each target set
inline constexpr int kBlastStages = 5;   // items of ledakpic
inline constexpr int kSprites = kTargetKinds * kTargetFrames + kBlastStages;
// The side of a sprite's image area in pixels: the size of a target the rules hit and move,
// and the part of every (larger) sprite picture that is shown.
inline constexpr int kTargetSize = 37;

constexpr int ItemCount(SpriteSet set) {
  return set == SpriteSet::ledakpic ? kBlastStages : kTargetFrames;
}

constexpr bool HasItem(SpriteSet set, int item) { return item >= 1 && item <= ItemCount(set); }

// Every sprite numbered from 0: pic1, pic2, pic3 items 1..3, then ledakpic items 1..5.
// The item must be one of the set's (HasItem).
constexpr int SpriteNumber(SpriteSet set, int item) {
  return static_cast<int>(set) * kTargetFrames + item - 1;
}

// --- picture files -----------------------------------------------------------------
// Each picture is <stem>.png in assets/. Sprites in SpriteNumber's order.
// clang-format off
inline constexpr std::array<std::string_view, kSprites> kSpriteFiles = {
    "pic1_1", "pic1_2", "pic1_3",
    "pic2_1", "pic2_2", "pic2_3",
    "pic3_1", "pic3_2", "pic3_3",
    "ledakpic_1", "ledakpic_2", "ledakpic_3", "ledakpic_4", "ledakpic_5",
};
// clang-format on
inline constexpr int kScreens = 5;
// In ScreenPicture's order.
inline constexpr std::array<std::string_view, kScreens> kScreenFiles = {
    "picture2", "backpic", "levelpic", "winpic", "losepic"};
// The screen the window opens with, and so the one needed before it can show.
inline constexpr ScreenPicture kTitleScreen = ScreenPicture::Picture2;

inline constexpr std::string_view kWindowFile = "window";  // the window's background
// The window's icon at each size it comes in, smallest first.
inline constexpr std::array<std::string_view, 4> kWindowIconFiles = {
    "icon16", "icon32", "windowicon48", "windowicon64"};
inline constexpr std::string_view kStartFile = "start";        // Command1's face
inline constexpr std::string_view kQuitFile = "quit";          // Command2's face
inline constexpr std::string_view kGunsightFile = "gunsight";  // the pointer over the playfield
inline constexpr int kGunsightHotSpot = 15;  // x and y of its hot spot, in its own pixels

constexpr std::string_view SpriteFile(SpriteSet set, int item) {
  return kSpriteFiles.at(static_cast<std::size_t>(SpriteNumber(set, item)));
}

constexpr std::string_view ScreenFile(ScreenPicture holder) {
  return kScreenFiles.at(static_cast<std::size_t>(holder));
}

// --- the window --------------------------------------------------------------------
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The client area; every control is placed in it, in pixels.
inline constexpr int kClientWidth = 348;
inline constexpr int kClientHeight = 419;

// The playfield's drawing area, and its sunken frame around it (Picture1).
inline constexpr int kPlayfieldBorder = 2;
inline constexpr Rect kPlayfield = {18, 58, 309, 293};
inline constexpr Rect kPicture1 = {
    kPlayfield.left - kPlayfieldBorder, kPlayfield.top - kPlayfieldBorder,
    kPlayfield.width + 2 * kPlayfieldBorder, kPlayfield.height + 2 * kPlayfieldBorder};

inline constexpr Rect kCommand1 = {112, 360, 81, 49};  // Start
inline constexpr Rect kCommand2 = {200, 360, 49, 49};  // Quit

// The labels' sunken border; the small labels share one height.
inline constexpr int kLabelBorder = 2;
inline constexpr int kSmallLabelHeight = 17;
inline constexpr Rect kLabel4 = {16, 360, 38, kSmallLabelHeight};    // "Poin :"
inline constexpr Rect kScorelbl = {56, 360, 51, kSmallLabelHeight};  // the score
inline constexpr Rect kLabel1 = {40, 384, 44, kSmallLabelHeight};    // "Level :"
// The level: sized to its text, it grows to the right from here.
inline constexpr Rect kLevellbl = {88, 384, 19, kSmallLabelHeight};
inline constexpr Rect kLabel3 = {256, 384, 57, 20};  // "About ?"

}  // namespace design
}  // namespace headpop
