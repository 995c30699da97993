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

#include <sys/stat.h>

#include <fstream>

#include "engine/audio/audio.h"
#include "engine/audio/ogg_check.h"
#include "engine/core/log.h"
#include "test_ogg_util.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using K = AudioRecord::Kind;

// Exercises sound playback at three levels: a backend that only records, the SDL_mixer backend on
// the dummy driver, and the check of Ogg Vorbis bytes. A file name goes into loadSound, the handle
// it returns goes into play, and the tests then look at the channel, the kept records and the
// captured log lines. A ManualClock supplies the record times. The mixer tests write their own
// files to a scratch folder and must choose the SDL driver before makeMixerAudio, which falls back
// to the recording backend if no device opens.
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

  // Each record holds the clock's value at the moment of the call. Loading leaves no record, and
  // neither does playing the empty handle.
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

// A second playMusic replaces the first without a stop in between, and both disposeMusic and
// stopMusic end the playing state.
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
  // 22050 / 5 = 4410 samples, which is 0.2 s. The wave flips every 25 samples, so a period is 50
  // samples and the tone is 22050 / 50 = 441 Hz.
  const uint32_t rate = 22050, samples = rate / 5;
  std::vector<int16_t> pcm(samples);
  for (uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>((i % 50 < 25) ? 8000 : -8000);
  const uint32_t dataBytes = samples * 2;
  FILE* f = std::fopen(path.c_str(), "wb");
  // ASSERT_NE returns from the function it stands in, so this helper has to return void, and a
  // failure here does not by itself end the calling test.
  ASSERT_NE(f, nullptr);
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size counts what follows its own field: 4 bytes of WAVE, 24 of format chunk and 8 of
  // data header make 36, plus 8820 bytes of samples.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  // The format chunk is 16 bytes long: PCM, one channel, the sample rate, 44100 bytes per second,
  // 2 bytes per sample frame and 16 bits per sample. The order and widths are fixed by the WAV
  // format.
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

// Gives each mixer test a fresh folder of sound files and a list of the lines logged. The process
// id in the folder name keeps test processes that run at once out of each other's files.
class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quov-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    writeWav(dir / "tone.wav");
    writeWav(dir / "tone2.wav");
    write("tone.ogg", test::bakedSound("sndButton.ogg"));
    setLogSink([this](std::string_view l) { logged.emplace_back(l); });
    setLogQuiet(true);
  }
  void TearDown() override {
    // The sink captures this, so it must be taken out before the fixture is destroyed; a later log
    // line would otherwise write into a dead object.
    setLogSink(nullptr);
    setLogQuiet(false);
    // The environment belongs to the whole process, so the driver chosen by one test is
    // overwritten here and does not carry over to the next.
    SDL_setenv("SDL_AUDIODRIVER", "", 1);
    fs::remove_all(dir);
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  // Counts lines, not occurrences: a line that holds the text twice adds 1.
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
  // A RecordingAudio here means the dummy driver could not be opened. There are no real channels
  // to test then, so the test is skipped, not failed.
  if (dynamic_cast<RecordingAudio*>(audio.get())) GTEST_SKIP() << "no dummy audio driver";

  SoundHandle tone = audio->loadSound("tone.ogg");
  // Looping without end keeps both sounds on their channels, so the count of 2 below does not
  // depend on how fast the test runs.
  int a = audio->play(tone, -1);
  int b = audio->play(tone, -1);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(Mix_Playing(-1), 2);

  // WAV files are accepted as music here, while a later test has one refused as a sound effect.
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
  // A missing file still yields a usable handle, so callers need no special case; play reports the
  // silence by returning -1 in place of a channel.
  EXPECT_TRUE(gone);
  EXPECT_EQ(audio->loadSound("sndNowhere.ogg"), gone);
  EXPECT_EQ(audio->play(gone), -1);
  EXPECT_EQ(audio->play(gone), -1);
  // Two loads and two plays give one line in total, because the failed load is remembered under
  // its name.
  EXPECT_EQ(linesWith("sndNowhere.ogg"), 1);
  EXPECT_EQ(audio->records().size(), 2u);  // still recorded as played
  audio->playMusic("musNowhere.ogg");
  audio->playMusic("musNowhere.ogg");
  EXPECT_EQ(linesWith("musNowhere.ogg"), 1);
}

