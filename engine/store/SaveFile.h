#pragma once
// The save file's life: backups, recovery of a damaged or missing save, and a save deleted or
// replaced during play written anew (one game per save: SaveLock.h).
// Internal to engine/store; Store.cpp keeps the data's life (mirror and frame commits).
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/store/SaveLock.h"
#include "engine/store/Sqlite.h"
#include "engine/store/Store.h"

namespace engine::savefile {

struct Opened {
  sqlite::Db db;
  sqlite::Mirror entries;
  bool recovered = false;
  // Not kNone when the save could be read but cannot be written now (read-only, disk full).
  Store::Problem problem = Store::Problem::kNone;
};

// Opens the save at `where` (an absolute path), recovering it when needed. Throws
// Store::Unavailable when it cannot be read now for a reason other than damage.
Opened OpenSave(const std::filesystem::path& where, const Store::LogSink& log,
                const StoreOptions& options);

// A fresh read-write connection to a sound save, set up for frame commits (retries use it after
// a failure). Throws sqlite::SqlError.
sqlite::Db Connect(const std::filesystem::path& where);

// Whether the disk of the save folder has little room left, so that the log is to be kept short.
bool LittleRoom(const std::filesystem::path& where);
// Folds the log into the save every few frames and keeps its file small, for a nearly full disk.
void KeepLogShort(sqlite3* db);

// The files a store writes to while the game runs: the save and its write-ahead log.
struct Watched {
  std::optional<FileId> save, log;
};
// What stands at the save's place now; with `save` given, the save is known already and only
// its log is looked up.
Watched Watch(const std::filesystem::path& where, std::optional<FileId> save = std::nullopt);

// Whether the save folder still holds what the store writes to: kGone when the save or its log
// was deleted (the store writes into files nobody will read), kReplaced when another file took
// the save's name.
enum class Found { kOurs, kGone, kReplaced };
Found Look(const std::filesystem::path& where, const Watched& ours);

// Why writing the save anew failed, in the terms the player is told.
struct NotWritten : std::runtime_error {
  NotWritten(Store::Problem problem, const std::string& what)
      : std::runtime_error(what), problem(problem) {}
  Store::Problem problem;
};

// Writes the save at `where` anew from `entries` (the store's whole mirror), with a backup, the
// folder made again if needed; a file of someone else's standing at its name is kept aside
// first, like a damaged one, and what is left of the store's own lost files is cleared. Returns
// the log line that says what was done. Throws NotWritten, changing nothing that is not ours.
std::string WriteAnew(const std::filesystem::path& where, const sqlite::Mirror& entries,
                      const Watched& ours, const Store::LogSink& log);

}  // namespace engine::savefile
