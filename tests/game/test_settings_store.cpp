/*
 * Runs SettingsStore against real SQLite files in a temporary folder and compares what the
 * player's Settings hold, what the file holds and what was logged. A typical test prepares a file
 * through launch(), changes it through File or raw bytes, launches again and looks at the result.
 * File is a separate connection, so it sees what reached the disk and not what the store
 * remembers. The fixture owns the folder and collects log lines in logged_; the number of lines
 * matters as much as their text. Start-up problems are expected to leave a usable Settings, and
 * later write failures to return false.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "runtime/settings_store.h"

namespace quov {
namespace {

namespace fs = std::filesystem;

// One row of the settings table as it is in the file, value shown with its type.
struct Row {
  long long id;
  std::string name;
  std::string value;  // "integer:1", "text:ru", "null"
  long long time;
  // Compares all four members, so a row put back with the right value but another id or time still
  // counts as different.
  bool operator==(const Row&) const = default;
};

// GoogleTest uses this to print rows when a comparison fails; without it a mismatch would show raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "(" << r.id << ", " << r.name << ", " << r.value << ", " << r.time << ")";
}

// A connection of the test's own, to look at and change the file behind the game's back.
class File {
 public:
  // The open flags leave out SQLITE_OPEN_CREATE, so a missing file is reported as a test failure
  // instead of quietly appearing as an empty database. The failure is non-fatal because a
  // constructor cannot return early through ASSERT.
  explicit File(const fs::path& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
    }
  }
  // Closing matters for timing: a temporary such as File(db()).exec(...) gives up its connection
  // at the end of the statement, before the store opens the same file.
  ~File() { sqlite3_close(db_); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Takes several statements separated by semicolons and runs them in order. SQLite stops at the
  // first one that fails; those before it stay done unless a transaction encloses them.
  void exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (err ? err : "?");
    }
    // err stays null on success, and sqlite3_free accepts null, so no branch is needed.
    sqlite3_free(err);
  }

  // Reads the whole table afresh on every call, in id order, so tests can index the result: the
  // defaults have ids 1, 2, 3, 4 and 6, which puts LANGUAGE at position 4.
  std::vector<Row> rows() {
    std::vector<Row> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT id, name, value, time FROM settings ORDER BY id", -1,
                           &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_);
      return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      Row r;
      r.id = sqlite3_column_int64(st, 0);
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      // A NULL name comes back as a null pointer, which std::string must not be built from. One
      // test stores such a row.
      r.name = name ? name : "(null)";
      // SQLite keeps a type with each value, not just with the column, so an integer column can
      // hold text. The type is asked for before the value is fetched, because fetching may convert
      // it. Reals and blobs both end up as "other".
      switch (sqlite3_column_type(st, 2)) {
        case SQLITE_INTEGER: r.value = "integer:" + std::to_string(sqlite3_column_int64(st, 2)); break;
        case SQLITE_TEXT: r.value = std::string("text:") + reinterpret_cast<const char*>(sqlite3_column_text(st, 2)); break;
        case SQLITE_NULL: r.value = "null"; break;
        default: r.value = "other"; break;
      }
      r.time = sqlite3_column_int64(st, 3);
      out.push_back(r);
    }
    sqlite3_finalize(st);
    return out;
  }

  // Matches the name exactly, case included, and returns the lowest id when names repeat. When
  // nothing matches it returns a placeholder with id 0, so the caller's comparison fails with a
  // readable row instead of a crash.
  Row row(const std::string& name) {
    for (const Row& r : rows())
      if (r.name == name) return r;
    return {0, "missing", "", 0};
  }

  // Fetches the CREATE statement text that SQLite keeps for the table. The result is empty when no
  // entry has exactly this name.
  std::string schema() {
    std::string sql;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "SELECT sql FROM sqlite_master WHERE name = 'settings'", -1, &st,
                       nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return sql;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The rows a first launch must leave. Ids go from 4 to 6, and tests that copy this list change
// entries by position: 1 is MUSIC, 4 is LANGUAGE.
const std::vector<Row> kDefaultRows = {
    {1, "SOUND", "integer:1", 0},   {2, "MUSIC", "integer:1", 0}, {3, "VIBRATE", "integer:1", 0},
    {4, "COINS", "integer:1", 0},   {6, "LANGUAGE", "text:", 0},
};

// Binary mode keeps each byte as stored, which the comparisons of set-aside files depend on. A
// file that cannot be opened gives an empty string.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Settings as far from the defaults as they go, to show what a call replaces.
Settings played() { return Settings{0, 0, "ko", 0, 0}; }

void expectDefaults(const Settings& s) {
  EXPECT_EQ(s.SOUND, 1);
  EXPECT_EQ(s.MUSIC, 1);
  EXPECT_EQ(s.LANGUAGE, "");
  EXPECT_EQ(s.VIBRATE, 1);
  EXPECT_EQ(s.COINS, 1);
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  // mkdtemp writes the folder's final name over the X's, so the template has to be a writable
  // array. Each test gets its own folder, which keeps files and the numbering of set-aside copies
  // from leaking between tests.
  void SetUp() override {
    char tmpl[] = "/tmp/quov-settings-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    folder_ = tmpl;
    engine::setLogQuiet(true);
    // The sink receives a string_view, so the text is copied into a string that outlives the call.
    // It captures this, which is why TearDown removes it before the fixture goes away.
    engine::setLogSink([this](std::string_view line) { logged_.emplace_back(line); });
  }
  // Two tests take write permission off the folder; it is given back first, since its contents
  // could not be deleted otherwise. The error_code overloads keep a clean-up problem from
  // throwing.
  void TearDown() override {
    engine::setLogSink(nullptr);
    engine::setLogQuiet(false);
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder_, ec);
  }

  fs::path db() const { return folder_ / "quov.db"; }
  // A file as the given launches of the game left it.
  void launch(Settings& s) { SettingsStore(folder_).startUp(s); }

  fs::path folder_;
  // Log lines since the test began or last cleared the list. Tests with several rounds clear it so
  // that they can expect exactly one line per round.
  std::vector<std::string> logged_;
};

TEST_F(SettingsStoreTest, FirstLaunchCreatesTheFileWithFiveDefaultRows) {
  ASSERT_FALSE(fs::exists(db()));
  // Starting from values that differ from the defaults in every field proves that startUp assigned
  // them; a default Settings could pass without being touched.
  Settings s = played();
  launch(s);

  expectDefaults(s);
  ASSERT_TRUE(fs::exists(db()));
  File file(db());
  EXPECT_EQ(file.rows(), kDefaultRows);
  // SQLite keeps the statement as it was written, inner spaces included, so this fixes the exact
  // wording of the table definition and not just its columns.
  EXPECT_EQ(file.schema(),
            "CREATE TABLE settings ( id INTEGER PRIMARY KEY, name text, value integer, time "
            "integer)");
  EXPECT_TRUE(logged_.empty());
}

TEST_F(SettingsStoreTest, LaterLaunchReadsTheChoicesAndLeavesTheRowsAsStored) {
  Settings s;
  launch(s);
  // The choices as the game has always written them: statements with the values in them.
  File(db()).exec(
      "UPDATE settings SET value = 'ru' WHERE name = 'LANGUAGE';"
      "\n\t UPDATE settings SET value = 0 WHERE name = 'MUSIC';  ");

  // played() has SOUND at 0, so reading 1 below shows that the untouched row was read as well as
  // the two changed ones.
  Settings next = played();
  launch(next);
  EXPECT_EQ(next.LANGUAGE, "ru");
  EXPECT_EQ(next.MUSIC, 0);
  EXPECT_EQ(next.SOUND, 1);
  File file(db());
  // The column is declared integer, but SQLite converts text only when it looks like a number;
  // 'ru' therefore stays text.
  EXPECT_EQ(file.row("LANGUAGE").value, "text:ru");
  EXPECT_EQ(file.row("MUSIC").value, "integer:0");
  EXPECT_EQ(file.rows().size(), 5u);
  EXPECT_TRUE(logged_.empty());
}

TEST_F(SettingsStoreTest, BoundWritesLeaveTheSameFileAsTheOldStatements) {
  Settings s;
  launch(s);
  SettingsStore store(folder_);
  ASSERT_TRUE(store.writeLanguage(s, "ru"));
  ASSERT_TRUE(store.writeMusic(s, 0));
  ASSERT_TRUE(store.writeSound(s, 0));

  // A second folder gives an independent file with the same defaults. One file is changed through
  // the store's methods, the other by literal SQL, and the rows must match in value type as well
  // as content.
  const fs::path other = folder_ / "old";
  fs::create_directory(other);
  Settings t;
  SettingsStore(other).startUp(t);
  File(other / "quov.db")
      .exec("UPDATE settings SET value = 'ru' WHERE name = 'LANGUAGE';"
            "UPDATE settings SET value = 0 WHERE name = 'MUSIC';"
            "UPDATE settings SET value = 0 WHERE name = 'SOUND';");
  EXPECT_EQ(File(db()).rows(), File(other / "quov.db").rows());
}

TEST_F(SettingsStoreTest, DeletedDefaultRowIsPutBackAndStoredValuesStay) {
  Settings s;
  launch(s);
  // MUSIC is set to 0 first so that a repair which rewrote all the defaults would be noticed: it
  // would turn MUSIC back to 1.
  SettingsStore(folder_).writeMusic(s, 0);
  File(db()).exec("DELETE FROM settings WHERE name = 'SOUND'");

  Settings next = played();
  launch(next);
  EXPECT_EQ(next.SOUND, 1);
  EXPECT_EQ(next.MUSIC, 0);
  File file(db());
  // The row returns under its old id 1, not at the end of the table.
  EXPECT_EQ(file.row("SOUND"), (Row{1, "SOUND", "integer:1", 0}));
  EXPECT_EQ(file.rows().size(), 5u);
}

TEST_F(SettingsStoreTest, UnknownRowsAreIgnoredAndKept) {
  Settings s;
  launch(s);
  File(db()).exec(
      "INSERT INTO settings VALUES (7, 'HIGHSCORE', 42, 0);"
      "INSERT INTO settings VALUES (8, 'sound', 0, 0);"
      "INSERT INTO settings VALUES (9, NULL, 0, 0);");

  Settings next;
  launch(next);
  // The row 'sound' holds 0, yet SOUND still reads 1, so names are matched with their case.
  expectDefaults(next);
  SettingsStore(folder_).writeSound(next, 0);
  File file(db());
  // Five defaults fill positions 0 to 4, so the added ids 7, 8 and 9 land at 5, 6 and 7, making
  // eight rows.
  const auto rows = file.rows();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[5], (Row{7, "HIGHSCORE", "integer:42", 0}));
  EXPECT_EQ(rows[6], (Row{8, "sound", "integer:0", 0}));
  EXPECT_TRUE(logged_.empty());
}

TEST_F(SettingsStoreTest, StoredValuesThatAreNoSettingReadAsDefaults) {
  struct Case {
    const char* name;
    const char* storedSql;  // the value as a SQL literal
    // Expected Settings after the launch, not what the file holds.
    int sound, music;
    const char* language;
  };
  // Among these values only the integer 0 turns a toggle off; 2, -1, 0.5, text, a blob and NULL
  // all read as 1. A language must match a known code exactly: 'ta' is taken, while 'RU' and ' ru'
  // fall back to empty because neither case nor spaces are adjusted.
  const Case cases[] = {
      {"SOUND", "0", 0, 1, ""},         {"SOUND", "2", 1, 1, ""},
      {"SOUND", "-1", 1, 1, ""},        {"SOUND", "'off'", 1, 1, ""},
      {"SOUND", "0.5", 1, 1, ""},       {"SOUND", "NULL", 1, 1, ""},
      {"MUSIC", "0", 1, 0, ""},         {"MUSIC", "7", 1, 1, ""},
      {"MUSIC", "x'00'", 1, 1, ""},     {"LANGUAGE", "'ta'", 1, 1, "ta"},
      {"LANGUAGE", "'xx'", 1, 1, ""},   {"LANGUAGE", "'RU'", 1, 1, ""},
      {"LANGUAGE", "' ru'", 1, 1, ""},  {"LANGUAGE", "5", 1, 1, ""},
      {"LANGUAGE", "NULL", 1, 1, ""},
  };
  Settings first;
  launch(first);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " = " + c.storedSql);
    // Puts the tested rows back to their defaults before storing the case's value, so no case
    // inherits the one before. For MUSIC with 0, MUSIC becomes 1 and then 0 while SOUND stays 1,
    // giving the expected pair 1, 0.
    File(db()).exec("UPDATE settings SET value = 1 WHERE name IN ('SOUND', 'MUSIC');"
                    "UPDATE settings SET value = '' WHERE name = 'LANGUAGE';"
                    "UPDATE settings SET value = " + std::string(c.storedSql) +
                    " WHERE name = '" + c.name + "'");
    Settings s = played();
    launch(s);
    EXPECT_EQ(s.SOUND, c.sound);
    EXPECT_EQ(s.MUSIC, c.music);
    EXPECT_EQ(s.LANGUAGE, c.language);
  }
  // Odd values are replaced without a log line, unlike damage to the file itself.
  EXPECT_TRUE(logged_.empty());
}

TEST_F(SettingsStoreTest, EveryLanguageCodeReadsBack) {
  Settings s;
  launch(s);
  SettingsStore store(folder_);
  // Goes through the same list of codes that the program declares, so a code added there is tested
  // without a change here.
  for (std::string_view code : kLanguageCodes) {
    ASSERT_TRUE(store.writeLanguage(s, code));
    Settings next;
    launch(next);
    EXPECT_EQ(next.LANGUAGE, code);
  }
}

TEST_F(SettingsStoreTest, TogglesWriteTheirRowAtOnce) {
  Settings s;
  launch(s);
  SettingsStore store(folder_);

  ASSERT_TRUE(store.writeSound(s, 0));
  // The write changes the caller's Settings as well as the row; both are checked.
  EXPECT_EQ(s.SOUND, 0);
  EXPECT_EQ(File(db()).row("SOUND").value, "integer:0");
  ASSERT_TRUE(store.writeMusic(s, 0));
  EXPECT_EQ(s.MUSIC, 0);
  {
    File file(db());
    EXPECT_EQ(file.row("MUSIC").value, "integer:0");
    EXPECT_EQ(file.row("SOUND").value, "integer:0");
  }
  ASSERT_TRUE(store.writeSound(s, 1));
  {
    File file(db());
    auto expected = kDefaultRows;
    expected[1].value = "integer:0";  // MUSIC
    // After SOUND goes to 0 and back to 1, only MUSIC may differ from the defaults. Comparing all
    // rows also shows that no write touched a neighbour or the time column.
    EXPECT_EQ(file.rows(), expected);
  }
  Settings next;
  launch(next);
  EXPECT_EQ(next.SOUND, 1);
  EXPECT_EQ(next.MUSIC, 0);
  EXPECT_TRUE(logged_.empty());
}

TEST_F(SettingsStoreTest, LanguageIsBoundAsTextAndCannotChangeTheStatement) {
  Settings s;
  launch(s);
  // Pasted between quotes in a statement, this text would close the literal early and the rest
  // would run as SQL. Bound as a parameter it is only data, so the table survives and the row
  // holds the whole string.
  const std::string hostile = "ru' WHERE name = 'SOUND'; DROP TABLE settings; --";
  ASSERT_TRUE(SettingsStore(folder_).writeLanguage(s, hostile));
  EXPECT_EQ(s.LANGUAGE, hostile);

  File file(db());
  auto expected = kDefaultRows;
  expected[4].value = "text:" + hostile;
  EXPECT_EQ(file.rows(), expected);

  Settings next = played();
  launch(next);
  // The stored text is no known language code, so the next launch reads it as the empty default.
  expectDefaults(next);
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndAFreshOneMade) {
  std::string notes;
  // 200 lines of 40 bytes make 8000 bytes of plain text, which lacks the header a SQLite file
  // begins with.
  for (int i = 0; i < 200; ++i) notes += "not a database, only the player's notes\n";
  // A real settings file whose table page was overwritten.
  const fs::path side = folder_ / "side";
  fs::create_directory(side);
  Settings sideSettings;
  SettingsStore(side).startUp(sideSettings);
  std::string brokenPage = readBytes(side / "quov.db");
  // Guards the fill below, which writes up to byte 8192. With 4096-byte pages the first page,
  // holding the header and schema, stays intact, and the second is overwritten whole.
  ASSERT_GE(brokenPage.size(), 8192u);
  std::fill(brokenPage.begin() + 4096, brokenPage.begin() + 8192, '\xff');

  const std::pair<const char*, std::string> cases[] = {{"text", notes},
                                                       {"broken page", brokenPage}};
  // Counts along with the suffix of the set-aside file: the first round must give damaged-1 and
  // the second damaged-2, so an earlier copy is not overwritten.
  int round = 0;
  for (const auto& [kind, bytes] : cases) {
    SCOPED_TRACE(kind);
    ++round;
    logged_.clear();
    { std::ofstream(db(), std::ios::binary) << bytes; }

    Settings s = played();
    launch(s);
    expectDefaults(s);
    EXPECT_EQ(logged_.size(), 1u);
    const fs::path aside = folder_ / ("quov.db.damaged-" + std::to_string(round));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(readBytes(aside), bytes) << "kept as it was";
    EXPECT_EQ(File(db()).rows(), kDefaultRows);
  }
  // The game goes on with a working store.
  Settings s;
  SettingsStore store(folder_);
  EXPECT_TRUE(store.writeLanguage(s, "fr"));
  Settings next;
  launch(next);
  EXPECT_EQ(next.LANGUAGE, "fr");
}

TEST_F(SettingsStoreTest, DatabaseWithoutTheSettingsTableIsKeptAsideAndAFreshOneMade) {
  const std::pair<const char*, const char*> cases[] = {
      {"another program's file", "CREATE TABLE notes (body text); INSERT INTO notes VALUES ('mine')"},
      {"other columns",
       "CREATE TABLE settings (name text, value integer); INSERT INTO settings VALUES ('SOUND', 0)"},
      {"the columns in another order",
       "CREATE TABLE settings (id INTEGER PRIMARY KEY, value integer, name text, time integer)"},
      {"a view of that name", "CREATE TABLE t (a); CREATE VIEW settings AS SELECT a FROM t"},
      {"an index of that name", "CREATE TABLE t (a); CREATE INDEX settings ON t (a)"},
  };
  // The set-aside files stay in the folder from round to round, so the expected suffix rises with
  // this counter.
  int round = 0;
  for (const auto& [kind, sql] : cases) {
    SCOPED_TRACE(kind);
    ++round;
    logged_.clear();
    // Removes the fresh file of the round before. An empty file is then created because File does
    // not create one; SQLite treats a file of zero length as an empty database.
    fs::remove(db());
    { std::ofstream{db()}; }
    { File(db()).exec(sql); }
    // Read after the connection has closed, so these are the final bytes the set-aside copy must
    // equal.
    const std::string bytes = readBytes(db());

    Settings s = played();
    launch(s);
    expectDefaults(s);
    // Fatal on purpose: the next line indexes logged_[0].
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find("kept aside"), std::string::npos) << logged_[0];
    const fs::path aside = folder_ / ("quov.db.damaged-" + std::to_string(round));
    EXPECT_EQ(readBytes(aside), bytes) << "kept as it was";
    EXPECT_EQ(File(db()).rows(), kDefaultRows);

    // Settings persist again.
    EXPECT_TRUE(SettingsStore(folder_).writeLanguage(s, "fr"));
    Settings next;
    launch(next);
    EXPECT_EQ(next.LANGUAGE, "fr");
    EXPECT_EQ(logged_.size(), 1u);
  }
}

TEST_F(SettingsStoreTest, TheTableAsAnyVersionWroteItIsKept) {
  // Upper or lower case, other tables beside it: still the game's own file.
  { std::ofstream{db()}; }
  File(db()).exec("CREATE TABLE SETTINGS (ID integer primary key, NAME TEXT, VALUE INTEGER, TIME INTEGER);"
                  "INSERT INTO SETTINGS VALUES (6, 'LANGUAGE', 'ja', 0);"
                  "CREATE TABLE later (x)");
  Settings s;
  launch(s);
  EXPECT_EQ(s.LANGUAGE, "ja");
  EXPECT_TRUE(logged_.empty());
  EXPECT_FALSE(fs::exists(folder_ / "quov.db.damaged-1"));
  // The file began with LANGUAGE alone, so start-up added the other four defaults beside the kept
  // 'ja'.
  EXPECT_EQ(File(db()).rows().size(), 5u);
}

// A link planted under the file's name is never followed: what it points at stays as
// it was, and the game makes its own file.
TEST_F(SettingsStoreTest, APlantedLinkIsKeptAsideAndItsTargetUntouched) {
  const fs::path elsewhere = folder_ / "elsewhere";
  fs::create_directory(elsewhere);
  Settings other;
  SettingsStore(elsewhere).startUp(other);
  // The target holds 'ru', so a launch that read through the link would show it; the defaults
  // expected below mean it was not read.
  SettingsStore(elsewhere).writeLanguage(other, "ru");
  const fs::path target = elsewhere / "quov.db";
  const std::string before = readBytes(target);
  fs::create_symlink(target, db());

  Settings s = played();
  launch(s);
  expectDefaults(s);
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("link"), std::string::npos) << logged_[0];
  // is_symlink looks at the entry itself: the link was renamed as a link, with no copy made of
  // what it points at.
  EXPECT_TRUE(fs::is_symlink(folder_ / "quov.db.damaged-1"));
  EXPECT_FALSE(fs::is_symlink(db()));
  SettingsStore store(folder_);
  EXPECT_TRUE(store.writeSound(s, 0));

  // One planted after the start-up takes no write either.
  fs::remove(db());
  fs::create_symlink(target, db());
  // The store that started up successfully must look at the name again on each use; a check made
  // only at start-up would let this write reach the target.
  EXPECT_FALSE(store.writeMusic(s, 0));
  Settings read = played();
  EXPECT_FALSE(store.readAllVars(read));
  EXPECT_EQ(readBytes(target), before);
}

// Another process (a backup, a second copy of the game) holds the file for a moment:
// the store waits for it instead of starting on the defaults, which would send the
// player back to the language chooser.
TEST_F(SettingsStoreTest, ABriefLockIsWaitedFor) {
  Settings first;
  launch(first);
  SettingsStore store(folder_);
  store.writeLanguage(first, "ru");

  for (const char* use : {"start-up", "toggle"}) {
    SCOPED_TRACE(use);
    // Signals that the other thread really holds the lock. Without it the store could run first
    // and the test would pass without any waiting.
    std::promise<void> locked;
    std::thread other([&] {
      File held(db());
      // An exclusive transaction keeps other connections from reading as well as writing, so it
      // holds up both the start-up and the toggle.
      held.exec("BEGIN EXCLUSIVE");
      locked.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      held.exec("COMMIT");
    });
    locked.get_future().wait();
    Settings s = played();
    if (std::string_view(use) == "start-up") {
      launch(s);
      EXPECT_EQ(s.LANGUAGE, "ru");
      // Still 1 because the start-up round comes first; the toggle round is the one that stores 0.
      EXPECT_EQ(s.MUSIC, 1);
    } else {
      EXPECT_TRUE(store.writeMusic(s, 0));
    }
    // The thread refers to the promise local to this round, so it must finish before the round
    // ends.
    other.join();
  }
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(logged_.empty()) << logged_.front();
  Settings later;
  launch(later);
  EXPECT_EQ(later.MUSIC, 0);
}

TEST_F(SettingsStoreTest, LockedFileLeavesDefaultsAndIsNotTakenForDamage) {
  Settings s;
  launch(s);
  SettingsStore store(folder_);
  store.writeLanguage(s, "ru");

  {
    File other(db());
    // Here the lock outlasts the store's waiting, since it is released only after both the launch
    // and the write have returned.
    other.exec("BEGIN EXCLUSIVE");
    Settings locked = played();
    launch(locked);
    expectDefaults(locked);
    EXPECT_EQ(logged_.size(), 1u);

    EXPECT_FALSE(store.writeSound(locked, 0));
    EXPECT_EQ(locked.SOUND, 0) << "the toggle holds for this run";
    EXPECT_EQ(logged_.size(), 2u);
    other.exec("COMMIT");
  }
  // Being locked says nothing about the contents; renaming the file here would cost the player the
  // stored 'ru'.
  EXPECT_FALSE(fs::exists(folder_ / "quov.db.damaged-1"));
  Settings later;
  launch(later);
  EXPECT_EQ(later.LANGUAGE, "ru");
  // The failed toggle changed only that run's Settings, so the file still holds 1.
  EXPECT_EQ(later.SOUND, 1);
}

// Returns "ok" for a sound database, otherwise the first problem SQLite reports or the error that
// stopped the check. It opens read-only so that looking does not create or alter a file.
std::string integrity(const fs::path& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    } else {
      result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

// A file cut inside its last page opened, read every row as NULL, showed the language
// chooser again and was written on with nothing logged; cut by one byte, the SOUND row
// lost its name and every toggle failed for good.
TEST_F(SettingsStoreTest, AFileCutShortIsSeenKeptAsideAndMadeAfresh) {
  Settings first;
  launch(first);
  SettingsStore(folder_).writeLanguage(first, "ko");
  SettingsStore(folder_).writeSound(first, 0);
  const std::string whole = readBytes(db());
  ASSERT_GE(whole.size(), 8192u);
  int round = 0;
  // Each cut falls inside the second page: 6000 leaves 1904 of its bytes and 8100 leaves 4004.
  // SQLite fills a table page from its end backwards, so row data is what goes missing.
  for (size_t cut : {6000, 7000, 8100}) {
    SCOPED_TRACE(cut);
    ++round;
    logged_.clear();
    { std::ofstream(db(), std::ios::binary | std::ios::trunc) << whole.substr(0, cut); }
    Settings s = played();
    launch(s);
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find("is damaged (it fails SQLite's check); kept aside as"), std::string::npos)
        << logged_[0].substr(0, 300);
    const fs::path aside = folder_ / ("quov.db.damaged-" + std::to_string(round));
    EXPECT_TRUE(readBytes(aside) == whole.substr(0, cut)) << "kept as it was";
    EXPECT_EQ(integrity(db()), "ok");
    // What could still be read came along; every toggle finds its row.
    EXPECT_EQ(File(db()).rows().size(), kDefaultRows.size());
    // Compared with what the launch returned and not with 'ko' and 0, because which values survive
    // depends on the cut. Memory and the new file must agree either way.
    EXPECT_EQ(File(db()).row("LANGUAGE").value, "text:" + s.LANGUAGE);
    EXPECT_EQ(File(db()).row("SOUND").value, "integer:" + std::to_string(s.SOUND));
    SettingsStore store(folder_);
    EXPECT_TRUE(store.writeSound(s, 1));
    EXPECT_TRUE(store.writeMusic(s, 0));
    EXPECT_EQ(logged_.size(), 1u);
  }
  // Cut by one byte the file passes the check, but the SOUND row's name has lost its
  // last letter: the row is put back under its name, and the toggle stores again.
  logged_.clear();
  { std::ofstream(db(), std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() - 1); }
  Settings s = played();
  launch(s);
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("no row was named SOUND"), std::string::npos) << logged_[0].substr(0, 300);
  EXPECT_EQ(s.LANGUAGE, "ko");
  // A write succeeds only if a row has that name, so this confirms the repair reached the file.
  EXPECT_TRUE(SettingsStore(folder_).writeSound(s, 0));
  EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(SettingsStoreTest, TheReadableValuesOfADamagedFileAreKept) {
  Settings first;
  launch(first);
  SettingsStore(folder_).writeLanguage(first, "ru");
  SettingsStore(folder_).writeMusic(first, 0);
  // A page no row lies on is overwritten: the file fails its check, the rows still read.
  File(db()).exec("CREATE TABLE notes (t text); INSERT INTO notes VALUES (hex(randomblob(3000)))");
  std::string bytes = readBytes(db());
  // The third page must exist, since the fill below begins at byte 8192. The pages in use are the
  // schema, the settings table and then the notes.
  ASSERT_GE(bytes.size(), 3 * 4096u);
  std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 2 * 4096 + 8, '\x7f');  // the notes' page header
  { std::ofstream(db(), std::ios::binary | std::ios::trunc) << bytes; }
  // Checks the set-up: if the overwritten bytes did not fail SQLite's check, the launch would have
  // nothing to recover from.
  ASSERT_NE(integrity(db()), "ok");

  Settings s = played();
  launch(s);
  ASSERT_EQ(logged_.size(), 1u);
  // SOUND was readable too but equals its default, and the message names only the two values that
  // differ.
  EXPECT_NE(logged_[0].find("a fresh one was made with the values that could be read (MUSIC, LANGUAGE)"),
            std::string::npos)
      << logged_[0];
  EXPECT_EQ(s.LANGUAGE, "ru");
  EXPECT_EQ(s.MUSIC, 0);
  EXPECT_EQ(s.SOUND, 1);
  Settings again;
  // A second launch reads the new file, showing that the recovered values were stored and not just
  // returned once.
  launch(again);
  EXPECT_EQ(again.LANGUAGE, "ru");
  EXPECT_EQ(again.MUSIC, 0);
  EXPECT_EQ(integrity(db()), "ok");
}

TEST_F(SettingsStoreTest, ADefaultRowFoundByNoNameIsPutBack) {
  Settings first;
  launch(first);
  SettingsStore(folder_).writeLanguage(first, "fr");
  File(db()).exec("UPDATE settings SET name = 'SOUN' WHERE id = 1");
  logged_.clear();
  Settings s = played();
  launch(s);
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("no row was named SOUND"), std::string::npos) << logged_[0];
  EXPECT_EQ(s.SOUND, 1);
  EXPECT_EQ(s.LANGUAGE, "fr");
  EXPECT_EQ(File(db()).row("SOUND").value, "integer:1");
  // The renamed row still occupies id 1, and ids are unique, so the restored SOUND row has to take
  // another one.
  EXPECT_EQ(File(db()).row("SOUN").id, 1) << "the odd row is kept";
  SettingsStore store(folder_);
  EXPECT_TRUE(store.writeSound(s, 0));
  Settings next;
  launch(next);
  EXPECT_EQ(next.SOUND, 0);
  EXPECT_EQ(logged_.size(), 1u) << "put back once";
}

// A pipe named "quov.db" or "quov.db-journal" held the start-up before its first frame;
// a folder or a link named "quov.db-journal" gave the defaults at every launch and a
// failure at every toggle, never mended.
TEST_F(SettingsStoreTest, WhatIsNoFileUnderTheFileOrItsJournalNameIsPutAside) {
  // Each label serves twice: it names the round and must appear in the log line. The pipe's lambda
  // can use ASSERT_EQ because it returns void.
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> plants = {
      {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a link", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
  };
  for (const char* name : {"quov.db", "quov.db-journal"}) {
    for (const auto& [what, plant] : plants) {
      SCOPED_TRACE(std::string(name) + " as " + what);
      // A new folder per round means the set-aside name always ends in damaged-1.
      fs::remove_all(folder_);
      fs::create_directory(folder_);
      // For the journal rounds a proper file with 'it' must exist first, to show that its choices
      // survive. For the quov.db rounds that name must be free for the plant.
      if (std::string(name) != "quov.db") {
        Settings first;
        launch(first);
        SettingsStore(folder_).writeLanguage(first, "it");
      }
      plant(folder_ / name);
      logged_.clear();
      Settings s = played();
      // Opening a pipe can block with nobody at the other end, so the launch runs on another
      // thread and the test waits at most ten seconds for it.
      auto started = std::async(std::launch::async, [&] { launch(s); });
      ASSERT_EQ(started.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "held";
      started.get();
      ASSERT_EQ(logged_.size(), 1u);
      EXPECT_NE(logged_[0].find(what), std::string::npos) << logged_[0];
      // symlink_status describes the entry itself; following the link would report on /dev/null
      // instead.
      EXPECT_TRUE(fs::exists(fs::symlink_status(folder_ / (std::string(name) + ".damaged-1"))));
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(db())));
      EXPECT_EQ(s.LANGUAGE, std::string(name) == "quov.db" ? "" : "it");
      SettingsStore store(folder_);
      EXPECT_TRUE(store.writeSound(s, 0));
      Settings next;
      launch(next);
      EXPECT_EQ(next.SOUND, 0);
      EXPECT_EQ(logged_.size(), 1u);
    }
  }
}

TEST_F(SettingsStoreTest, MissingFolderLeavesDefaultsAndLogsOnce) {
  // The parent "no" is missing as well, so two levels are absent.
  const fs::path gone = folder_ / "no" / "such";
  Settings s = played();
  SettingsStore store(gone);
  store.startUp(s);
  expectDefaults(s);
  EXPECT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("there is no data folder " + gone.string() + " (it could not be made)"),
            std::string::npos)
      << logged_[0];
  EXPECT_FALSE(fs::exists(gone));

  EXPECT_FALSE(store.writeMusic(s, 0));
  EXPECT_EQ(s.MUSIC, 0);
  EXPECT_EQ(logged_.size(), 2u);
}

TEST_F(SettingsStoreTest, WriteThatFindsNoRowIsAFailure) {
  Settings s;
  launch(s);
  File(db()).exec("DELETE FROM settings WHERE name = 'LANGUAGE'");
  // An UPDATE that matches no row is no error to SQLite, so the store has to notice it itself. The
  // write goes through a store that has not run startUp, which would have put the row back.
  EXPECT_FALSE(SettingsStore(folder_).writeLanguage(s, "en"));
  EXPECT_EQ(s.LANGUAGE, "en");
  EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(SettingsStoreTest, ReadAllVarsReadsWithoutCreatingAndKeepsValuesOnFailure) {
  SettingsStore store(folder_);
  Settings s = played();
  // Unlike startUp, readAllVars neither creates the file nor falls back to defaults: on failure
  // the caller's values stay as they were.
  EXPECT_FALSE(store.readAllVars(s));
  EXPECT_EQ(s.LANGUAGE, "ko") << "nothing changed";
  EXPECT_FALSE(fs::exists(db()));
  EXPECT_EQ(logged_.size(), 1u);

  Settings fresh;
  store.startUp(fresh);
  store.writeMusic(fresh, 0);
  Settings read = played();
  EXPECT_TRUE(store.readAllVars(read));
  EXPECT_EQ(read.MUSIC, 0);
  EXPECT_EQ(read.SOUND, 1);
  EXPECT_EQ(read.LANGUAGE, "");
}

// Root writes into read-only folders anyway, so when the tests run as root the case
// runs in a child process that has given up root. The body returns 0 when all is well,
// else the number of the first check that failed.
int withoutRoot(const std::function<int()>& body) {
  if (geteuid() != 0) return body();
  const pid_t pid = fork();
  // The child has its own copy of memory, so its log lines and any recorded test failures would be
  // lost to the parent. Only the exit status comes back, which is why the body reports by number.
  if (pid == 0) {
    // The group goes first, because after giving up the root user the process may no longer change
    // it. Status 77 is kept for this step failing, and the callers turn it into a skip.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(77);
    // _exit ends the child at once, without running exit handlers or returning into the test
    // runner, which would carry on with the tests a second time.
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status, so 99 stands for it and the caller's comparison
  // with 0 fails.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(SettingsStoreTest, ReadOnlyFolderWithoutAFileLeavesDefaults) {
  // Everyone may list and enter the folder but nobody may write, so the child under another user
  // can still reach it.
  fs::permissions(folder_, fs::perms(0555));
  const int failed = withoutRoot([&] {
    Settings s = played();
    SettingsStore store(folder_);
    store.startUp(s);
    if (s.SOUND != 1 || s.MUSIC != 1 || !s.LANGUAGE.empty()) return 1;
    if (logged_.size() != 1) return 2;
    if (fs::exists(db())) return 3;
    if (store.writeSound(s, 0) || s.SOUND != 0) return 4;
    if (logged_.size() != 2) return 5;
    return 0;
  });
  if (failed == 77) GTEST_SKIP() << "cannot give up root here";
  EXPECT_EQ(failed, 0);
}

TEST_F(SettingsStoreTest, ReadOnlyFolderStillReadsTheStoredChoices) {
  Settings first;
  launch(first);
  SettingsStore(folder_).writeLanguage(first, "it");
  // The one log line says what is so: read-only, and which rows (if any) are missing.
  for (const bool coinsDeleted : {false, true}) {
    SCOPED_TRACE(coinsDeleted ? "COINS deleted" : "every row there");
    // Write permission comes back for the deletion, since SQLite needs to create its journal in
    // the folder, and is taken away again below.
    fs::permissions(folder_, fs::perms(0755));
    fs::permissions(db(), fs::perms(0644));
    if (coinsDeleted) File(db()).exec("DELETE FROM settings WHERE name = 'COINS'");
    fs::permissions(folder_, fs::perms(0555));
    fs::permissions(db(), fs::perms(0444));
    const int failed = withoutRoot([&] {
      // When the tests do not run as root the body runs in this process, and the line of the round
      // before would still be in the list.
      logged_.clear();
      Settings s = played();
      SettingsStore(folder_).startUp(s);
      if (s.LANGUAGE != "it" || s.SOUND != 1 || s.COINS != 1) return 1;
      if (logged_.size() != 1) return 2;
      if (logged_[0].find("read-only") == std::string::npos) return 3;
      // Both directions are checked: the line must mention missing rows when COINS was deleted and
      // must not when every row is there.
      if ((logged_[0].find("missing") != std::string::npos) != coinsDeleted) return 4;
      if (coinsDeleted && logged_[0].find("COINS") == std::string::npos) return 5;
      return 0;
    });
    if (failed == 77) GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(failed, 0);
  }
  // COINS read as 1 from the default, but its row could not be put back, so four rows remain.
  EXPECT_EQ(File(db()).rows().size(), 4u);
}

}  // namespace
}  // namespace quov