// Creates the folder but does not remove it; that is left to the caller, once the bytes have been
// read.
std::string readWav(const fs::path& dir) {
  fs::create_directories(dir);
  writeWav(dir / "w.wav");
  std::ifstream in(dir / "w.wav", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Where the setup header's first codebook keeps its dimension: after the packet type
// and "vorbis" (7 bytes), the number of books (1) and the book's sync pattern (3).
size_t firstCodebookDimension(const std::string& ogg, test::OggPage& page) {
  for (const auto& p : test::oggPages(ogg)) {
    const size_t at = ogg.find("\x05vorbis", p.body);
    // The search runs on to the end of the file, so a match counts only if it starts inside this
    // page. page is written on success alone, and npos tells the caller to leave it unused.
    if (at != std::string::npos && at < p.offset + p.length) {
      page = p;
      return at + 7 + 1 + 3;
    }
  }
  return std::string::npos;
}

TEST(OggCheck, ASoundEffectIsOneShortWellFormedOggVorbisStream) {
  const std::string tone = test::bakedSound("sndHorror.ogg");  // 2.2 s
  ASSERT_FALSE(tone.empty());
  const auto pages = test::oggPages(tone);
  ASSERT_GE(pages.size(), 3u);
  const OggCheck good = checkOggVorbis(tone, kMaxSoundEffectSeconds);
  ASSERT_TRUE(good) << good.fault;
  EXPECT_EQ(good.rate, 22050u);
  EXPECT_EQ(good.channels, 1);
  EXPECT_NEAR(good.seconds, 2.2, 0.1);

  // A crafted last page that claims an hour.
  std::string hour = tone;
  // 3600 x 22050 = 79380000 samples, which at 22050 Hz reads as 3600 s. The case below expects the
  // length as the fault and not the checksum, so the page's checksum must still be right.
  test::setOggGranule(hour, pages.back(), int64_t{3600} * 22050);
  // The audio pages again and again, their positions left as they were: the packets
  // still count up to what the decoder would make of them.
  auto repeated = [&](int times) {
    std::string out = tone.substr(0, pages[2].offset);
    for (int i = 0; i < times; ++i) out += tone.substr(pages[2].offset);
    return out;
  };
  std::string brokenChecksum = tone;
  // One bit is flipped and the checksum is left as it was, so the two no longer agree.
  brokenChecksum[pages[2].body + 5] ^= 0x10;
  std::string zeroDimension = tone;
  test::OggPage setupPage;
  const size_t dim = firstCodebookDimension(tone, setupPage);
  ASSERT_NE(dim, std::string::npos);
  // The dimension takes two bytes. The checksum is put right afterwards, or the check would stop
  // at the page and not get as far as the codebook.
  zeroDimension[dim] = zeroDimension[dim + 1] = 0;
  test::fixOggChecksum(zeroDimension, setupPage);

  const struct {
    const char* what;
    std::string bytes;
    const char* fault;  // nullptr: accepted
  } cases[] = {
      {"fifty seconds of audio", repeated(23), nullptr},
      {"an hour by its last granule position", hour, "it lasts 3600 s, more than 60 s"},
      {"seventy seconds of audio packets", repeated(32), "more than 60 s"},
      {"a WAV file", readWav(fs::temp_directory_path() / ("quov-ogg-" + std::to_string(::getpid()))),
       "not an Ogg Vorbis stream"},
      {"a tracker module", std::string("Extended Module: loop\x1a") + std::string(2000, '\x01'),
       "not an Ogg Vorbis stream"},
      {"nothing", "", "not an Ogg Vorbis stream"},
      {"cut in half", tone.substr(0, tone.size() / 2), "cut inside the page"},
      {"headers only", tone.substr(0, pages[2].offset), nullptr},
      {"a stale page checksum", brokenChecksum, "fails its checksum"},
      {"a codebook of no dimension", zeroDimension, "damaged setup header: codebook 0 has no dimension"},
      {"the setup header cut", tone.substr(0, setupPage.offset + setupPage.length / 2), "cut inside the page"},
  };
  // The WAV case above has already copied its bytes into the table, so the folder can go before
  // the loop.
  fs::remove_all(fs::temp_directory_path() / ("quov-ogg-" + std::to_string(::getpid())));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OggCheck check = checkOggVorbis(c.bytes, kMaxSoundEffectSeconds);
    if (!c.fault) {
      EXPECT_TRUE(check) << check.fault;
    } else {
      // Comparing by substring lets a case give just the telling part of a message. An accepted
      // stream fails here too, unless its fault text happens to hold those words.
      EXPECT_NE(check.fault.find(c.fault), std::string::npos) << check.fault;
    }
  }
  EXPECT_NEAR(checkOggVorbis(repeated(23), kMaxSoundEffectSeconds).seconds, 23 * 2.2, 2);
  // The music is played as it is read: only its headers are checked.
  EXPECT_TRUE(checkOggVorbisHeaders(repeated(32)));
  // A cut 10 bytes into the first audio page passes here, though the full check refuses a cut
  // page; damage in the setup header is still found.
  EXPECT_TRUE(checkOggVorbisHeaders(tone.substr(0, pages[2].offset + 10)));
  EXPECT_FALSE(checkOggVorbisHeaders(zeroDimension));
}

// One damaged bit in a Vorbis setup header, its page checksum put right, used to stop
// the game with SIGFPE inside the decoder at every launch. Every damaged header is
// either refused with one line or decodes without harm.
TEST_F(MixerAudioTest, ADamagedSetupHeaderNeverReachesTheDecoderWhereItWouldCrash) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = makeMixerAudio(clock, dir.string());
  if (dynamic_cast<RecordingAudio*>(audio.get())) GTEST_SKIP() << "no dummy audio driver";
  const std::string tone = test::bakedSound("sndButton.ogg");
  test::OggPage page;
  const size_t first = firstCodebookDimension(tone, page);
  ASSERT_NE(first, std::string::npos);
  int refused = 0, loaded = 0, flips = 0;
  // A stride of 23 samples the header without trying each byte. As 23 leaves 7 when divided by 8,
  // at % 8 drops by one per step, so the flipped bit moves through all eight positions.
  for (size_t at = first; at < page.offset + page.length; at += 23, ++flips) {
    std::string damaged = tone;
    damaged[at] ^= static_cast<char>(1 << (at % 8));
    test::fixOggChecksum(damaged, page);
    // Each damaged copy needs its own name, because a sound is loaded once per name and a repeated
    // one would return the earlier result.
    const std::string name = "sndFlip" + std::to_string(at) + ".ogg";
    write(name, damaged);
    // Emptied per flip, so that the counts below speak of this file alone.
    logged.clear();
    audio->play(audio->loadSound(name));
    (logged.empty() ? loaded : refused)++;
    EXPECT_LE(logged.size(), 1u);
    if (!logged.empty()) EXPECT_NE(logged[0].find("damaged setup header"), std::string::npos) << logged[0];
  }
  // Guards against a check that lets nearly everything through: more than a third of the flips
  // must be refused.
  EXPECT_GT(refused, flips / 3);
  EXPECT_EQ(refused + loaded, flips);
}

