#pragma once
// Telling what a file at the save's place is: a sound save of our format (read whole), a blank
// one, a damaged one, or one out of reach for now (another program's lock, missing rights, a full
// disk). Nothing here changes the file. Internal to engine/store.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/Sqlite.h"

namespace engine::savefile {

// What an examined file turned out to be.
struct Inspection {
  enum class Kind { kStore, kBlank, kDamaged, kBusy, kRefused };
  Kind kind = Kind::kDamaged;
  std::string problem;  // unless kStore or kBlank: what is wrong, finishing "<file> ..."
  std::optional<sqlite::SqlError> error;
  sqlite::Mirror entries;            // for kStore: everything readable it holds
  std::vector<std::string> skipped;  // log lines for values that could not be read
};

// Checks that a file is a sound store of our format and reads all of it. A database with no
// tables and no marks (a store whose creation was cut short) counts as blank, not damaged. A
// row that holds no usable value is left out (and named in `skipped`): one bad value never
// costs the player the rest of the save.
Inspection Inspect(sqlite3* db, const std::filesystem::path& where);

// The save examined where it lies, with a connection kept when it is sound or blank.
struct Examined {
  Inspection inspection;
  sqlite::Db db;
  bool readOnly = false;
};
Examined Examine(const std::filesystem::path& where);

// What an SQLite error means for a file, in the words of a log line: "is locked by another
// program (...)".
std::string Describe(const sqlite::SqlError& error);

// Makes the game's one table, marked with the game's format, in one transaction.
void CreateSchema(sqlite3* db);

// While a file is only being examined, closing it must not write to it: no checkpoint, and
// its write-ahead log stays in place.
void SetNoCheckpointOnClose(sqlite3* db, bool on);

}  // namespace engine::savefile
