// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_window.h"

#include <algorithm>

#include "game/one_based.h"
#include "web/page_imports.h"

namespace headpop {
namespace {

// Upper bound on either side of a picture the page may ask room for.
constexpr int kLargestPictureSide = 1024;

int32_t Length(std::string_view text) { return static_cast<int32_t>(text.size()); }

}  // namespace

// Each call refills the picture with width x height opaque black pixels, dropping whatever the
// page wrote there before. The returned pointer is where the page writes, and it serves until the
// next call for the same number.
Pixel* WebWindow::PictureRoom(int picture, int width, int height) {
  if (picture < 0 || picture >= kPictures || width <= 0 || height <= 0 ||
      width > kLargestPictureSide || height > kLargestPictureSide) {
    return nullptr;
  }
  Picture& room = pictures_.at(static_cast<std::size_t>(picture));
  // Widened to size_t before multiplying; with both sides capped at 1024 the count stays at most
  // 1048576.
  room.pixels.assign(static_cast<std::size_t>(width) * height, kOpaqueBlack);
  room.width = width;
  room.height = height;
  return room.pixels.data();
}

int WebWindow::SpriteNumber(SpriteSet set, int16_t item) {
  // An item outside the set is reported with the set's range, 1 to ItemCount, before any number is
  // computed from it.
  if (!design::HasItem(set, item)) {
    // The rules never ask for an item a set lacks.
    IndexOutsideTable(item, 1, design::ItemCount(set));
  }
  return design::SpriteNumber(set, item);
}

// Keeps a single bounding rectangle rather than a list: each new area widens it to the smallest
// rectangle holding both. Example: changed_ {10,10,5,5} plus {30,0,2,2} gives left 10, top 0,
// right 32, bottom 15, so {10,0,22,15}. An empty area leaves it as it is.
void WebWindow::Changed(const PixelRect& area) {
  if (area.Empty()) {
    return;
  }
  // An empty changed_ is replaced, not merged, or its zero corner would stretch the union to the
  // origin.
  if (changed_.Empty()) {
    changed_ = area;
    return;
  }
  const int left = std::min(changed_.left, area.left);
  const int top = std::min(changed_.top, area.top);
  const int right = std::max(changed_.left + changed_.width, area.left + area.width);
  const int bottom = std::max(changed_.top + changed_.height, area.top + area.height);
  changed_ = {left, top, right - left, bottom - top};
}

// Reading clears it, so the page is told of each change once.
PixelRect WebWindow::TakeChangedArea() {
  const PixelRect area = changed_;
  changed_ = {};
  return area;
}

bool WebWindow::TimerEnabled(GameTimer timer) const {
  return timerEnabled_.at(static_cast<std::size_t>(timer));
}

void WebWindow::DrawSprite(SpriteSet set, int16_t item, float x, float y) {
  const Picture& sprite = pictures_.at(static_cast<std::size_t>(SpriteNumber(set, item)));
  Changed(playfield_.DrawSprite(sprite.Rows(), x, y));
}

void WebWindow::ClearPlayfield() {
  playfield_.Clear();
  Changed({0, 0, PlayfieldPixels::kWidth, PlayfieldPixels::kHeight});
}

void WebWindow::SetScreenPicture(ScreenPicture holder) {
  shownScreen_ = holder;
  // Screens follow the sprites in pictures_, hence the kSprites offset.
  const Picture& picture = pictures_.at(kSprites + static_cast<std::size_t>(holder));
  playfield_.SetScreenPicture(picture.Rows());
  Changed({0, 0, PlayfieldPixels::kWidth, PlayfieldPixels::kHeight});
}

void WebWindow::SetPixelUnits(SpriteSet set, int16_t item) {
  scales_.at(static_cast<std::size_t>(SpriteNumber(set, item))).SetPixelUnits();
}

float WebWindow::SpriteScaleWidth(SpriteSet set, int16_t item) const {
  return scales_.at(static_cast<std::size_t>(SpriteNumber(set, item))).Width();
}

float WebWindow::SpriteScaleHeight(SpriteSet set, int16_t item) const {
  return scales_.at(static_cast<std::size_t>(SpriteNumber(set, item))).Height();
}

float WebWindow::PlayfieldScaleWidth() const { return PlayfieldPixels::kWidth; }

float WebWindow::PlayfieldScaleHeight() const { return PlayfieldPixels::kHeight; }

void WebWindow::SetScoreCaption(const std::string& text) {
  PageSetCaption(0, text.data(), Length(text));
}

void WebWindow::SetLevelCaption(const std::string& text) {
  PageSetCaption(1, text.data(), Length(text));
}

// The flag is kept before the page is told, so TimerEnabled reports what the page last heard.
void WebWindow::SetTimerEnabled(GameTimer timer, bool enabled) {
  timerEnabled_.at(static_cast<std::size_t>(timer)) = enabled;
  PageSetTimerEnabled(static_cast<int32_t>(timer), enabled ? 1 : 0);
}

void WebWindow::SetTimer1Interval(int16_t milliseconds) {
  timer1Interval_ = milliseconds;
  PageSetTimer1Interval(milliseconds);
}

void WebWindow::FocusStartButton() { PageFocusStartButton(); }

// Deviation (see docs/deviations.md, "quit question in the browser"): answered later.
// The question opens and the handler returns at once, as after No; the answer comes as an
// event of its own (QuitQuestion_Answered), which calls the handler again.
bool WebWindow::AskYesNo(const std::string& prompt, const std::string& title) {
  // The first call opens the question and returns false. QuitQuestion_Answered stores the answer
  // and calls the handler again, which takes it here. It is reset so that the next quit asks the
  // page afresh.
  if (answer_) {
    const bool yes = *answer_;
    answer_.reset();
    return yes;
  }
  PageAskYesNo(prompt.data(), Length(prompt), title.data(), Length(title));
  return false;
}

void WebWindow::EndProgram() {
  ended_ = true;
  // Both timers read as disabled once the program has ended.
  timerEnabled_ = {};
  PageEndProgram();
}

bool WebWindow::DetectSoundFiles() { return PageSoundFilesFound() != 0; }

void WebWindow::PlaySoundFile(std::string_view name) {
  PagePlaySoundFile(name.data(), Length(name));
}

}  // namespace headpop
