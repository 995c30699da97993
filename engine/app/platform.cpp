#include "engine/app/platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/ads/ads.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/renderer.h"
#include "engine/render/text_engine.h"
#include "engine/scene/scene.h"

namespace engine {

// Resolves the running executable through Linux's /proc, so the result does not depend on the
// working directory. If the link cannot be read, the relative "assets" is used, which does depend
// on it.
std::string defaultAssetsDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "assets";
  return (exe.parent_path() / "assets").string();
}

std::string defaultDataDir() {
  std::filesystem::path base;
  // A variable that is set but empty counts as unset, so the choice falls through to HOME and then
  // to the current directory.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
    base = x;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  std::filesystem::path dir = base / "quovand";
  std::error_code ec;
  // The error code overload keeps a failure from throwing; the path is returned whether or not the
  // folder could be made.
  std::filesystem::create_directories(dir, ec);
  return dir.string();
}

Point fitWindowTo(Point asked, Point usable) {
  if (asked.x <= 0 || asked.y <= 0 || usable.x <= 0 || usable.y <= 0) return asked;
  const double k = std::min({1.0, double(usable.x) / asked.x, double(usable.y) / asked.y});
  if (k >= 1) return asked;
  auto side = [k](float a, float most) {
    return static_cast<float>(std::clamp(std::round(a * k), 1.0, double(most)));
  };
  return {side(asked.x, usable.x), side(asked.y, usable.y)};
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
    // A click on the window while another one has the focus is a touch too, not only
    // a focus change; SDL reads this when the window is made.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      log(std::string("SDL video did not start: ") + SDL_GetError());
    } else {
      WindowSpec desc;
      Point size{static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)};
      // A window larger than the screen would be made partly off it (title bar and
      // controls with it): it is shrunk into the usable part of the screen, same shape.
      SDL_Rect usable{};
      const bool fit = !o.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0;
      if (fit) size = fitWindowTo(size, {static_cast<float>(usable.w), static_cast<float>(usable.h)});
      desc.width = static_cast<int>(size.x);
      desc.height = static_cast<int>(size.y);
      desc.fullscreen = o.fullscreen;
      s.renderer = makeWindowRenderer(desc, *s.assets, *s.text);
      // Where the system tells the frame's size, the title bar and borders fit too.
      SDL_Window* w = s.renderer ? s.renderer->window() : nullptr;
      int top = 0, left = 0, bottom = 0, right = 0;
      if (fit && w && SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) == 0) {
        const Point room{static_cast<float>(usable.w - left - right),
                         static_cast<float>(usable.h - top - bottom)};
        const Point inner = fitWindowTo(size, room);
        if (inner.x < size.x) {
          const int iw = static_cast<int>(inner.x), ih = static_cast<int>(inner.y);
          SDL_SetWindowSize(w, iw, ih);
          SDL_SetWindowPosition(w, usable.x + left + (static_cast<int>(room.x) - iw) / 2,
                                usable.y + top + (static_cast<int>(room.y) - ih) / 2);
        }
      }
    }
    s.audio = makeMixerAudio(clock, assetsDir);
    s.device = std::make_unique<DesktopDevice>(clock, dataDir);
  }
  s.ads = std::make_unique<StandInAds>(clock);
  return s;
}

// --scene must name a scene the game registered; else the run ends, saying so.
bool sceneKnown(App& app, const Options& o) {
  if (o.scene.empty() || app.scenes().registered(o.scene)) return true;
  std::fprintf(stderr, "quovand: no scene named \"%s\"\n", shown(o.scene).c_str());
  return false;
}

int runMain(int argc, char** argv, std::function<void(App&)> boot, ScriptRunner runScript) {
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
  if (!options->script.empty()) {
    if (runScript) return runScript(*options, std::move(boot));
    std::fprintf(stderr, "quovand: this build runs no scripts\n");
    return 2;
  }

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
