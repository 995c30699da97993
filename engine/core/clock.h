#pragma once
// Milliseconds since the application started. The app runs on RealClock; tests on
// ManualClock, which moves only when told to. The game's own time is a PausableClock
// over either: it stands still while the app is suspended.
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

// A source clock less the time spent paused: paused, it reads the moment it stopped;
// resumed, it goes on from there, so nothing that counts on it sees the pause.
class PausableClock final : public Clock {
 public:
  explicit PausableClock(const Clock& source) : source_(source) {}
  double nowMs() const override { return paused_ ? pausedAt_ : source_.nowMs() - pausedTotal_; }
  bool paused() const { return paused_; }
  void pause() {
    if (paused_) return;
    pausedAt_ = nowMs();
    paused_ = true;
  }
  void resume() {
    if (!paused_) return;
    pausedTotal_ = source_.nowMs() - pausedAt_;
    paused_ = false;
  }

 private:
  const Clock& source_;
  double pausedTotal_ = 0;
  double pausedAt_ = 0;
  bool paused_ = false;
};

}  // namespace engine
