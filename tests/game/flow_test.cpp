// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/screen.h"
#include "tests/support/game_fixture.h"

namespace headpop {
namespace {

// The picture each screen shows.
ScreenPicture PictureOf(Screen screen) {
  // Lost leaves the switch and takes the return after it, so every screen, Lost included, gets a
  // picture and the function returns on every path.
  switch (screen) {
    case Screen::Title:
      return ScreenPicture::Picture2;
    case Screen::Playing:
      return ScreenPicture::backpic;
    case Screen::BetweenLevels:
      return ScreenPicture::levelpic;
    case Screen::Won:
      return ScreenPicture::winpic;
    case Screen::Lost:
      break;
  }
  return ScreenPicture::losepic;
}

class Flow : public testing::GameFixture {
 protected:
  // The screen the rules are on, or "inconsistent" where the timers, the picture shown or
  // the flags disagree with it.
  std::string ScreenName() {
    // ScreenOf is given both the rules' state and the picture shown. The checks below then demand
    // that only Playing runs the timers, that Won and Lost never have betweenLevels set, and that
    // the picture matches PictureOf, so a half-done transition reads as "inconsistent", not as a
    // screen.
    const Screen screen = ScreenOf(state(), window.screen);
    const bool timersAgree =
        screen == Screen::Playing ? window.TimersRunning() : window.TimersStopped();
    const bool endingAgrees =
        (screen != Screen::Won && screen != Screen::Lost) || !state().betweenLevels;
    if (!timersAgree || !endingAgrees || window.screen != PictureOf(screen)) {
      return "inconsistent";
    }
    return std::string(NameOf(screen));
  }

  // Shoots the target in slot 1 as the last of the level's quota.
  void ShootLastOfQuota() {
    // With one left in the quota this hit ends the level; the release lands one pixel inside the
    // target's top-left corner, within the closed rectangle a shot must hit.
    state().remaining = 1;
    game.Picture1_MouseUp(1, 0, target(1).posX + 1, target(1).posY + 1);
  }

