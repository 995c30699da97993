#pragma once
// Device services: vibration, links, the status bar, preferences, screenshots, the
// share sheet, alerts, quit and the debug figures.
//
// Device keeps a record of every request (the harness prints it) and the parts that
// are the same everywhere; DesktopDevice and RecordingDevice differ only in what
// reaches the desktop. Time comes from the app clock.
//
// Per frame: the app calls update(nowMs) once per frame; callbacks of alerts and the
// share sheet run there, on the game's thread, never inside the call that opened them.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/clock.h"
#include "engine/device/preferences.h"

namespace engine {

// Whether a link may be opened: an https address with a host and no control
// characters. Spaces and quotes are allowed; they reach the opener untouched.
bool isOpenableLink(const std::string& url);

// Starts a program from an argument vector (argv[0] is looked up in PATH), without a
// shell and without waiting for it. Returns false if it could not be started.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
bool spawnDetached(const std::vector<std::string>& argv);

struct ShareRequest {
  std::string service = "share";
  std::string message;
  std::string imagePath;  // a file in the data folder, or empty
  std::string url;
};
struct ShareEvent {
  std::string name = "popup";
  std::string type = "social";
  std::string action;  // "sent" or "cancelled"
  bool limitReached = false;
};
using ShareListener = std::function<void(const ShareEvent&)>;

// index: 0-based number of the button pressed; -1 when the alert was dismissed.
using AlertCallback = std::function<void(int index)>;

// What the app lends the device; each may be left empty.
struct DeviceHooks {
  std::function<bool(std::string& bytes)> encodeJpeg;  // the renderer's encodeJpeg
  std::function<void()> quit;
  std::function<float()> fps;
  std::function<size_t()> textureMemoryBytes;
};

struct LinkRecord {
  double timeMs = 0;
  std::string url;
  bool opened = false;  // false: refused (not https) or the opener failed
};
struct AlertRecord {
  double timeMs = 0;
  std::string title, message;
  std::vector<std::string> buttons;
  int answer = -2;  // -2 while open
};
struct ShareRecord {
  double timeMs = 0;
  ShareRequest request;
};

class Device {
 public:
  // dataDir: the application's private documents folder (created when first written).
  Device(const Clock& clock, std::string dataDir);
  virtual ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  void setHooks(DeviceHooks hooks) { hooks_ = std::move(hooks); }
  // Once per frame (see the top of this file).
  void update(double nowMs);

  // The system's default vibration.
  void vibrate();
  // Opens an https link in the browser; anything else is refused and logged. The
  // result only says whether the opener was started.
  bool openLink(const std::string& url);
  void hideStatusBar();
  void requestImmersiveFullScreen();

  Preferences& preferences() { return prefs_; }
  const std::string& dataDir() const { return dataDir_; }

  // Saves the current screen as a JPEG named fileName in the data folder, replacing a
  // file of that name (a link of that name is replaced, never followed). fileName is a
  // plain name, never a path.
  bool saveScreenshot(const std::string& fileName);

  bool canShowShare(const std::string& service) const { return service == "share"; }
  void showShare(const ShareRequest& request, ShareListener listener);
  // A native alert; the callback runs in a later update() with the button's index.
  void showAlert(const std::string& title, const std::string& message,
                 std::vector<std::string> buttons, AlertCallback callback);

  void quit();
  float fps() const { return hooks_.fps ? hooks_.fps() : 0.0f; }
  size_t textureMemoryBytes() const { return hooks_.textureMemoryBytes ? hooks_.textureMemoryBytes() : 0; }

  const std::vector<double>& vibrations() const { return vibrations_; }
  const std::vector<LinkRecord>& links() const { return links_; }
  const std::vector<AlertRecord>& alerts() const { return alerts_; }
  const std::vector<ShareRecord>& shares() const { return shares_; }
  const std::vector<std::string>& screenshots() const { return screenshots_; }
  int quitRequests() const { return quits_; }

 protected:
  // What reaches the platform; the recording device does nothing in each.
  virtual void platformVibrate() {}
  virtual bool platformOpenLink(const std::string& url) { return true; }
  virtual void platformHideStatusBar() {}
  virtual void platformImmersive() {}
  // Returns the action ("sent"/"cancelled"), or "" to leave the sheet open.
  virtual std::string platformShare(const ShareRequest& r) { return "sent"; }
  // Returns the pressed index, -1 when dismissed, or -2 to leave the alert open
  // until answerAlert().
  virtual int platformAlert(const AlertRecord& a) { return -2; }

  // Answers the open alert (the oldest one still open); false if none is open.
  bool answerOpenAlert(int index);
  const Clock& clock() const { return clock_; }

 private:
  void later(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }

  const Clock& clock_;
  std::string dataDir_;
  Preferences prefs_;
  DeviceHooks hooks_;
  std::vector<std::function<void()>> deferred_;
  struct OpenAlert {
    size_t record;
    AlertCallback callback;
  };
  std::vector<OpenAlert> openAlerts_;
  std::vector<double> vibrations_;
  std::vector<LinkRecord> links_;
  std::vector<AlertRecord> alerts_;
  std::vector<ShareRecord> shares_;
  std::vector<std::string> screenshots_;
  int quits_ = 0;
};

// A desktop: vibration is a log line, links go to xdg-open, the status bar does not
// exist, share and alert are SDL message boxes. fullscreen: the window is full screen
// already (--fullscreen), nothing more to ask.
class DesktopDevice final : public Device {
 public:
  DesktopDevice(const Clock& clock, std::string dataDir, Spawner spawner = spawnDetached);

 protected:
  void platformVibrate() override;
  bool platformOpenLink(const std::string& url) override;
  std::string platformShare(const ShareRequest& r) override;
  int platformAlert(const AlertRecord& a) override;

 private:
  Spawner spawner_;
};

// Tests and --headless: records everything, opens nothing. Alerts stay open until
// the harness answers them.
class RecordingDevice final : public Device {
 public:
  RecordingDevice(const Clock& clock, std::string dataDir) : Device(clock, std::move(dataDir)) {}
  // Presses button index of the open alert; its callback runs in the next update().
  bool answerAlert(int index) { return answerOpenAlert(index); }
};

}  // namespace engine
