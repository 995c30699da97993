#pragma once
// Sound: short sounds loaded once by file name and played on any free channel, and
// one streamed music track. The engine owns at most one music stream: starting music
// again replaces the stream that plays, so none leaks.
//
// Every backend keeps a record of what was played and stopped, stamped with the app
// clock; tests and the harness read it. Keeping it allocates nothing once a sound is
// loaded or a music file first named: the record's room is taken at the start, and it
// names files by the audio's own stored copies of their names. The SDL_mixer backend
// falls back to recording only (silence) when no audio device opens, and never crashes
// for a missing file.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/clock.h"

namespace engine {

// A loaded sound. Valid for the whole run once loaded (a missing file is a valid
// handle that plays as silence); the default handle is empty and plays nothing.
struct SoundHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SoundHandle&) const = default;
};

struct AudioRecord {
  enum class Kind { Play, Music, StopAll, StopMusic, DisposeMusic, Pause, Resume };
  Kind kind = Kind::Play;
  double timeMs = 0;
  std::string_view file;  // Play, Music: the sound's file name (the audio's own copy)
  int loops = 0;          // Play, Music: repeats after the first play; -1 forever
  bool operator==(const AudioRecord&) const = default;
};

class Audio {
 public:
  explicit Audio(const Clock& clock) : clock_(clock) { records_.reserve(kMaxRecords); }
  virtual ~Audio() = default;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Loads a sound by file name (relative to the sounds folder), once: a second load
  // of the same name returns the same handle and reads no file.
  SoundHandle loadSound(const std::string& file);
  // Plays on a free channel; the same sound may play on several channels at once.
  // loops: repeats after the first play, -1 forever. Returns the channel or -1.
  int play(SoundHandle sound, int loops = 0);

  // Streams a music file, replacing the music that plays. loops as for play().
  void playMusic(const std::string& file, int loops = -1);
  // Stops the music but keeps the stream (playMusic of the same file reopens it).
  void stopMusic();
  // Stops and frees the music stream.
  void disposeMusic();
  bool musicPlaying() const { return !musicFile_.empty(); }
  const std::string& musicFile() const { return musicFile_; }

  // Stops every channel, the music included.
  void stopAll();

  // Holds every channel and the music where they are (the app is suspended), and lets
  // them go on from there. A second pause or resume in a row does nothing.
  void pause();
  void resume();
  bool paused() const { return paused_; }

  // The newest records, at most kMaxRecords (a long run drops the older half when full).
  static constexpr size_t kMaxRecords = 8192;
  const std::vector<AudioRecord>& records() const { return records_; }
  void clearRecords() { records_.clear(); }
  // The file name a handle was loaded from ("" for an empty handle).
  std::string fileOf(SoundHandle s) const;

 protected:
  // Backend hooks. id is the handle's id; the backend keeps its own data per id.
  virtual bool backendLoad(uint32_t id, const std::string& file) { return true; }
  virtual int backendPlay(uint32_t id, int loops) { return -1; }
  virtual void backendPlayMusic(const std::string& file, int loops) {}
  virtual void backendStopMusic() {}
  virtual void backendDisposeMusic() {}
  virtual void backendStopAll() {}
  virtual void backendPause() {}
  virtual void backendResume() {}

 private:
  void record(AudioRecord::Kind kind, std::string_view file = {}, int loops = 0);
  const Clock& clock_;
  std::unordered_map<std::string, uint32_t> byName_;
  std::deque<std::string> names_;               // index id - 1; a deque keeps them in place
  std::unordered_set<std::string> musicNames_;  // every music file named, for the records
  std::string musicFile_;
  bool paused_ = false;
  std::vector<AudioRecord> records_;
};

// Records and plays nothing: tests and --headless runs.
class RecordingAudio final : public Audio {
 public:
  explicit RecordingAudio(const Clock& clock) : Audio(clock) {}
};

// SDL_mixer with 32 channels. soundsDir is where sound file names are looked up.
// If the audio device does not open, logs one line and returns a RecordingAudio.
std::unique_ptr<Audio> makeMixerAudio(const Clock& clock, std::string soundsDir);

}  // namespace engine
