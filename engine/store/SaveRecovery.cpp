// Recovery and backups (SaveFile.h): a save opened as it was found, checked, and backed up; a
// damaged or missing one put back from the newest good backup, in steps that each survive a kill.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/store/SaveFile.h"
#include "engine/store/SaveInspect.h"
#include "engine/store/SaveNames.h"

namespace engine::savefile {

namespace fs = std::filesystem;
using namespace sqlite;

namespace {

// Keeps the unusable file at `file` under an aside name while its own name stays taken, so the
// restored save can replace it in one rename: a second name (hard link) for the file itself,
// and its companions moved away before the restored file arrives (a stray write-ahead log would
// be read into it). Where links are not possible, the file is renamed instead.
fs::path KeepAside(const fs::path& file) {
  const fs::path target = AsideName(file, kDamagedTag);
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  if (fs::exists(status)) {
    if (fs::is_regular_file(status)) {
      fs::create_hard_link(file, target, ec);
      if (ec) Move(file, target);
    } else {
      Move(file, target);  // a folder or a link in the way
    }
  }
  for (const char* suffix : kCompanions) {
    const fs::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    fs::create_hard_link(companion, WithSuffix(target, suffix), ec);
    if (ec) {
      Move(companion, WithSuffix(target, suffix));
    } else {
      fs::remove(companion, ec);
    }
  }
  return target;
}

// Copies a backup beside the save and checks the copy; the backup itself is never opened, so
// examining it cannot change it. Returns whether `temporary` now holds a sound store ready to
// be renamed into place. A damaged backup is moved aside (with a line in `lines`); a backup
// that cannot be copied or read for another reason stops the recovery, changing nothing.
bool PrepareCopy(const fs::path& backup, const fs::path& temporary, std::vector<std::string>& lines) {
  RemoveLeftovers(temporary);
  std::error_code ec;
  fs::copy_file(backup, temporary, ec);
  if (ec) {
    RemoveLeftovers(temporary);
    throw Store::Unavailable("cannot copy the backup " + backup.string() + " (" + ec.message() +
                             "); the save is left as it is");
  }
  std::string problem;
  try {
    Db copy = OpenDb(temporary, false);
    Inspection inspection = Inspect(copy.get(), temporary);
    if (inspection.kind == Inspection::Kind::kStore) {
      // Folds the copy into one file, so that the rename into place moves all of it.
      Run(copy.get(), "PRAGMA journal_mode = DELETE");
      copy.reset();
      files::Sync(temporary);
      return true;
    }
    if (inspection.kind == Inspection::Kind::kBusy || inspection.kind == Inspection::Kind::kRefused) {
      copy.reset();
      RemoveLeftovers(temporary);
      throw Store::Unavailable("cannot read the copy of the backup " + backup.string() + ": it " + inspection.problem +
                               "; the save is left as it is");
    }
    problem = inspection.kind == Inspection::Kind::kBlank ? "holds no store" : inspection.problem;
  } catch (const SqlError& error) {
    if (Classify(error) != Trouble::kDamage) {
      RemoveLeftovers(temporary);
      throw Store::Unavailable("cannot use the backup " + backup.string() + " (" + Describe(error) +
                               "); the save is left as it is");
    }
    problem = Describe(error);
  }
  RemoveLeftovers(temporary);
  const fs::path aside = MoveAside(backup).front();
  lines.push_back("store: the backup " + backup.string() + " " + problem + "; moved it aside to " + aside.string());
  return false;
}

fs::path RestoreCopy(const fs::path& where) {
  return WithSuffix(where, ".restore");
}
fs::path RestoreMark(const fs::path& where) {
  return WithSuffix(where, ".restoring");
}

// Puts a complete, checked copy of a backup in the save's place. The mark says, to a start
// after a kill, that the copy is complete and the file in the save's place is not to be used.
// Returns where the unusable file was kept, if there was one.
std::optional<fs::path> InstallCopy(const fs::path& where) {
  const fs::path mark = RestoreMark(where);
  {
    const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      throw Store::Unavailable("cannot write " + mark.string() + " (" + std::strerror(errno) +
                               "); the save is left as it is");
    }
    ::fsync(fd);
    ::close(fd);
    files::Sync(where.parent_path());
  }
  std::optional<fs::path> aside;
  if (Exists(where) || AnyCompanionExists(where)) aside = KeepAside(where);
  Move(RestoreCopy(where), where);
  files::Sync(where.parent_path());
  std::error_code ec;
  fs::remove(mark, ec);
  return aside;
}

// Builds an empty store under a temporary name and renames it into place, so the store's own
// name never holds a half-made file.
void InstallEmpty(const fs::path& where) {
  const fs::path temporary = WithSuffix(where, ".new");
  try {
    RemoveLeftovers(temporary);
    {
      Db fresh = OpenDb(temporary, true);
      CreateSchema(fresh.get());
    }
    Move(temporary, where);
  } catch (const SqlError& error) {
    RemoveLeftovers(temporary);
    throw std::runtime_error("cannot create the store " + where.string() + ": " + error.what());
  }
}

// Finishes a recovery that a kill interrupted: a complete copy of a backup waits beside the
// save under its mark. A copy without its mark may be half made and is cleared.
void FinishInterruptedRecovery(const fs::path& where, const Store::LogSink& log) {
  const fs::path mark = RestoreMark(where);
  const fs::path copy = RestoreCopy(where);
  if (Exists(mark)) {
    if (Exists(copy)) {
      const std::optional<fs::path> aside = InstallCopy(where);
      if (log) {
        log("store: finished restoring " + where.string() + " from its backup" +
            (aside ? "; the unusable save is kept as " + aside->string() : std::string()));
      }
    } else {
      std::error_code ec;
      fs::remove(mark, ec);
    }
  }
  RemoveLeftovers(copy);
}

Opened Adopt(Examined examined, const fs::path& where, const Store::LogSink& log, bool recovered) {
  Opened opened;
  opened.recovered = recovered;
  if (log) {
    for (const std::string& line : examined.inspection.skipped)
      log(line);
  }
  if (examined.inspection.kind == Inspection::Kind::kBlank) {
    try {
      CreateSchema(examined.db.get());
    } catch (const SqlError& error) {
      throw Store::Unavailable("cannot create the store " + where.string() + ": " + error.what());
    }
  }
  SetNoCheckpointOnClose(examined.db.get(), false);
  if (examined.readOnly) {
    opened.problem = examined.inspection.error ? ProblemOf(*examined.inspection.error) : Store::Problem::kReadOnly;
    if (opened.problem == Store::Problem::kLocked || opened.problem == Store::Problem::kFailing)
      opened.problem = Store::Problem::kReadOnly;
    if (log) {
      log("store: " + where.string() + " can be read but not written now" +
          (examined.inspection.error ? " (" + Describe(*examined.inspection.error) + ")"
                                     : std::string(" (it is read-only)")) +
          "; the game goes on and keeps trying to save");
    }
  } else {
    try {
      SetUpForFrames(examined.db.get(), where, log);
    } catch (const SqlError& error) {
      opened.problem = ProblemOf(error);
      if (log) {
        log("store: " + where.string() + " cannot be set up for saving now (" + Describe(error) +
            "); the game goes on and keeps trying to save");
      }
    }
  }
  opened.entries = std::move(examined.inspection.entries);
  opened.db = std::move(examined.db);
  if (opened.problem == Store::Problem::kNone && !opened.entries.empty()) {
    WriteBackup(opened.db.get(), where, log);
  }
  return opened;
}
}  // namespace

