// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Targets: the wave spawn and the movement tick.
#include "game/game.h"
#include "game/level_rules.h"

namespace headpop {
namespace {

constexpr float kStep = 10;  // pixels per tick, upward and (zigzag) sideways
constexpr int16_t kFrameCount = design::kTargetFrames;
constexpr int16_t kZigRunLongest = 10;
constexpr int16_t kZigDirs = 2;

SpriteSet SetOfKind(HeadKind kind) {
  switch (kind) {
    case HeadKind::pic2:
      return SpriteSet::pic2;
    case HeadKind::pic3:
      return SpriteSet::pic3;
    case HeadKind::None:
    case HeadKind::pic1:
      break;
  }
  return SpriteSet::pic1;
}

// floor(r * n) + 1 from one draw.
int16_t DrawOneTo(RandomSource& random, float n) {
  return static_cast<int16_t>(DrawBelow(random, n) + 1);
}

}  // namespace

void Game::DrawTarget(const TargetSlot& target) {
  window_.DrawSprite(SetOfKind(target.kind), target.frame, target.posX, target.posY);
}

float Game::TargetWidth() const { return window_.SpriteScaleWidth(SpriteSet::pic1, 1); }
float Game::TargetHeight() const { return window_.SpriteScaleHeight(SpriteSet::pic1, 1); }

void Game::SpawnWave() {
  random_.Reseed();
  int16_t n = DrawOneTo(random_, kLargestWave);
  while (state_.level >= kFirstLevelOfBigWaves && n < kSmallestBigWave) {
    n = DrawOneTo(random_, kLargestWave);
  }
  for (int16_t created = 0; created < n; ++created) {
    TargetSlot* slot = nullptr;
    for (const SlotNo j : SlotNo::All()) {
      if (state_.targets[j].kind == HeadKind::None) {
        slot = &state_.targets[j];
        break;
      }
    }
    if (slot == nullptr) {
      continue;  // a full table is no error: this target is simply not created
    }
    // Kept on purpose (see docs/deviations.md, "start column 308").
    const float width = window_.PlayfieldScaleWidth();
    slot->posX = static_cast<float>(DrawBelow(random_, width));
    slot->posY = window_.PlayfieldScaleHeight();
    slot->frame = 1;
    slot->kind = static_cast<HeadKind>(DrawOneTo(random_, design::kTargetKinds));
    slot->pathKind = static_cast<PathKind>(DrawOneTo(random_, kPathKinds));
    if (slot->pathKind == PathKind::Line) {
      slot->lineX0 = slot->posX;
      slot->lineY0 = slot->posY;
      slot->lineX1 = static_cast<float>(DrawBelow(random_, window_.PlayfieldScaleWidth()));
      slot->lineY1 = 0;
    }
    if (slot->pathKind == PathKind::Zigzag) {
      slot->zigRun = DrawOneTo(random_, kZigRunLongest);
      slot->zigDir = static_cast<ZigDir>(DrawOneTo(random_, kZigDirs));
    }
    DrawTarget(*slot);
  }
}

void Game::MoveTarget(TargetSlot& target) {
  target.posY = target.posY - kStep;  // every path rises; StraightUp does nothing more
  if (target.pathKind == PathKind::Line) {
    // Single precision, in exactly this order.
    const float a = target.posY - target.lineY0;
    const float b = target.lineX1 - target.lineX0;
    const float c = a * b;
    const float d = target.lineY1 - target.lineY0;
    const float e = c / d;
    target.posX = e + target.lineX0;
  } else if (target.pathKind == PathKind::Zigzag) {
    // Deviation (see docs/deviations.md, "zigzag run length"): zigRun is drawn at spawn
    // but never counted down, so targets turn only at the side walls.
    // A blocked step turns the target and starts over in the new direction, at most once.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (target.zigDir == ZigDir::Left) {
        if (target.posX - kStep < 0) {
          target.zigDir = ZigDir::Right;
          continue;
        }
        target.posX = target.posX - kStep;
      } else {
        if (target.posX + TargetWidth() + kStep > window_.PlayfieldScaleWidth()) {
          target.zigDir = ZigDir::Left;
          continue;
        }
        target.posX = target.posX + kStep;
      }
      break;
    }
  }
}

void Game::Timer1_Timer() {
  for (const SlotNo i : SlotNo::All()) {
    TargetSlot& target = state_.targets[i];
    if (target.kind == HeadKind::None) {
      continue;
    }
    DrawTarget(target);
    MoveTarget(target);
    const bool escaped = TargetHeight() + target.posY < 0;
    if (!escaped) {
      target.frame = static_cast<int16_t>(target.frame + 1);
      if (target.frame == kFrameCount + 1) {
        target.frame = 1;
      }
      DrawTarget(target);
      continue;
    }
    target.kind = HeadKind::None;
    state_.remaining = static_cast<int16_t>(state_.remaining - 1);
    state_.escaped = static_cast<int16_t>(state_.escaped + 1);
    // Kept on purpose (see docs/deviations.md, "last wave unseen").
    SpawnWave();
    if (state_.remaining == 0) {
      if (state_.escaped >= LossThresholdOfLevel(state_.level)) {
        GameLost();
      } else {
        LevelComplete();
      }
      return;  // the later slots wait, unmoved, until the slots are freed
    }
  }
}

}  // namespace headpop