  // Drives a fresh fixture to the given screen through real events rather than by setting fields,
  // so the screen reached is one the game itself produces.
  void Reach(Screen s) {
    switch (s) {
      case Screen::Title:
        return;
      case Screen::Playing:
        StartGame();
        return;
      case Screen::BetweenLevels:
        StartGame();
        ShootLastOfQuota();
        return;
      // Completing level 10 wins at once, with no level screen between.
      case Screen::Won:
        StartGame();
        state().level = 10;
        ShootLastOfQuota();
        return;
      // Level 1 is lost at four escapes: with three already and target 1 at y = -37, the tick
      // lifts it 10 rows to -47, and that escape is the fourth and uses up the last of the quota.
      case Screen::Lost:
        StartGame();
        state().remaining = 1;
        state().escaped = 3;
        target(1).posY = -37;
        ScriptStraightWave({5});  // the wave that the escape brings
        game.Timer1_Timer();
        return;
    }
  }
};

// One row of the table: the screen reached first, the event fired there (matched by its text in
// the test body) and the screen expected after.
struct Transition {
  Screen from;
  const char* event;
  Screen to;
};

// Named in test listings by its parts: gtest would print its bytes, padding and all, and
// the test names would change from run to run.
void PrintTo(const Transition& t, std::ostream* out) {
  *out << NameOf(t.from) << " --" << t.event << "--> " << NameOf(t.to);
}

class FlowTable : public Flow, public ::testing::WithParamInterface<Transition> {};

TEST_P(FlowTable, EventLeadsToState) {
  const Transition& t = GetParam();
  Reach(t.from);
  // Stops the row if the setup did not reach its starting screen, since the event would then be
  // tried from another one.
  ASSERT_EQ(ScreenName(), NameOf(t.from));
  // Copied before the event, for the no-change check below.
  const GameState before = state();
  const std::string event = t.event;
  // Clears the recorded calls so the list compared at the end holds the event's calls alone.
  window.Forget();
  if (event == "Command1") {
    // Starting a game spawns a wave, which needs its random draws scripted.
    ScriptStraightWave({7});
    game.Command1_Click();
  } else if (event == "Command2 No") {
    window.answerYes = false;
    game.Command2_Click();
    EXPECT_EQ(window.programEnded, 0);
  } else if (event == "Command2 Yes") {
    window.answerYes = true;
    game.Command2_Click();
    EXPECT_EQ(window.programEnded, 1);
  } else if (event == "Label3") {
    game.Label3_Click();
  } else if (event == "release") {
    // A release away from every target; only the non-Playing screens have a release row.
    game.Picture1_MouseUp(1, 0, 150, 150);
  }
  EXPECT_EQ(ScreenName(), NameOf(t.to));
  // Quit questions, and a release outside play, must leave the game exactly as it was.
  if (event.starts_with("Command2") || (event == "release" && t.from != Screen::Playing)) {
    // Nothing changes: no field, no drawing, no sound, no timer.
    EXPECT_EQ(state().level, before.level);
    EXPECT_EQ(state().score, before.score);
    EXPECT_EQ(state().remaining, before.remaining);
    EXPECT_EQ(state().gameOver, before.gameOver);
    EXPECT_EQ(state().betweenLevels, before.betweenLevels);
    // The only calls allowed are the question itself and, on Yes, ending the program; neither
    // changes the screen.
    std::vector<std::string> allowed;
    if (event.starts_with("Command2")) {
      allowed.emplace_back("AskYesNo");
      if (event == "Command2 Yes") {
        allowed.emplace_back("EndProgram");
      }
    }
    EXPECT_EQ(window.calls, allowed);
  }
}

// Parameter names may hold only letters, digits and underscores, so spaces become underscores:
// "Title" with "Command2 No" gives "Title_Command2_No".
std::string TransitionName(const ::testing::TestParamInfo<Transition>& info) {
  std::string name = std::string(NameOf(info.param.from)) + "_" + info.param.event;
  for (char& c : name) {
    if (c == ' ') {
      c = '_';
    }
  }
  return name;
}

// Five screens by five events, less Playing with a release, which is a shot and is tested by the
// Shooting suite: 24 rows.
INSTANTIATE_TEST_SUITE_P(
    EventByState, FlowTable,
    ::testing::Values(Transition{Screen::Title, "Command1", Screen::Playing},
                      Transition{Screen::Playing, "Command1", Screen::Playing},
                      Transition{Screen::BetweenLevels, "Command1", Screen::Playing},
                      Transition{Screen::Won, "Command1", Screen::Playing},
                      Transition{Screen::Lost, "Command1", Screen::Playing},
                      Transition{Screen::Title, "Command2 No", Screen::Title},
                      Transition{Screen::Playing, "Command2 No", Screen::Playing},
                      Transition{Screen::BetweenLevels, "Command2 No", Screen::BetweenLevels},
                      Transition{Screen::Won, "Command2 No", Screen::Won},
                      Transition{Screen::Lost, "Command2 No", Screen::Lost},
                      Transition{Screen::Title, "Command2 Yes", Screen::Title},
                      Transition{Screen::Playing, "Command2 Yes", Screen::Playing},
                      Transition{Screen::BetweenLevels, "Command2 Yes", Screen::BetweenLevels},
                      Transition{Screen::Won, "Command2 Yes", Screen::Won},
                      Transition{Screen::Lost, "Command2 Yes", Screen::Lost},
                      Transition{Screen::Title, "Label3", Screen::Title},
                      Transition{Screen::Playing, "Label3", Screen::Title},
                      Transition{Screen::BetweenLevels, "Label3", Screen::Title},
                      Transition{Screen::Won, "Label3", Screen::Title},
                      Transition{Screen::Lost, "Label3", Screen::Title},
                      Transition{Screen::Title, "release", Screen::Title},
                      Transition{Screen::BetweenLevels, "release", Screen::BetweenLevels},
                      Transition{Screen::Won, "release", Screen::Won},
                      Transition{Screen::Lost, "release", Screen::Lost}),
    TransitionName);

// A separate window and game are built here so that only what Form_Load itself does is recorded.
TEST_F(Flow, StartUpRunsItsStepsInOrderAndShowsTheTitle) {
  testing::RecordingWindow fresh;
  testing::ScriptedRandom unused;
  Game loading(fresh, unused);
  loading.Form_Load();
  // Sound detection first, then pixel units for frames 1 to 3 of each picture set, frame by frame,
  // and the title picture last.
  const std::vector<std::string> expected = {
      "DetectSoundFiles",      "SetPixelUnits(pic1,1)",     "SetPixelUnits(pic2,1)",
      "SetPixelUnits(pic3,1)", "SetPixelUnits(pic1,2)",     "SetPixelUnits(pic2,2)",
      "SetPixelUnits(pic3,2)", "SetPixelUnits(pic1,3)",     "SetPixelUnits(pic2,3)",
      "SetPixelUnits(pic3,3)", "SetScreenPicture(Picture2)"};
  EXPECT_EQ(fresh.calls, expected);
  EXPECT_TRUE(loading.State().soundOn);
  // After load the captions still read "00"; the form with a leading blank appears only once a
  // game starts.
  EXPECT_EQ(fresh.scoreCaption, "00");
  EXPECT_EQ(fresh.levelCaption, "00");
  EXPECT_TRUE(fresh.TimersStopped());
  EXPECT_EQ(fresh.SpriteScaleWidth(SpriteSet::ledakpic, 1), 555.0F);  // never switched
}

TEST_F(Flow, NewGameRunsItsStepsInOrder) {
  window.Forget();
  ScriptStraightWave({42});
  game.Command1_Click();
  // Level 1 takes interval 200; its one target is drawn below the field at y = 293 before the
  // timers start.
  const std::vector<std::string> expected = {"ClearPlayfield",         "SetScreenPicture(backpic)",
                                             "SetScoreCaption( 0)",    "SetLevelCaption( 1)",
                                             "SetTimer1Interval(200)", "DrawSprite(pic1,1,42,293)",
                                             "Enable(Timer1)",         "Enable(Timer2)"};
  EXPECT_EQ(window.calls, expected);
  EXPECT_EQ(state().level, 1);
  EXPECT_EQ(state().remaining, 20);
  EXPECT_EQ(state().escaped, 0);
  EXPECT_EQ(state().score, 0);
  EXPECT_EQ(state().interval, 200);
  EXPECT_EQ(state().gameOver, kFalse16);
}

TEST_F(Flow, RestartDuringPlayDropsEverythingAndStartsLevelOneAgain) {
  StartGame();
  state().level = 5;
  state().score = 300;
  state().remaining = 7;
  Place(9, 50, 50);
  blast(3).blastStage = 2;
  ScriptStraightWave({11});
  game.Command1_Click();
  EXPECT_EQ(state().level, 1);
  EXPECT_EQ(state().score, 0);
  EXPECT_EQ(state().remaining, 20);
  EXPECT_EQ(state().interval, 200);
  // Only the restart's one new target is left; the target placed in slot 9 is gone.
  EXPECT_EQ(OccupiedTargets(), 1);
  EXPECT_EQ(target(1).posX, 11);
  EXPECT_EQ(blast(3).blastStage, 0);
  EXPECT_EQ(window.levelCaption, " 1");
  EXPECT_EQ(window.scoreCaption, " 0");
  // The running timers are left enabled, not stopped first.
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "Disable(Timer1)"), 0);
}

