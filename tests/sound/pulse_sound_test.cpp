// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The effects through a real sound server of the test's own, heard at its null sink's
// monitor: when they sound, how they cut each other off, and what the game gets when the
// server is missing, goes away or comes back.
#include "sound/pulse_sound.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "pulse_server.h"
#include "temp_dir.h"
#include "wav_fixtures.h"

namespace headpop {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Link = PulseSound::Link;
using test_support::MonitorRecorder;
using test_support::PulseServer;
using test_support::ServerKind;
using test_support::TempDir;
using test_support::WriteBytes;

// The shipped effects last 0.22 s (fire) and 0.95 s (explosion).
constexpr auto kFireLength = milliseconds(220);
constexpr auto kExplosionLength = milliseconds(950);
// Room for a busy machine between asking and hearing; far less than an effect's length.
constexpr auto kSlack = milliseconds(300);

void CopyShippedSounds(const fs::path& folder) {
  for (const char* name : {"fire.wav", "explosion.wav"}) {
    fs::copy_file(fs::path(HEADPOP_SOUND_ASSETS) / name, folder / name,
                  fs::copy_options::overwrite_existing);
  }
}

// Polls until the connection is as asked; false if not so by the deadline.
bool LinkBecomes(PulseSound& sound, Link link,
                 std::chrono::seconds limit = std::chrono::seconds(10)) {
  const auto deadline = Clock::now() + limit;
  while (sound.State() != link) {
    if (Clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(milliseconds(2));
  }
  return true;
}

int CountLines(const std::string& text, const std::string& part) {
  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    count += line.find(part) != std::string::npos ? 1 : 0;
  }
  return count;
}

// Every test runs against PulseAudio and against PipeWire's PulseAudio service.
// One block of `pactl list` output ("Client #3" and its lines) that holds `line`.
using Section = std::string;
Section FindSection(const std::string& listing, const std::string& heading,
                    const std::string& line) {
  std::size_t start = listing.find(heading);
  while (start != std::string::npos) {
    const std::size_t end = listing.find(heading, start + 1);
    Section section = listing.substr(start, end - start);
    if (section.find(line) != std::string::npos) {
      return section;
    }
    start = end;
  }
  return {};
}

// The number of the sink input that holds `line`.
std::optional<uint32_t> StreamIndex(const std::string& listing, const std::string& line) {
  const Section section = FindSection(listing, "Sink Input #", line);
  if (section.empty()) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(std::stoul(section.substr(std::string("Sink Input #").size())));
}

// Clients that connect and leave.
void Pass(uint32_t clients) {
  for (uint32_t i = 0; i < clients; ++i) {
    ASSERT_EQ(std::system("timeout 5 pactl info >/dev/null 2>&1"), 0);
  }
}

// Another program playing a long sound, ended with the test.
class OtherProgram {
 public:
  explicit OtherProgram(const fs::path& sound) {
    const std::string path = sound.string();
    pid_ = fork();
    if (pid_ == 0) {
      execlp("paplay", "paplay", "--client-name=other", path.c_str(), nullptr);
      _exit(127);
    }
    if (pid_ < 0) {
      throw std::runtime_error("cannot start paplay");
    }
  }
  ~OtherProgram() {
    // Never kill(-1): that would signal every process the test may reach.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  // Its sound's number, read once: asked for while it starts, `pactl`'s own clients would
  // take numbers between its client's and its sound's on PipeWire.
  std::optional<uint32_t> Index() const {
    return StreamIndex(PulseServer::List("sink-inputs"),
                       "application.process.id = \"" + std::to_string(pid_) + "\"");
  }

 private:
  pid_t pid_;
};

class PulseSoundTest : public ::testing::TestWithParam<ServerKind> {
 protected:
  void SetUp() override {
    CopyShippedSounds(game_.path());
    StartRecording();
  }

  void StartRecording() {
    recorder_.reset();
    recorder_ = std::make_unique<MonitorRecorder>();
    ASSERT_TRUE(recorder_->Ready());
  }

  // Plays `name` and reports what the sink heard from then until `listen` later.
  std::optional<MonitorRecorder::Span> PlayAndListen(PulseSound& sound, const char* name,
                                                     Clock::duration listen) {
    const Clock::time_point asked = Clock::now();
    sound.PlayEffect(name);
    return recorder_->Heard(asked, asked + listen);
  }

