#pragma once
// The math shorthands every scene uses, under the names the scenes use. RANDOM draws
// from the one shared generator: the front-end screens seed it, tests seed it, and
// createVariables is handed it, so one seed makes a whole run repeatable.
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

// Some C headers (sys/param.h, glib) define these as macros, which would turn the
// declarations below into garbage.
#ifdef MAX
#undef MAX
#endif
#ifdef ABS
#undef ABS
#endif

namespace quov {

inline engine::Random& randomGenerator() {
  static engine::Random shared;
  return shared;
}

// An integer from 1 to n, both included; n >= 1.
inline int RANDOM(int n) { return randomGenerator().upTo(n); }
// An integer from a to b, both included; a <= b.
inline int RANDOM(int a, int b) { return randomGenerator().range(a, b); }

inline double SQRT(double v) { return std::sqrt(v); }
inline double POW(double base, double exponent) { return std::pow(base, exponent); }
// Halves round up (-2.5 gives -2), so a position rounds the same way on either side of
// the origin and a sprite moving across it never jumps by two units.
inline double ROUND(double v) { return std::floor(v + 0.5); }
inline double ABS(double v) { return std::fabs(v); }
inline int ABS(int v) { return v < 0 ? -v : v; }

template <typename T, typename... Rest>
constexpr T MAX(T first, Rest... rest) {
  if constexpr (sizeof...(rest) == 0) {
    return first;
  } else {
    return std::max<T>({first, static_cast<T>(rest)...});
  }
}

}  // namespace quov
