// Device services: the preferences file across restarts and damage, links that may
// and may not be opened and how they reach the opener, alerts, shares, screenshots.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/device.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Gives a test its own data folder, a record of the log lines and a clock that tests set by hand.
// Tests build their devices inside their own bodies, so a device is gone before the clock and
// folder it was given.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int n = 0;
    // The process id separates test runs going on at once, the counter separates tests within one
    // run.
    dir = fs::temp_directory_path() / ("quov-device-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    // Process ids are reused, so a folder left by a run that was killed could otherwise be read as
    // this test's data. The folder is not created here: a test that plants no files starts without
    // one.
    fs::remove_all(dir);
    setLogSink([this](std::string_view l) { logged.emplace_back(l); });
    setLogQuiet(true);
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture and must be dropped before the fixture goes, or the
    // next log line would be appended to a dead vector.
    setLogSink(nullptr);
    setLogQuiet(false);
    fs::remove_all(dir);
  }
  std::string prefsPath() const { return (dir / "preferences.txt").string(); }
  // Binary mode keeps "\r\n" and zero bytes as given. The stream is a temporary, closed at the end
  // of the statement, so the text can be read back as soon as this returns.
  void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // A missing file reads as an empty string, so only a comparison with non-empty text also shows
  // that the file is there.
  std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir;
  std::vector<std::string> logged;
  ManualClock clock;
};

TEST_F(DeviceTest, PreferencesSurviveARestart) {
  struct Entry {
    std::string category, key;
    PrefValue value;
  };
  // Values picked to strain a text format: 0.1 has no exact binary form and must still come back
  // equal, an empty string must differ from no entry, and a backslash followed by "n" must not
  // turn into a newline. "gdpr_result" stands in two categories with values of different types, so
  // a mix-up of categories shows.
  const std::vector<Entry> entries = {
      {"app", "gdpr_result", true},
      {"app", "off", false},
      {"app", "volume", 0.1},
      {"app", "big", -1.5e300},
      {"app", "name", std::string("Quovand")},
      {"app", "empty", std::string()},
      {"odd\tcategory", "key with\nnewline", std::string("tab\there \\ back\\n slash\r\n")},
      {"other", "gdpr_result", std::string("ünïcode 日本")},
  };
  {
    // The inner scope destroys this device before the next one opens the same folder, so what the
    // second returns has come from the disk.
    RecordingDevice device(clock, dir.string());
    for (const auto& e : entries) EXPECT_TRUE(device.preferences().set(e.category, e.key, e.value));
    device.preferences().set("app", "gone", true);
    device.preferences().set("app", "gone", std::monostate{});  // removes it
  }
  RecordingDevice restarted(clock, dir.string());
  for (const auto& e : entries) {
    SCOPED_TRACE(e.category + "/" + e.key);
    // Compares the variants, so the type must survive too: a stored false is neither 0.0 nor an
    // absent value.
    EXPECT_EQ(restarted.preferences().get(e.category, e.key), e.value);
  }
  EXPECT_TRUE(std::holds_alternative<std::monostate>(restarted.preferences().get("app", "gone")));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(restarted.preferences().get("app", "never")));
  EXPECT_FALSE(fs::exists(prefsPath() + ".tmp"));
  EXPECT_TRUE(logged.empty());
}

TEST_F(DeviceTest, DamagedPreferencesReadAsEmptyAndAreKeptAside) {
  // One fault per text: no header, a flag that is not a digit, a missing field, characters after a
  // number, an unknown escape, zero bytes at the end. The last needs its length spelled out: 24
  // bytes of header, 20 of entry and 3 zeros make 47, while a plain literal would stop at the
  // first zero and be a valid file. Its good entry is dropped with the rest.
  const std::vector<std::string> damaged = {
      "garbage",
      "# quovand preferences 1\napp\tgdpr_result\tb\tyes\n",
      "# quovand preferences 1\napp\tgdpr_result\tb\n",
      "# quovand preferences 1\napp\tvolume\tn\t1.5x\n",
      "# quovand preferences 1\napp\tname\ts\tbad escape \\q\n",
      std::string("# quovand preferences 1\napp\tgdpr_result\tb\t1\n\0\0\0", 47),
  };
  // The passes share one folder so that the kept files pile up: the first becomes ".damaged", the
  // second ".damaged-2", the sixth ".damaged-6".
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    logged.clear();
    writeFile(prefsPath(), damaged[i]);
    RecordingDevice device(clock, dir.string());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(device.preferences().get("app", "gdpr_result")));
    // Kept aside, each under its own name: an earlier damaged file is not overwritten.
    fs::path aside = i == 0 ? fs::path(prefsPath() + ".damaged")
                            : fs::path(prefsPath() + ".damaged-" + std::to_string(i + 1));
    EXPECT_EQ(readFile(aside), damaged[i]);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("damaged"), std::string::npos);
    // Life goes on with a fresh file.
    EXPECT_TRUE(device.preferences().set("app", "gdpr_result", false));
    // A second device reads the file anew. Comparing with a stored false tells it from an entry
    // that is not there.
    EXPECT_EQ(RecordingDevice(clock, dir.string()).preferences().get("app", "gdpr_result"), PrefValue{false});
    fs::remove(prefsPath());
  }
}

