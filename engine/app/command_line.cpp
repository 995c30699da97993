#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/app/app.h"

namespace engine {
namespace {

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
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    auto value = [&](std::string_view& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < argc) {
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
      if (!parseInt(v, o.frames) || o.frames < 0) return bad(v);
    } else if (name == "--window") {
      if (!value(v)) return std::nullopt;
      auto x = v.find('x');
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

ScreenMetrics ScreenMetrics::letterbox(float contentW, float contentH, float windowW, float windowH) {
  ScreenMetrics m;
  m.contentWidth = contentW;
  m.contentHeight = contentH;
  m.realWidth = contentW;
  m.realHeight = contentH;
  if (!(windowW > 0) || !(windowH > 0) || !(contentW > 0) || !(contentH > 0)) return m;
  m.scale = std::min(windowW / contentW, windowH / contentH);
  m.realWidth = windowW / m.scale;
  m.realHeight = windowH / m.scale;
  // 0 - x keeps a matching side at +0 rather than -0.
  m.originX = 0.0f - (m.realWidth - contentW) / 2;
  m.originY = 0.0f - (m.realHeight - contentH) / 2;
  return m;
}

ScreenMetrics ScreenMetrics::fitTo(float outputW, float outputH) const {
  ScreenMetrics m = *this;
  m.offsetX = m.offsetY = 0;
  if (!(outputW > 0) || !(outputH > 0) || !(realWidth > 0) || !(realHeight > 0)) return m;
  m.scale = std::min(outputW / realWidth, outputH / realHeight);
  m.offsetX = (outputW - realWidth * m.scale) / 2;
  m.offsetY = (outputH - realHeight * m.scale) / 2;
  return m;
}

Affine ScreenMetrics::contentToOutput(float outputW, float outputH) const {
  ScreenMetrics fit = fitTo(outputW, outputH);
  float s = fit.scale > 0 && std::isfinite(fit.scale) ? fit.scale : 1;
  return {s, 0, 0, s, fit.offsetX - originX * s, fit.offsetY - originY * s};
}

}  // namespace engine
