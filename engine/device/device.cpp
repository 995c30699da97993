/*
 * Records each request with its outcome and passes it to a virtual platform call, which the
 * desktop class answers with a spawned opener, SDL message boxes or a log line. Answers to alerts
 * and shares do not go straight back to the caller: they are queued through later() and delivered
 * by the next update(), which also collects finished child processes. An alert the platform leaves
 * open waits in openAlerts_ until answerOpenAlert() settles it, oldest first. Links and screenshot
 * names are checked before anything acts on them.
 */
#include "engine/device/device.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/device/folder_file.h"

extern char** environ;

namespace engine {
namespace {
namespace fs = std::filesystem;
constexpr size_t kMaxLinkLength = 4096;

// One list for the whole process, since spawnDetached() is a free function with no device to keep
// its children in.
std::vector<pid_t>& spawned() {
  static std::vector<pid_t> pids;
  return pids;
}

// Openers exit on their own; collect them so they do not linger as zombies.
void reapSpawned() {
  auto& pids = spawned();
  std::erase_if(pids, [](pid_t pid) {
    int status = 0;
    // With WNOHANG, 0 means the child is still running, so it stays listed. Its pid (it has ended)
    // or -1 (nothing left to wait for) drops the entry.
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

bool isPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}
}  // namespace

bool isOpenableLink(const std::string& url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size() || url.size() > kMaxLinkLength) return false;
  for (size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  }
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  size_t hostEnd = url.find_first_of("/?#", scheme.size());
  std::string host = url.substr(scheme.size(), hostEnd - scheme.size());
  return !host.empty() && host.find(' ') == std::string::npos;
}

bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  reapSpawned();
  std::vector<char*> args;
  // These pointers borrow the strings of argv, which outlive the spawn call; the list must end
  // with a null pointer.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int err = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (err != 0) return false;
  spawned().push_back(pid);
  return true;
}

namespace {
// A screenshot's temporary file left by a kill during its write: every share takes a new
// name, so nothing would ever replace it.
bool isScreenshotLeftover(const std::string& name) {
  constexpr std::string_view prefix = "ss_", suffix = ".jpg.tmp";
  // The length test keeps prefix and suffix from standing alone: "ss_.jpg.tmp" (11 characters)
  // stays, "ss_1.jpg.tmp" (12) matches.
  return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void removeScreenshotLeftovers(const std::string& dataDir) {
  std::error_code ec;
  // A folder that does not exist yet sets ec, and the loop body never runs.
  for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!isScreenshotLeftover(name) || fs::is_directory(it->symlink_status(ec))) continue;
    std::error_code gone;
    fs::remove(it->path(), gone);  // a link goes, never what it points at
  }
}
}  // namespace

// prefs_ is built from dataDir_, not from the moved-out parameter, so dataDir_ must stay declared
// before it.
Device::Device(const Clock& clock, std::string dataDir)
    : clock_(clock),
      dataDir_(std::move(dataDir)),
      prefs_((fs::path(dataDir_) / "preferences.txt").string()) {
  if (!dataDir_.empty()) removeScreenshotLeftovers(dataDir_);
}

Device::~Device() = default;

void Device::update(double) {
  reapSpawned();
  // Callbacks may open further alerts or shares; those wait for the next frame.
  auto batch = std::move(deferred_);
  deferred_.clear();
  for (auto& fn : batch) fn();
}

void Device::vibrate() {
  vibrations_.push_back(clock_.nowMs());
  platformVibrate();
}

bool Device::openLink(const std::string& url) {
  LinkRecord rec{clock_.nowMs(), url, false};
  if (!isOpenableLink(url)) {
    log("device: refused to open a link that is not an https address: " + url);
  } else {
    rec.opened = platformOpenLink(url);
  }
  // Refused links are recorded too, with opened left false.
  links_.push_back(rec);
  return rec.opened;
}

void Device::hideStatusBar() { platformHideStatusBar(); }
void Device::requestImmersiveFullScreen() { platformImmersive(); }

bool Device::saveScreenshot(const std::string& fileName) {
  if (!isPlainFileName(fileName)) {
    log("device: refused screenshot name '" + fileName + "' (not a plain file name)");
    return false;
  }
  fs::path path = fs::path(dataDir_) / fileName;
  // Recorded before encoding, so the list holds attempts, including ones that fail below, but not
  // refused names.
  screenshots_.push_back(path.string());
  if (!hooks_.encodeJpeg) {
    logOnce("device-no-screenshot", "device: no renderer to take a screenshot");
    return false;
  }
  std::string jpeg;
  if (!hooks_.encodeJpeg(jpeg)) return false;  // the renderer said why
  std::error_code ec;
  // The error is not checked here: if the folder is still absent, replaceFolderFile() fails to
  // open it and gives the reason.
  fs::create_directories(dataDir_, ec);
  std::string error;
  if (!replaceFolderFile(dataDir_, fileName, jpeg, 0644, error)) {
    log("device: screenshot not written: " + path.string() + " (" + error + ")");
    return false;
  }
  return true;
}

