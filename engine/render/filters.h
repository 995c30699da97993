#pragma once
// The fill filters, computed on the CPU: once per picture (the result is kept as a
// picture of its own), per colour for shapes.
#include <cstdint>
#include <string>

#include "engine/display/display_object.h"

namespace engine {

// Rewrites w × h pixels of packed ARGB8888 (pitch in pixels) in place.
void applyFilter(uint32_t* pixels, int w, int h, int pitch, const Filter& f);
// A shape's vertex colour under a filter. The median of a solid or smoothly varying
// fill is the fill itself, so it leaves colours as they are.
Color filterColor(Color c, const Filter& f);
// Names a filter with its parameters, for caching its result; empty for none.
std::string filterKey(const Filter& f);

}  // namespace engine
