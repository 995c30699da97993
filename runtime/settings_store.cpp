#include "runtime/settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/read_file.h"

namespace quov {
namespace {

// The schema and the default rows as the game has always written them, so that files
// from every version of the game read alike.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ( id INTEGER PRIMARY KEY, name text, value integer, "
    "time integer)";
constexpr const char* kDefaultRows =
    "INSERT OR IGNORE INTO  settings VALUES (1, 'SOUND',1,0);"
    "INSERT OR IGNORE INTO  settings VALUES (2, 'MUSIC',1,0);"
    "INSERT OR IGNORE INTO  settings VALUES (3, 'VIBRATE',1,0);"
    "INSERT OR IGNORE INTO  settings VALUES (4, 'COINS',1,0);"
    "INSERT OR IGNORE INTO  settings VALUES (6, 'LANGUAGE','',0);";
constexpr const char* kReadRows = "SELECT name, value FROM settings";
// The default rows by id, to tell which are missing where none can be put back.
constexpr std::pair<int, const char*> kDefaultIds[] = {
    {1, "SOUND"}, {2, "MUSIC"}, {3, "VIBRATE"}, {4, "COINS"}, {6, "LANGUAGE"}};
// The default rows by name: true for the flag 1, false for the empty language text.
constexpr std::pair<const char*, bool> kDefaultValues[] = {
    {"SOUND", true}, {"MUSIC", true}, {"VIBRATE", true}, {"COINS", true}, {"LANGUAGE", false}};
// The table's columns as the statement above declares them: name, type, primary key.
struct Column {
  const char* name;
  const char* type;
  bool key;
};
constexpr Column kColumns[] = {
    {"id", "INTEGER", true}, {"name", "TEXT", false}, {"value", "INTEGER", false}, {"time", "INTEGER", false}};
// How long a use waits for another process (a backup, a second copy of the game) to let
// go of the file before it gives up: long enough for any short transaction, short
// enough that a launch is not held up noticeably.
constexpr int kBusyTimeoutMs = 1000;
constexpr const char* kWriteRow = "UPDATE settings SET value = ?1 WHERE name = ?2";

struct Failure {
  int code;  // SQLite's primary result code
  std::string message;
};
using Outcome = std::optional<Failure>;  // nullopt: it worked

class Database {
 public:
  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() { sqlite3_close(db_); }

