/*
 * Fills an Options in one pass over the arguments, starting from its defaults, so a repeated
 * option keeps its last value. Each argument is split into a name and perhaps an inline value,
 * then matched against the known names, with small lambdas to fetch the value or word the error.
 * The first failure drops the half-filled Options.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/app/app.h"

namespace engine {
namespace {

// The whole text must be a decimal int: "60" passes, while "60fps", "+60" and a number too large
// for int fail. On failure out may still have changed ("60fps" leaves 60 in it).
bool parseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<Options> parseCommandLine(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Both "--frames 60" and "--frames=60".
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // The split is at the first '=', so a value may hold more of them: "--data=a=b" gives "a=b".
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    auto value = [&](std::string_view& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < argc) {
        // Advances the loop's own index, so the value is not read as an option next, even if it
        // starts with a dash.
        out = argv[++i];
      } else {
        error = std::string(name) + " needs a value";
        return false;
      }
      if (out.empty()) {
        error = std::string(name) + " needs a value";
        return false;
      }
      return true;
    };
    auto bad = [&](std::string_view v) {
      error = "bad value for " + std::string(name) + ": \"" + std::string(v) + "\"";
      return std::nullopt;
    };
    auto flag = [&](bool& target) {
      if (inlineValue) {
        error = std::string(name) + " takes no value";
        return false;
      }
      target = true;
      return true;
    };

    std::string_view v;
    if (name == "--headless") {
      if (!flag(o.headless)) return std::nullopt;
    } else if (name == "--fullscreen") {
      if (!flag(o.fullscreen)) return std::nullopt;
    } else if (name == "--frames") {
      if (!value(v)) return std::nullopt;
      // "--frames -1" is refused here: running until quit comes only from leaving the option out.
      if (!parseInt(v, o.frames) || o.frames < 0) return bad(v);
    } else if (name == "--window") {
      if (!value(v)) return std::nullopt;
      auto x = v.find('x');
      // "1280x720" splits into 1280 and 720; "1280x720x2" fails because its second part is
      // "720x2".
      if (x == std::string_view::npos || !parseInt(v.substr(0, x), o.windowWidth) ||
          !parseInt(v.substr(x + 1), o.windowHeight) || o.windowWidth < 1 || o.windowHeight < 1 ||
          o.windowWidth > 16384 || o.windowHeight > 16384) {
        return bad(v);
      }
    } else if (name == "--screenshot" || name == "--assets" || name == "--data" ||
               name == "--scene" || name == "--script") {
      if (!value(v)) return std::nullopt;
      std::string& target = name == "--screenshot" ? o.screenshot
                            : name == "--assets"   ? o.assetsDir
                            : name == "--data"     ? o.dataDir
                            : name == "--scene"    ? o.scene
                                                   : o.script;
      target = std::string(v);
    } else if (name.rfind("-", 0) == 0) {
      error = "unknown option: " + std::string(name);
      return std::nullopt;
    } else {
      error = "unexpected argument: " + std::string(arg);
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace engine
