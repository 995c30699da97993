// Audio: the record every backend keeps, and the SDL_mixer backend on SDL's dummy
// driver (real channels and streams, no sound card).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using K = AudioRecord::Kind;

// Checks the audio interface twice: on `RecordingAudio` with a hand-set clock, where the list of
// records is the result, and on the mixer backend, where SDL_mixer itself is asked what is
// playing. The mixer tests generate their own WAV files and choose the SDL driver through an
// environment variable, which has to be set before `makeMixerAudio` opens the device. That
// function may hand back a `RecordingAudio` instead, so a test looks at the type it received
// before relying on real channels.
TEST(RecordingAudio, SeesPlaysLoopsAndStopAllInOrder) {
  ManualClock clock;
  RecordingAudio audio(clock);
  SoundHandle click = audio.loadSound("sndButton.ogg");
  SoundHandle step = audio.loadSound("sndStep1.ogg");
  EXPECT_EQ(audio.loadSound("sndButton.ogg"), click);  // loaded once
  EXPECT_NE(click, step);

  clock.set(100);
  audio.play(click);
  audio.play(click);  // the same sound twice at once
  clock.set(250);
  audio.play(step, 2);
  audio.playMusic("musSpiritofthedead.ogg", -1);
  clock.set(400);
  audio.stopAll();
  audio.play(SoundHandle{});  // an empty handle plays nothing

  // Loading leaves no record and neither does the empty handle, so five entries are the whole
  // list; each carries the clock's time at the call.
  const std::vector<AudioRecord> expected = {
      {K::Play, 100, "sndButton.ogg", 0},
      {K::Play, 100, "sndButton.ogg", 0},
      {K::Play, 250, "sndStep1.ogg", 2},
      {K::Music, 250, "musSpiritofthedead.ogg", -1},
      {K::StopAll, 400, "", 0},
  };
  EXPECT_EQ(audio.records(), expected);
  EXPECT_FALSE(audio.musicPlaying());
}

TEST(RecordingAudio, MusicIsOneStream) {
  ManualClock clock;
  RecordingAudio audio(clock);
  audio.playMusic("a.ogg");
  audio.playMusic("b.ogg");
  EXPECT_TRUE(audio.musicPlaying());
  EXPECT_EQ(audio.musicFile(), "b.ogg");
  audio.disposeMusic();
  EXPECT_FALSE(audio.musicPlaying());
  audio.playMusic("a.ogg", 0);
  audio.stopMusic();
  EXPECT_FALSE(audio.musicPlaying());
}

// A 0.2 s mono 16-bit WAV of a tone.
void writeWav(const fs::path& path) {
  // 22050 / 5 gives 4410 samples, and a square wave with a period of 50 samples sounds at 441 Hz.
  const uint32_t rate = 22050, samples = rate / 5;
  std::vector<int16_t> pcm(samples);
  for (uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>((i % 50 < 25) ? 8000 : -8000);
  const uint32_t dataBytes = samples * 2;
  FILE* f = std::fopen(path.c_str(), "wb");
  // A fatal assertion only returns from this function, which must therefore return void; `SetUp`
  // carries on after it.
  ASSERT_NE(f, nullptr);
  // Numbers go out in the machine's own byte order, which is what WAV expects on a little-endian
  // machine.
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus 8820 bytes of samples here.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  // The format chunk is 16 bytes: PCM, one channel, the rate, 44100 bytes a second, 2 bytes a
  // frame, 16 bits a sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  std::fwrite(pcm.data(), 2, samples, f);
  std::fclose(f);
}

class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quov-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    writeWav(dir / "tone.wav");
    writeWav(dir / "tone2.wav");
    // The sink holds a pointer to this fixture, so `TearDown` must take it out before the fixture
    // goes away.
    setLogSink([this](std::string_view l) { logged.emplace_back(l); });
    setLogQuiet(true);
  }
  void TearDown() override {
    setLogSink(nullptr);
    setLogQuiet(false);
    // The variable belongs to the whole process, so the driver named by one test must not remain
    // for the next.
    SDL_setenv("SDL_AUDIODRIVER", "", 1);
    fs::remove_all(dir);
  }
  // Counts lines that contain the text, not occurrences: a line naming a file twice counts once.
  int linesWith(const std::string& s) const {
    int n = 0;
    for (const auto& l : logged) n += l.find(s) != std::string::npos;
    return n;
  }
  fs::path dir;
  std::vector<std::string> logged;
  ManualClock clock;
};

TEST_F(MixerAudioTest, PlaysOnFreeChannelsAndKeepsOneMusicStream) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = makeMixerAudio(clock, dir.string());
  if (dynamic_cast<RecordingAudio*>(audio.get())) GTEST_SKIP() << "no dummy audio driver";

  SoundHandle tone = audio->loadSound("tone.wav");
  // Endless looping keeps both channels busy until they are counted; a single pass lasts just 0.2
  // s.
  int a = audio->play(tone, -1);
  int b = audio->play(tone, -1);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(Mix_Playing(-1), 2);

  audio->playMusic("tone.wav", -1);
  audio->playMusic("tone2.wav", -1);  // replaces (and frees) the first stream
  audio->playMusic("tone2.wav", 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(audio->musicFile(), "tone2.wav");

  audio->stopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_FALSE(audio->musicPlaying());
}

TEST_F(MixerAudioTest, MissingFileIsLoggedOnceAndPlaysAsSilence) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = makeMixerAudio(clock, dir.string());
  if (dynamic_cast<RecordingAudio*>(audio.get())) GTEST_SKIP() << "no dummy audio driver";

  SoundHandle gone = audio->loadSound("sndNowhere.ogg");
  // A missing file still yields a usable handle, the same one on each load; the failure shows only
  // as -1 from `play`.
  EXPECT_TRUE(gone);
  EXPECT_EQ(audio->loadSound("sndNowhere.ogg"), gone);
  EXPECT_EQ(audio->play(gone), -1);
  EXPECT_EQ(audio->play(gone), -1);
  EXPECT_EQ(linesWith("sndNowhere.ogg"), 1);
  EXPECT_EQ(audio->records().size(), 2u);  // still recorded as played
  audio->playMusic("musNowhere.ogg");
  audio->playMusic("musNowhere.ogg");
  EXPECT_EQ(linesWith("musNowhere.ogg"), 1);
}

TEST_F(MixerAudioTest, NoAudioDeviceFallsBackToRecording) {
  // SDL cannot open a driver it does not know, which forces the fallback even on a machine with a
  // sound card.
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto audio = makeMixerAudio(clock, dir.string());
  ASSERT_NE(dynamic_cast<RecordingAudio*>(audio.get()), nullptr);
  EXPECT_EQ(linesWith("audio:"), 1);
  audio->play(audio->loadSound("tone.wav"));
  EXPECT_EQ(audio->records().size(), 1u);
}

}  // namespace
}  // namespace engine
