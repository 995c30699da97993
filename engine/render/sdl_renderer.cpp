#include "engine/render/renderer.h"

namespace engine {

// Drawing is being built; until then both return the null renderer.
std::unique_ptr<Renderer> makeWindowRenderer(const WindowSpec&, Assets&, TextEngine&) {
  return makeNullRenderer();
}
std::unique_ptr<Renderer> makeOffscreenRenderer(int, int, Assets&, TextEngine&) {
  return makeNullRenderer();
}

}  // namespace engine