TEST_F(Flow, LevelCompletePreparesTheNextLevelBehindItsScreen) {
  StartGame();
  Place(5, 200, 100);
  // Escapes of this level must not count toward losing the next one.
  state().escaped = 3;
  ShootLastOfQuota();
  const std::vector<std::string> expected = {"Disable(Timer1)",        "Disable(Timer2)",
                                             "SetTimer1Interval(200)", "SetLevelCaption( 2)",
                                             "ClearPlayfield",         "SetScreenPicture(levelpic)",
                                             "FocusStartButton"};
  // Calls before the first Disable belong to the hit itself (score, sound, erase, explosion), so
  // the comparison starts there.
  const auto first = std::find(window.calls.begin(), window.calls.end(), "Disable(Timer1)");
  EXPECT_EQ(std::vector<std::string>(first, window.calls.end()), expected);
  EXPECT_EQ(state().level, 2);
  // 40 is the quota of level 2; the level's 10 points stay in the score.
  EXPECT_EQ(state().remaining, 40);
  EXPECT_EQ(state().escaped, 0);
  EXPECT_TRUE(state().betweenLevels);
  EXPECT_EQ(state().score, 10);
  EXPECT_EQ(target(5).kind, HeadKind::pic1);  // frozen, unseen, until the player continues
}

TEST_F(Flow, ContinuingDropsLeftoversAndKeepsTheScore) {
  Reach(Screen::BetweenLevels);
  Place(5, 200, 100);
  blast(2).blastStage = 3;
  window.Forget();
  ScriptStraightWave({30, 60});
  game.Command1_Click();
  // No caption or interval is set here: both were set when the level ended.
  const std::vector<std::string> expected = {"ClearPlayfield",
                                             "SetScreenPicture(backpic)",
                                             "DrawSprite(pic1,1,30,293)",
                                             "DrawSprite(pic1,1,60,293)",
                                             "Enable(Timer1)",
                                             "Enable(Timer2)"};
  EXPECT_EQ(window.calls, expected);
  EXPECT_EQ(OccupiedTargets(), 2);
  EXPECT_EQ(blast(2).blastStage, 0);
  EXPECT_EQ(state().score, 10);
  EXPECT_EQ(state().level, 2);
  EXPECT_FALSE(state().betweenLevels);
}

