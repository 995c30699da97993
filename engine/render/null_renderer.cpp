/*
 * A renderer that accepts every drawing call and does nothing, answers requests for the picture
 * with failure, and reports the size it was created with. The non-virtual windowId() is defined
 * here too and serves other renderers through their own window().
 */
#include "engine/core/log.h"
#include "engine/render/renderer.h"

#include <SDL2/SDL.h>

namespace engine {

// Gives 0 when there is no window.
uint32_t Renderer::windowId() {
  SDL_Window* w = window();
  return w ? SDL_GetWindowID(w) : 0;
}

namespace {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(Point size) : size_(size) {}
  void beginFrame(const ScreenMetrics&) override {}
  void drawTree(const Group&) override {}
  void drawOutlines(const std::vector<std::vector<Point>>&, Color) override {}
  void endFrame() override {}
  bool savePng(const std::string& path) override { return refuse(path); }
  bool encodeJpeg(int, std::string&) override { return refuse("a JPEG"); }
  bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
  Point outputSize() override { return size_; }
  size_t textureMemoryBytes() const override { return 0; }
  void releaseUnused() override {}

 private:
  // Shared by PNG and JPEG requests, so both log what was asked for and fail; readPixels() fails
  // silently.
  bool refuse(const std::string& path) {
    log("screenshot not written (nothing is drawn): " + path);
    return false;
  }
  Point size_;  // the screen it stands for, so metrics follow the asked window
};

}  // namespace

std::unique_ptr<Renderer> makeNullRenderer(Point size) { return std::make_unique<NullRenderer>(size); }

}  // namespace engine