  TempDir game_;
  PulseServer server_{GetParam()};
  std::unique_ptr<MonitorRecorder> recorder_;
};

INSTANTIATE_TEST_SUITE_P(Servers, PulseSoundTest,
                         ::testing::Values(ServerKind::kPulseAudio, ServerKind::kPipeWire),
                         [](const auto& server) { return test_support::Name(server.param); });

TEST_P(PulseSoundTest, TheFirstEffectAfterStartUpIsHeard) {
  PulseSound sound(game_.path().string());
  ASSERT_TRUE(sound.DetectSoundFiles());
  EXPECT_EQ(sound.State(), Link::kNone) << "detection only looks";
  sound.Prepare();
  // At once, before the effects have reached the server: it plays once they have.
  const auto heard = PlayAndListen(sound, "fire.wav", std::chrono::seconds(2));
  ASSERT_TRUE(heard.has_value());
  const auto length = heard->last - heard->first;
  EXPECT_GT(length, kFireLength - milliseconds(80));
  EXPECT_LT(length, kFireLength + milliseconds(80)) << "played once, not looped";
  EXPECT_EQ(sound.State(), Link::kReady);
}

TEST_P(PulseSoundTest, AnEffectAskedForBeforeTheWindowIsUpIsHeard) {
  PulseSound sound(game_.path().string());
  ASSERT_TRUE(sound.DetectSoundFiles());
  EXPECT_TRUE(PlayAndListen(sound, "explosion.wav", std::chrono::seconds(2)).has_value());
}

TEST_P(PulseSoundTest, EffectsAreHeardAfterQuietSpellsAndFromThePlayFolderOnly) {
  // Decoys in the working folder: a player that looked files up by bare name would play
  // these and stay silent.
  const TempDir elsewhere;
  WriteBytes(elsewhere.path() / "fire.wav", "");
  WriteBytes(elsewhere.path() / "explosion.wav", "");
  const test_support::ScopedWorkingFolder in_elsewhere(elsewhere.path());
  PulseSound sound(game_.path().string());
  ASSERT_TRUE(sound.DetectSoundFiles());
  sound.Prepare();
  ASSERT_TRUE(LinkBecomes(sound, Link::kReady));
  for (const auto quiet : {milliseconds(0), milliseconds(3000), milliseconds(600)}) {
    std::this_thread::sleep_for(quiet);
    const auto heard = PlayAndListen(sound, "explosion.wav", kExplosionLength + kSlack);
    ASSERT_TRUE(heard.has_value()) << "after " << quiet.count() << " ms of quiet";
    EXPECT_GT(heard->last - heard->first, kExplosionLength - milliseconds(150));
  }
}

TEST_P(PulseSoundTest, ANewEffectCutsOffTheOneStillPlaying) {
  PulseSound sound(game_.path().string());
  ASSERT_TRUE(sound.DetectSoundFiles());
  sound.Prepare();
  ASSERT_TRUE(LinkBecomes(sound, Link::kReady));
  // Shots 50 ms apart, explosions among them: had any explosion played on, the sink would
  // sound until nearly a second after it started.
  const Clock::time_point first = Clock::now();
  Clock::time_point last;
  for (const char* name : {"explosion.wav", "fire.wav", "explosion.wav", "explosion.wav",
                           "fire.wav", "explosion.wav", "fire.wav"}) {
    last = Clock::now();
    sound.PlayEffect(name);
    std::this_thread::sleep_for(milliseconds(50));
  }
  const auto heard = recorder_->Heard(first, last + kExplosionLength + kSlack);
  ASSERT_TRUE(heard.has_value());
  EXPECT_LT(heard->first - first, kSlack) << "the first shot is heard";
  EXPECT_LT(heard->last - last, kFireLength + kSlack)
      << "sound went on " << std::chrono::duration_cast<milliseconds>(heard->last - last).count()
      << " ms after the last shot, a fire.wav of 220 ms";
  EXPECT_GT(heard->last - last, kFireLength - milliseconds(80)) << "the last shot is heard whole";
}

// Asked for at once after another, before the server has said which sound the first is:
// the first is still cut off when its answer comes.
TEST_P(PulseSoundTest, AnEffectAskedForRightAfterAnotherStillCutsItOff) {
  PulseSound sound(game_.path().string());
  ASSERT_TRUE(sound.DetectSoundFiles());
  sound.Prepare();
  ASSERT_TRUE(LinkBecomes(sound, Link::kReady));
  const Clock::time_point asked = Clock::now();
  sound.PlayEffect("explosion.wav");
  sound.PlayEffect("fire.wav");
  const auto heard = recorder_->Heard(asked, asked + kExplosionLength + kSlack);
  ASSERT_TRUE(heard.has_value());
  EXPECT_LT(heard->last - asked, kFireLength + kSlack)
      << "sound went on " << std::chrono::duration_cast<milliseconds>(heard->last - asked).count()
      << " ms";
}

TEST_P(PulseSoundTest, IgnoresOtherNames) {
  PulseSound sound(game_.path().string());
  ASSERT_TRUE(sound.DetectSoundFiles());
  sound.Prepare();
  ASSERT_TRUE(LinkBecomes(sound, Link::kReady));
  const Clock::time_point from = Clock::now();
  for (const char* name : {"", "FIRE.WAV", "fire", "boom.wav", "explosion.wav "}) {
    sound.PlayEffect(name);
  }
  EXPECT_FALSE(recorder_->Heard(from, from + milliseconds(500), 0.001).has_value());
}

TEST_P(PulseSoundTest, FilesRemovedAfterStartUpStillPlay) {
  PulseSound sound(game_.path().string());
  ASSERT_TRUE(sound.DetectSoundFiles());
  sound.Prepare();
  fs::remove(game_.path() / "fire.wav");
  fs::remove(game_.path() / "explosion.wav");
  EXPECT_TRUE(PlayAndListen(sound, "fire.wav", std::chrono::seconds(2)).has_value());
}

// A file gone between detection and the window appearing stays silent, with its line; the
// other plays.
TEST_P(PulseSoundTest, AFileMissingWhenTheEffectsAreReadIsSilent) {
  PulseSound sound(game_.path().string());
  ASSERT_TRUE(sound.DetectSoundFiles());
  fs::remove(game_.path() / "fire.wav");
  ::testing::internal::CaptureStderr();
  sound.Prepare();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(errors, "fire.wav: No such file or directory"), 1) << errors;
  EXPECT_FALSE(PlayAndListen(sound, "fire.wav", milliseconds(800)).has_value());
  EXPECT_TRUE(PlayAndListen(sound, "explosion.wav", std::chrono::seconds(2)).has_value());
}

TEST_P(PulseSoundTest, ABadFileLeavesTheOtherEffectPlaying) {
  for (const auto& [bad, good] :
       {std::pair{"fire.wav", "explosion.wav"}, std::pair{"explosion.wav", "fire.wav"}}) {
    WriteBytes(game_.path() / bad, "This is a text file, not a sound.\n");
    PulseSound sound(game_.path().string());
    ASSERT_TRUE(sound.DetectSoundFiles()) << "sound on follows the files, not what they hold";
    ::testing::internal::CaptureStderr();
    sound.Prepare();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(errors, std::string("headpop: no sound for ") + game_.path().string() +
                                     "/" + bad + ": "),
              1)
        << errors;
    EXPECT_FALSE(PlayAndListen(sound, bad, milliseconds(800)).has_value()) << bad;
    EXPECT_TRUE(PlayAndListen(sound, good, std::chrono::seconds(2)).has_value()) << good;
    CopyShippedSounds(game_.path());
  }
}

