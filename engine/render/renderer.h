#pragma once
// Drawing the display tree: the software compositor (offscreen, and a window without a
// real GPU), SDL's geometry in a window on a GPU, or nowhere at all (the null renderer).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/screen_metrics.h"
#include "engine/core/geometry.h"
#include "engine/display/display_object.h"

struct SDL_Window;

namespace engine {

class Assets;
class TextEngine;

struct WindowSpec {
  int width = 960, height = 640;
  bool fullscreen = false;
  std::string title = "Quovand";
};

// The ways the software compositor takes a picture or a shape to the screen, counted
// so tests and benchmarks see which one drew (see chooseRoute in compositor.h).
enum class Route : uint8_t {
  Plain,      // a picture at its own size, its pixels copied straight from the source
  Kept,       // a kept copy at the drawn scale, cut where it lands on the screen
  Scaled,     // scaled or turned from the premultiplied source by pixman's transform
  Tinted,     // as Scaled, through the scratch, where a tint is applied
  Fill,       // a plain rectangle filled straight onto the screen
  Rastered,   // a shape filled pixel by pixel into the scratch for this frame only
  Geometry,   // SDL's geometry on a GPU
  Count
};
using RouteCounts = std::array<uint64_t, size_t(Route::Count)>;

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Clears to black and sets up the content-to-pixel mapping for this frame.
  virtual void beginFrame(const ScreenMetrics& metrics) = 0;
  // Draws a tree in content coordinates, letterboxed into the output.
  virtual void drawTree(const Group& root) = 0;
  // Closed outlines in content coordinates (the physics debug view).
  virtual void drawOutlines(const std::vector<std::vector<Point>>& closedLoops, Color color) = 0;
  // Presents the frame (a window) or keeps it for screenshots (offscreen).
  virtual void endFrame() = 0;

  // The last drawn frame at output size. False (and a log line) when it cannot be written.
  virtual bool savePng(const std::string& path) = 0;
  // The last drawn frame as the bytes of a JPEG file, for whoever writes the file.
  virtual bool encodeJpeg(int quality, std::string& bytes) = 0;
  // The last drawn frame as RGBA bytes, row by row; false when there is none.
  virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

  // Output size in pixels (a window's drawable size, which may change on resize).
  virtual Point outputSize() = 0;
  // Every picture, text, kept copy and scratch held, in bytes.
  virtual size_t textureMemoryBytes() const = 0;
  // The kept copies alone: now, and the most they ever held together.
  virtual size_t keptBytes() const { return 0; }
  virtual size_t keptPeakBytes() const { return 0; }
  // How many pictures and shapes took each route since the renderer was made.
  virtual RouteCounts routeCounts() const { return {}; }
  // Drops textures that have not been drawn for a while (the full collection).
  virtual void releaseUnused() = 0;

  // Software drawing keeps what does not change between frames ready at its drawn
  // size (pictures scaled and mirrored, shapes filled) and copies it. On by default;
  // off draws everything from its source each frame, which tests compare against.
  virtual void setCaching(bool) {}

  // The window, for events; nullptr offscreen and for the null renderer.
  virtual SDL_Window* window() { return nullptr; }
  uint32_t windowId();
};

// Creates the window (resizable, optionally fullscreen). A real GPU draws through SDL's
// geometry; without one (or when the GPU is itself a software rasteriser) the window
// shows the software compositor's frame through its own surface. Nullptr (logged)
// when no window can be made.
std::unique_ptr<Renderer> makeWindowRenderer(const WindowSpec& desc, Assets& assets,
                                             TextEngine& text);
// The software compositor on a surface of w × h pixels; needs no video subsystem.
std::unique_ptr<Renderer> makeOffscreenRenderer(int width, int height, Assets& assets,
                                                TextEngine& text);
// Draws nothing; screenshots fail with a log line.
std::unique_ptr<Renderer> makeNullRenderer(Point size = {960, 640});

}  // namespace engine