  Outcome open(const std::filesystem::path& file, int flags) {
    // A link is never opened: whatever it points at lies outside the data folder.
    const int rc = sqlite3_open_v2(file.c_str(), &db_, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return check(rc);
  }
  Outcome exec(const char* sql) { return check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }
  Outcome check(int rc) const {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return std::nullopt;
    return Failure{rc & 0xff, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
  }
  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit Statement(Database& db) : db_(db) {}
  ~Statement() { sqlite3_finalize(stmt_); }

  Outcome prepare(const char* sql) {
    return db_.check(sqlite3_prepare_v2(db_.get(), sql, -1, &stmt_, nullptr));
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  Database& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

bool isDamage(const Outcome& o) {
  return o && (o->code == SQLITE_NOTADB || o->code == SQLITE_CORRUPT);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : "";
}

// Values are taken by the type they are stored with: a flag stored as text is no flag.
std::optional<int> storedInt(sqlite3_stmt* stmt, int column) {
  if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) return std::nullopt;
  const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

int storedFlag(sqlite3_stmt* stmt, int column, int fallback) {
  const auto v = storedInt(stmt, column);
  return (v && (*v == 0 || *v == 1)) ? *v : fallback;
}

void applyRow(sqlite3_stmt* stmt, Settings& s) {
  if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return;
  const std::string name = columnText(stmt, 0);
  const Settings defaults;
  if (name == "SOUND") {
    s.SOUND = storedFlag(stmt, 1, defaults.SOUND);
  } else if (name == "MUSIC") {
    s.MUSIC = storedFlag(stmt, 1, defaults.MUSIC);
  } else if (name == "VIBRATE") {
    s.VIBRATE = storedInt(stmt, 1).value_or(defaults.VIBRATE);
  } else if (name == "COINS") {
    s.COINS = storedInt(stmt, 1).value_or(defaults.COINS);
  } else if (name == "LANGUAGE") {
    std::string code;
    if (sqlite3_column_type(stmt, 1) == SQLITE_TEXT) code = columnText(stmt, 1);
    s.LANGUAGE = isLanguageCode(code) ? std::move(code) : defaults.LANGUAGE;
  }
}

// Reads into a copy so that a read that breaks off halfway leaves nothing half-changed.
Outcome readRows(Database& db, Settings& settings) {
  Statement stmt(db);
  if (auto f = stmt.prepare(kReadRows)) return f;
  Settings read = settings;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) applyRow(stmt.get(), read);
  if (auto f = db.check(rc)) return f;
  settings = std::move(read);
  return std::nullopt;
}

bool sameName(const char* a, std::string_view b) {
  return std::equal(b.begin(), b.end(), a, a + std::strlen(a),
                    [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                std::tolower(static_cast<unsigned char>(y)); });
}

// What the file holds: nothing yet (a new file), the settings table as the game makes
// it, or anything else: a file of some other program, or a settings table with other
// columns, in which no setting could be read or written.
enum class Contents { Empty, Settings, Other };

Outcome contents(Database& db, Contents& found) {
  {
    Statement count(db);
    if (auto f = count.prepare("SELECT count(*), count(CASE WHEN type = 'table' AND name = "
                               "'settings' COLLATE NOCASE THEN 1 END) FROM sqlite_master")) {
      return f;
    }
    const int rc = sqlite3_step(count.get());
    if (rc != SQLITE_ROW) return db.check(rc);
    if (sqlite3_column_int(count.get(), 0) == 0) {
      found = Contents::Empty;
      return std::nullopt;
    }
    found = Contents::Other;
    if (sqlite3_column_int(count.get(), 1) != 1) return std::nullopt;
  }
  Statement columns(db);
  if (auto f = columns.prepare("PRAGMA table_info(settings)")) return f;
  size_t n = 0;
  int rc;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    if (n == std::size(kColumns)) return std::nullopt;
    const Column& want = kColumns[n++];
    if (!sameName(want.name, columnText(columns.get(), 1)) ||
        !sameName(want.type, columnText(columns.get(), 2)) ||
        (sqlite3_column_int(columns.get(), 5) != 0) != want.key) {
      return std::nullopt;
    }
  }
  if (auto f = db.check(rc)) return f;
  if (n == std::size(kColumns)) found = Contents::Settings;
  return std::nullopt;
}

// The names of the default rows that the file lacks.
Outcome missingDefaults(Database& db, std::string& names) {
  Statement ids(db);
  if (auto f = ids.prepare("SELECT id FROM settings")) return f;
  std::vector<int> present;
  int rc;
  while ((rc = sqlite3_step(ids.get())) == SQLITE_ROW) present.push_back(sqlite3_column_int(ids.get(), 0));
  if (auto f = db.check(rc)) return f;
  for (const auto& [id, name] : kDefaultIds) {
    if (std::find(present.begin(), present.end(), id) != present.end()) continue;
    names += names.empty() ? name : std::string(", ") + name;
  }
  return std::nullopt;
}

// "PRAGMA quick_check": one row "ok" for a sound file, else what is wrong.
Outcome quickCheck(Database& db, bool& failed) {
  Statement check(db);
  if (auto f = check.prepare("PRAGMA quick_check")) return f;
  int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return db.check(rc);
  failed = columnText(check.get(), 0) != "ok";
  return std::nullopt;
}

// Whatever rows of a damaged file still read, each by itself.
void salvageRows(Database& db, Settings& settings) {
  Statement stmt(db);
  if (stmt.prepare(kReadRows)) return;
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) applyRow(stmt.get(), settings);
}

// A default row whose id is taken by a row of another name (a name cut short by damage)
// is found by no read or write: it is added again under its name, with a new id.
Outcome putBackByName(Database& db, std::string& names) {
  for (const auto& [name, value] : kDefaultValues) {
    Statement find(db);
    if (auto f = find.prepare("SELECT count(*) FROM settings WHERE name = ?1")) return f;
    sqlite3_bind_text(find.get(), 1, name, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(find.get());
    if (rc != SQLITE_ROW) return db.check(rc);
    if (sqlite3_column_int(find.get(), 0) > 0) continue;
    Statement add(db);
    if (auto f = add.prepare("INSERT INTO settings (name, value, time) VALUES (?1, ?2, 0)")) return f;
    sqlite3_bind_text(add.get(), 1, name, -1, SQLITE_STATIC);
    if (value) {
      sqlite3_bind_int(add.get(), 2, 1);
    } else {
      sqlite3_bind_text(add.get(), 2, "", 0, SQLITE_STATIC);
    }
    if (auto f = db.check(sqlite3_step(add.get()))) return f;
    names += names.empty() ? name : std::string(", ") + name;
  }
  return std::nullopt;
}

struct LoadOutcome {
  Outcome setup;  // creating the file, the table or the default rows
  Outcome read;
  bool foreign = false;   // the file holds something else than the settings table
  bool link = false;      // the name is a link, which is never followed
  std::string notAFile;   // what lies under the name when it is no file ("a named pipe")
  bool failedCheck = false;  // the file opens but fails SQLite's own check
  bool readOnly = false;  // the file cannot be written; nothing was put back
  std::string missing;    // read-only: the default rows it lacks
  std::string putBack;    // default rows found by no name and put back
  bool damaged() const { return failedCheck || isDamage(setup) || isDamage(read); }
  const Outcome& first() const { return setup ? setup : read; }
};

LoadOutcome load(const std::filesystem::path& file, Settings& settings) {
  LoadOutcome out;
  // A named pipe or a device would hold the open (or the first read) for good, and a
  // folder can never become the file: each is put aside like a damaged file.
  if (const engine::FileRead kind = engine::regularFileStatus(file.string(), engine::Links::Refuse);
      kind.status == engine::FileRead::Status::NotAFile) {
    out.link = kind.what == "a link";
    if (!out.link) out.notAFile = kind.what;
    return out;
  }
  Database db;
  if ((out.setup = db.open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))) {
    std::error_code ec;
    out.link = std::filesystem::is_symlink(file, ec);
    out.read = out.setup;
    return out;
  }
  // A file cut or overwritten inside a page can still open and read every row as NULL;
  // SQLite's own check of the pages tells it from a sound file at the cost of one pass.
  if ((out.setup = quickCheck(db, out.failedCheck)) || out.failedCheck) {
    if (out.failedCheck) salvageRows(db, settings);
    out.read = out.setup;
    return out;
  }
  Contents found = Contents::Other;
  if ((out.setup = contents(db, found))) {
    out.read = out.setup;
    return out;
  }
  if (found == Contents::Other) {
    out.foreign = true;
    return out;
  }
  // SQLite opens a file it may not write read-only; the stored rows can still be read.
  out.readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
  if (out.readOnly) {
    if (found == Contents::Settings) out.setup = missingDefaults(db, out.missing);
  } else {
    out.setup = db.exec(kCreateTable);
    if (!out.setup) out.setup = db.exec(kDefaultRows);
    if (!out.setup) out.setup = putBackByName(db, out.putBack);
    if (isDamage(out.setup)) return out;
  }
  // Rows that are there can still be read when the defaults could not be put back,
  // as in a read-only folder.
  out.read = readRows(db, settings);
  return out;
}

std::string describe(const std::filesystem::path& file, const Outcome& failure) {
  return file.string() + " (" + (failure ? failure->message : std::string("?")) + ")";
}

struct KeptAside {
  std::filesystem::path to;
  std::string error;  // empty when it worked
};

// Moves a damaged file out of the way under the first free "quov.db.damaged-N", with
// any journal beside it: the journal belongs to the damaged file, may be what it takes
// to mend it, and must not meet the fresh one.
KeptAside keepAside(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path to;
  for (int n = 1;; ++n) {
    to = file;
    to += ".damaged-" + std::to_string(n);
    if (!fs::exists(fs::symlink_status(to, ec))) break;
  }
  fs::rename(file, to, ec);
  if (ec) return {to, ec.message()};
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    fs::path side = file;
    side += suffix;
    if (fs::exists(fs::symlink_status(side, ec))) {
      fs::path sideTo = to;
      sideTo += suffix;
      fs::rename(side, sideTo, ec);
    }
  }
  return {to, ""};
}

using RowValue = std::variant<int, std::string_view>;

Outcome writeRow(const std::filesystem::path& file, std::string_view name, RowValue value) {
  Database db;
  if (auto f = db.open(file, SQLITE_OPEN_READWRITE)) return f;
  Statement stmt(db);
  if (auto f = stmt.prepare(kWriteRow)) return f;
  // The flags go in as integers and the language as text, so each row keeps its type.
  int rc = std::holds_alternative<int>(value)
               ? sqlite3_bind_int(stmt.get(), 1, std::get<int>(value))
               : sqlite3_bind_text(stmt.get(), 1, std::get<std::string_view>(value).data(),
                                   static_cast<int>(std::get<std::string_view>(value).size()),
                                   SQLITE_TRANSIENT);
  if (auto f = db.check(rc)) return f;
  rc = sqlite3_bind_text(stmt.get(), 2, name.data(), static_cast<int>(name.size()),
                         SQLITE_TRANSIENT);
  if (auto f = db.check(rc)) return f;
  if (auto f = db.check(sqlite3_step(stmt.get()))) return f;
  if (sqlite3_changes(db.get()) == 0) return Failure{SQLITE_NOTFOUND, "no row of that name"};
  return std::nullopt;
}

bool reportWrite(const std::filesystem::path& file, std::string_view name, const Outcome& f) {
  if (!f) return true;
  engine::log("settings: " + std::string(name) + " not stored in " + describe(file, f) +
              "; it holds until the game is closed");
  return false;
}

// A journal beside the file that is no file (a folder, a pipe, a link) would keep every
// use from opening the database, or hold it: it is moved aside, and the file is then
// what it was before its last change.
void keepJournalsAside(const std::filesystem::path& file) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::filesystem::path side = file;
    side += suffix;
    const engine::FileRead kind = engine::regularFileStatus(side.string(), engine::Links::Refuse);
    if (kind.status != engine::FileRead::Status::NotAFile) continue;
    const KeptAside kept = keepAside(side);
    engine::log("settings: " + side.string() + " is " + kind.what + ", not a file; " +
                (kept.error.empty() ? "kept aside as " + kept.to.string()
                                    : "it could not be kept aside (" + kept.error + ")"));
  }
}

