// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Gets the sound of the game in FOLDER ready, as the game does once its window is up, and
// waits for the connection to settle: status 0 once it found no server, 1 if it found one,
// 2 if it was still trying after 10 s. A test starts it as another user.
#include <chrono>
#include <cstdio>
#include <thread>

#include "sound/pulse_sound.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: connect_probe FOLDER\n");
    return 2;
  }
  headpop::PulseSound sound(argv[1]);
  if (!sound.DetectSoundFiles()) {
    std::fprintf(stderr, "connect_probe: no sound files in %s\n", argv[1]);
    return 2;
  }
  sound.Prepare();
  using Link = headpop::PulseSound::Link;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    switch (sound.State()) {
      case Link::kDown:
        return 0;
      case Link::kReady:
        return 1;
      default:
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return 2;
}
