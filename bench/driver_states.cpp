// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/driver_states.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/game.h"
#include "tests/support/form1_test_peer.h"
#include "tests/support/game_test_peer.h"
#include "ui/playfield_surface.h"
#include "ui/playfield_widget.h"

namespace headpop::bench {
namespace {

constexpr int16_t kNeverUsedUp = 32000;
constexpr int kHeadsWanted = 15;
// 65536 stamps, reserved up front so that eventFilter's push_back never reallocates while timing;
// stamps beyond it are dropped. At 100 ms a tick that is about 109 minutes.
constexpr std::size_t kLogCapacity = 1U << 16U;

}  // namespace

// Command1_Click starts a game first, so the completion acts on a running game rather than on the
// title screen.
void ShowLevelComplete(Form1& form) {
  Form1TestPeer::Rules(form).Command1_Click();
  GameTestPeer::LevelComplete(Form1TestPeer::Rules(form));
}

// As ShowLevelComplete, but with the level set to LevelNo::kLast before it is completed.
void ShowWon(Form1& form) {
  Form1TestPeer::Rules(form).Command1_Click();
  GameTestPeer::State(Form1TestPeer::Rules(form)).level = static_cast<int16_t>(LevelNo::kLast);
  GameTestPeer::LevelComplete(Form1TestPeer::Rules(form));
}

void ShowLost(Form1& form) {
  Form1TestPeer::Rules(form).Command1_Click();
  GameTestPeer::GameLost(Form1TestPeer::Rules(form));
}

// Command1_Click comes first because it resets the state; the level, interval and remaining count
// written after it are kept. The form's timer and caption are then set to match. Waves are spawned
// until at least kHeadsWanted heads fly, and one wave can overshoot that.
void PlayAtLevel(Form1& form, int16_t level) {
  Game& rules = Form1TestPeer::Rules(form);
  rules.Command1_Click();
  GameState& state = GameTestPeer::State(rules);
  state.level = level;
  state.interval = state.levelInterval[LevelNo::At(level)];
  state.remaining = kNeverUsedUp;
  form.SetTimer1Interval(state.interval);
  form.SetLevelCaption(NumberText(level));
  while (HeadsInFlight(state) < kHeadsWanted) {
    GameTestPeer::SpawnWave(rules);
  }
}

// Counts the slots whose kind is not None.
int HeadsInFlight(const GameState& state) {
  int heads = 0;
  for (const SlotNo slot : SlotNo::All()) {
    heads += state.targets[slot].kind != HeadKind::None ? 1 : 0;
  }
  return heads;
}

// Each live head's sprite square at its rounded position, clipped to the field. For example, posX
// -10.5 rounds to -10 and clips to x 0 with width kSpriteSize-10. A head wholly off the field
// still adds an empty rect.
std::vector<QRect> TargetRects(const GameState& state) {
  const QRect field(0, 0, PlayfieldSurface::kWidth, PlayfieldSurface::kHeight);
  std::vector<QRect> rects;
  for (const SlotNo slot : SlotNo::All()) {
    const TargetSlot& t = state.targets[slot];
    if (t.kind != HeadKind::None) {
      // The surface rounds half to even, as lrintf does in the default rounding mode.
      const QRect drawn(static_cast<int>(std::lrintf(t.posX)),
                        static_cast<int>(std::lrintf(t.posY)), PlayfieldSurface::kSpriteSize,
                        PlayfieldSurface::kSpriteSize);
      rects.push_back(drawn & field);
    }
  }
  return rects;
}

// If the form has no timer of that name, nothing is ever logged.
TimerLog::TimerLog(Form1& form, const char* timerName, Clock::time_point from) : from_(from) {
  stamps_.reserve(kLogCapacity);
  auto* timer = form.findChild<QTimer*>(QLatin1String(timerName));
  if (timer == nullptr) {
    return;
  }
  // Stamped as the timer's event reaches it, before the tick's handler (which paints) runs.
  timer->installEventFilter(this);
}

// Returns false so that the timer still receives the event. Ticks before from_ are not stamped.
bool TimerLog::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() == QEvent::Timer) {
    const Clock::time_point now = Clock::now();
    if (now >= from_ && stamps_.size() < kLogCapacity) {
      stamps_.push_back(now);
    }
  }
  return false;
}

// n stamps give n-1 gaps, so fewer than two stamps give an empty result.
std::vector<double> TimerLog::IntervalsMs() const {
  std::vector<double> intervals;
  for (std::size_t i = 1; i < stamps_.size(); ++i) {
    intervals.push_back(
        std::chrono::duration<double, std::milli>(stamps_[i] - stamps_[i - 1]).count());
  }
  return intervals;
}

// Each stamp's signed distance from the nearest grid point EnabledAt + k·period. With period 80:
// since 245 rounds to k=3 and gives +5, while since 235 also gives k=3 and -5 (early).
std::vector<double> TimerLog::LatenessMs(const TickGrid& grid) const {
  std::vector<double> lateness;
  const double enabledAt = std::chrono::duration<double, std::milli>(grid.EnabledAt()).count();
  const double period = std::chrono::duration<double, std::milli>(grid.Period()).count();
  for (const Clock::time_point stamp : stamps_) {
    const double since =
        std::chrono::duration<double, std::milli>(stamp.time_since_epoch()).count() - enabledAt;
    lateness.push_back(since - std::round(since / period) * period);
  }
  return lateness;
}

// Only a head drawn whole, with its centre inside the field, is shot. Its surface rect is used
// directly as the area's local coordinates. The release is delivered synchronously, and the first
// such head is the one hit. The function returns false when no head qualifies or Picture1 is
// absent.
bool ShootAHeadInSight(Form1& form) {
  const QRect field(0, 0, PlayfieldSurface::kWidth, PlayfieldSurface::kHeight);
  for (const QRect& head : TargetRects(form.Rules().State())) {
    if (head.width() == PlayfieldSurface::kSpriteSize &&
        head.height() == PlayfieldSurface::kSpriteSize && field.contains(head.center())) {
      auto* playfield = form.findChild<PlayfieldWidget*>(QStringLiteral("Picture1"));
      if (playfield == nullptr) {
        return false;
      }
      PlayfieldArea& area = playfield->Area();
      const QPointF local(head.center());
      QMouseEvent release(QEvent::MouseButtonRelease, local, area.mapTo(&form, local),
                          area.mapToGlobal(local), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&area, &release);
      return true;
    }
  }
  return false;
}

}  // namespace headpop::bench
