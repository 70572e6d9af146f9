// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game.h"
#include "ui/form1.h"

namespace headpop {

// The window's rules, for tests and benchmarks that hand them events straight, on a clock
// of their own, rather than through the window's controls and timers.
class Form1TestPeer {
 public:
  static Game& Rules(Form1& form) { return form.game_; }
};

}  // namespace headpop