// A replacement saved in another layout plays for its own length: the server is told the
// file's own rate and channels, and converts and mixes them down to its output.
TEST_P(PulseSoundTest, AReplacementInAnotherLayoutPlaysForItsOwnLength) {
  constexpr auto kLength = milliseconds(600);
  const struct {
    const char* what;
    const char* sox_format;
  } replacements[] = {
      // WAVE_FORMAT_EXTENSIBLE, as sox writes it.
      {"24-bit, six channels at 48 kHz", "-r 48000 -b 24 -c 6"},
      {"8-bit mono at 11 kHz", "-r 11025 -b 8 -c 1"},
  };
  for (const auto& replacement : replacements) {
    SCOPED_TRACE(replacement.what);
    const std::string command = std::string("sox -n ") + replacement.sox_format + " '" +
                                (game_.path() / "fire.wav").string() + "' synth 0.6 sine 440";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    PulseSound sound(game_.path().string());
    ASSERT_TRUE(sound.DetectSoundFiles());
    sound.Prepare();
    ASSERT_TRUE(LinkBecomes(sound, Link::kReady));
    const auto heard = PlayAndListen(sound, "fire.wav", kLength + kSlack + milliseconds(500));
    ASSERT_TRUE(heard.has_value());
    const auto length = std::chrono::duration_cast<milliseconds>(heard->last - heard->first);
    EXPECT_GT(length, kLength - milliseconds(80)) << length.count() << " ms";
    EXPECT_LT(length, kLength + milliseconds(150)) << length.count() << " ms";
  }
}

