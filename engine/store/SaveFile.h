#pragma once
// The save file's life: backups, recovery of a damaged or missing save (SaveRecovery.cpp), the
// connection frames are committed through (SaveFile.cpp), and a save deleted or replaced during
// play written anew (SaveAnew.cpp); one game per save: SaveLock.h.
// Internal to engine/store; Store.cpp keeps the data's life (mirror and frame commits).
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
Opened OpenSave(const std::filesystem::path& where, const Store::LogSink& log, const StoreOptions& options);

// A fresh read-write connection to a sound save, set up for frame commits (retries use it after
// a failure). Throws sqlite::SqlError.
sqlite::Db Connect(const std::filesystem::path& where);

// Sets a sound save's connection up for frame commits: write-ahead logging, the log's length,
// no waiting for another program's lock.
void SetUpForFrames(sqlite3* db, const std::filesystem::path& where, const Store::LogSink& log);

// Keeps the save as `db` holds it as the newest of three backups. Each copy is built under a
// temporary name and renamed into place only when complete, so a kill never leaves half a
// backup, and the older backups move down one place before it arrives. (Not synced to the disk:
// that would slow every start, and a power cut that spoils the newest still leaves the older two.)
// A backup that cannot be written is said in the log; the previous ones are kept.
void WriteBackup(sqlite3* db, const std::filesystem::path& where, const Store::LogSink& log);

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
  NotWritten(Store::Problem why, const std::string& what) : std::runtime_error(what), problem(why) {}
  Store::Problem problem;
};

// Writes the save at `where` anew from `entries` (the store's whole mirror), with a backup, the
// folder made again if needed; a file of someone else's standing at its name is kept aside
// first, like a damaged one, and what is left of the store's own lost files is cleared. Returns
// the log line that says what was done. Throws NotWritten, changing nothing that is not ours.
std::string WriteAnew(const std::filesystem::path& where,
                      const std::vector<std::pair<std::string, Store::Value>>& entries, const Watched& ours,
                      const Store::LogSink& log);

}  // namespace engine::savefile
