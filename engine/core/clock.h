#pragma once
// Milliseconds since the application started. The app runs on RealClock; tests on
// ManualClock, which moves only when told to.
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since start, as a real number (sub-millisecond precision).
  virtual double nowMs() const = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  double nowMs() const override;

 private:
  uint64_t start_;
};

class ManualClock final : public Clock {
 public:
  double nowMs() const override { return now_; }
  void advance(double ms) { now_ += ms; }
  void set(double ms) { now_ = ms; }

 private:
  double now_ = 0;
};

}  // namespace engine
