// The connection frames are committed through (SaveFile.h): write-ahead logging, how long the
// log may grow, and a short log on a nearly full disk.
#include "engine/store/SaveFile.h"

#include <sys/statvfs.h>

namespace engine::savefile {

namespace fs = std::filesystem;
using namespace sqlite;

namespace {

// How far the write-ahead log may grow: a frame's commit adds a few pages, and the log is folded
// back into the save at kLogPages pages (about 4 MB; each fold costs a sync of the disk, so it is
// rare while the disk has room) and cut back to about that size after a commit that made it
// longer. On a disk with little room the log is folded every kShortLogPages pages instead.
constexpr int kLogPages = 1000;
constexpr const char* kLimitLog = "PRAGMA journal_size_limit = 4194304";
constexpr int kShortLogPages = 16;
constexpr const char* kLimitShortLog = "PRAGMA journal_size_limit = 131072";
// Below this much free room the log is kept short from the start: a long log could fill the disk.
constexpr uint64_t kLittleRoomBytes = 8u << 20;

}  // namespace

void SetUpForFrames(sqlite3* db, const fs::path& where, const Store::LogSink& log) {
  // Write-ahead logging: a commit appends the frame's pages to the log, and only a complete
  // transaction in the log counts when the file is read again. With synchronous=NORMAL the log
  // is not synced at each commit, but once COMMIT returns the pages are in the system's file
  // cache, which a killed process cannot take back; so a kill never loses a committed frame.
  // Only a power cut or a system crash may lose the last frames, and the file stays sound.
  const std::string mode = QueryText(db, "PRAGMA journal_mode = WAL");
  if (mode != "wal" && log) {
    log("store: " + where.string() + " keeps journal mode " + mode + "; frames are still saved whole");
  }
  Run(db, "PRAGMA synchronous = NORMAL");
  // The log's length while the disk has room (see kLogPages).
  sqlite3_wal_autocheckpoint(db, kLogPages);
  Run(db, kLimitLog);
  // A frame never waits for another program: a commit that finds the save locked is retried at
  // a later frame instead.
  sqlite3_busy_timeout(db, 0);
}

bool LittleRoom(const fs::path& where) {
  struct statvfs info {};
  if (::statvfs(where.parent_path().c_str(), &info) != 0) return false;
  return static_cast<uint64_t>(info.f_bavail) * info.f_frsize < kLittleRoomBytes;
}

void KeepLogShort(sqlite3* db) {
  sqlite3_wal_autocheckpoint(db, kShortLogPages);
  sqlite3_exec(db, kLimitShortLog, nullptr, nullptr, nullptr);
}

Db Connect(const fs::path& where) {
  Db db = OpenDb(where, false);
  if (sqlite3_db_readonly(db.get(), "main") == 1) throw SqlError(nullptr, SQLITE_READONLY);
  SetUpForFrames(db.get(), where, {});
  return db;
}

}  // namespace engine::savefile