// A pipe named "preferences.txt" held the start-up before its first frame; linked to
// /dev/zero it was read until memory ran out. What is no file the game could have
// written is put aside as a damaged file is, and the game starts empty at once.
TEST_F(DeviceTest, PreferencesThatAreNoFileOrTooLargeArePutAsideAtOnce) {
  // The text of a pair serves twice: as the trace and as the words the log line must contain.
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> plants = {
      {"is a named pipe, not a file", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"is a folder, not a file", [](const fs::path& p) { fs::create_directory(p); }},
      {"is a link, not a file", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"holds more than 65536 bytes",
       [](const fs::path& p) {
         // A proper header followed by empty lines, which the reader accepts, so size alone is the
         // reason to refuse it: 24 + 70000 = 70024 bytes, above 65536.
         std::ofstream(p, std::ios::binary) << "# quovand preferences 1\n" << std::string(70000, '\n');
       }},
  };
  for (const auto& [what, plant] : plants) {
    SCOPED_TRACE(what);
    // Starts from an empty folder, so the kept file gets the plain ".damaged" name in each round,
    // without a number.
    fs::remove_all(dir);
    fs::create_directories(dir);
    plant(prefsPath());
    logged.clear();
    // Construction runs on another thread so that the wait below can put a limit on it. The
    // pointer carries the device out through the future.
    auto made = std::async(std::launch::async, [&] { return std::make_unique<RecordingDevice>(clock, dir.string()); });
    ASSERT_EQ(made.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "held";
    auto device = made.get();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(device->preferences().get("app", "gdpr_result")));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("preferences.txt " + what + "; kept as"), std::string::npos) << logged[0];
    // Asks about the entry itself and does not follow it: for the planted link, the link is what
    // must have been kept.
    EXPECT_TRUE(fs::exists(fs::symlink_status(prefsPath() + ".damaged")));
    EXPECT_TRUE(device->preferences().set("app", "gdpr_result", true));
    EXPECT_EQ(RecordingDevice(clock, dir.string()).preferences().get("app", "gdpr_result"), PrefValue{true});
  }
}

// A kill during a screenshot's write leaves "ss_<time>.jpg.tmp", which no later share
// would replace (each takes a new name): the next start removes it.
TEST_F(DeviceTest, ScreenshotLeftoversAreRemovedAtTheNextStart) {
  fs::create_directories(dir / "outside");
  writeFile(dir / "outside" / "victim.jpg.tmp", "the player's own file");
  writeFile(dir / "ss_20260101120000.jpg.tmp", "half a frame");
  writeFile(dir / "ss_20260101120000.jpg", "a whole frame");
  writeFile(dir / "notes.jpg.tmp", "someone else's");
  // Matches the leftover pattern but points at a file elsewhere: the link has to go and its target
  // has to stay.
  fs::create_symlink(dir / "outside" / "victim.jpg.tmp", dir / "ss_20260101120001.jpg.tmp");
  fs::create_directory(dir / "ss_folder.jpg.tmp");
  // Construction alone does the cleaning; no other call is made on the device before the checks.
  RecordingDevice device(clock, dir.string());
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "ss_20260101120000.jpg.tmp")));
  // With the link followed, a link left behind whose target had been deleted would also count as
  // absent.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "ss_20260101120001.jpg.tmp")));
  EXPECT_EQ(readFile(dir / "outside" / "victim.jpg.tmp"), "the player's own file");
  EXPECT_EQ(readFile(dir / "ss_20260101120000.jpg"), "a whole frame");
  // The ending alone is not enough: without the "ss_" start a file is left alone, and so is a
  // folder even when its whole name fits.
  EXPECT_TRUE(fs::exists(dir / "notes.jpg.tmp"));
  EXPECT_TRUE(fs::is_directory(dir / "ss_folder.jpg.tmp"));
  EXPECT_TRUE(logged.empty());
}

