// A save deleted or replaced during play (SaveFile.h): seeing it, and writing it anew from the
// game's memory without overwriting anything that is not the game's own.
#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/store/SaveFile.h"
#include "engine/store/SaveInspect.h"
#include "engine/store/SaveNames.h"

namespace engine::savefile {

namespace fs = std::filesystem;
using namespace sqlite;

namespace {

// Sorts a system error into what the player can act on: no room (a quota or file size limit counts
// too), no permission, or anything else as failing.
Store::Problem ProblemOfErrno(int error) {
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return Store::Problem::kDiskFull;
  if (error == EACCES || error == EROFS || error == EPERM) return Store::Problem::kReadOnly;
  return Store::Problem::kFailing;
}

void Check(const std::error_code& ec, const std::string& what) {
  if (ec) throw NotWritten(ProblemOfErrno(ec.value()), what + ": " + ec.message());
}

// Fills a new store with every entry in one transaction.
void WriteEntries(sqlite3* db, const std::vector<std::pair<std::string, Store::Value>>& entries) {
  // Takes the write lock at once rather than at the first insert.
  Run(db, "BEGIN IMMEDIATE");
  try {
    Statement insert = Prepare(db, "INSERT INTO prefs (key, int_value, text_value) VALUES (?1, ?2, ?3)");
    for (const auto& [key, value] : entries) {
      // SQLITE_STATIC makes SQLite read the caller's bytes without copying them, so `entries` must
      // stay unchanged until the row is stepped. Bindings outlast a row, which is why the unused
      // column is set to null each time.
      sqlite3_bind_text64(insert.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      if (const auto* number = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(insert.get(), 2, *number);
        sqlite3_bind_null(insert.get(), 3);
      } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_null(insert.get(), 2);
        sqlite3_bind_text64(insert.get(), 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
      StepDone(db, insert.get());
    }
    Run(db, "COMMIT");
  } catch (const SqlError&) {
    // Some errors, a full disk among them, can make SQLite roll back by itself. Autocommit is then
    // on again and there is nothing left to undo.
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace

// A log that does not exist yet leaves its id empty, and Look then skips the log check.
Watched Watch(const fs::path& where, std::optional<FileId> save) {
  return {save ? save : IdOf(where), IdOf(WithSuffix(where, "-wal"))};
}

Found Look(const fs::path& where, const Watched& ours) {
  const std::optional<FileId> save = IdOf(where);
  if (!save) return Found::kGone;
  if (save != ours.save) return Found::kReplaced;
  // A missing log and a different one both count as gone, since the save's latest changes may have
  // been in the log.
  if (ours.log && IdOf(WithSuffix(where, "-wal")) != ours.log) return Found::kGone;
  return Found::kOurs;
}

// Clears the name first, then builds the new save beside it under ".new" and renames it into place
// last, so a failure while writing never leaves half a save at `where`. Returns the line for the
// log and throws NotWritten when a step fails.
std::string WriteAnew(const fs::path& where, const std::vector<std::pair<std::string, Store::Value>>& entries,
                      const Watched& ours, const Store::LogSink& log) {
  std::error_code ec;
  fs::create_directories(where.parent_path(), ec);
  Check(ec, "cannot make the save folder " + where.parent_path().string() + " again");
  const std::optional<FileId> save = IdOf(where);
  const std::optional<FileId> wal = IdOf(WithSuffix(where, "-wal"));
  std::string line = "store: " + where.string();
  if (!save) {
    line += " was deleted while the game ran";
  } else if (save != ours.save) {
    line += " was replaced by another file while the game ran";
  } else {
    line += " lost its write-ahead log while the game ran";
  }
  // Files at the save's name that are not the store's own are someone's: kept aside under one
  // timestamped name, never replaced. The store's own leftovers describe the lost save and would
  // be read into the new one: they are cleared. (The shared-memory index goes with its log.)
  const bool saveForeign = save && save != ours.save;
  // When the store knew of no log, `ours.log` is empty and whatever log stands there counts as
  // foreign.
  const bool logForeign = wal && wal != ours.log;
  const std::pair<const char*, bool> parts[] = {
      {"", saveForeign}, {"-wal", logForeign}, {"-shm", logForeign}, {"-journal", true}};
  std::string names;
  fs::path aside;
  for (const auto& [suffix, foreign] : parts) {
    const fs::path part = WithSuffix(where, suffix);
    if (!Exists(part)) continue;
    if (!foreign) {
      fs::remove(part, ec);
      Check(ec, "cannot clear " + part.string());
      continue;
    }
    // The name is chosen once, at the first file kept, because SQLite finds a log by its
    // database's name: a save and its log moved together still belong together.
    if (aside.empty()) aside = AsideName(where, kDamagedTag);
    fs::rename(part, WithSuffix(aside, suffix), ec);
    Check(ec, "cannot keep " + part.string() + " aside");
    names += (names.empty() ? "" : ", ") + WithSuffix(aside, suffix).string();
  }
  if (!names.empty()) line += "; kept what stood there as " + names;
  const fs::path temporary = WithSuffix(where, ".new");
  try {
    RemoveLeftovers(temporary);
    {
      Db fresh = OpenDb(temporary, true);
      // Nothing depends on this file until it is renamed, so syncing during the writes would only
      // cost time; one sync after the database is closed replaces it.
      Run(fresh.get(), "PRAGMA synchronous = OFF");
      CreateSchema(fresh.get());
      WriteEntries(fresh.get(), entries);
      WriteBackup(fresh.get(), where, log);
    }
    files::Sync(temporary);
  } catch (const SqlError& error) {
    RemoveLeftovers(temporary);
    throw NotWritten(ProblemOf(error), "cannot write " + temporary.string() + " (" + Describe(error) + ")");
  }
  fs::rename(temporary, where, ec);
  // Tidied before Check throws; `ec` still holds the rename's error.
  if (ec) RemoveLeftovers(temporary);
  Check(ec, "cannot move " + temporary.string() + " to " + where.string());
  // The rename is an entry in the folder, so the folder is synced as well to make it last through
  // a power cut.
  files::Sync(where.parent_path());
  return line + "; wrote it again from the game's memory (" + std::to_string(entries.size()) +
         " values), with a backup";
}

}  // namespace engine::savefile