TEST_F(MixerAudioTest, WhatIsNoShortOggVorbisFileIsRefusedWithOneLineAndPlaysAsSilence) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = makeMixerAudio(clock, dir.string());
  if (dynamic_cast<RecordingAudio*>(audio.get())) GTEST_SKIP() << "no dummy audio driver";
  std::string hour = test::bakedSound("sndButton.ogg");
  test::setOggGranule(hour, test::oggPages(hour).back(), int64_t{3600} * 22050);
  write("sndHour.ogg", hour);
  fs::copy_file(dir / "tone.wav", dir / "sndWav.ogg");
  fs::create_directory(dir / "sndFolder.ogg");
  // Opening a pipe for reading blocks until a writer appears, and none does here, so the test
  // would hang if the loader opened it before looking at its type.
  ASSERT_EQ(::mkfifo((dir / "sndPipe.ogg").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir / "musPipe.ogg").c_str(), 0600), 0);
  fs::create_directory(dir / "musFolder.ogg");
  // Reading /dev/zero has no end, so this too must be recognised by its type, through the link.
  fs::create_symlink("/dev/zero", dir / "sndZero.ogg");
  const std::pair<const char*, const char*> cases[] = {
      {"sndGone.ogg", "missing file: sndGone.ogg"},
      {"sndHour.ogg", "audio: sound not loaded: sndHour.ogg (it lasts 3600 s, more than 60 s); it plays as silence"},
      {"sndWav.ogg", "sndWav.ogg (not an Ogg Vorbis stream)"},
      {"sndFolder.ogg", "sndFolder.ogg (it is a folder, not a file)"},
      {"sndPipe.ogg", "sndPipe.ogg (it is a named pipe, not a file)"},
      {"sndZero.ogg", "sndZero.ogg (it is a device, not a file)"},
  };
  for (const auto& [file, line] : cases) {
    SCOPED_TRACE(file);
    SoundHandle s = audio->loadSound(file);
    EXPECT_TRUE(s);
    EXPECT_EQ(audio->play(s), -1);
    // The pair of counts ties name and message together: one line mentions the file, and that same
    // line carries the expected reason.
    EXPECT_EQ(linesWith(file), 1);
    EXPECT_EQ(linesWith(line), 1);
  }
  // The refusals come before SDL_mixer's loader, so none of its errors may show up in the log.
  EXPECT_EQ(linesWith("Mix_LoadWAV"), 0);
  audio->playMusic("musPipe.ogg");
  audio->playMusic("musFolder.ogg");
  EXPECT_EQ(linesWith("music not opened: musPipe.ogg (it is a named pipe, not a file)"), 1);
  EXPECT_EQ(linesWith("music not opened: musFolder.ogg (it is a folder, not a file)"), 1);
  // A refused track leaves no stream playing, and for the pipe the call has to return without
  // waiting.
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// An unknown driver name makes opening the device fail. The game then gets the recording backend
// and one log line, and calls to play are still recorded.
TEST_F(MixerAudioTest, NoAudioDeviceFallsBackToRecording) {
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto audio = makeMixerAudio(clock, dir.string());
  ASSERT_NE(dynamic_cast<RecordingAudio*>(audio.get()), nullptr);
  EXPECT_EQ(linesWith("audio:"), 1);
  audio->play(audio->loadSound("tone.wav"));
  EXPECT_EQ(audio->records().size(), 1u);
}

}  // namespace
}  // namespace engine
