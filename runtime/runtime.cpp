#include "runtime/runtime.h"

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "runtime/mathx.h"

namespace quov {
namespace {
engine::App* gApp = nullptr;
}

Runtime& rt() {
  static Runtime r;
  return r;
}

engine::App& app() { return gApp ? *gApp : engine::App::get(); }

void playSound(engine::SoundHandle s) {
  if (G().SOUND == 1) app().audio().play(s);
}

void startMusic() { app().audio().playMusic(kMusicFile, -1); }

void stopAllAudio() { app().audio().stopAll(); }

void toggleSound(engine::DisplayObject& button) {
  GameState& g = G();
  const int v = g.SOUND == 1 ? 0 : 1;
  button.alpha = v == 0 ? 0.4f : 1;
  rt().store->writeSound(g, v);
}

void toggleMusic(engine::DisplayObject& button) {
  GameState& g = G();
  if (g.MUSIC == 1) {
    stopAllAudio();
    button.alpha = 0.4f;
    rt().store->writeMusic(g, 0);
  } else {
    startMusic();
    rt().backgroundMusic = true;
    button.alpha = 1;
    rt().store->writeMusic(g, 1);
  }
}

void boot(engine::App& a) {
  gApp = &a;
  Runtime& r = rt();
  // A fresh run of the game: nothing of an earlier boot (a previous harness) survives.
  r = Runtime{};

  a.device().hideStatusBar();
  a.device().requestImmersiveFullScreen();

  r.store.emplace(a.device().dataDir());
  r.store->startUp(r.G);

  engine::ScreenMetrics sm = a.metrics();
  r.M = Metrics::fromOrigin(sm.originX, sm.originY);

  auto& audio = a.audio();
  SoundBank& s = r.snd;
  s.sndButton = audio.loadSound("sndButton.ogg");
  s.sndGudok = audio.loadSound("sndGudok.ogg");
  for (int i = 0; i < 4; ++i) {
    s.sndStep[i] = audio.loadSound("sndStep" + std::to_string(i + 1) + ".ogg");
    s.sndCreaking[i] = audio.loadSound("sndCreaking" + std::to_string(i + 1) + ".ogg");
  }
  s.sndPiki = audio.loadSound("sndPiki.ogg");
  s.sndAwake = audio.loadSound("sndAwake.ogg");
  s.sndHorror = audio.loadSound("sndHorror.ogg");
  s.sndDeathCry = audio.loadSound("sndDeathCry.ogg");
  s.sndGhostScream = audio.loadSound("sndGhostScream.ogg");

  createVariables(r.G, randomGenerator());
  r.sheets = buildHeroSheets();

  // While a scene change runs, the scene left has dropped its key listener and the
  // next has not added its own yet: the back key is consumed there too, so a door's
  // slide, a fade or a death's zoom never ends the game. Only the logo, which listens
  // for no keys while it is shown, leaves the key to the system.
  a.input().addKeyListener([&a](const engine::KeyEvent& e) {
    return e.keyName == "back" && a.scenes().isChanging();
  });

  a.openFirstScene(r.G.LANGUAGE.empty() ? "language" : "logo");
}

}  // namespace quov
