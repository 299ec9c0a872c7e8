#include "engine/store/SaveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace engine::savefile {

namespace fs = std::filesystem;
using namespace sqlite;

namespace {

// The file header marks a Portlot store ("PLOT") and its format, so a later format change or a
// file of another program is recognised before anything is read from it.
constexpr int32_t kApplicationId = 0x504C4F54;
constexpr int32_t kFormatVersion = 1;
constexpr const char* kSetApplicationId = "PRAGMA application_id = 1347178324";
constexpr const char* kSetFormatVersion = "PRAGMA user_version = 1";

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

// While the save is examined at start, a lock of another program is waited for in short steps.
constexpr int kOpenBusyTimeoutMs = 50;

// One row per key; exactly one of the two value columns is set, so a key holds one type.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") WITHOUT ROWID";

// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// The last three good saves, newest first.
constexpr const char* kBackups[] = {".bak", ".bak.2", ".bak.3"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  std::string name = file.string();
  name += suffix;
  return fs::path(std::move(name));
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool AnyCompanionExists(const fs::path& file) {
  return std::any_of(std::begin(kCompanions), std::end(kCompanions),
                     [&](const char* suffix) { return Exists(WithSuffix(file, suffix)); });
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

void Rename(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    throw Store::Unavailable("cannot move " + from.string() + " to " + to.string() + ": " +
                             ec.message() + "; nothing else was changed");
  }
}

// Makes what was written to a file, and a rename in its folder, survive a power cut.
void Sync(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A timestamped name beside `file` that neither it nor its companions would overwrite.
fs::path AsideName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + Timestamp();
  fs::path target = base;
  for (int counter = 1; Exists(target) || AnyCompanionExists(target); ++counter) {
    target = base + "-" + std::to_string(counter);
  }
  return target;
}

// Moves a file that must not be used (and its companions) to a timestamped name beside it,
// never over anything that exists. Returns the new names, the file's own first.
std::vector<fs::path> MoveAside(const fs::path& file) {
  const fs::path target = AsideName(file);
  std::vector<fs::path> moved;
  if (Exists(file)) {
    Rename(file, target);
    moved.push_back(target);
  }
  for (const char* suffix : kCompanions) {
    if (Exists(WithSuffix(file, suffix))) {
      Rename(WithSuffix(file, suffix), WithSuffix(target, suffix));
      moved.push_back(WithSuffix(target, suffix));
    }
  }
  return moved;
}

// Keeps the unusable file at `file` under an aside name while its own name stays taken, so the
// restored save can replace it in one rename: a second name (hard link) for the file itself,
// and its companions moved away before the restored file arrives (a stray write-ahead log would
// be read into it). Where links are not possible, the file is renamed instead.
fs::path KeepAside(const fs::path& file) {
  const fs::path target = AsideName(file);
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  if (fs::exists(status)) {
    if (fs::is_regular_file(status)) {
      fs::create_hard_link(file, target, ec);
      if (ec) Rename(file, target);
    } else {
      Rename(file, target);  // a folder or a link in the way
    }
  }
  for (const char* suffix : kCompanions) {
    const fs::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    fs::create_hard_link(companion, WithSuffix(target, suffix), ec);
    if (ec) {
      Rename(companion, WithSuffix(target, suffix));
    } else {
      fs::remove(companion, ec);
    }
  }
  return target;
}

// Clears what an earlier run, killed while building a file under one of our own temporary
// names, left behind.
void RemoveLeftovers(const fs::path& temporary) {
  std::error_code ec;
  fs::remove(temporary, ec);
  for (const char* suffix : kCompanions)
    fs::remove(WithSuffix(temporary, suffix), ec);
}

// While a file is only being examined, closing it must not write to it: no checkpoint, and
// its write-ahead log stays in place.
void SetNoCheckpointOnClose(sqlite3* db, bool on) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 1 : 0, nullptr);
}

std::string Describe(const SqlError& error) {
  std::string what;
  switch (error.code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      what = "is locked by another program";
      break;
    case SQLITE_NOTADB:
      what = "is not a database";
      break;
    case SQLITE_CORRUPT:
      what = "is damaged";
      break;
    case SQLITE_FULL:
      what = "cannot be used: the disk is full";
      break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      what = "is read-only for the game";
      break;
    default:
      what = "cannot be read";
  }
  std::string detail = error.what();
  if (error.systemErrno != 0) detail += ", " + std::string(std::strerror(error.systemErrno));
  return what + " (" + detail + ")";
}

