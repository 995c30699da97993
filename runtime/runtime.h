#pragma once
// What every scene shares beside the game state: the screen metrics, the sound bank,
// the hero's sheets and the settings store. Built once by the start-up.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/display/display_object.h"
#include "runtime/game_state.h"
#include "runtime/hero_sheets.h"
#include "runtime/metrics.h"
#include "runtime/settings_store.h"

namespace engine {
class App;
}

namespace quov {

struct SoundBank {
  engine::SoundHandle sndButton, sndGudok, sndPiki, sndAwake, sndHorror, sndDeathCry,
      sndGhostScream;
  engine::SoundHandle sndStep[4];      // sndStep1 to sndStep4
  engine::SoundHandle sndCreaking[4];  // sndCreaking1 to sndCreaking4
};

inline constexpr const char* kMusicFile = "musSpiritofthedead.ogg";

struct Runtime {
  GameState G;
  Metrics M;
  SoundBank snd;
  HeroSheets sheets;
  std::optional<SettingsStore> store;
  // Whether a music toggle started the stream (the engine owns the stream itself).
  bool backgroundMusic = false;
};

Runtime& rt();
inline GameState& G() { return rt().G; }
inline const Metrics& M() { return rt().M; }
inline float SCALE() { return static_cast<float>(rt().M.SCALE); }
engine::App& app();

// Plays a sound effect, only while SOUND is 1.
void playSound(engine::SoundHandle s);
// Starts the looping music as a new stream (replacing any that plays).
void startMusic();
// Stops every channel, music included.
void stopAllAudio();
// The sound and music toggles of the menu and every room: flip the setting, dim the
// button while it is off, store the row at once. Music off stops every channel.
void toggleSound(engine::DisplayObject& button);
void toggleMusic(engine::DisplayObject& button);

// The start-up, in order: full screen, the settings store, the metrics, the sound bank,
// createVariables, the hero sheets, and the first scene.
void boot(engine::App& app);

}  // namespace quov
