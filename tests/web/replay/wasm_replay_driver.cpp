// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/web/replay/wasm_replay_driver.h"

// The module's exported functions, as the page calls them (web/exports.cpp).
extern "C" {
void Form_Load();
void Command1_Click();
void Label3_Click();
void Picture1_MouseUp(int32_t button, int32_t shift, float x, float y);
void Timer1_Timer();
void Timer2_Timer();
}

namespace headpop::model {
namespace {

constexpr int32_t kLeftButton = 1;

}  // namespace

WasmReplayDriver::WasmReplayDriver(uint64_t seed)
    : random_(seed, [this] { return nanoseconds_; }), frontEnd_(random_) {
  // random_ reads nanoseconds_ through this lambda, and frontEnd_ is built from random_. The
  // header declares nanoseconds_, then random_, then frontEnd_, so each is set up before the next
  // one uses it.
  InstallFrontEnd(frontEnd_);
  // The front end is installed before Form_Load, which is the first exported call the driver
  // makes.
  Form_Load();
}

void WasmReplayDriver::Advance(int milliseconds) {
  // Converts milliseconds to nanoseconds; for example, 250 ms adds 250,000,000. The cast comes
  // before the multiply, so the product is computed in 64 bits rather than in int.
  nanoseconds_ += static_cast<uint64_t>(milliseconds) * 1000000U;
}

void WasmReplayDriver::Start() {
  // Each input moves the virtual clock forward before the call, so the generator reads a later
  // time than it did for the previous event.
  Advance(kClickMilliseconds);
  Command1_Click();
}

void WasmReplayDriver::About() {
  Advance(kClickMilliseconds);
  Label3_Click();
}

// A disabled timer returns false and leaves the clock where it is. Timer1 advances by the interval
// the window currently holds, which can change between ticks. Timer2 always advances by
// kExplosionInterval.
bool WasmReplayDriver::Tick(GameTimer timer) {
  const WebWindow& window = frontEnd_.Window();
  if (!window.TimerEnabled(timer)) {
    return false;
  }
  if (timer == GameTimer::Timer1) {
    Advance(window.Timer1Interval());
    Timer1_Timer();
  } else {
    Advance(kExplosionInterval);
    Timer2_Timer();
  }
  return true;
}

void WasmReplayDriver::Shoot(int x, int y) {
  Advance(kClickMilliseconds);
  // This is always a left-button release with no shift. The integer playfield point is passed as
  // floats.
  Picture1_MouseUp(kLeftButton, 0, static_cast<float>(x), static_cast<float>(y));
}

const GameState& WasmReplayDriver::State() const { return frontEnd_.Rules().State(); }

Screen WasmReplayDriver::Now() const { return ScreenOf(State(), frontEnd_.Window().ShownScreen()); }

// Besides the state, the check receives what the module told the window: both timer switches,
// Timer1's interval and the screen shown.
std::string WasmReplayDriver::Check() {
  const WebWindow& window = frontEnd_.Window();
  return CheckState(State(),
                    {window.TimerEnabled(GameTimer::Timer1), window.TimerEnabled(GameTimer::Timer2),
                     window.Timer1Interval(), window.ShownScreen()});
}

}  // namespace headpop::model
