// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game.h"

namespace headpop {

// What tests and benchmarks do to the rules that no player can: set a game up in any
// state, and call a procedure on its own.
class GameTestPeer {
 public:
  static GameState& State(Game& game) { return game.state_; }
  static void SpawnWave(Game& game) { game.SpawnWave(); }
  static void LevelComplete(Game& game) { game.LevelComplete(); }
  static void GameLost(Game& game) { game.GameLost(); }
};

}  // namespace headpop
