// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"

struct pa_simple;

namespace headpop::test_support {

// The two sound servers players run; the game talks to both as a PulseAudio client.
enum class ServerKind : uint8_t {
  kPulseAudio,
  kPipeWire,  // pipewire, WirePlumber and pipewire-pulse, from scripts/test-servers.sh
};
const char* Name(ServerKind kind);

// A sound server of the test's own, in a folder of its own, ended by its process id.
// This process's clients are pointed at it (PULSE_SERVER and friends), and nothing reaches
// the user's own server or files. The address stays the same when it starts again.
class PulseServer {
 public:
  enum class Sinks : uint8_t { kNullSink, kNone };  // kNone: PulseAudio only

  explicit PulseServer(Sinks sinks = Sinks::kNullSink, ServerKind kind = ServerKind::kPulseAudio);
  explicit PulseServer(ServerKind kind) : PulseServer(Sinks::kNullSink, kind) {}
  ~PulseServer();
  PulseServer(const PulseServer&) = delete;
  PulseServer& operator=(const PulseServer&) = delete;

  // Starts the server (again, on the same socket), and waits until it answers.
  void Start();
  // Ends the server and waits until it has gone.
  void Stop();
  // Stops the server's process where it stands (SIGSTOP), as a hung server would, and lets it
  // go on again. PulseAudio only: PipeWire's services run under a shell of their own.
  void Freeze();
  void Thaw();
  bool Running() const { return pid_ > 0; }

  // The names in the server's sample cache.
  std::vector<std::string> Samples() const;
  // What `pactl` says of the server's clients, sink inputs and samples ("clients", ...).
  static std::string List(const std::string& what);
  // The number the server gave the `pactl` that asked it for its clients: on PipeWire,
  // which numbers every object from one count, the next object made takes the one after.
  static uint32_t ListersNumber();
  // The monitor of the null sink.
  static constexpr const char* kMonitor = "null.monitor";

 private:
  void StartPulseAudio();
  void StartPipeWire();

  TempDir folder_;
  Sinks sinks_;
  ServerKind kind_;
  pid_t pid_ = -1;  // PulseAudio, or the shell that holds PipeWire's processes
};

// Points this process's sound clients at a socket where no server answers.
void PointAtNoServer(const std::filesystem::path& folder);

// Records the null sink's monitor without pause, and tells when it sounded.
class MonitorRecorder {
 public:
  using Clock = std::chrono::steady_clock;

  MonitorRecorder();
  ~MonitorRecorder();
  MonitorRecorder(const MonitorRecorder&) = delete;
  MonitorRecorder& operator=(const MonitorRecorder&) = delete;

  // Recording: the monitor has delivered data.
  bool Ready();

  // The times of the first and last samples louder than `level` (of full scale) recorded
  // between `from` and `to`; empty when none was.
  struct Span {
    Clock::time_point first;
    Clock::time_point last;
  };
  std::optional<Span> Heard(Clock::time_point from, Clock::time_point to, double level = 0.01);
  // Whether anything louder than `level` is recorded from `from` on: true as soon as it
  // is, false if nothing is by `deadline`.
  bool HeardBy(Clock::time_point from, Clock::time_point deadline, double level = 0.01);

  // Waits until everything up to `until` has been recorded (for at most 5 s more).
  void WaitFor(Clock::time_point until);

 private:
  void Read();
  // The last few hundred fragments came in promptly.
  bool Steady();

  pa_simple* stream_ = nullptr;
  std::thread reader_;
  bool stop_ = false;  // guarded by mutex_
  std::mutex mutex_;
  // One entry per 1 ms fragment: when it was read, and its peak.
  std::vector<std::pair<Clock::time_point, int>> peaks_;
  std::vector<Clock::duration> behind_;  // how far the reader was behind, per fragment
};

}  // namespace headpop::test_support
