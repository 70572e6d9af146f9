// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long a shot takes to be heard: releases the mouse button through the X server
// (XTest) over the playfield and listens at the sound server's null sink, through its
// monitor source, for the first sample that is not silent.
//   headpop_bench_sound_latency X Y SOURCE SHOTS [SAMPLE SINK]
// prints one line per shot and then "sound_latency_ms median=... min=... max=... n=...
// cold_median=...". Every fifth shot, the first among them, follows 5 s of quiet: those are
// the cold shots, the first after a quiet spell.
// With SAMPLE and SINK, each shot is followed by a reference, after the same quiet: what any
// client pays to be heard from the server's sample cache, SAMPLE played on SINK by a client
// of the probe's own, connected from the start as the game is, timed from its request (so
// that no client's start-up or connection counts). It then also prints
// "reference_latency_ms ..." and "rounds_ms game=A,B,... reference=C,D,...", the rounds in
// which both were heard.
// A sample's time is when its 1 ms record fragment was read, less the samples that follow
// it in the fragment: the wall clock as the fragment arrives. The latency the server
// reports for the record stream is only printed: PulseAudio's is 0 to 0.5 ms on a quiet
// machine, and PipeWire's at times tens of ms more than the reader is behind, which would
// date a sound before the click that made it.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/scache.h>
#include <pulse/simple.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration;
using std::chrono::milliseconds;

constexpr uint32_t kRate = 44100;
constexpr std::size_t kFragmentFrames = 44;  // 1 ms
constexpr int kSilenceLimit = 16;            // the sink's silence is exact zeros
constexpr auto kQuietBeforeShot = milliseconds(300);
constexpr auto kQuietBeforeColdShot = milliseconds(5000);
constexpr int kColdEvery = 5;
constexpr auto kGiveUp = milliseconds(1500);

// Reads the monitor source without pause and notes the first loud sample after an armed
// moment, and when the last loud one was.
class Listener {
 public:
  explicit Listener(const char* source) {
    const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 1};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(kFragmentFrames * sizeof(int16_t));
    int error = 0;
    stream_ = pa_simple_new(nullptr, "headpop-bench", PA_STREAM_RECORD, source, "shot latency",
                            &spec, nullptr, &attr, &error);
    if (stream_ == nullptr) {
      std::fprintf(stderr, "cannot record from %s: %s\n", source, pa_strerror(error));
      return;
    }
    reader_ = std::thread([this] { Read(); });
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener() {
    stop_ = true;
    if (reader_.joinable()) {
      reader_.join();
    }
    if (stream_ != nullptr) {
      pa_simple_free(stream_);
    }
  }

  bool Ready() const { return stream_ != nullptr; }

  bool WaitForQuiet(Clock::duration quiet, Clock::duration limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] {
      return started_ && Clock::now() - std::max(lastLoud_, startedAt_) >= quiet;
    });
  }

  void Arm(Clock::time_point after) {
    const std::lock_guard lock(mutex_);
    armedAfter_ = after;
    firstLoud_.reset();
  }

  std::optional<Clock::time_point> WaitForSound(Clock::duration limit) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return firstLoud_.has_value(); });
    return firstLoud_;
  }

 private:
  void Read() {
    std::array<int16_t, kFragmentFrames> samples{};
    while (!stop_) {
      int error = 0;
      if (pa_simple_read(stream_, samples.data(), sizeof(samples), &error) < 0) {
        std::fprintf(stderr, "record failed: %s\n", pa_strerror(error));
        return;
      }
      const Clock::time_point readAt = Clock::now();
      const pa_usec_t latency = pa_simple_get_latency(stream_, &error);
      const std::lock_guard lock(mutex_);
      if (!started_) {
        started_ = true;
        startedAt_ = readAt;
      }
      for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) <= kSilenceLimit) {
          continue;
        }
        const auto later = duration<double>(static_cast<double>(samples.size() - 1 - i) / kRate);
        const Clock::time_point at = readAt - std::chrono::duration_cast<Clock::duration>(later);
        lastLoud_ = readAt;
        if (armedAfter_ && !firstLoud_ && at >= *armedAfter_ - milliseconds(5)) {
          firstLoud_ = at;
          firstLoudLatency_ = latency;
        }
      }
      changed_.notify_all();
    }
  }

  pa_simple* stream_ = nullptr;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  Clock::time_point startedAt_;
  Clock::time_point lastLoud_;
  std::optional<Clock::time_point> armedAfter_;
  std::optional<Clock::time_point> firstLoud_;
  pa_usec_t firstLoudLatency_ = 0;

 public:
  // The record latency the server reported with the fragment that held the first loud
  // sample, µs.
  pa_usec_t FirstLoudLatency() {
    const std::lock_guard lock(mutex_);
    return firstLoudLatency_;
  }
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The figures of one kind of shot: every one heard, and the cold ones apart.
struct Shots {
  std::vector<double> all;
  std::vector<double> cold;

