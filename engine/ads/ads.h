#pragma once
// The advertising service, as the game sees it: initialise with an application key, a
// consent flag and a listener; load, ask, show and hide adverts of three kinds.
//
// One listener: a second init replaces the first, which hears nothing more. Events
// reach it only from update(nowMs), which the app calls once per frame, so they
// arrive on the game's thread in turn with touches, timers and frames. Time is the
// app clock. The application key is never written to the log.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/object.h"

namespace engine {

class Group;
class DisplayObject;

enum class AdKind { Interstitial, Banner, RewardedVideo };
const char* adKindName(AdKind k);  // "interstitial", "banner", "rewardedVideo"
std::optional<AdKind> adKindFromName(const std::string& name);

struct AdEvent {
  std::string name = "adsRequest";
  // "init", "loaded", "failed", "displayed", "playbackBegan", "playbackEnded",
  // "closed", "hidden"
  std::string phase;
  AdKind kind = AdKind::RewardedVideo;  // unused for "init"
  bool isError = false;
};
using AdListener = std::function<void(const AdEvent&)>;

class AdService {
 public:
  explicit AdService(const Clock& clock) : clock_(clock) { calls_.reserve(kMaxCalls); }
  virtual ~AdService() = default;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  virtual void init(const std::string& appKey, bool consent, AdListener listener) = 0;
  virtual void load(AdKind kind) = 0;
  // Cheap: asked every frame.
  virtual bool isLoaded(AdKind kind) const = 0;
  virtual void show(AdKind kind) = 0;
  virtual void hide(AdKind kind) = 0;
  // Once per frame: due work of the service and delivery of its events.
  virtual void update(double nowMs) = 0;

  // Every call the game made, one line each ("init consent=1", "load banner",
  // "show rewardedVideo", ...), and every event delivered ("event loaded banner"): the
  // newest kMaxCalls, in room taken at the start (a long run drops the older half when
  // full), so that noting a call in play does not grow the list.
  static constexpr size_t kMaxCalls = 1024;
  const std::vector<std::string>& calls() const { return calls_; }

 protected:
  const Clock& clock() const { return clock_; }
  void noteCall(std::string line);
  // Queues an event for the next update() (or this one, if it is running).
  void post(AdEvent e) { queue_.push_back(std::move(e)); }
  // Delivers the queued events to the current listener; call at the end of update().
  void deliver();
  void setListener(AdListener l) { listener_ = std::move(l); }

 private:
  const Clock& clock_;
  AdListener listener_;
  std::vector<AdEvent> queue_;
  std::vector<std::string> calls_;
};

// The desktop stand-in. Ready 300 ms after init; each load completes 500 ms after it
// was asked; a rewarded video is loaded by the service itself after init and again
// after each one shown. Videos and interstitials show as a full-screen overlay in the
// layer given by setLayer (above every scene) with a countdown and a close control; a
// banner is a strip at the bottom while shown.
class StandInAds final : public AdService {
 public:
  static constexpr double kReadyMs = 300;
  static constexpr double kLoadMs = 500;
  static constexpr double kVideoMs = 5000;
  static constexpr double kInterstitialMs = 3000;

  explicit StandInAds(const Clock& clock);
  ~StandInAds() override;

  // Where overlays go: the app's system layer. Until set, adverts are not drawn.
  // width/height: the content area the overlay covers, origin its top-left corner.
  void setLayer(Group& layer, float originX, float originY, float width, float height);

  void init(const std::string& appKey, bool consent, AdListener listener) override;
  void load(AdKind kind) override;
  bool isLoaded(AdKind kind) const override;
  void show(AdKind kind) override;
  void hide(AdKind kind) override;
  void update(double nowMs) override;

  // The overlay's close control, as a tap on it would (tests and the harness).
  void close();
  bool showing() const { return showing_.has_value(); }

 private:
  struct State;
  void buildOverlay(AdKind kind);
  void removeOverlay();
  void endShowing(bool early);
  std::unique_ptr<State> s_;
  std::optional<AdKind> showing_;
};

// A fake for tests and the harness: nothing happens by itself. The test drives it:
// ready() sends "init", loaded(kind) makes a kind loaded and sends "loaded", end()
// ends the advert that is shown (sends "playbackEnded" and "closed"). Every call the
// game made is in calls().
// Given a layer, it draws what the stand-in draws (without a running countdown), so a
// harness screenshot shows the advert; the overlay's close control acts like end().
class ScriptedAds final : public AdService {
 public:
  explicit ScriptedAds(const Clock& clock) : AdService(clock) {}
  ~ScriptedAds() override;
  void setLayer(Group& layer, float originX, float originY, float width, float height);

  void init(const std::string& appKey, bool consent, AdListener listener) override;
  void load(AdKind kind) override;
  bool isLoaded(AdKind kind) const override { return loaded_[static_cast<int>(kind)]; }
  void show(AdKind kind) override;
  void hide(AdKind kind) override;
  void update(double nowMs) override { deliver(); }

  void ready(bool isError = false);
  void loaded(AdKind kind);
  // False when nothing is shown.
  bool end();
  bool initialised() const { return initialised_; }
  std::optional<AdKind> shown() const { return shown_; }

 private:
  void undraw(Ref<DisplayObject>& what);
  bool initialised_ = false;
  bool loaded_[3] = {false, false, false};
  bool bannerShown_ = false;
  std::optional<AdKind> shown_;
  Ref<Group> layer_;
  float area_[4] = {0, 0, 960, 640};
  Ref<DisplayObject> overlay_, banner_;
};

}  // namespace engine