TEST_F(DeviceTest, PreferencesWithWindowsLineEndsReadAsTheSameFile) {
  // If the carriage return stayed on the line, the flag would read "1\r" and the name would end in
  // "\r". The bare "\r\n" in the middle is an empty line, which is skipped.
  writeFile(prefsPath(), "# quovand preferences 1\r\napp\tgdpr_result\tb\t1\r\n\r\napp\tname\ts\tQuovand\r\n");
  RecordingDevice device(clock, dir.string());
  EXPECT_EQ(device.preferences().get("app", "gdpr_result"), PrefValue{true});
  EXPECT_EQ(device.preferences().get("app", "name"), PrefValue{std::string("Quovand")});
  EXPECT_TRUE(logged.empty());
  EXPECT_FALSE(fs::exists(prefsPath() + ".damaged"));
}

// A link planted in the data folder under the name of a file the game writes, or of
// its temporary file, must not carry the write out of the folder.
TEST_F(DeviceTest, PlantedLinksAreReplacedAndTheirTargetsStayUntouched) {
  const fs::path outside = dir / "outside";
  fs::create_directories(outside);
  fs::create_directories(dir / "data");
  // Made before the links are planted: a start removes leftover screenshot links, and here they
  // must still be in place when the write happens.
  RecordingDevice device(clock, (dir / "data").string());
  device.setHooks({.encodeJpeg = [](std::string& bytes) {
    bytes = "\xff\xd8\xff the frame";
    return true;
  }});
  struct Case {
    const char* file;
    std::function<bool()> write;
    std::string written;  // what the file holds after the write
  };
  const Case cases[] = {
      {"preferences.txt", [&] { return device.preferences().set("app", "gdpr_result", true); },
       "# quovand preferences 1\napp\tgdpr_result\tb\t1\n"},
      {"ss_20260101120000.jpg", [&] { return device.saveScreenshot("ss_20260101120000.jpg"); },
       "\xff\xd8\xff the frame"},
  };
  for (const Case& c : cases) {
    // Both names matter, as a write goes through the temporary file and ends at the final one;
    // following a link at either would change the victim.
    for (const std::string& planted : {std::string(c.file), std::string(c.file) + ".tmp"}) {
      SCOPED_TRACE(planted);
      const fs::path target = outside / "victim.txt";
      writeFile(target, "the player's own file");
      const fs::path link = dir / "data" / planted;
      // Removes the entry, not what it points at. Creating a link fails when the name is taken.
      fs::remove(link);
      fs::create_symlink(target, link);

      // In the second round the preference already has this value, yet the file was deleted in
      // between, so setting an equal value must write it again.
      EXPECT_TRUE(c.write());
      EXPECT_EQ(readFile(target), "the player's own file");
      const fs::path file = dir / "data" / c.file;
      EXPECT_FALSE(fs::is_symlink(file));
      EXPECT_EQ(readFile(file), c.written);
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "data" / (std::string(c.file) + ".tmp"))));
      fs::remove(file);
    }
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1)
      << "nothing new was written outside the data folder";
}

TEST_F(DeviceTest, OnlyHttpsLinksAreOpened) {
  std::vector<std::vector<std::string>> spawned;
  // The opener is replaced by a recorder, so the test sees the exact argument list and starts no
  // program.
  DesktopDevice device(clock, dir.string(), [&](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return true;
  });
  // Besides other schemes, these cover a missing host, a space inside the host, a leading space, a
  // newline, and a leading dash that the opener could take for an option.
  const std::vector<std::string> refused = {
      "",
      "http://example.org/",
      "https://",
      "https:///path",
      "javascript:alert(1)",
      "file:///etc/passwd",
      "-https://example.org",
      "https://example.org/\nrm -rf ~",
      "https://exa mple.org/",
      " https://example.org/",
      "ftp://example.org",
  };
  for (const auto& url : refused) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(device.openLink(url));
  }
  EXPECT_TRUE(spawned.empty());

  // The scheme is matched without regard to case, and spaces or shell characters are accepted
  // after the host.
  const std::vector<std::string> opened = {
      "https://example.org/",
      "HTTPS://example.org/a?b=c&d=e#f",
      "https://example.org/a page with spaces",
      "https://example.org/\"quoted\" and 'single' $(not run) `nor this`; | & > <",
  };
  for (const auto& url : opened) {
    SCOPED_TRACE(url);
    EXPECT_TRUE(device.openLink(url));
    ASSERT_FALSE(spawned.empty());
    // The address is one argument, unchanged, so quotes and "$(...)" in it are plain text with no
    // shell to act on them.
    EXPECT_EQ(spawned.back(), (std::vector<std::string>{"xdg-open", url}));
  }
  EXPECT_EQ(spawned.size(), opened.size());
  // Refused links are recorded as well, marked as not opened.
  ASSERT_EQ(device.links().size(), refused.size() + opened.size());
  EXPECT_FALSE(device.links().front().opened);
  EXPECT_TRUE(device.links().back().opened);
}