TEST_F(Flow, QuotaAndIntervalOfEachLevelAsItBegins) {
  struct Row {
    int16_t level;
    int16_t remaining;
    int16_t interval;
  };
  constexpr Row kRows[] = {{2, 40, 200}, {3, 60, 180}, {4, 65, 180}, {5, 65, 160}, {6, 65, 160},
                           {7, 65, 140}, {8, 65, 140}, {9, 65, 100}, {10, 65, 100}};
  StartGame();
  // Each pass ends the current level with one hit, checks the values of the next level, then
  // continues into it; from level 1 the nine passes reach levels 2 to 10.
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.level);
    ShootLastOfQuota();
    EXPECT_EQ(state().level, row.level);
    EXPECT_EQ(state().remaining, row.remaining);
    EXPECT_EQ(state().interval, row.interval);
    EXPECT_EQ(window.timer1Interval, row.interval);
    EXPECT_EQ(window.levelCaption, NumberText(row.level));
    ScriptStraightWave({100, 150});  // level 4 on: at least two per wave
    game.Command1_Click();
  }
}

TEST_F(Flow, CompletingLevelTenWinsAtOnceAndKeepsTheLevelLabel) {
  StartGame();
  state().level = 10;
  // The level was set directly, so the caption is set to match by hand; the win must leave it as
  // it is.
  window.levelCaption = " 10";
  ShootLastOfQuota();
  EXPECT_EQ(ScreenName(), "Won");
  // The level still counts up to 11, yet the level caption is not rewritten and no level screen is
  // shown.
  EXPECT_EQ(state().level, 11);
  EXPECT_EQ(window.levelCaption, " 10");
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "SetScreenPicture(levelpic)"), 0);
  ScriptStraightWave({1});
  game.Command1_Click();
  EXPECT_EQ(state().level, 1);
  EXPECT_EQ(window.scoreCaption, " 0");
}

TEST_F(Flow, LostScreenKeepsLabelsUntilTheNextGame) {
  StartGame();
  state().score = 70;
  // The score and its caption are set together, so the loss can be seen to keep both.
  window.scoreCaption = " 70";
  state().remaining = 1;
  state().escaped = 3;
  target(1).posY = -37;
  ScriptStraightWave({5});
  game.Timer1_Timer();
  EXPECT_EQ(ScreenName(), "Lost");
  EXPECT_EQ(window.scoreCaption, " 70");
  EXPECT_EQ(window.levelCaption, " 1");
  EXPECT_EQ(state().score, 70);
}

TEST_F(Flow, AboutOnTheLevelCompleteScreenAbandonsTheNextLevel) {
  Reach(Screen::BetweenLevels);
  game.Label3_Click();
  EXPECT_TRUE(state().betweenLevels);  // left as it was; gameOver decides
  // Title is consistent here, because only Won and Lost require betweenLevels to be cleared.
  EXPECT_EQ(ScreenName(), "Title");
  ScriptStraightWave({3});
  game.Command1_Click();
  EXPECT_EQ(state().level, 1);
  EXPECT_EQ(state().score, 0);
  EXPECT_FALSE(state().betweenLevels);
}

TEST_F(Flow, AboutStopsTheTimersBeforeAnythingElse) {
  StartGame();
  game.Label3_Click();
  // Timers go off first, so no tick can run once the field is cleared.
  const std::vector<std::string> expected = {"Disable(Timer1)", "Disable(Timer2)", "ClearPlayfield",
                                             "SetScreenPicture(Picture2)"};
  EXPECT_EQ(window.calls, expected);
}

TEST_F(Flow, TheQuitQuestionHasItsTextsAndTouchesNothing) {
  StartGame();
  window.answerYes = false;
  game.Command2_Click();
  ASSERT_EQ(window.questions.size(), 1U);
  EXPECT_EQ(window.questions[0].first, "Are you sure to go to Hell ??");
  EXPECT_EQ(window.questions[0].second, "I don't believe it !!");
  // Answering No leaves the running level's timers on.
  EXPECT_TRUE(window.TimersRunning());
}

TEST(NumberTextOf, IsOneBlankThenTheDigits) {
  // One blank, then the digits, without padding to a width: 0 gives " 0", 5750 gives " 5750".
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(1), " 1");
  EXPECT_EQ(NumberText(10), " 10");
  EXPECT_EQ(NumberText(120), " 120");
  EXPECT_EQ(NumberText(5750), " 5750");
}

}  // namespace
}  // namespace headpop