void WriteBackup(sqlite3* db, const fs::path& where, const Store::LogSink& log) {
  const fs::path newest = WithSuffix(where, kBackups[0]);
  const fs::path temporary = WithSuffix(newest, ".new");
  try {
    RemoveLeftovers(temporary);
    {
      Db copy = OpenDb(temporary, true);
      Run(copy.get(), "PRAGMA synchronous = OFF");
      sqlite3_backup* job = sqlite3_backup_init(copy.get(), "main", db, "main");
      if (job == nullptr) throw SqlError(copy.get(), sqlite3_errcode(copy.get()));
      const int code = sqlite3_backup_step(job, -1);
      sqlite3_backup_finish(job);
      if (code != SQLITE_DONE) throw SqlError(nullptr, code);
      Run(copy.get(), "PRAGMA journal_mode = DELETE");
    }
    for (size_t n = std::size(kBackups) - 1; n > 0; --n) {
      const fs::path older = WithSuffix(where, kBackups[n - 1]);
      if (Exists(older)) Move(older, WithSuffix(where, kBackups[n]));
    }
    Move(temporary, newest);
  } catch (const std::exception& error) {
    RemoveLeftovers(temporary);
    if (log) {
      log("store: could not write the backup " + newest.string() + " (" + error.what() +
          "); the previous backups are kept");
    }
  }
}