TEST_P(PulseSoundTest, WithoutTheFilesNothingIsLoadedOrConnected) {
  fs::remove(game_.path() / "explosion.wav");
  PulseSound sound(game_.path().string());
  EXPECT_FALSE(sound.DetectSoundFiles());
  sound.Prepare();
  EXPECT_FALSE(PlayAndListen(sound, "fire.wav", milliseconds(800)).has_value());
  EXPECT_EQ(sound.State(), Link::kNone);
  EXPECT_TRUE(server_.Samples().empty());
}

TEST_P(PulseSoundTest, KeepsItsSamplesUnderItsOwnNamesAndRemovesThemAtExit) {
  const std::string prefix = "headpop-" + std::to_string(getpid()) + "-";
  {
    PulseSound sound(game_.path().string());
    ASSERT_TRUE(sound.DetectSoundFiles());
    sound.Prepare();
    ASSERT_TRUE(LinkBecomes(sound, Link::kReady));
    std::vector<std::string> samples = server_.Samples();
    std::sort(samples.begin(), samples.end());
    EXPECT_EQ(samples, (std::vector<std::string>{prefix + "explosion.wav", prefix + "fire.wav"}));
  }
  EXPECT_TRUE(server_.Samples().empty());
}

// The sound server stops during a game and starts again: silent meanwhile, with one line,
// and heard again as soon as it is back.
TEST_P(PulseSoundTest, IsHeardAgainOnceTheServerIsBack) {
  PulseSound sound(game_.path().string());
  ASSERT_TRUE(sound.DetectSoundFiles());
  sound.Prepare();
  ASSERT_TRUE(LinkBecomes(sound, Link::kReady));
  ::testing::internal::CaptureStderr();
  // The recording ends first: the recorder's own client can hang when its server dies.
  recorder_.reset();
  server_.Stop();
  ASSERT_TRUE(LinkBecomes(sound, Link::kDown));
  for (int shot = 0; shot < 3; ++shot) {
    sound.PlayEffect("fire.wav");
    std::this_thread::sleep_for(milliseconds(100));
  }
  ASSERT_TRUE(LinkBecomes(sound, Link::kDown));
  server_.Start();
  const Clock::time_point back = Clock::now();
  StartRecording();
  // The first shot finds the server again; it and a shot every 300 ms after it are heard.
  // Nothing else plays on the new server, so the first shot's sound is anything recorded
  // there (a new recording's first second can be dated a little early).
  sound.PlayEffect("fire.wav");
  std::string heard = recorder_->Heard(back, Clock::now() + std::chrono::seconds(1)) ? "+" : "-";
  for (int shot = 1; shot < 10; ++shot) {
    heard += PlayAndListen(sound, "fire.wav", milliseconds(300)) ? "+" : "-";
  }
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(heard, "++++++++++") << "each shot after the server's return, heard (+) or not";
  EXPECT_EQ(CountLines(errors, "headpop: no sound: the sound server went away"), 1) << errors;
  EXPECT_LE(CountLines(errors, "headpop: no sound: no sound server"), 1) << errors;
}

// The desktop's mixer shows the game by name and icon, and its effects under a game's
// volume, not the slider of the desktop's own alerts.
TEST_P(PulseSoundTest, TheMixerKnowsTheGameAndItsEffectsAsAGames) {
  PulseSound sound(game_.path().string());
  ASSERT_TRUE(sound.DetectSoundFiles());
  sound.Prepare();
  ASSERT_TRUE(LinkBecomes(sound, Link::kReady));
  const Section client =
      FindSection(PulseServer::List("clients"), "Client #", "application.name = \"Headpop\"");
  EXPECT_NE(client.find("application.id = \"io.github.headpop.Headpop\""), std::string::npos)
      << client;
  EXPECT_NE(client.find("application.icon_name = \"io.github.headpop.Headpop\""), std::string::npos)
      << client;
  sound.PlayEffect("explosion.wav");
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  Section playing;
  while (playing.empty() && Clock::now() < deadline) {
    playing =
        FindSection(PulseServer::List("sink-inputs"), "Sink Input #",
                    "media.name = \"headpop-" + std::to_string(getpid()) + "-explosion.wav\"");
  }
  ASSERT_FALSE(playing.empty()) << PulseServer::List("sink-inputs");
  EXPECT_NE(playing.find("media.role = \"game\""), std::string::npos) << playing;
}

