// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the page calls: one function per event of the window, the room for the pictures,
// and the playfield's pixels. What only the tests read is in test_exports.cpp.
#include <array>
#include <cstdint>

#include "web/front_end.h"

#define HEADPOP_EXPORT(name) __attribute__((export_name(#name)))

namespace headpop {
namespace {

// After the program's end no event reaches the rules.
template <typename Handler>
void Deliver(Handler handler) {
  WebFrontEnd& frontEnd = FrontEnd();
  if (!frontEnd.Window().Ended()) {
    handler(frontEnd.Rules());
  }
}

std::array<int32_t, 4> changedArea{};

}  // namespace
}  // namespace headpop

using headpop::Deliver;
using headpop::Game;

extern "C" {

HEADPOP_EXPORT(Form_Load) void Form_Load() {
  Deliver([](Game& rules) { rules.Form_Load(); });
}

HEADPOP_EXPORT(Command1_Click) void Command1_Click() {
  Deliver([](Game& rules) { rules.Command1_Click(); });
}

HEADPOP_EXPORT(Command2_Click) void Command2_Click() {
  Deliver([](Game& rules) { rules.Command2_Click(); });
}

// The answer to the quit question that Command2_Click opened: the quit handler runs again
// with the answer in hand (see WebWindow::AskYesNo).
HEADPOP_EXPORT(QuitQuestion_Answered) void QuitQuestion_Answered(int32_t yes) {
  Deliver([yes](Game& rules) {
    headpop::FrontEnd().Window().Answer(yes != 0);
    rules.Command2_Click();
  });
}

HEADPOP_EXPORT(Label3_Click) void Label3_Click() {
  Deliver([](Game& rules) { rules.Label3_Click(); });
}

HEADPOP_EXPORT(Picture1_MouseUp)
void Picture1_MouseUp(int32_t button, int32_t shift, float x, float y) {
  Deliver([=](Game& rules) {
    rules.Picture1_MouseUp(static_cast<int16_t>(button), static_cast<int16_t>(shift), x, y);
  });
}

HEADPOP_EXPORT(Timer1_Timer) void Timer1_Timer() {
  Deliver([](Game& rules) { rules.Timer1_Timer(); });
}

HEADPOP_EXPORT(Timer2_Timer) void Timer2_Timer() {
  Deliver([](Game& rules) { rules.Timer2_Timer(); });
}

// Room for one picture (numbered as in WebWindow), for the page to fill before Form_Load.
HEADPOP_EXPORT(Picture_Room)
headpop::Pixel* Picture_Room(int32_t picture, int32_t width, int32_t height) {
  return headpop::FrontEnd().Window().PictureRoom(picture, width, height);
}

// The playfield (design::kPlayfield's width x height) in R, G, B, A bytes, row after row.
HEADPOP_EXPORT(Playfield_Pixels) const headpop::Pixel* Playfield_Pixels() {
  return headpop::FrontEnd().Window().Playfield().Data();
}

// Left, top, width and height of what changed since the last call; width 0 if nothing.
HEADPOP_EXPORT(Playfield_TakeChangedArea) const int32_t* Playfield_TakeChangedArea() {
  const headpop::PixelRect area = headpop::FrontEnd().Window().TakeChangedArea();
  headpop::changedArea = {area.left, area.top, area.width, area.height};
  return headpop::changedArea.data();
}

}  // extern "C"