  void Print(const char* name) const {
    if (all.empty()) {
      std::printf("%s median=nan min=nan max=nan n=0\n", name);
      return;
    }
    std::printf("%s median=%.2f min=%.2f max=%.2f n=%zu cold_median=%.2f\n", name, Median(all),
                *std::min_element(all.begin(), all.end()),
                *std::max_element(all.begin(), all.end()), all.size(),
                cold.empty() ? 0.0 : Median(cold));
  }
};

std::string Joined(const std::vector<double>& values) {
  std::string text;
  for (const double value : values) {
    std::array<char, 32> number{};
    std::snprintf(number.data(), number.size(), "%s%.2f", text.empty() ? "" : ",", value);
    text += number.data();
  }
  return text;
}

// A sound server client connected once, on a thread of the client library's own, that
// asks the server to play a sample from its cache: what the game does for a shot.
class CachePlayer {
 public:
  CachePlayer() {
    loop_ = pa_threaded_mainloop_new();
    if (loop_ == nullptr || pa_threaded_mainloop_start(loop_) < 0) {
      return;
    }
    pa_threaded_mainloop_lock(loop_);
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "headpop-bench-reference");
    pa_context_set_state_callback(
        context_,
        [](pa_context*, void* loop) {
          pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
        },
        loop_);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
      pa_context_state_t state = PA_CONTEXT_UNCONNECTED;
      while ((state = pa_context_get_state(context_)) != PA_CONTEXT_READY &&
             PA_CONTEXT_IS_GOOD(state)) {
        pa_threaded_mainloop_wait(loop_);
      }
      ready_ = state == PA_CONTEXT_READY;
    }
    pa_threaded_mainloop_unlock(loop_);
    if (!ready_) {
      std::fprintf(stderr, "the reference client cannot connect: %s\n",
                   pa_strerror(pa_context_errno(context_)));
    }
  }
  CachePlayer(const CachePlayer&) = delete;
  CachePlayer& operator=(const CachePlayer&) = delete;
  ~CachePlayer() {
    if (loop_ == nullptr) {
      return;
    }
    if (context_ != nullptr) {
      pa_threaded_mainloop_lock(loop_);
      pa_context_disconnect(context_);
      pa_context_unref(context_);
      pa_threaded_mainloop_unlock(loop_);
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
  }

  // Asks for SAMPLE on SINK; false if the request could not be made.
  bool Play(const char* sample, const char* sink) {
    if (!ready_) {
      return false;
    }
    pa_threaded_mainloop_lock(loop_);
    pa_operation* op =
        pa_context_play_sample(context_, sample, sink, PA_VOLUME_NORM, nullptr, nullptr);
    if (op != nullptr) {
      pa_operation_unref(op);
    }
    pa_threaded_mainloop_unlock(loop_);
    return op != nullptr;
  }

 private:
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  bool ready_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 5 && argc != 7) {
    std::fprintf(stderr, "usage: %s X Y SOURCE SHOTS [SAMPLE SINK]\n", argv[0]);
    return 2;
  }
  const int x = std::atoi(argv[1]);
  const int y = std::atoi(argv[2]);
  const int shots = std::atoi(argv[4]);
  const char* sample = argc == 7 ? argv[5] : nullptr;
  const char* sink = argc == 7 ? argv[6] : nullptr;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  Listener listener(argv[3]);
  if (!listener.Ready()) {
    return 1;
  }
  std::optional<CachePlayer> player;
  if (sample != nullptr) {
    player.emplace();
  }
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XSync(display, False);

  // Waits for the quiet a shot follows; false if the sink never went quiet.
  const auto awaitQuiet = [&](bool isCold) {
    if (listener.WaitForQuiet(isCold ? kQuietBeforeColdShot : kQuietBeforeShot,
                              std::chrono::seconds(10))) {
      return true;
    }
    std::fprintf(stderr, "the sink never went quiet\n");
    return false;
  };
  // Prints one shot's line; its latency in ms once heard.
  const auto heardAfter = [&](const char* what, int shot, bool isCold, Clock::time_point from,
                              const std::string& detail) -> std::optional<double> {
    listener.Arm(from);
    const std::optional<Clock::time_point> heard = listener.WaitForSound(kGiveUp);
    if (!heard) {
      std::printf("%s %d: no sound within %lld ms\n", what, shot + 1,
                  static_cast<long long>(kGiveUp.count()));
      return std::nullopt;
    }
    const double ms = duration<double, std::milli>(*heard - from).count();
    std::printf("%s %d%s: %.2f ms (%s, reported record latency %.2f ms)\n", what, shot + 1,
                isCold ? " (cold)" : "", ms, detail.c_str(),
                static_cast<double>(listener.FirstLoudLatency()) / 1000.0);
    return ms;
  };

  Shots game;
  Shots references;
  std::vector<double> roundsGame;
  std::vector<double> roundsReference;
  for (int shot = 0; shot < shots; ++shot) {
    const bool isCold = shot % kColdEvery == 0;
    if (!awaitQuiet(isCold)) {
      break;
    }
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(milliseconds(30));
    // The server takes the release between the send and the end of the round trip.
    const Clock::time_point sent = Clock::now();
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    const Clock::time_point synced = Clock::now();
    std::array<char, 64> roundTrip{};
    std::snprintf(roundTrip.data(), roundTrip.size(), "release round trip %.2f ms",
                  duration<double, std::milli>(synced - sent).count());
    const std::optional<double> ms =
        heardAfter("shot", shot, isCold, sent + (synced - sent) / 2, roundTrip.data());
    if (ms) {
      game.all.push_back(*ms);
      if (isCold) {
        game.cold.push_back(*ms);
      }
    }
    if (sample == nullptr) {
      continue;
    }
    if (!awaitQuiet(isCold)) {
      break;
    }
    const Clock::time_point asked = Clock::now();
    const std::optional<double> referenceMs =
        player->Play(sample, sink)
            ? heardAfter("reference", shot, isCold, asked, "played from the cache")
            : std::nullopt;
    if (referenceMs) {
      references.all.push_back(*referenceMs);
      if (isCold) {
        references.cold.push_back(*referenceMs);
      }
    }
    if (ms && referenceMs) {
      roundsGame.push_back(*ms);
      roundsReference.push_back(*referenceMs);
    }
  }
  XCloseDisplay(display);
  game.Print("sound_latency_ms");
  if (sample != nullptr) {
    references.Print("reference_latency_ms");
    std::printf("rounds_ms game=%s reference=%s\n", Joined(roundsGame).c_str(),
                Joined(roundsReference).c_str());
  }
  return game.all.empty() ? 1 : 0;
}