// A server that starts again numbers its sounds from the start: the sound the game last
// started on the old one has the number another program's sound may have now, and the
// next shot must not cut that off.
TEST_P(PulseSoundTest, AShotAfterTheServerIsBackLeavesOtherProgramsSoundsAlone) {
  const std::string sample = "headpop-" + std::to_string(getpid()) + "-explosion.wav";
  PulseSound sound(game_.path().string());
  ASSERT_TRUE(sound.DetectSoundFiles());
  sound.Prepare();
  ASSERT_TRUE(LinkBecomes(sound, Link::kReady));
  // PipeWire numbers every object it makes, a client among them: with a few clients come
  // and gone first, the game's number is one the other program can reach below.
  Pass(30);
  sound.PlayEffect("explosion.wav");
  std::optional<uint32_t> old_index;
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  while (!old_index && Clock::now() < deadline) {
    old_index = StreamIndex(PulseServer::List("sink-inputs"), "media.name = \"" + sample + "\"");
  }
  ASSERT_TRUE(old_index.has_value());
  recorder_.reset();
  server_.Stop();
  ASSERT_TRUE(LinkBecomes(sound, Link::kDown));
  server_.Start();
  StartRecording();
  // Another program's sound gets the game's old number. PulseAudio numbers sounds alone:
  // the game's was the first sound on the old server, and the program's is the first on
  // the new one. PipeWire numbers every object it makes from one count, and a program's
  // sound takes the number after its client's: clients that come and go first bring that
  // to the number wanted. That holds while nothing else asks the server anything, so the
  // sound is awaited at the sink, not asked for.
  if (GetParam() == ServerKind::kPipeWire) {
    // Once the server is done with its own start: two listings in a row, nothing between.
    const auto quiet_by = Clock::now() + std::chrono::seconds(10);
    uint32_t lister = PulseServer::ListersNumber();
    for (uint32_t earlier = 0; lister != earlier + 1;) {
      ASSERT_LT(Clock::now(), quiet_by) << "the server does not settle";
      earlier = lister;
      lister = PulseServer::ListersNumber();
    }
    ASSERT_LT(lister + 2, *old_index) << "the fresh server is past the old number";
    Pass(*old_index - lister - 2);
  }
  const TempDir other;
  WriteBytes(other.path() / "tone.wav", test_support::ToneWav(8000, 1, 16, 8000 * 20));
  const Clock::time_point started = Clock::now();
  const OtherProgram program(other.path() / "tone.wav");
  ASSERT_TRUE(recorder_->HeardBy(started, started + std::chrono::seconds(10)))
      << "the other program is not heard";
  const std::optional<uint32_t> index = program.Index();
  ASSERT_EQ(index, old_index) << "the other program's sound has not the game's old number\n"
                              << PulseServer::List("sink-inputs");
  EXPECT_TRUE(PlayAndListen(sound, "fire.wav", std::chrono::seconds(2)).has_value());
  std::this_thread::sleep_for(milliseconds(200));  // any cut-off has reached the server
  EXPECT_EQ(StreamIndex(PulseServer::List("sink-inputs"), "application.name = \"other\""), index)
      << "the other program's sound, number " << *index << ", was cut off";
}

// With no sound server at all the game plays on silent, says so once, and every shot only
// tries the connection again.
TEST(PulseSoundWithoutServerTest, IsSilentAndSaysSoOnce) {
  const TempDir game;
  CopyShippedSounds(game.path());
  const TempDir nowhere;
  test_support::PointAtNoServer(nowhere.path());
  PulseSound sound(game.path().string());
  ASSERT_TRUE(sound.DetectSoundFiles()) << "sound on follows the files, not the server";
  ::testing::internal::CaptureStderr();
  sound.Prepare();
  const bool down = LinkBecomes(sound, Link::kDown);
  bool tried_again = true;
  for (int shot = 0; shot < 5; ++shot) {
    sound.PlayEffect(shot % 2 == 0 ? "fire.wav" : "explosion.wav");
    tried_again = tried_again && LinkBecomes(sound, Link::kDown);
  }
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(down);
  EXPECT_TRUE(tried_again);
  EXPECT_EQ(CountLines(errors, "headpop: no sound: no sound server"), 1) << errors;
  EXPECT_EQ(CountLines(errors, ""), 1) << "nothing else on standard error:\n" << errors;
}

