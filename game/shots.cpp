// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shots and the explosions they leave.
#include "game/game.h"
#include "game/level_rules.h"

namespace headpop {
namespace {

// The final ledakpic stage: a blast that reaches it is freed on the next Timer2 tick instead of
// advancing.
constexpr int16_t kLastBlastStage = design::kBlastStages;

}  // namespace

void Game::DrawBlast(const BlastSlot& blast) {
  window_.DrawSprite(SpriteSet::ledakpic, blast.blastStage, blast.blastX, blast.blastY);
}

bool Game::AnyTargetLeft() const {
  for (const SlotNo i : SlotNo::All()) {
    if (state_.targets[i].kind != HeadKind::None) {
      return true;
    }
  }
  return false;
}

// Takes the lowest-numbered free slot, so at most 20 explosions run at once; each starts at stage
// 1 and is drawn at once.
void Game::StartExplosion(float x, float y) {
  for (const SlotNo j : SlotNo::All()) {
    BlastSlot& blast = state_.blasts[j];
    if (blast.blastStage == 0) {
      blast.blastStage = 1;
      blast.blastX = x;
      blast.blastY = y;
      DrawBlast(blast);
      return;
    }
  }
  // Every explosion slot busy: the hit counts all the same, with no explosion.
}

// Shots count only while a game is in progress and off the level-complete screen.
void Game::Picture1_MouseUp(int16_t /*button*/, int16_t /*shift*/, float x, float y) {
  if (state_.gameOver != kFalse16) {
    return;
  }
  if (state_.betweenLevels) {
    return;
  }
  const float w = TargetWidth();
  const float h = TargetHeight();
  TargetSlot* hit = nullptr;
  // Slots are scanned 1..20 and the first hit wins, so one shot removes at most one target even
  // where targets overlap.
  for (const SlotNo i : SlotNo::All()) {
    TargetSlot& target = state_.targets[i];
    if (target.kind == HeadKind::None) {
      continue;
    }
    // Closed rectangle: all four edges hit. NaN coordinates compare false and miss.
    const float right = target.posX + w;
    const float bottom = target.posY + h;
    if (target.posX <= x && x <= right && target.posY <= y && y <= bottom) {
      hit = &target;
      break;
    }
  }
  if (hit == nullptr) {
    PlayEffect(kMissSound);
    return;
  }
  // Each hit uses up one of the level's quota; on level 1, with a quota of 20, the hit that brings
  // remaining to 0 ends the level.
  state_.remaining = static_cast<int16_t>(state_.remaining - 1);
  state_.score = static_cast<int16_t>(state_.score + kPointsPerHit);
  window_.SetScoreCaption(NumberText(state_.score));
  PlayEffect(kHitSound);
  // The target is drawn once more before its slot is freed; posX and posY stay in the slot and
  // place the explosion.
  DrawTarget(*hit);
  hit->kind = HeadKind::None;
  StartExplosion(hit->posX, hit->posY);
  // The level check comes before the respawn, so no new wave is placed when the level-complete
  // screen follows.
  if (state_.remaining == 0) {
    LevelComplete();
    return;
  }
  if (!AnyTargetLeft()) {
    SpawnWave();
  }
}

bool Game::Timer2HasWork() const {
  for (const SlotNo j : SlotNo::All()) {
    if (state_.blasts[j].blastStage != 0) {
      return true;
    }
  }
  return false;
}

// Each busy blast is drawn again at its current stage, then freed after stage 5 or advanced and
// drawn at the next stage; on a PlayfieldPixels raster, which XORs sprites, the repeat draw erases
// the old stage.
void Game::Timer2_Timer() {
  for (const SlotNo j : SlotNo::All()) {
    BlastSlot& blast = state_.blasts[j];
    if (blast.blastStage == 0) {
      continue;
    }
    DrawBlast(blast);
    if (blast.blastStage == kLastBlastStage) {
      blast.blastStage = 0;
    } else {
      blast.blastStage = static_cast<int16_t>(blast.blastStage + 1);
      DrawBlast(blast);
    }
  }
}

}  // namespace headpop
