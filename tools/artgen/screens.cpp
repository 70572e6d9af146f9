// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artgen.h"
#include "game/design.h"
#include "screen_pictures.h"

namespace artgen {

// The six pictures go to the sink in a fixed order, each named from design's stem plus ".png".
// Each image is a temporary, so a sink that keeps it has to hold its own copy.
void drawScreens(const AssetSink& sink) {
  sink(fileName(headpop::design::ScreenFile(headpop::ScreenPicture::Picture2)),
       screen::drawTitleScreen());
  sink(fileName(headpop::design::ScreenFile(headpop::ScreenPicture::backpic)),
       screen::drawPlayBackground());
  sink(fileName(headpop::design::ScreenFile(headpop::ScreenPicture::levelpic)),
       screen::drawLevelScreen());
  sink(fileName(headpop::design::ScreenFile(headpop::ScreenPicture::winpic)),
       screen::drawWinScreen());
  sink(fileName(headpop::design::ScreenFile(headpop::ScreenPicture::losepic)),
       screen::drawLoseScreen());
  // The window background is not a ScreenPicture, so its stem comes from kWindowFile.
  sink(fileName(headpop::design::kWindowFile), screen::drawWindowBackground());
}

}  // namespace artgen
