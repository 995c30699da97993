#include "engine/app/platform.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "engine/ads/ads.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/renderer.h"
#include "engine/render/text_engine.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "engine/testing/script.h"

namespace engine {

std::string defaultAssetsDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "assets";
  return (exe.parent_path() / "assets").string();
}

std::string defaultDataDir() {
  std::filesystem::path base;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
    base = x;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  std::filesystem::path dir = base / "quovand";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir.string();
}

AppServices makeDesktopServices(const Options& o) {
  AppServices s;
  s.clock = std::make_unique<RealClock>();
  const Clock& clock = *s.clock;
  std::string assetsDir = o.assetsDir.empty() ? defaultAssetsDir() : o.assetsDir;
  std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  // A folder named on the command line is made like the default one, so a first run
  // keeps its settings.
  std::error_code made;
  std::filesystem::create_directories(dataDir, made);
  s.assets = std::make_unique<Assets>(assetsDir);
  s.text = std::make_unique<TextEngine>();
  if (o.headless) {
    s.renderer = makeOffscreenRenderer(o.windowWidth, o.windowHeight, *s.assets, *s.text);
    s.audio = std::make_unique<RecordingAudio>(clock);
    s.device = std::make_unique<RecordingDevice>(clock, dataDir);
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      log(std::string("SDL video did not start: ") + SDL_GetError());
    } else {
      WindowSpec desc;
      desc.width = o.windowWidth;
      desc.height = o.windowHeight;
      desc.fullscreen = o.fullscreen;
      s.renderer = makeWindowRenderer(desc, *s.assets, *s.text);
    }
    s.audio = makeMixerAudio(clock, assetsDir);
    s.device = std::make_unique<DesktopDevice>(clock, dataDir);
  }
  s.ads = std::make_unique<StandInAds>(clock);
  return s;
}

namespace {

// --scene must name a scene the game registered; else the run ends, saying so.
bool sceneKnown(App& app, const Options& o) {
  if (o.scene.empty() || app.scenes().registered(o.scene)) return true;
  std::fprintf(stderr, "quovand: no scene named \"%s\"\n", shown(o.scene).c_str());
  return false;
}

int runScript(const Options& options, std::function<void(App&)> boot,
              const std::function<void(testing::Script&)>& addVerbs) {
  std::string text, error;
  if (!testing::Script::readFile(options.script, text, error)) {
    std::fprintf(stderr, "quovand: %s\n", error.c_str());
    return 2;
  }
  // As a normal run does, so that what the script stores is kept.
  std::error_code made;
  if (!options.dataDir.empty()) std::filesystem::create_directories(options.dataDir, made);
  testing::HarnessOptions ho;
  ho.boot = std::move(boot);
  ho.options = options;
  testing::Harness harness(std::move(ho));
  if (!sceneKnown(harness.app(), options)) return 2;
  testing::Script script;
  if (addVerbs) addVerbs(script);
  std::istringstream in(text);
  int status = script.run(harness, in, std::cout, std::cerr);
  if (status == 0 && !options.screenshot.empty() && !harness.screenshot(options.screenshot)) status = 1;
  return status;
}

}  // namespace

int runMain(int argc, char** argv, std::function<void(App&)> boot,
            std::function<void(testing::Script&)> addVerbs) {
  std::string error;
  std::optional<Options> options = parseCommandLine(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "quovand: %s\n", error.c_str());
    return 2;
  }
  // Without its pictures and sounds the game would only log each one as missing.
  if (std::error_code ec; !options->assetsDir.empty() && !std::filesystem::is_directory(options->assetsDir, ec)) {
    std::fprintf(stderr, "quovand: --assets names no folder: \"%s\"\n", shown(options->assetsDir).c_str());
    return 2;
  }
  if (!options->script.empty()) return runScript(*options, std::move(boot), addVerbs);

  AppServices services = makeDesktopServices(*options);
  if (!services.renderer) {
    std::fprintf(stderr, "quovand: no window could be opened (try --headless)\n");
    return 1;
  }
  int status;
  {
    App app(AppConfig{}, *options, std::move(services));
    if (auto* ads = dynamic_cast<StandInAds*>(&app.ads())) {
      ScreenMetrics m = app.metrics();
      ads->setLayer(app.systemLayer(), m.originX, m.originY, m.realWidth, m.realHeight);
    }
    if (boot) boot(app);
    if (!sceneKnown(app, *options)) {
      status = 2;
    } else {
      if (!options->scene.empty() && app.scenes().current().empty()) {
        app.scenes().gotoScene(options->scene);
      }
      status = app.run();
    }
  }
  SDL_Quit();
  return status;
}

}  // namespace engine