void CreateSchema(sqlite3* db) {
  Run(db, "BEGIN IMMEDIATE");
  try {
    Run(db, kSetApplicationId);
    Run(db, kSetFormatVersion);
    Run(db, kCreateTable);
    Run(db, "COMMIT");
  } catch (const SqlError&) {
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// What an examined file turned out to be.
struct Inspection {
  enum class Kind { kStore, kBlank, kDamaged, kBusy, kRefused };
  Kind kind = Kind::kDamaged;
  std::string problem;   // unless kStore or kBlank: what is wrong, finishing "<file> ..."
  std::optional<SqlError> error;
  Mirror entries;        // for kStore: everything readable it holds
  std::vector<std::string> skipped;  // log lines for values that could not be read
};

Inspection Damaged(std::string problem) {
  Inspection result;
  result.kind = Inspection::Kind::kDamaged;
  result.problem = std::move(problem);
  return result;
}

Inspection Failed(const SqlError& error) {
  Inspection result;
  switch (Classify(error)) {
    case Trouble::kDamage: result.kind = Inspection::Kind::kDamaged; break;
    case Trouble::kBusy: result.kind = Inspection::Kind::kBusy; break;
    case Trouble::kRefused: result.kind = Inspection::Kind::kRefused; break;
  }
  result.problem = Describe(error);
  result.error = error;
  return result;
}

std::string SkippedLine(const fs::path& where, const std::string& key, const std::string& what) {
  return "store: " + where.string() + ": the value under \"" + Escaped(key) + "\" " + what +
         "; the game reads it as absent (its default), the rest of the save is kept";
}

// The file format versions in a database file's header (bytes 18 and 19): 1 or 2 in any file
// SQLite writes. A higher one makes SQLite open the file read-only, so every frame would stay
// unsaved for good: that is damage to the file, not a save out of reach.
bool HeaderVersionsKnown(const fs::path& where) {
  unsigned char header[20] = {};
  FILE* file = std::fopen(where.c_str(), "rb");
  if (!file) return true;  // what cannot be read here is for the database to answer
  const size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  return got < sizeof header || (header[18] <= 2 && header[19] <= 2);
}

// Checks that a file is a sound store of our format and reads all of it. A database with no
// tables and no marks (a store whose creation was cut short) counts as blank, not damaged. A
// row that holds no usable value is left out (and named in `skipped`): one bad value never
// costs the player the rest of the save.
Inspection Inspect(sqlite3* db, const fs::path& where) {
  try {
    // The full check, not the quick one: rows out of key order pass the quick check, yet every
    // later lookup in them can miss, so a key written would be found twice or not at all.
    const std::string check = QueryText(db, "PRAGMA integrity_check");
    if (check != "ok") return Damaged("is damaged (integrity_check: " + check + ")");
    if (!HeaderVersionsKnown(where)) return Damaged("is damaged (a file format version no SQLite writes)");
    const int64_t applicationId = QueryInt(db, "PRAGMA application_id");
    const int64_t version = QueryInt(db, "PRAGMA user_version");
    if (applicationId == 0 && version == 0 &&
        QueryInt(db, "SELECT count(*) FROM sqlite_schema") == 0) {
      Inspection blank;
      blank.kind = Inspection::Kind::kBlank;
      return blank;
    }
    if (applicationId != kApplicationId) return Damaged("is a database of another program");
    if (version != kFormatVersion) {
      return Damaged("has store format " + std::to_string(version) +
                     ", this game reads format " + std::to_string(kFormatVersion));
    }
    // Only our own table keeps one row per key; a table of another shape would take the
    // game's writes as extra rows.
    if (QueryText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'") !=
        kCreateTable) {
      return Damaged("holds its values in a table of another shape");
    }
    // Nothing but that table: a trigger would run at the game's writes (one can empty the save
    // at the first frame), and a view, an index or another table is no part of a save.
    Statement extra = Prepare(
        db, "SELECT type, name FROM sqlite_schema WHERE NOT (type = 'table' AND name = 'prefs')");
    if (StepRow(db, extra.get())) {
      return Damaged("holds more than the game's own table (the " + ColumnText(extra.get(), 0) +
                     " \"" + Escaped(ColumnText(extra.get(), 1)) + "\")");
    }
    Inspection result;
    result.kind = Inspection::Kind::kStore;
    Statement rows = Prepare(db, "SELECT key, int_value, text_value FROM prefs");
    while (StepRow(db, rows.get())) {
      const int keyType = sqlite3_column_type(rows.get(), 0);
      const int intType = sqlite3_column_type(rows.get(), 1);
      const int textType = sqlite3_column_type(rows.get(), 2);
      std::string key = ColumnText(rows.get(), 0);
      if (keyType != SQLITE_TEXT) {
        result.skipped.push_back("store: " + where.string() +
                                 ": an entry whose key is not a text (\"" + Escaped(key) +
                                 "\") is left out; the rest of the save is kept");
        continue;
      }
      if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
        const int64_t number = sqlite3_column_int64(rows.get(), 1);
        if (number >= INT32_MIN && number <= INT32_MAX) {
          result.entries.emplace(std::move(key), static_cast<int32_t>(number));
        } else {
          result.skipped.push_back(SkippedLine(
              where, key, "(" + std::to_string(number) + ") is out of the 32-bit range"));
        }
      } else if (intType == SQLITE_NULL && textType == SQLITE_TEXT) {
        result.entries.emplace(std::move(key), ColumnText(rows.get(), 2));
      } else if (intType == SQLITE_FLOAT) {
        result.skipped.push_back(SkippedLine(
            where, key, "(" + Escaped(ColumnText(rows.get(), 1)) + ") is not a whole number"));
      } else {
        result.skipped.push_back(
            SkippedLine(where, key, "is neither a 32-bit integer nor a text"));
      }
    }
    return result;
  } catch (const SqlError& error) {
    return Failed(error);
  }
}

void SetUpForFrames(sqlite3* db, const fs::path& where, const Store::LogSink& log) {
  // Write-ahead logging: a commit appends the frame's pages to the log, and only a complete
  // transaction in the log counts when the file is read again. With synchronous=NORMAL the log
  // is not synced at each commit, but once COMMIT returns the pages are in the system's file
  // cache, which a killed process cannot take back; so a kill never loses a committed frame.
  // Only a power cut or a system crash may lose the last frames, and the file stays sound.
  const std::string mode = QueryText(db, "PRAGMA journal_mode = WAL");
  if (mode != "wal" && log) {
    log("store: " + where.string() + " keeps journal mode " + mode +
        "; frames are still saved whole");
  }
  Run(db, "PRAGMA synchronous = NORMAL");
  // The log's length while the disk has room (see kLogPages).
  sqlite3_wal_autocheckpoint(db, kLogPages);
  Run(db, kLimitLog);
  // A frame never waits for another program: a commit that finds the save locked is retried at
  // a later frame instead.
  sqlite3_busy_timeout(db, 0);
}

// A read-only connection that leaves the save's folder as it is. Without a write-ahead log the
// file alone holds the save, and it is read as it stands, with no lock or shared-memory file
// (which would be made with the file's read-only rights and keep later commits from working).
Db OpenUntouched(const fs::path& where) {
  std::error_code ec;
  const fs::path wal = WithSuffix(where, "-wal");
  if (Exists(wal) && fs::file_size(wal, ec) > 0) return OpenDb(where, false, true);
  std::string uri = "file:";
  for (const char c : where.string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += c;
    } else {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      uri += code;
    }
  }
  uri += "?immutable=1";
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(uri.c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
  Db db(raw);
  if (code != SQLITE_OK) throw SqlError(raw, code);
  sqlite3_extended_result_codes(raw, 1);
  Defend(raw);
  return db;
}

// The save examined where it lies, with a connection kept when it is sound or blank.
struct Examined {
  Inspection inspection;
  Db db;
  bool readOnly = false;
};

Examined Examine(const fs::path& where) {
  Examined result;
  std::error_code ec;
  const fs::file_status status = fs::status(where, ec);
  if (fs::is_directory(status)) {
    result.inspection = Damaged("is a folder, not a store file");
    return result;
  }
  if (!fs::is_regular_file(status)) {
    result.inspection = Damaged("is not a regular file");
    return result;
  }
  const auto size = fs::file_size(where, ec);
  if (!ec && size == 0) {
    result.inspection = Damaged("is empty (0 bytes)");
    return result;
  }
  try {
    // A save the game may not write is only read, leaving its folder untouched.
    if (::access(where.c_str(), W_OK) != 0) throw SqlError(nullptr, SQLITE_READONLY);
    result.db = OpenDb(where, false);
    sqlite3_busy_timeout(result.db.get(), kOpenBusyTimeoutMs);
    SetNoCheckpointOnClose(result.db.get(), true);
    result.inspection = Inspect(result.db.get(), where);
  } catch (const SqlError& error) {
    result.db.reset();
    result.inspection = Failed(error);
  }
  if (result.inspection.kind == Inspection::Kind::kRefused) {
    // The system will not let the game write here (read-only file or folder, full disk): the
    // save may still be readable, and then the player plays on while saving is retried.
    result.db.reset();
    try {
      Db readOnly = OpenUntouched(where);
      sqlite3_busy_timeout(readOnly.get(), kOpenBusyTimeoutMs);
      Inspection second = Inspect(readOnly.get(), where);
      if (second.kind == Inspection::Kind::kStore) {
        second.error = result.inspection.error;
        result.inspection = std::move(second);
        result.db = std::move(readOnly);
        result.readOnly = true;
      }
    } catch (const SqlError&) {
    }
  }
  if (result.inspection.kind == Inspection::Kind::kStore && !result.readOnly &&
      sqlite3_db_readonly(result.db.get(), "main") == 1) {
    result.readOnly = true;
  }
  if (result.inspection.kind != Inspection::Kind::kStore &&
      result.inspection.kind != Inspection::Kind::kBlank) {
    result.db.reset();
  }
  return result;
}

// Copies a backup beside the save and checks the copy; the backup itself is never opened, so
// examining it cannot change it. Returns whether `temporary` now holds a sound store ready to
// be renamed into place. A damaged backup is moved aside (with a line in `lines`); a backup
// that cannot be copied or read for another reason stops the recovery, changing nothing.
bool PrepareCopy(const fs::path& backup, const fs::path& temporary,
                 std::vector<std::string>& lines) {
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
      Sync(temporary);
      return true;
    }
    if (inspection.kind == Inspection::Kind::kBusy ||
        inspection.kind == Inspection::Kind::kRefused) {
      copy.reset();
      RemoveLeftovers(temporary);
      throw Store::Unavailable("cannot read the copy of the backup " + backup.string() + ": it " +
                               inspection.problem + "; the save is left as it is");
    }
    problem = inspection.kind == Inspection::Kind::kBlank ? "holds no store" : inspection.problem;
  } catch (const SqlError& error) {
    if (Classify(error) != Trouble::kDamage) {
      RemoveLeftovers(temporary);
      throw Store::Unavailable("cannot use the backup " + backup.string() + " (" +
                               Describe(error) + "); the save is left as it is");
    }
    problem = Describe(error);
  }
  RemoveLeftovers(temporary);
  const fs::path aside = MoveAside(backup).front();
  lines.push_back("store: the backup " + backup.string() + " " + problem +
                  "; moved it aside to " + aside.string());
  return false;
}