Opened OpenSave(const fs::path& where, const Store::LogSink& log, const StoreOptions& options) {
  FinishInterruptedRecovery(where, log);
  const auto started = std::chrono::steady_clock::now();
  bool toldWaiting = false;
  for (;;) {
    std::error_code ec;
    const bool present = fs::exists(fs::symlink_status(where, ec));
    const bool dangling = present && !fs::exists(fs::status(where, ec));
    Examined examined;
    if (present && !dangling) examined = Examine(where);
    const Inspection::Kind kind = examined.inspection.kind;

    if (present && !dangling && (kind == Inspection::Kind::kStore || kind == Inspection::Kind::kBlank)) {
      if (toldWaiting && log) log("store: " + where.string() + " is free again");
      return Adopt(std::move(examined), where, log, false);
    }
    if (present && !dangling && kind == Inspection::Kind::kBusy) {
      // Another program holds the save: wait for it, never take the save away from it.
      const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      if (waited >= options.lockWaitSeconds) {
        throw Store::Unavailable("the save " + where.string() + " " + examined.inspection.problem +
                                 "; close that program and start the game again (the save is "
                                 "left as it is)");
      }
      if (!toldWaiting && log) {
        log("store: " + where.string() + " " + examined.inspection.problem + "; waiting for it to let go");
      }
      toldWaiting = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    if (present && !dangling && kind == Inspection::Kind::kRefused) {
      throw Store::Unavailable("cannot read the save " + where.string() + ": it " + examined.inspection.problem +
                               "; the save is left as it is");
    }

    // The save is missing or damaged: the newest good backup takes its place, or a new game
    // starts when there is none.
    std::string line = "store: " + where.string() + " " +
                       (present && !dangling ? examined.inspection.problem
                        : dangling           ? std::string("is a link to nothing")
                                             : std::string("is missing"));
    const bool damaged = present && !dangling;
    const bool leftovers = AnyCompanionExists(where);
    std::vector<std::string> backupLines;
    std::optional<fs::path> restoredFrom;
    for (const char* suffix : kBackups) {
      const fs::path backup = WithSuffix(where, suffix);
      if (!Exists(backup)) continue;
      if (PrepareCopy(backup, RestoreCopy(where), backupLines)) {
        restoredFrom = backup;
        break;
      }
    }
    if (restoredFrom) {
      const std::optional<fs::path> aside = InstallCopy(where);
      if (aside) line += "; kept it as " + aside->string();
      line += "; restored the backup " + restoredFrom->string();
    } else {
      if (present || leftovers) {
        std::string names;
        for (const fs::path& moved : MoveAside(where))
          names += (names.empty() ? "" : ", ") + moved.string();
        line += damaged || dangling ? "; moved it aside to " + names
                                    : "; moved its leftover journal files aside to " + names;
      }
      InstallEmpty(where);
      line += backupLines.empty() ? "; started an empty store (there is no backup)"
                                  : "; started an empty store (the backups are unusable too)";
    }
    const bool tell = present || leftovers || restoredFrom || !backupLines.empty();
    if (log && tell) {
      log(line);
      for (const std::string& backupLine : backupLines)
        log(backupLine);
    }
    Examined installed = Examine(where);
    if (installed.inspection.kind != Inspection::Kind::kStore) {
      throw Store::Unavailable("cannot open the store " + where.string() + ": it " + installed.inspection.problem);
    }
    return Adopt(std::move(installed), where, log, present || restoredFrom.has_value());
  }
}

}  // namespace engine::savefile