// Writes the values read from a damaged file into the fresh one; the names written.
std::string carryOver(const std::filesystem::path& file, const Settings& kept, Settings& settings) {
  const Settings defaults;
  std::string names;
  auto carry = [&](const char* name, bool differs, RowValue value, auto apply) {
    if (!differs || writeRow(file, name, value)) return;
    apply();
    names += names.empty() ? name : std::string(", ") + name;
  };
  carry("SOUND", kept.SOUND != defaults.SOUND, kept.SOUND, [&] { settings.SOUND = kept.SOUND; });
  carry("MUSIC", kept.MUSIC != defaults.MUSIC, kept.MUSIC, [&] { settings.MUSIC = kept.MUSIC; });
  carry("LANGUAGE", kept.LANGUAGE != defaults.LANGUAGE, std::string_view(kept.LANGUAGE),
        [&] { settings.LANGUAGE = kept.LANGUAGE; });
  return names;
}

}  // namespace

bool isLanguageCode(std::string_view code) {
  return std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code) != kLanguageCodes.end();
}

SettingsStore::SettingsStore(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder)), file_(folder_ / kSettingsFileName) {}

void SettingsStore::startUp(Settings& settings) {
  settings = Settings{};
  std::error_code ec;
  if (!std::filesystem::is_directory(folder_, ec)) {
    engine::log("settings: there is no data folder " + engine::shown(folder_.string(), 400) +
                " (it could not be made); defaults in force");
    return;
  }
  keepJournalsAside(file_);
  Settings read;
  LoadOutcome outcome = load(file_, read);

  if (outcome.damaged() || outcome.foreign || outcome.link || !outcome.notAFile.empty()) {
    // A file of another program, or with a table of other columns, or a link, a pipe or
    // a folder, is put aside like a damaged one: nothing could ever be stored in it.
    const bool notOurs = outcome.foreign || outcome.link || !outcome.notAFile.empty();
    const std::string what = outcome.link               ? "is a link, which the game does not follow"
                             : !outcome.notAFile.empty() ? "is " + outcome.notAFile + ", not a file"
                             : outcome.foreign           ? "holds no settings table the game can use"
                             : outcome.failedCheck       ? "is damaged (it fails SQLite's check)"
                                                         : "is damaged";
    // What could still be read of a damaged file goes into the fresh one.
    const Settings salvaged = read;
    const KeptAside kept = keepAside(file_);
    if (!kept.error.empty()) {
      engine::log("settings: " + (notOurs ? file_.string() : describe(file_, outcome.first())) +
                  " " + what + " and could not be kept aside (" + kept.error + "); defaults in force");
      return;
    }
    read = Settings{};
    const std::string was = file_.string() + " " + what + "; kept aside as " + kept.to.string();
    outcome = load(file_, read);
    if (outcome.read || outcome.foreign || outcome.link) {
      engine::log("settings: " + was + ", a fresh one could not be made " +
                  describe(file_, outcome.first()) + "; defaults in force");
      return;
    }
    settings = read;
    const std::string carried = carryOver(file_, salvaged, settings);
    engine::log("settings: " + was + ", a fresh one was made" +
                (carried.empty() ? std::string() : " with the values that could be read (" + carried + ")"));
    return;
  }

  if (outcome.read) {
    engine::log("settings: cannot use " + describe(file_, outcome.first()) +
                "; defaults in force");
    return;
  }
  settings = read;
  if (outcome.readOnly) {
    engine::log("settings: " + file_.string() + " is read-only; the stored rows were read" +
                (outcome.missing.empty() ? std::string()
                                         : ", the missing default rows (" + outcome.missing +
                                               ") not put back") +
                "; a change holds until the game is closed");
  } else if (outcome.setup) {
    engine::log("settings: the default rows could not be checked in " +
                describe(file_, outcome.setup) + "; the stored rows were read");
  } else if (!outcome.putBack.empty()) {
    engine::log("settings: no row was named " + outcome.putBack + " in " + file_.string() +
                "; put back with its default");
  }
}

bool SettingsStore::readAllVars(Settings& settings) {
  Database db;
  Outcome f = db.open(file_, SQLITE_OPEN_READONLY);
  if (!f) f = readRows(db, settings);
  if (f) engine::log("settings: cannot read " + describe(file_, f));
  return !f;
}

bool SettingsStore::writeSound(Settings& settings, int value) {
  settings.SOUND = value;
  return reportWrite(file_, "SOUND", writeRow(file_, "SOUND", value));
}

bool SettingsStore::writeMusic(Settings& settings, int value) {
  settings.MUSIC = value;
  return reportWrite(file_, "MUSIC", writeRow(file_, "MUSIC", value));
}

bool SettingsStore::writeLanguage(Settings& settings, std::string_view code) {
  settings.LANGUAGE = std::string(code);
  // Written from the stored copy: code may have pointed into the old value.
  return reportWrite(file_, "LANGUAGE",
                     writeRow(file_, "LANGUAGE", std::string_view(settings.LANGUAGE)));
}

}  // namespace quov
