#pragma once
// The settings store: "quov.db", a small SQLite file in the data folder that keeps the
// player's sound, music and language between launches. It is opened and closed at
// every use, never held open. Nothing here stops the game: when the file cannot be
// created, opened or read, the defaults (or the values already read) stay in force and
// one line goes to the log. Every use waits up to a second for a file that another
// process holds locked.
#include <array>
#include <filesystem>
#include <string_view>

#include "runtime/game_state.h"

namespace quov {

// The language codes, in the order every text table uses.
inline constexpr std::array<std::string_view, 12> kLanguageCodes = {
    "en", "ru", "ge", "sp", "fr", "hi", "ja", "ko", "it", "po", "ch", "ta"};
bool isLanguageCode(std::string_view code);

inline constexpr std::string_view kSettingsFileName = "quov.db";

class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path dataFolder);

  const std::filesystem::path& file() const { return file_; }

  // The start-up's part: creates the file and its table when missing, puts back any
  // default row that is missing by its id or cannot be found by its name (stored values
  // are never overwritten), then reads every row as readAllVars does. Starts from the
  // defaults, so a store that cannot be read leaves exactly them. A file that is not a
  // database, that fails SQLite's quick check (cut short, a page overwritten), or a
  // database without the game's settings table (another program's file, a table of
  // other columns), is kept aside under "quov.db.damaged-N" and a fresh one is made in
  // its place, holding the sound, music and language that could still be read from the
  // damaged one; so is a link, a pipe, a device or a folder of that name, which no use
  // ever opens. A journal name ("quov.db-journal", "-wal", "-shm") that is no file is
  // put aside the same way. A file held by another process is waited for a moment
  // (above). Logs one line for each thing it found wrong.
  void startUp(Settings& settings);

  // Reads every row by its name into the settings; other names are ignored. A SOUND
  // or MUSIC that is not the integer 0 or 1, or a LANGUAGE that is not a language code,
  // reads as its default. On failure logs one line, changes nothing, returns false.
  bool readAllVars(Settings& settings);

  // The toggles and the language screen: the global changes first, then its row is
  // written at once. A failed write logs one line and returns false; the global keeps
  // its new value for the rest of the run.
  bool writeSound(Settings& settings, int value);
  bool writeMusic(Settings& settings, int value);
  bool writeLanguage(Settings& settings, std::string_view code);

 private:
  std::filesystem::path folder_;
  std::filesystem::path file_;
};

}  // namespace quov