TEST_F(DeviceTest, SpawnPassesEachArgumentWhole) {
  // touch creates a file named exactly by its argument: a shell would split or
  // expand this name.
  fs::create_directories(dir);
  const fs::path name = dir / "a b \"c\" 'd' $(e) ;f";
  ASSERT_TRUE(spawnDetached({"touch", name.string()}));
  // The spawn does not wait for the program to finish, so the file may appear later: up to 200
  // tries of 10 ms, about two seconds.
  for (int i = 0; i < 200 && !fs::exists(name); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(name));
  // A name split at its spaces would have left several files, or files elsewhere.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // A program that cannot be found is reported to the caller, although a started one is not waited
  // for.
  EXPECT_FALSE(spawnDetached({"quov-no-such-program"}));
}

TEST_F(DeviceTest, RecordingDeviceOpensNothingButRecordsEverything) {
  RecordingDevice device(clock, dir.string());
  clock.set(1000);
  device.vibrate();
  clock.set(1200);
  device.vibrate();
  EXPECT_TRUE(device.openLink("https://example.org/site"));
  EXPECT_EQ(device.vibrations(), (std::vector<double>{1000, 1200}));
  ASSERT_EQ(device.links().size(), 1u);
  // The time comes from the clock at the moment of the call, still 1200 from the second vibration.
  EXPECT_EQ(device.links()[0].timeMs, 1200);
  EXPECT_EQ(device.links()[0].url, "https://example.org/site");
}

TEST_F(DeviceTest, AlertWaitsForTheAnswerAndCallsBackOnTheNextUpdate) {
  RecordingDevice device(clock, dir.string());
  std::vector<int> answers;
  device.showAlert("Saved", "The picture is in your documents.", {"OK", "Share"},
                   [&](int i) { answers.push_back(i); });
  device.update(0);
  EXPECT_TRUE(answers.empty());
  // Two buttons have the indexes 0 and 1. A refused index leaves the alert open, as the next
  // answer shows.
  EXPECT_FALSE(device.answerAlert(2));  // no third button
  EXPECT_TRUE(device.answerAlert(1));
  EXPECT_TRUE(answers.empty());  // never inside the answering call
  device.update(16);
  EXPECT_EQ(answers, (std::vector<int>{1}));
  EXPECT_FALSE(device.answerAlert(0));  // nothing open any more
  ASSERT_EQ(device.alerts().size(), 1u);
  // The late answer of 0 was turned down and has not replaced the recorded one.
  EXPECT_EQ(device.alerts()[0].answer, 1);
}

TEST_F(DeviceTest, ShareSheetReportsToItsListener) {
  RecordingDevice device(clock, dir.string());
  EXPECT_TRUE(device.canShowShare("share"));
  std::vector<ShareEvent> events;
  device.showShare({.message = "Look", .imagePath = "/tmp/x.jpg", .url = "https://example.org"},
                   [&](const ShareEvent& e) { events.push_back(e); });
  EXPECT_TRUE(events.empty());
  // As with alerts, the listener is called from the update and not from within the call that
  // opened the sheet.
  device.update(0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "popup");
  EXPECT_EQ(events[0].type, "social");
  EXPECT_EQ(events[0].action, "sent");
  ASSERT_EQ(device.shares().size(), 1u);
  EXPECT_EQ(device.shares()[0].request.url, "https://example.org");
}

TEST_F(DeviceTest, ScreenshotGoesToTheDataFolderThroughTheRenderer) {
  RecordingDevice device(clock, dir.string());
  int encoded = 0;
  // Stands in for the renderer: it fills the bytes to be saved, and the counter shows how often a
  // frame was asked for.
  device.setHooks({.encodeJpeg = [&](std::string& bytes) {
    ++encoded;
    bytes = "jpeg";
    return true;
  }});
  EXPECT_TRUE(device.saveScreenshot("shot.jpg"));
  EXPECT_FALSE(device.saveScreenshot("../escape.jpg"));
  EXPECT_FALSE(device.saveScreenshot(""));
  // Both bad names were turned down before anything was encoded, so only the first call reached
  // the hook.
  EXPECT_EQ(encoded, 1);
  EXPECT_EQ(readFile(dir / "shot.jpg"), "jpeg");
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.jpg"));
}

}  // namespace
}  // namespace engine
