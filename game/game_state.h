// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "game/one_based.h"

namespace headpop {

// Target and explosion slots are numbered 1..20, levels 1..10.
using SlotNo = Index<1, 20>;
using LevelNo = Index<1, 10>;

// The 16-bit truth values of gameOver.
inline constexpr int16_t kTrue16 = -1;
inline constexpr int16_t kFalse16 = 0;

// The kind of a head: the sprite set it is drawn from. None marks a free slot. The values
// are the numbers the slot holds, drawn at spawn and read back by the traces and the page.
enum class HeadKind : int16_t { None = 0, pic1 = 1, pic2 = 2, pic3 = 3 };

// How a head rises; every kind climbs the same 10 pixels a tick.
enum class PathKind : int16_t {
  StraightUp = 1,
  Line = 2,    // along a slanting line to a point of the top edge
  Zigzag = 3,  // sideways too, turning at the side walls
};
inline constexpr int16_t kPathKinds = 3;

// The sideways direction of a zigzag.
enum class ZigDir : int16_t { Left = 1, Right = 2 };

// One target rising through the playfield. A fresh slot holds 0 in every field, which the
// path kind and the direction do not name: they are set before they are read.
struct TargetSlot {
  HeadKind kind = HeadKind::None;
  float posX = 0;     // left edge, playfield pixels
  float posY = 0;     // top edge
  int16_t frame = 0;  // animation frame 1..3
  PathKind pathKind{};
  float lineX0 = 0;  // line path: start point
  float lineY0 = 0;
  float lineX1 = 0;  // line path: the point aimed at on the top edge
  float lineY1 = 0;
  ZigDir zigDir{};
  int16_t zigRun = 0;  // zigzag: run length drawn at spawn
};

// One explosion animation; blastStage 0 marks a free slot.
struct BlastSlot {
  int16_t blastStage = 0;  // 0 free, 1..5 the ledakpic item on the playfield
  float blastX = 0;
  float blastY = 0;
};

// Every variable of the game. The window owns exactly one; a new game resets it.
struct GameState {
  Table<TargetSlot, SlotNo> targets;
  Table<BlastSlot, SlotNo> blasts;
  int16_t level = 0;      // 1..10 in a game, 11 once won, 0 before the first game
  int16_t score = 0;      // 10 per hit
  int16_t remaining = 0;  // the level's quota still open
  int16_t escaped = 0;    // targets that left at the top during this level
  int16_t interval = 0;   // movement interval of the level, ms
  Table<int16_t, LevelNo> levelInterval;
  int16_t gameOver = kFalse16;  // kTrue16 while no game is in progress
  bool betweenLevels = false;   // the level-complete screen waits for the start button
  bool soundOn = false;         // both sound files were found at start-up
};

}  // namespace headpop