fs::path RestoreCopy(const fs::path& where) { return WithSuffix(where, ".restore"); }
fs::path RestoreMark(const fs::path& where) { return WithSuffix(where, ".restoring"); }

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
    Sync(where.parent_path());
  }
  std::optional<fs::path> aside;
  if (Exists(where) || AnyCompanionExists(where)) aside = KeepAside(where);
  Rename(RestoreCopy(where), where);
  Sync(where.parent_path());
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
    Rename(temporary, where);
  } catch (const SqlError& error) {
    RemoveLeftovers(temporary);
    throw std::runtime_error("cannot create the store " + where.string() + ": " + error.what());
  }
}

// Keeps the save as this open found it as the newest of three backups. Each copy is built under
// a temporary name and renamed into place only when complete, so a kill never leaves half a
// backup, and the older backups move down one place before it arrives. (Not synced to the disk:
// that would slow every start, and a power cut that spoils the newest still leaves the older two.)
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
      if (Exists(older)) Rename(older, WithSuffix(where, kBackups[n]));
    }
    Rename(temporary, newest);
  } catch (const std::exception& error) {
    RemoveLeftovers(temporary);
    if (log) {
      log("store: could not write the backup " + newest.string() + " (" + error.what() +
          "); the previous backups are kept");
    }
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

Opened Adopt(Examined examined, const fs::path& where, const Store::LogSink& log,
             bool recovered) {
  Opened opened;
  opened.recovered = recovered;
  if (log) {
    for (const std::string& line : examined.inspection.skipped) log(line);
  }
  if (examined.inspection.kind == Inspection::Kind::kBlank) {
    try {
      CreateSchema(examined.db.get());
    } catch (const SqlError& error) {
      throw Store::Unavailable("cannot create the store " + where.string() + ": " +
                               error.what());
    }
  }
  SetNoCheckpointOnClose(examined.db.get(), false);
  if (examined.readOnly) {
    opened.problem = examined.inspection.error ? ProblemOf(*examined.inspection.error)
                                               : Store::Problem::kReadOnly;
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
      const double waited =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      if (waited >= options.lockWaitSeconds) {
        throw Store::Unavailable("the save " + where.string() + " " + examined.inspection.problem +
                                 "; close that program and start the game again (the save is "
                                 "left as it is)");
      }
      if (!toldWaiting && log) {
        log("store: " + where.string() + " " + examined.inspection.problem +
            "; waiting for it to let go");
      }
      toldWaiting = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    if (present && !dangling && kind == Inspection::Kind::kRefused) {
      throw Store::Unavailable("cannot read the save " + where.string() + ": it " +
                               examined.inspection.problem + "; the save is left as it is");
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
      for (const std::string& backupLine : backupLines) log(backupLine);
    }
    Examined installed = Examine(where);
    if (installed.inspection.kind != Inspection::Kind::kStore) {
      throw Store::Unavailable("cannot open the store " + where.string() + ": it " +
                               installed.inspection.problem);
    }
    return Adopt(std::move(installed), where, log, present || restoredFrom.has_value());
  }
}

namespace {

Store::Problem ProblemOfErrno(int error) {
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return Store::Problem::kDiskFull;
  if (error == EACCES || error == EROFS || error == EPERM) return Store::Problem::kReadOnly;
  return Store::Problem::kFailing;
}

void Check(const std::error_code& ec, const std::string& what) {
  if (ec) throw NotWritten(ProblemOfErrno(ec.value()), what + ": " + ec.message());
}

// Fills a new store with every entry in one transaction.
void WriteEntries(sqlite3* db, const Mirror& entries) {
  Run(db, "BEGIN IMMEDIATE");
  try {
    Statement insert =
        Prepare(db, "INSERT INTO prefs (key, int_value, text_value) VALUES (?1, ?2, ?3)");
    for (const auto& [key, value] : entries) {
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
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace

Watched Watch(const fs::path& where, std::optional<FileId> save) {
  return {save ? save : IdOf(where), IdOf(WithSuffix(where, "-wal"))};
}

Found Look(const fs::path& where, const Watched& ours) {
  const std::optional<FileId> save = IdOf(where);
  if (!save) return Found::kGone;
  if (save != ours.save) return Found::kReplaced;
  if (ours.log && IdOf(WithSuffix(where, "-wal")) != ours.log) return Found::kGone;
  return Found::kOurs;
}

std::string WriteAnew(const fs::path& where, const Mirror& entries, const Watched& ours,
                      const Store::LogSink& log) {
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
    if (aside.empty()) aside = AsideName(where);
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
      Run(fresh.get(), "PRAGMA synchronous = OFF");
      CreateSchema(fresh.get());
      WriteEntries(fresh.get(), entries);
      WriteBackup(fresh.get(), where, log);
    }
    Sync(temporary);
  } catch (const SqlError& error) {
    RemoveLeftovers(temporary);
    throw NotWritten(ProblemOf(error), "cannot write " + temporary.string() + " (" + Describe(error) + ")");
  }
  fs::rename(temporary, where, ec);
  if (ec) RemoveLeftovers(temporary);
  Check(ec, "cannot move " + temporary.string() + " to " + where.string());
  Sync(where.parent_path());
  return line + "; wrote it again from the game's memory (" + std::to_string(entries.size()) +
         " values), with a backup";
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
