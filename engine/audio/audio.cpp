/*
 * Keeps the bookkeeping that is the same for every backend: handles, the current music name, the
 * paused flag and the record. Each public call updates that state and then passes the work to a
 * backend hook.
 */
#include "engine/audio/audio.h"

namespace engine {
SoundHandle Audio::loadSound(const std::string& file) {
  if (auto it = byName_.find(file); it != byName_.end()) return {it->second};
  names_.push_back(file);
  // Ids start at 1 because 0 is the empty handle; the first file gets id 1 and sits at names_[0].
  uint32_t id = static_cast<uint32_t>(names_.size());
  byName_.emplace(file, id);
  backendLoad(id, file);  // a failure is logged by the backend and plays as silence
  return {id};
}

std::string Audio::fileOf(SoundHandle s) const {
  return s.id >= 1 && s.id <= names_.size() ? names_[s.id - 1] : std::string();
}

int Audio::play(SoundHandle sound, int loops) {
  if (!sound || sound.id > names_.size()) return -1;
  record(AudioRecord::Kind::Play, names_[sound.id - 1], loops);
  return backendPlay(sound.id, loops);
}

void Audio::playMusic(const std::string& file, int loops) {
  auto name = musicNames_.find(file);
  if (name == musicNames_.end()) name = musicNames_.insert(file).first;
  // The record keeps only a view, so it is given the set's own string, which stays in place when
  // the set grows.
  record(AudioRecord::Kind::Music, *name, loops);
  // Set whatever the backend manages, so musicPlaying tells what was asked for, not what is heard.
  musicFile_ = file;
  backendPlayMusic(file, loops);
}

void Audio::stopMusic() {
  record(AudioRecord::Kind::StopMusic);
  musicFile_.clear();
  backendStopMusic();
}

void Audio::disposeMusic() {
  record(AudioRecord::Kind::DisposeMusic);
  musicFile_.clear();
  backendDisposeMusic();
}

void Audio::stopAll() {
  record(AudioRecord::Kind::StopAll);
  musicFile_.clear();
  backendStopAll();
}

void Audio::pause() {
  if (paused_) return;
  paused_ = true;
  record(AudioRecord::Kind::Pause);
  backendPause();
}

void Audio::resume() {
  if (!paused_) return;
  paused_ = false;
  record(AudioRecord::Kind::Resume);
  backendResume();
}

void Audio::record(AudioRecord::Kind kind, std::string_view file, int loops) {
  // A long real run plays many thousands of sounds; the record is for tests and the
  // harness, so old entries may go.
  if (records_.size() >= kMaxRecords) records_.erase(records_.begin(), records_.begin() + kMaxRecords / 2);
  records_.push_back({kind, clock_.nowMs(), file, loops});
}

}  // namespace engine
