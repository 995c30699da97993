#pragma once
// The game, headless, on a test clock: boots an App with an offscreen (or null)
// renderer, recording audio and device, scripted adverts and a temporary data folder,
// and drives it frame by frame. Points are content units, times ms on the test clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"

namespace engine {
class ManualClock;
class RecordingAudio;
class RecordingDevice;
class ScriptedAds;
}  // namespace engine

namespace engine::testing {

struct HarnessOptions {
  // The game's start-up, run once after the app exists (engine tests pass none).
  std::function<void(App&)> boot;
  // Window size (the offscreen frame), assets, --scene; headless is implied. An empty
  // dataDir gets a temporary folder, deleted with the harness.
  Options options;
  bool draw = true;  // false: the null renderer (no pixels, no screenshots)
};

class Harness {
 public:
  static constexpr double kFrameMs = 1000.0 / 60;

  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  App& app() { return *app_; }
  double now() const;
  const std::string& dataDir() const { return dataDir_; }

  // Moves the test clock one frame (1000/60 ms) and runs that frame, n times.
  void step(int frames = 1);
  // Steps frames until the clock has moved on by at least ms.
  void advance(double ms);

  // Each queues its events and runs one frame (a tap: press, frame, release, frame).
  void tap(float x, float y);
  void press(int64_t id, float x, float y);
  void move(int64_t id, float x, float y);
  void release(int64_t id, float x, float y);
  void cancel(int64_t id, float x, float y);
  void key(const std::string& name);

  // The first object of that name on the stage (depth first), or nullptr.
  DisplayObject* find(std::string_view name) const;
  std::vector<DisplayObject*> findAll(std::string_view name) const;
  const std::string& currentScene() const;
  const std::string& previousScene() const;
  // PNG of the last drawn frame; false (logged) when there is none.
  bool screenshot(const std::string& path);
  // The stage tree, one object a line: name, kind, position, visibility.
  std::string describeObjects() const;

  RecordingAudio& audio();
  RecordingDevice& device();
  ScriptedAds& ads();

 private:
  ManualClock* clock_ = nullptr;
  std::unique_ptr<App> app_;
  std::string dataDir_;
  bool ownsDataDir_ = false;
  long long frame_ = 0;
  uint64_t nextTapSource_ = 1ull << 40;  // far from the ids a script names
};

}  // namespace engine::testing
