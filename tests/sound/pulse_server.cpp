// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulse_server.h"

#include <fcntl.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace headpop::test_support {
namespace {

namespace fs = std::filesystem;

void PointClientsAt(const fs::path& folder) {
  fs::create_directories(folder);
  WriteBytes(folder / "client.conf", "autospawn = no\n");
  setenv("PULSE_SERVER", ("unix:" + (folder / "native").string()).c_str(), 1);
  setenv("PULSE_CLIENTCONFIG", (folder / "client.conf").c_str(), 1);
  setenv("PULSE_COOKIE", (folder / "cookie").c_str(), 1);
  // No X server is asked for the sound server's address.
  unsetenv("DISPLAY");
}

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return out;
  }
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
    out += buffer.data();
  }
  pclose(pipe);
  return out;
}

// Bounded: a server that takes the connection and never answers must not hang the test.
bool Answers() { return std::system("timeout 5 pactl info >/dev/null 2>&1") == 0; }

}  // namespace

const char* Name(ServerKind kind) {
  return kind == ServerKind::kPipeWire ? "PipeWire" : "PulseAudio";
}

PulseServer::PulseServer(Sinks sinks, ServerKind kind) : sinks_(sinks), kind_(kind) {
  PointClientsAt(folder_.path());
  Start();
}

PulseServer::~PulseServer() { Stop(); }

void PulseServer::Start() {
  if (pid_ > 0) {
    return;
  }
  if (kind_ == ServerKind::kPipeWire) {
    StartPipeWire();
  } else {
    StartPulseAudio();
  }
}

// The servers are started by the shared script, as every test script starts them, from a
// shell that holds their ids and ends them when it is told to end. The socket's address
// changes with each start; a link at the one address this process's clients know points
// at it.
void PulseServer::StartPipeWire() {
  const fs::path dir = folder_.path();
  const fs::path ready = dir / "pipewire-address";
  fs::remove(ready);
  const fs::path servers = dir / "pipewire-servers";
  fs::remove_all(servers);
  const std::string script = std::string(HEADPOP_SOURCE_DIR) + "/scripts/test-servers.sh";
  const std::string shell =
      // A second TERM (the test dying while it stops the servers) must not cut the ending short.
      "source \"$1\" && servers_dir=$2 && trap 'trap \"\" TERM; end_started_processes' EXIT && "
      "trap 'exit 143' TERM && start_pipewire null || exit 1; "
      "printf '%s\\n' \"${PULSE_SERVER#unix:}\" >\"$3.new\" && mv \"$3.new\" \"$3\"; "
      "wait";
  std::array<std::string, 7> args = {"bash",           "-c",          shell, "bash", script,
                                     servers.string(), ready.string()};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  const std::string log = (dir / "pipewire-start.log").string();
  pid_ = fork();
  if (pid_ == 0) {
    const int log_fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(log_fd, STDERR_FILENO);
    dup2(log_fd, STDOUT_FILENO);
    // Its own process group, so that a signal meant for the test does not reach it twice;
    // and told when the test dies unannounced (a sanitizer's halt), so that it still ends
    // the servers it started.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execvp("bash", argv.data());
    _exit(127);
  }
  std::string socket;
  for (int i = 0; i < 400 && socket.empty(); ++i) {
    std::ifstream in(ready);
    std::getline(in, socket);
    int status = 0;
    if (socket.empty() && waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!socket.empty()) {
    fs::remove(dir / "native");
    fs::create_symlink(socket, dir / "native");
  }
  if (socket.empty() || !Answers()) {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    Stop();
    throw std::runtime_error("PipeWire did not start: " + text.str());
  }
}

void PulseServer::StartPulseAudio() {
  const fs::path dir = folder_.path();
  fs::create_directories(dir / "home");
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all, fs::perm_options::replace);
  std::vector<std::string> args = {"pulseaudio",
                                   "-n",
                                   "--daemonize=no",
                                   "--exit-idle-time=-1",
                                   "--disallow-exit",
                                   "--use-pid-file=no",
                                   "--log-target=stderr",
                                   "--load=module-native-protocol-unix socket=" +
                                       (dir / "native").string() + " auth-anonymous=1"};
  if (sinks_ == Sinks::kNullSink) {
    args.emplace_back("--load=module-null-sink sink_name=null");
  }
  const std::string log = (dir / "pulse.log").string();
  const std::string home = "HOME=" + (dir / "home").string();
  const std::string runtime = "XDG_RUNTIME_DIR=" + (dir / "run").string();
  const std::string config = "XDG_CONFIG_HOME=" + (dir / "home").string();
  // Everything the child needs is made before the fork: the sound client's thread may be
  // running, so the child only calls what is safe after a fork.
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  const std::array<const char*, 4> env = {home.c_str(), runtime.c_str(), config.c_str(), nullptr};
  pid_ = fork();
  if (pid_ == 0) {
    const int log_fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int null_fd = open("/dev/null", O_WRONLY);
    dup2(log_fd, STDERR_FILENO);
    dup2(null_fd, STDOUT_FILENO);
    // Ends with a test that dies unannounced.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execvpe("pulseaudio", argv.data(), const_cast<char* const*>(env.data()));
    _exit(127);
  }
  for (int i = 0; i < 200 && !Answers(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!Answers()) {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    throw std::runtime_error("PulseAudio did not start: " + text.str());
  }
}

void PulseServer::Stop() {
  if (pid_ <= 0) {
    return;
  }
  kill(pid_, SIGTERM);
  kill(pid_, SIGCONT);  // a frozen server ends too
  int status = 0;
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Still there: end it, and for PipeWire's shell every server it had not yet ended (they
  // share its process group).
  kill(kind_ == ServerKind::kPipeWire ? -pid_ : pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

void PulseServer::Freeze() {
  if (kind_ != ServerKind::kPulseAudio || pid_ <= 0) {
    throw std::logic_error("only a running PulseAudio of the test's own can be frozen");
  }
  kill(pid_, SIGSTOP);
  // Stopped once its state says so.
  int status = 0;
  while (waitpid(pid_, &status, WUNTRACED) == -1 && errno == EINTR) {
  }
}

void PulseServer::Thaw() {
  if (pid_ > 0) {
    kill(pid_, SIGCONT);
  }
}

std::string PulseServer::List(const std::string& what) {
  return Output("timeout 5 pactl list " + what + " 2>/dev/null");
}

uint32_t PulseServer::ListersNumber() {
  // The newest `pactl` among the clients is the one listing them.
  uint32_t newest = 0;
  std::istringstream lines(Output("timeout 5 pactl list short clients 2>/dev/null"));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    uint32_t number = 0;
    std::string driver;
    std::string name;
    if (fields >> number >> driver >> name && name == "pactl") {
      newest = std::max(newest, number);
    }
  }
  return newest;
}

std::vector<std::string> PulseServer::Samples() const {
  std::vector<std::string> names;
  std::istringstream lines(Output("timeout 5 pactl list samples short 2>/dev/null"));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string index;
    std::string name;
    if (fields >> index >> name) {
      names.push_back(name);
    }
  }
  return names;
}

void PointAtNoServer(const fs::path& folder) { PointClientsAt(folder); }

namespace {
constexpr uint32_t kRate = 44100;
constexpr std::size_t kFragmentFrames = 44;  // 1 ms
constexpr double kFullScale = 32768.0;
}  // namespace

MonitorRecorder::MonitorRecorder() {
  const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 1};
  pa_buffer_attr attr{};
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.fragsize = static_cast<uint32_t>(kFragmentFrames * sizeof(int16_t));
  int error = 0;
  stream_ = pa_simple_new(nullptr, "headpop-test", PA_STREAM_RECORD, PulseServer::kMonitor,
                          "monitor", &spec, nullptr, &attr, &error);
  if (stream_ == nullptr) {
    return;
  }
  reader_ = std::thread([this] { Read(); });
  // An idle sink's monitor can take a second or two to deliver its first data, and then
  // comes in bursts for a while; once it has come steadily for a while, the recording keeps
  // the sink running and the fragments are dated right.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline && !Steady()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool MonitorRecorder::Steady() {
  constexpr std::size_t kSteadyFragments = 300;  // 300 ms
  constexpr auto kPrompt = std::chrono::milliseconds(20);
  const std::lock_guard lock(mutex_);
  if (behind_.size() < kSteadyFragments) {
    return false;
  }
  return std::all_of(behind_.end() - kSteadyFragments, behind_.end(),
                     [&](Clock::duration behind) { return behind < kPrompt; });
}