void Device::showShare(const ShareRequest& request, ShareListener listener) {
  shares_.push_back({clock_.nowMs(), request});
  std::string action = platformShare(request);
  // An empty action means the sheet stays open, so the listener hears nothing.
  if (action.empty() || !listener) return;
  later([listener = std::move(listener), action] {
    ShareEvent e;
    e.action = action;
    listener(e);
  });
}

void Device::showAlert(const std::string& title, const std::string& message,
                       std::vector<std::string> buttons, AlertCallback callback) {
  alerts_.push_back({clock_.nowMs(), title, message, std::move(buttons), -2});
  // Open alerts are remembered by index because alerts_ may reallocate as it grows; it never
  // shrinks, so the index stays valid.
  const size_t index = alerts_.size() - 1;
  int answer = platformAlert(alerts_[index]);
  if (answer == -2) {
    openAlerts_.push_back({index, std::move(callback)});
    return;
  }
  alerts_[index].answer = answer;
  if (callback) later([callback = std::move(callback), answer] { callback(answer); });
}

bool Device::answerOpenAlert(int index) {
  if (openAlerts_.empty()) return false;
  AlertRecord& rec = alerts_[openAlerts_.front().record];
  // With two buttons -1, 0 and 1 are accepted; with none, only -1. A rejected index leaves the
  // alert open. The cast keeps the comparison signed, or -1 would turn into a huge number.
  if (index < -1 || index >= static_cast<int>(rec.buttons.size())) return false;
  // The callback is moved out before the erase destroys its entry; rec refers into alerts_ and is
  // unaffected.
  OpenAlert open = std::move(openAlerts_.front());
  openAlerts_.erase(openAlerts_.begin());
  rec.answer = index;
  if (open.callback) later([cb = std::move(open.callback), index] { cb(index); });
  return true;
}

void Device::quit() {
  ++quits_;
  if (hooks_.quit) hooks_.quit();
}

DesktopDevice::DesktopDevice(const Clock& clock, std::string dataDir, Spawner spawner)
    : Device(clock, std::move(dataDir)), spawner_(std::move(spawner)) {}

void DesktopDevice::platformVibrate() { log("vibrate"); }

bool DesktopDevice::platformOpenLink(const std::string& url) {
  // One argument, no shell: whatever the address holds reaches the opener as it is.
  if (spawner_ && spawner_({"xdg-open", url})) return true;
  log("device: could not start xdg-open for " + url);
  return false;
}

std::string DesktopDevice::platformShare(const ShareRequest& r) {
  std::string text = r.message;
  if (!r.url.empty()) text += "\n\n" + r.url;
  if (!r.imagePath.empty()) text += "\n\n" + r.imagePath;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "Share"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "Cancel"},
  };
  SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, "Share", text.c_str(), 2, buttons, nullptr};
  // Stays -1 unless a button is reported, so closing the box counts as cancelled.
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    log(std::string("device: cannot show the share sheet: ") + SDL_GetError());
    return "cancelled";
  }
  return pressed == 0 ? "sent" : "cancelled";
}

int DesktopDevice::platformAlert(const AlertRecord& a) {
  // SDL needs a button to close the box with.
  static const std::string kOk = "OK";
  std::vector<SDL_MessageBoxButtonData> buttons;
  // A lone button takes both the Return and Escape flags; with several, Return presses the first
  // and Escape the last, giving that button's index rather than -1. An alert without buttons shows
  // OK and answers 0.
  const size_t count = std::max<size_t>(a.buttons.size(), 1);
  for (size_t i = 0; i < count; ++i) {
    Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
    if (i + 1 == count) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    // Both choices are lasting strings, so no temporary is made and label.c_str() stays valid
    // until the box closes.
    const std::string& label = i < a.buttons.size() ? a.buttons[i] : kOk;
    buttons.push_back({flags, static_cast<int>(i), label.c_str()});
  }
  SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, a.title.c_str(), a.message.c_str(),
                          static_cast<int>(buttons.size()), buttons.data(), nullptr};
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    log(std::string("device: cannot show an alert: ") + SDL_GetError());
    // A box that cannot be shown counts as dismissed; -2 would leave the alert waiting in
    // openAlerts_.
    return -1;
  }
  return pressed;
}

}  // namespace engine
