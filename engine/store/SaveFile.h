#pragma once
// The save file's life: one game per save, backups, and recovery of a damaged or missing save.
// Internal to engine/store; Store.cpp keeps the data's life (mirror and frame commits).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/Sqlite.h"
#include "engine/store/Store.h"

namespace engine::savefile {

// Held while a store is open: a second copy of the game on the same save is refused.
class SaveLock {
 public:
  explicit SaveLock(int fd) : fd_(fd) {}
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  int fd_;
};

// Throws Store::InUse when another copy of the game holds the save.
std::unique_ptr<SaveLock> LockSave(const std::filesystem::path& where);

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

}  // namespace engine::savefile