bool MonitorRecorder::Ready() {
  const std::lock_guard lock(mutex_);
  return !peaks_.empty();
}

MonitorRecorder::~MonitorRecorder() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  if (reader_.joinable()) {
    reader_.join();
  }
  if (stream_ != nullptr) {
    pa_simple_free(stream_);
  }
}

void MonitorRecorder::Read() {
  std::array<int16_t, kFragmentFrames> samples{};
  for (;;) {
    {
      const std::lock_guard lock(mutex_);
      if (stop_) {
        return;
      }
    }
    int error = 0;
    if (pa_simple_read(stream_, samples.data(), sizeof(samples), &error) < 0) {
      return;  // the server went away
    }
    // When the fragment was recorded: a reader that fell behind (a slow, instrumented
    // build) still dates it right, by what the server still holds for it.
    const pa_usec_t behind = pa_simple_get_latency(stream_, &error);
    const Clock::time_point at = Clock::now() - std::chrono::microseconds(behind);
    int peak = 0;
    for (const int16_t sample : samples) {
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    const std::lock_guard lock(mutex_);
    peaks_.emplace_back(at, peak);
    behind_.emplace_back(std::chrono::microseconds(behind));
  }
}

void MonitorRecorder::WaitFor(Clock::time_point until) {
  // Until a fragment recorded after that moment has come in, or for at most 5 s more.
  const auto deadline = until + std::chrono::seconds(5);
  std::this_thread::sleep_until(until);
  while (Clock::now() < deadline) {
    {
      const std::lock_guard lock(mutex_);
      if (!peaks_.empty() && peaks_.back().first > until) {
        return;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool MonitorRecorder::HeardBy(Clock::time_point from, Clock::time_point deadline, double level) {
  const int loud = static_cast<int>(level * kFullScale);
  for (;;) {
    {
      const std::lock_guard lock(mutex_);
      for (auto entry = peaks_.rbegin(); entry != peaks_.rend() && entry->first >= from; ++entry) {
        if (entry->second > loud) {
          return true;
        }
      }
    }
    if (Clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::optional<MonitorRecorder::Span> MonitorRecorder::Heard(Clock::time_point from,
                                                            Clock::time_point to, double level) {
  WaitFor(to);
  const std::lock_guard lock(mutex_);
  std::optional<Span> span;
  for (const auto& [at, peak] : peaks_) {
    if (at < from || at > to || peak <= static_cast<int>(level * kFullScale)) {
      continue;
    }
    if (!span) {
      span = Span{at, at};
    }
    span->last = at;
  }
  return span;
}

}  // namespace headpop::test_support
