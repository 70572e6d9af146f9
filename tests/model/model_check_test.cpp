// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The model check must see every kind of fault it is there for: a ghost, a missed erase,
// a sprite drawn at the wrong pixel, sprites left on a screen, and broken rules.
#include "tests/model/model_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/model/harness.h"
#include "tests/support/form1_test_peer.h"
#include "tests/support/game_test_peer.h"

namespace headpop::model {
namespace {

// A level in play with its first wave in view.
class Level {
 public:
  // Five ticks of Timer1 after the start bring the first wave in; every test case builds its own
  // Level, so a fault made in one case never carries into the next.
  Level() {
    harness.Start(false);
    for (int tick = 0; tick < 5; ++tick) {
      harness.Tick(GameTimer::Timer1);
    }
  }

  Form1& form() { return harness.Window(); }
  // The state is reached through the test peers as a writable reference, so a case can corrupt any
  // field directly without going through the game's rules.
  GameState& state() { return GameTestPeer::State(Form1TestPeer::Rules(form())); }

  // Puts a target into the first free slot and draws it, as a spawn would.
  SlotNo Place(float x, float y, HeadKind kind = HeadKind::pic2, int16_t frame = 1) {
    // Slots are scanned in order and the first one of kind None is taken; drawing the sprite at
    // once keeps the surface equal to the model's rebuild, which the ASSERT_EQ before each fault
    // relies on.
    for (const SlotNo i : SlotNo::All()) {
      TargetSlot& t = state().targets[i];
      if (t.kind == HeadKind::None) {
        t = TargetSlot{kind, x, y, frame, PathKind::StraightUp};
        form().DrawSprite(SetOf(kind), frame, x, y);
        return i;
      }
    }
    throw std::logic_error("no free slot");
  }

  // Any kind other than pic1 or pic2, None included, maps to pic3.
  static SpriteSet SetOf(HeadKind kind) {
    return kind == HeadKind::pic1   ? SpriteSet::pic1
           : kind == HeadKind::pic2 ? SpriteSet::pic2
                                    : SpriteSet::pic3;
  }

  // The first pixel, in reading order, that a sprite drawn at (left, top) changes.
  std::string FirstInkOf(SpriteSet set, int item, int left, int top) {
    // The sprite is scanned row by row, top row first, and a pixel counts as ink when its RGB
    // bits, with the top byte masked off, are not zero. The fragment ends at "is #", so the colour
    // the check prints after it is not compared.
    const QImage& picture = form().Art().Sprite(set, item).Picture();
    for (int v = 0; v < 37; ++v) {
      for (int u = 0; u < 37; ++u) {
        if ((picture.pixel(u, v) & 0xFFFFFFU) != 0) {
          return "pixel (" + std::to_string(left + u) + ", " + std::to_string(top + v) + ") is #";
        }
      }
    }
    return "a blank sprite";
  }

