#include "engine/device/device.h"

#include <filesystem>

namespace engine {

bool isOpenableLink(const std::string& url) { return url.rfind("https://", 0) == 0; }
bool spawnDetached(const std::vector<std::string>& argv) { return false; }

Device::Device(const Clock& clock, std::string dataDir)
    : clock_(clock),
      dataDir_(std::move(dataDir)),
      prefs_((std::filesystem::path(dataDir_) / "preferences.txt").string()) {}
Device::~Device() = default;

void Device::update(double) {}
void Device::vibrate() { vibrations_.push_back(clock_.nowMs()); }
bool Device::openLink(const std::string& url) { return false; }
void Device::hideStatusBar() {}
void Device::requestImmersiveFullScreen() {}
bool Device::saveScreenshot(const std::string&) { return false; }
void Device::showShare(const ShareRequest&, ShareListener) {}
void Device::showAlert(const std::string&, const std::string&, std::vector<std::string>, AlertCallback) {}
void Device::quit() { ++quits_; if (hooks_.quit) hooks_.quit(); }
bool Device::answerOpenAlert(int) { return false; }

DesktopDevice::DesktopDevice(const Clock& clock, std::string dataDir, Spawner spawner)
    : Device(clock, std::move(dataDir)), spawner_(std::move(spawner)) {}
void DesktopDevice::platformVibrate() {}
bool DesktopDevice::platformOpenLink(const std::string&) { return false; }
std::string DesktopDevice::platformShare(const ShareRequest&) { return "sent"; }
int DesktopDevice::platformAlert(const AlertRecord&) { return -1; }

}  // namespace engine