// A server that stops answering while the game runs (here stopped with SIGSTOP) does not
// hold up quitting: the game waits a moment for its samples to be dropped, no more.
TEST(PulseSoundWithFrozenServerTest, QuittingDoesNotWaitForIt) {
  PulseServer server;
  const TempDir game;
  CopyShippedSounds(game.path());
  auto sound = std::make_unique<PulseSound>(game.path().string());
  ASSERT_TRUE(sound->DetectSoundFiles());
  sound->Prepare();
  ASSERT_TRUE(LinkBecomes(*sound, Link::kReady));
  server.Freeze();
  auto quit = std::async(std::launch::async, [&sound] { sound.reset(); });
  // Far beyond the moment the game waits; far short of a hang.
  const bool quit_in_time = quit.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  server.Thaw();  // lets a game that hangs on it end, and the test with it
  quit.wait();
  EXPECT_TRUE(quit_in_time) << "quitting waited more than 10 s for a server that does not answer";
}

// With no sound server running, the game does not start one of its own: no daemon is left
// behind after it. The client library would start the program its configuration names;
// here that is a stand-in that only notes it was started. The library never does so for
// root, so the game runs as another user then.
TEST(PulseSoundWithoutServerTest, StartsNoServerOfItsOwn) {
  const TempDir folder;
  const fs::path game = folder.path() / "game";
  const fs::path run = folder.path() / "run";
  const fs::path started = folder.path() / "daemon-started";
  fs::create_directories(game);
  fs::create_directories(run);
  CopyShippedSounds(game);
  const fs::path daemon = folder.path() / "daemon";
  WriteBytes(daemon, "#!/bin/sh\necho \"$@\" >\"" + started.string() + "\"\nexit 1\n");
  fs::permissions(daemon, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                              fs::perms::group_exec | fs::perms::others_exec);
  // A copy the other user can reach, wherever the build tree lies.
  const fs::path probe = folder.path() / "connect_probe";
  fs::copy_file(HEADPOP_CONNECT_PROBE_PATH, probe);
  const fs::path config = folder.path() / "client.conf";
  WriteBytes(config, "autospawn = yes\ndaemon-binary = " + daemon.string() + "\n");
  std::string as_user;
  if (geteuid() == 0) {
    ASSERT_EQ(std::system(("chown -R nobody: " + folder.path().string()).c_str()), 0);
    fs::permissions(folder.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    as_user = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
  }
  fs::permissions(run, fs::perms::owner_all, fs::perm_options::replace);
  // The user's own server would be at XDG_RUNTIME_DIR/pulse/native: there is none.
  const std::string command =
      "env -u PULSE_SERVER -u PULSE_COOKIE -u DISPLAY HOME=" + folder.path().string() +
      " XDG_RUNTIME_DIR=" + run.string() + " PULSE_CLIENTCONFIG=" + config.string() + " " +
      as_user + probe.string() + " " + game.string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), 0) << command << ": the game did not find the server missing";
  EXPECT_FALSE(fs::exists(started)) << "the game started a sound server of its own";
}

// A server with no output device takes the effects but cannot play them.
TEST(PulseSoundWithoutDeviceTest, IsSilentAndSaysSoOnce) {
  const PulseServer server(PulseServer::Sinks::kNone);
  const TempDir game;
  CopyShippedSounds(game.path());
  PulseSound sound(game.path().string());
  ASSERT_TRUE(sound.DetectSoundFiles());
  sound.Prepare();
  ASSERT_TRUE(LinkBecomes(sound, Link::kReady));
  ::testing::internal::CaptureStderr();
  for (int shot = 0; shot < 4; ++shot) {
    sound.PlayEffect(shot % 2 == 0 ? "fire.wav" : "explosion.wav");
    std::this_thread::sleep_for(milliseconds(100));
  }
  std::this_thread::sleep_for(milliseconds(500));  // the server's answers come back
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(errors, "headpop: no sound: the sound server did not play"), 1) << errors;
  EXPECT_EQ(CountLines(errors, ""), 1) << errors;
  EXPECT_EQ(sound.State(), Link::kReady);
}

}  // namespace
}  // namespace headpop
