/*
 * Measures elapsed time from the clock's construction using the steady clock, so changes to the
 * system time do not move it.
 */
#include "engine/core/clock.h"

#include <chrono>

namespace engine {
namespace {
uint64_t steadyNs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}
}  // namespace

RealClock::RealClock() : start_(steadyNs()) {}
// Subtracting as integers before converting keeps full precision.
double RealClock::nowMs() const { return static_cast<double>(steadyNs() - start_) / 1e6; }

}  // namespace engine
