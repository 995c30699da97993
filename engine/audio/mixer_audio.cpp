#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <unordered_map>

#include "engine/audio/audio.h"
#include "engine/audio/ogg_check.h"
#include "engine/core/log.h"
#include "engine/core/read_file.h"

namespace engine {
namespace {
constexpr int kChannels = 32;

class MixerAudio final : public Audio {
 public:
  MixerAudio(const Clock& clock, std::string dir) : Audio(clock), dir_(std::move(dir)) {}
  // Playback stops first, then the music and chunks are freed, and the device closes last, because
  // SDL_mixer's data must be freed while the mixer is still open.
  ~MixerAudio() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 protected:
  bool backendLoad(uint32_t id, const std::string& file) override {
    // Read and checked here, then decoded from memory: SDL_mixer decodes a sound whole,
    // whatever format its content names and however long it lasts.
    std::string bytes;
    const FileRead read = readRegularFile(path(file), bytes, kMaxSoundEffectBytes);
    std::string why;
    if (read.status == FileRead::Status::Missing) {
      logOnce("sound-missing:" + file, "missing file: " + shown(file));
      return false;
    }
    if (read.status == FileRead::Status::NotAFile) {
      why = "it is " + read.what + ", not a file";
    } else if (read.status == FileRead::Status::TooLarge) {
      why = "more than " + std::to_string(kMaxSoundEffectBytes) + " bytes";
    } else if (read.status == FileRead::Status::Failed) {
      why = read.what;
    } else if (OggCheck check = checkOggVorbis(bytes, kMaxSoundEffectSeconds); !check) {
      why = check.fault;
    }
    Mix_Chunk* chunk = nullptr;
    if (why.empty()) {
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
      if (!chunk) why = Mix_GetError();
    }
    if (!chunk) {
      logOnce("sound-missing:" + file, "audio: sound not loaded: " + shown(file) + " (" + why + "); it plays as silence");
      return false;
    }
    chunks_[id] = chunk;
    return true;
  }

  int backendPlay(uint32_t id, int loops) override {
    auto it = chunks_.find(id);
    if (it == chunks_.end()) return -1;  // a missing file plays as silence
    // Every channel busy drops this sound rather than cutting another one short.
    return Mix_PlayChannel(-1, it->second, loops);
  }

  void backendPlayMusic(const std::string& file, int loops) override {
    // Halting first keeps Mix_PlayMusic from blocking on a fade, and the old stream is
    // freed here: one stream at most.
    Mix_HaltMusic();
    if (music_ && musicFile_ != file) {
      Mix_FreeMusic(music_);
      music_ = nullptr;
    }
    if (!music_) {
      musicFile_ = file;
      std::string why;
      if (!musicReadable(file, why)) {
        logOnce("music-missing:" + file, why);
        return;
      }
      music_ = Mix_LoadMUS(path(file).c_str());
      if (!music_) {
        logOnce("music-missing:" + file, "audio: cannot open music " + shown(file) + " (" + Mix_GetError() + ")");
        return;
      }
    }
    // SDL_mixer counts plays, with 0 and 1 both meaning once; ours counts repeats.
    Mix_PlayMusic(music_, loops < 0 ? -1 : loops + 1);
  }

  // The stream stays open, so playing the same file again needs no new load.
  void backendStopMusic() override { Mix_HaltMusic(); }

  void backendDisposeMusic() override {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
  }

  // Chunks and the music stream stay loaded; only playback ends.
  void backendStopAll() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }

  void backendPause() override {
    Mix_Pause(-1);
    Mix_PauseMusic();
  }

  void backendResume() override {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }

 private:
  // The music is played as it is read, so only its kind and the start of an Ogg stream
  // are checked: a regular file, and headers that the decoder can use.
  bool musicReadable(const std::string& file, std::string& why) const {
    constexpr size_t kHeaderBytes = 256 * 1024;
    const FileRead kind = regularFileStatus(path(file));
    if (kind.status == FileRead::Status::Missing) {
      why = "missing file: " + shown(file);
      return false;
    }
    std::string start;
    if (kind) {
      SDL_RWops* rw = SDL_RWFromFile(path(file).c_str(), "rb");
      if (rw) {
        start.resize(kHeaderBytes);
        start.resize(SDL_RWread(rw, start.data(), 1, start.size()));
        SDL_RWclose(rw);
      }
    }
    std::string fault = kind.status == FileRead::Status::NotAFile ? "it is " + kind.what + ", not a file"
                        : !kind                                      ? kind.what
                                                                     : "";
    if (fault.empty() && start.compare(0, 4, "OggS") == 0) fault = checkOggVorbisHeaders(start).fault;
    if (fault.empty()) return true;
    why = "audio: music not opened: " + shown(file) + " (" + fault + ")";
    return false;
  }
  std::string path(const std::string& file) const {
    return dir_.empty() ? file : (std::filesystem::path(dir_) / file).string();
  }
  std::string dir_;
  std::unordered_map<uint32_t, Mix_Chunk*> chunks_;
  Mix_Music* music_ = nullptr;
  std::string musicFile_;
};
}  // namespace

std::unique_ptr<Audio> makeMixerAudio(const Clock& clock, std::string soundsDir) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log(std::string("audio: no audio device (") + SDL_GetError() + "); sounds are silent");
    return std::make_unique<RecordingAudio>(clock);
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log(std::string("audio: cannot open the audio device (") + Mix_GetError() + "); sounds are silent");
    // Undoes the two earlier steps in reverse order, since no MixerAudio exists to do it in its
    // destructor.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<RecordingAudio>(clock);
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<MixerAudio>(clock, std::move(soundsDir));
}

}  // namespace engine