  // The window's art is read once, when the check is built, and reused for every call in the case.
  Harness harness{7};
  ModelCheck check{harness.Window().Art()};
};

TEST(Check, APlayedLevelHoldsAndEachPlayfieldFaultIsNamedAtItsFirstPixel) {
  struct Case {
    const char* fault;
    std::function<void(Level&, SlotNo)> make;
    SpriteSet firstSet;  // the sprite whose first ink is the first difference
    int firstItem;
    int firstTop;
    std::string covering;  // "#" stands for the placed target's slot
  };
  // Every fault is placed so that its first differing pixel, in reading order, is known. The ghost
  // is drawn at row 30, above the target at row 100, so its ink comes first and no slot covers it.
  // A freed slot leaves its sprite on the surface with nothing to account for it. Moving the
  // target to row 90 makes the model's sprite start ten rows above the surface's, so the first
  // difference is its own first ink, under the moved slot.
  const Case cases[] = {
      {"a ghost nothing accounts for",
       [](Level& l, SlotNo) { l.form().DrawSprite(SpriteSet::pic2, 2, 100, 30); }, SpriteSet::pic2,
       2, 30, "covered by no sprite"},
      {"a target freed without its erase",
       [](Level& l, SlotNo placed) { l.state().targets[placed].kind = HeadKind::None; },
       SpriteSet::pic2, 1, 100, "covered by no sprite"},
      {"a target moved without a redraw",
       [](Level& l, SlotNo placed) { l.state().targets[placed].posY = 90; }, SpriteSet::pic2, 1, 90,
       "covered by target # (kind 2, frame 1, at 100, 90)"},
      {"an explosion erased twice",
       [](Level& l, SlotNo) {
         // A release of button 1 at (101, 101) lands inside the target placed at (100, 100), so
         // blast slot 1 starts at stage 1 there; the extra draw of ledakpic item 1 at the same
         // spot leaves the surface off from the model wherever that sprite has ink.
         Form1TestPeer::Rules(l.form()).Picture1_MouseUp(1, 0, 101, 101);
         l.form().DrawSprite(SpriteSet::ledakpic, 1, 100, 100);
       },
       SpriteSet::ledakpic, 1, 100, "covered by blast 1 (stage 1, at 100, 100)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    Level level;
    const SlotNo placed = level.Place(100, 100);
    // The check must hold before the fault is made, so that whatever it reports afterwards comes
    // from the fault alone.
    ASSERT_EQ(level.check(level.form()), "");
    c.make(level, placed);
    const std::string found = level.check(level.form());
    EXPECT_NE(found.find(level.FirstInkOf(c.firstSet, c.firstItem, 100, c.firstTop)),
              std::string::npos)
        << found;
    std::string covering = c.covering;
    // Place takes the first free slot, which depends on the wave, so the placeholder is swapped
    // for the slot that was actually used.
    if (const auto hash = covering.find('#'); hash != std::string::npos) {
      covering.replace(hash, 1, std::to_string(placed.Number()));
    }
    EXPECT_NE(found.find(covering), std::string::npos) << found;
  }
}

TEST(Check, OffTheLevelTheSurfaceHoldsTheScreenPictureAlone) {
  Level level;
  // About leaves the level while the slots stay filled, so any sprite drawn afterwards has to be
  // reported against the title picture and not matched to a slot.
  level.harness.About(false);
  // The slots are still taken, but About cleared their sprites away.
  ASSERT_NE(level.state().targets[SlotNo::At(1)].kind, HeadKind::None);
  EXPECT_EQ(level.check(level.form()), "");
  level.form().DrawSprite(SpriteSet::pic1, 1, 150, 150);
  const std::string found = level.check(level.form());
  EXPECT_NE(found.find(level.FirstInkOf(SpriteSet::pic1, 1, 150, 150)), std::string::npos) << found;
  EXPECT_NE(found.find("on Picture2 in Title; sprites are cleared out of play"), std::string::npos)
      << found;
}

// A sprite lands on its position rounded half to even, and only its clipped part shows.
TEST(Check, HalfwayPositionsRoundToEvenAndClippedSpritesAgreeWithTheSurface) {
  struct Case {
    float x;
    float y;
    float drawnX;  // where the surface is made to draw it instead
    float drawnY;
    bool holds;
  };
  // Each case passes when the drawn spot is the model's rounding of the position, or differs from
  // it only off the field. 2.5 rounds to 2 and 3.5 to 4, so drawing at 3 fails. -1.5 rounds to -2,
  // so drawing at -1 fails. At -36 only the sprite's last column shows, while at -35 two columns
  // show, so -35.5 (which rounds to -36) drawn at -35 fails. (-37.5, -37.5) lies wholly off the
  // field, so it holds.
  const Case cases[] = {
      {2.5F, 40.5F, 2, 40, true},        {3.5F, 41.5F, 4, 42, true},
      {2.5F, 40, 3, 40, false},          {3.5F, 40, 3, 40, false},
      {-0.5F, -1.5F, 0, -2, true},       {-1.5F, -0.5F, -1, 0, false},
      {307.5F, 291.5F, 308, 292, true},  {-36.5F, 100, -36, 100, true},
      {-35.5F, 100, -35, 100, false},    {100, 292.5F, 100, 292, true},
      {-37.5F, -37.5F, -38, -38, true},  {308.5F, 293.5F, 308, 294, true},
      {200.49998F, 100, 200, 100, true}, {200.50002F, 100, 201, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
    Level level;
    level.Place(c.x, c.y, HeadKind::pic3, 2);
    EXPECT_EQ(level.check(level.form()), "");
    // Drawing the same sprite again at the unrounded position takes Place's copy back off, so the
    // next draw leaves exactly one sprite, at the case's spot.
    level.form().DrawSprite(SpriteSet::pic3, 2, c.x, c.y);
    level.form().DrawSprite(SpriteSet::pic3, 2, c.drawnX, c.drawnY);
    EXPECT_EQ(level.check(level.form()).empty(), c.holds) << level.check(level.form());
  }
}

TEST(Check, EachBrokenRuleIsNamed) {
  struct Case {
    std::function<void(Level&, TargetSlot&)> brake;
    const char* named;
  };
  // Each value lies just outside its allowed range: frame outside 1..3, kind outside 0..3, blast
  // stage outside 0..5, level 12 one past 11. A zigzag left at its default direction 0 is neither
  // Left nor Right. The last case pairs a finished-level state with the title picture that About
  // left on the screen.
  const Case cases[] = {
      {[](Level&, TargetSlot& t) { t.frame = 4; }, "has frame 4"},
      {[](Level&, TargetSlot& t) { t.frame = 0; }, "has frame 0"},
      {[](Level&, TargetSlot& t) { t.kind = static_cast<HeadKind>(4); }, "has kind 4"},
      {[](Level&, TargetSlot& t) { t.kind = static_cast<HeadKind>(-1); }, "has kind -1"},
      {[](Level&, TargetSlot& t) { t.pathKind = static_cast<PathKind>(0); }, "has path kind 0"},
      {[](Level&, TargetSlot& t) { t.pathKind = static_cast<PathKind>(4); }, "has path kind 4"},
      {[](Level&, TargetSlot& t) { t.pathKind = PathKind::Zigzag; }, "zigzags in direction 0"},
      {[](Level&, TargetSlot& t) {
         t.pathKind = PathKind::Zigzag;
         t.zigDir = static_cast<ZigDir>(3);
       },
       "zigzags in direction 3"},
      {[](Level& l, TargetSlot&) { l.state().blasts[SlotNo::At(20)].blastStage = 6; },
       "blast 20 has stage 6"},
      {[](Level& l, TargetSlot&) { l.state().blasts[SlotNo::At(20)].blastStage = -1; },
       "blast 20 has stage -1"},
      {[](Level& l, TargetSlot&) { l.state().remaining = -1; }, "remaining -1"},
      {[](Level& l, TargetSlot&) { l.state().escaped = -1; }, "escaped -1"},
      {[](Level& l, TargetSlot&) { l.state().level = 12; }, "level 12"},
      {[](Level& l, TargetSlot&) { l.state().level = -1; }, "level -1"},
      {[](Level& l, TargetSlot&) { l.state().gameOver = 1; }, "gameOver 1"},
      {[](Level& l, TargetSlot&) { l.form().SetTimerEnabled(GameTimer::Timer2, false); },
       "Timer2 stopped in play"},
      {[](Level& l, TargetSlot&) { l.form().SetTimerEnabled(GameTimer::Timer1, false); },
       "Timer1 stopped in play"},
      {[](Level& l, TargetSlot&) { l.form().SetTimer1Interval(123); },
       "Timer1 interval 123 ms, level's 200 ms"},
      {[](Level& l, TargetSlot&) { l.state().betweenLevels = true; },
       "between levels with backpic shown"},
      {[](Level& l, TargetSlot&) { l.form().SetScreenPicture(ScreenPicture::levelpic); },
       "playing with levelpic shown"},
      {[](Level& l, TargetSlot&) {
         l.harness.About(false);
         l.form().SetScreenPicture(ScreenPicture::backpic);
       },
       "not playing with backpic shown"},
      {[](Level& l, TargetSlot&) {
         l.harness.About(false);
         l.form().SetTimerEnabled(GameTimer::Timer1, true);
       },
       "Timer1 running out of play"},
      {[](Level& l, TargetSlot&) {
         l.harness.About(false);
         l.form().SetScreenPicture(ScreenPicture::winpic);
       },
       "level 1 with winpic shown"},
      {[](Level& l, TargetSlot&) {
         l.harness.About(false);
         l.state().gameOver = kFalse16;
         l.state().betweenLevels = true;
       },
       "between levels with Picture2 shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    Level level;
    const SlotNo placed = level.Place(60, 60, HeadKind::pic1);
    ASSERT_EQ(level.check(level.form()), "");
    c.brake(level, level.state().targets[placed]);
    const std::string found = level.check(level.form());
    EXPECT_NE(found.find(c.named), std::string::npos) << found;
  }
}

TEST(CheckOnce, NamesTheStateOfEachScreen) {
  Harness harness(3);
  const Form1& form = harness.Window();
  EXPECT_EQ(CheckModel(form), "");
  EXPECT_EQ(ScreenOf(form), Screen::Title);
  harness.Start(true);
  EXPECT_EQ(ScreenOf(form), Screen::Playing);
  EXPECT_EQ(CheckModel(form), "");
  harness.About(true);
  EXPECT_EQ(ScreenOf(form), Screen::Title);
  EXPECT_EQ(CheckModel(form), "");
}

}  // namespace
}  // namespace headpop::model
