#include "engine/store/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The file header marks a Portlot store ("PLOT") and its format, so a later format change or a
// file of another program is recognised before anything is read from it.
constexpr int32_t kApplicationId = 0x504C4F54;
constexpr int32_t kFormatVersion = 1;
constexpr const char* kSetApplicationId = "PRAGMA application_id = 1347178324";
constexpr const char* kSetFormatVersion = "PRAGMA user_version = 1";

// How long a read or a commit waits for another program that holds the file. Short, so a
// locked save never stalls the game at start or a frame for long.
constexpr int kBusyTimeoutMs = 200;
constexpr int kCloseBusyTimeoutMs = 2000;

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

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

struct SqlError : std::runtime_error {
  SqlError(sqlite3* db, int code)
      : std::runtime_error(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)), code(code) {}
  int code;
};

struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using Mirror = std::unordered_map<std::string, Store::Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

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
    throw std::runtime_error("cannot move " + from.string() + " to " + to.string() + ": " +
                             ec.message());
  }
}

// Moves a file that must not be used (and its companions) to a timestamped name beside it,
// never over anything that exists. Returns the new names, the file's own first.
std::vector<fs::path> MoveAside(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + Timestamp();
  fs::path target = base;
  for (int counter = 1; Exists(target) || AnyCompanionExists(target); ++counter) {
    target = base + "-" + std::to_string(counter);
  }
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

// Clears what an earlier run, killed while building a file under one of our own temporary
// names, left behind.
void RemoveLeftovers(const fs::path& temporary) {
  std::error_code ec;
  fs::remove(temporary, ec);
  for (const char* suffix : kCompanions)
    fs::remove(WithSuffix(temporary, suffix), ec);
}

Db OpenDb(const fs::path& file, bool create) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  // Paths are absolute, so SQLite never reads one as a "file:" URI.
  const int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (code != SQLITE_OK) throw SqlError(raw, code);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return db;
}

// While a file is only being examined, closing it must not write to it: no checkpoint, and
// its write-ahead log stays in place.
void SetNoCheckpointOnClose(sqlite3* db, bool on) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 1 : 0, nullptr);
}

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  if (code != SQLITE_OK) throw SqlError(db, code);
  return statement;
}

bool StepRow(sqlite3* db, sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  throw SqlError(db, code);
}

// Runs a prepared statement that returns no rows and readies it for the next use.
void StepDone(sqlite3* db, sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (code != SQLITE_DONE && code != SQLITE_ROW) throw SqlError(db, code);
}

void Run(sqlite3* db, const char* sql) {
  Statement statement = Prepare(db, sql);
  while (StepRow(db, statement.get())) {
  }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

std::string QueryText(sqlite3* db, const char* sql) {
  Statement statement = Prepare(db, sql);
  return StepRow(db, statement.get()) ? ColumnText(statement.get(), 0) : std::string();
}

int64_t QueryInt(sqlite3* db, const char* sql) {
  Statement statement = Prepare(db, sql);
  return StepRow(db, statement.get()) ? sqlite3_column_int64(statement.get(), 0) : 0;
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
    default:
      what = "cannot be read";
  }
  return what + " (" + error.what() + ")";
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
  enum class Kind { kStore, kBlank, kBad };
  Kind kind = Kind::kBad;
  std::string problem;  // for kBad: what is wrong, finishing "<file> ..."
  Mirror entries;       // for kStore: everything it holds
};

Inspection Bad(std::string problem) {
  return Inspection{Inspection::Kind::kBad, std::move(problem), {}};
}

// Checks that a file is a sound store of our format and reads all of it. A database with no
// tables and no marks (a store whose creation was cut short) counts as blank, not damaged.
Inspection Inspect(sqlite3* db) {
  try {
    const std::string check = QueryText(db, "PRAGMA quick_check");
    if (check != "ok") return Bad("is damaged (quick_check: " + check + ")");
    const int64_t applicationId = QueryInt(db, "PRAGMA application_id");
    const int64_t version = QueryInt(db, "PRAGMA user_version");
    if (applicationId == 0 && version == 0 &&
        QueryInt(db, "SELECT count(*) FROM sqlite_schema") == 0) {
      return Inspection{Inspection::Kind::kBlank, {}, {}};
    }
    if (applicationId != kApplicationId) return Bad("is a database of another program");
    if (version != kFormatVersion) {
      return Bad("has store format " + std::to_string(version) + ", this game reads format " +
                 std::to_string(kFormatVersion));
    }
    Inspection result{Inspection::Kind::kStore, {}, {}};
    Statement rows = Prepare(db, "SELECT key, int_value, text_value FROM prefs");
    while (StepRow(db, rows.get())) {
      const int intType = sqlite3_column_type(rows.get(), 1);
      const int textType = sqlite3_column_type(rows.get(), 2);
      const int64_t number = sqlite3_column_int64(rows.get(), 1);
      std::string key = ColumnText(rows.get(), 0);
      if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
        return Bad("holds an entry whose key is not a text");
      }
      if (intType == SQLITE_INTEGER && textType == SQLITE_NULL && number >= INT32_MIN &&
          number <= INT32_MAX) {
        result.entries.emplace(std::move(key), static_cast<int32_t>(number));
      } else if (intType == SQLITE_NULL && textType == SQLITE_TEXT) {
        result.entries.emplace(std::move(key), ColumnText(rows.get(), 2));
      } else {
        return Bad("holds an entry under \"" + key +
                   "\" that is neither a 32-bit integer nor a text");
      }
    }
    return result;
  } catch (const SqlError& error) {
    return Bad(Describe(error));
  }
}

}  // namespace

struct Store::Impl {
  fs::path file;   // as the caller named it
  fs::path where;  // absolute, for SQLite and the log
  LogSink log;
  bool recovered = false;
  bool saveFailing = false;

  Mirror mirror;
  KeySet dirty;           // keys changed since the last commit; the mirror holds their value
  bool clearAll = false;  // DeleteAll was called since the last commit

  // Declared before the statements so that they are finalized before it closes.
  Db db;
  Statement begin, commit, rollback, upsert, erase, eraseAll;

  void Log(const std::string& line) const {
    if (log) {
      log(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  }

  void Open();
  void Adopt(Db connection, Mirror entries);
  void WriteBackup();
  bool RestoreBackup(std::vector<std::string>& backupLines);
  void InstallEmpty();
  void OpenInstalled();
  void Commit();

  void MarkDirty(std::string_view key) {
    if (dirty.find(key) == dirty.end()) dirty.emplace(key);
  }
};

void Store::Impl::Open() {
  std::error_code ec;
  where = fs::absolute(file, ec);
  if (ec) throw std::runtime_error("cannot open the store " + file.string() + ": " + ec.message());
  fs::create_directories(where.parent_path(), ec);
  if (ec) {
    throw std::runtime_error("cannot create the folder of the store " + where.string() + ": " +
                             ec.message());
  }

  const fs::file_status status = fs::status(where, ec);
  if (!fs::exists(status)) {
    // A new game. Journal files left without their database would be replayed into the new
    // file, so they go aside first.
    if (AnyCompanionExists(where)) {
      std::string names;
      for (const fs::path& moved : MoveAside(where))
        names += (names.empty() ? "" : ", ") + moved.string();
      Log("store: found journal files of " + where.string() +
          " without the store itself; moved them aside to " + names + "; started an empty store");
    }
    InstallEmpty();
    OpenInstalled();
    return;
  }

  std::string problem;
  if (fs::is_directory(status)) {
    problem = "is a folder, not a store file";
  } else if (!fs::is_regular_file(status)) {
    problem = "is not a regular file";
  } else if (fs::file_size(where, ec) == 0 && !ec) {
    problem = "is empty (0 bytes)";
  } else {
    try {
      Db examined = OpenDb(where, false);
      SetNoCheckpointOnClose(examined.get(), true);
      Inspection inspection = Inspect(examined.get());
      if (inspection.kind == Inspection::Kind::kBlank) {
        try {
          CreateSchema(examined.get());
        } catch (const SqlError& error) {
          throw std::runtime_error("cannot create the store " + where.string() + ": " +
                                   error.what());
        }
      }
      if (inspection.kind != Inspection::Kind::kBad) {
        SetNoCheckpointOnClose(examined.get(), false);
        Adopt(std::move(examined), std::move(inspection.entries));
        WriteBackup();
        return;
      }
      problem = inspection.problem;
    } catch (const SqlError& error) {
      problem = Describe(error);
    }
  }

  // The file cannot be used. It is kept, untouched, under another name; the player continues
  // from the last good backup or, failing that, from an empty store.
  recovered = true;
  const fs::path aside = MoveAside(where).front();
  std::string line =
      "store: " + where.string() + " " + problem + "; moved it aside to " + aside.string() + "; ";
  std::vector<std::string> backupLines;
  if (RestoreBackup(backupLines)) {
    line += "restored the backup " + WithSuffix(where, ".bak").string();
  } else {
    InstallEmpty();
    line += backupLines.empty() ? "started an empty store (there is no backup)"
                                : "started an empty store (the backup is unusable too)";
  }
  Log(line);
  for (const std::string& backupLine : backupLines)
    Log(backupLine);
  OpenInstalled();
}

void Store::Impl::Adopt(Db connection, Mirror entries) {
  db = std::move(connection);
  mirror = std::move(entries);
  // Write-ahead logging: a commit appends the frame's pages to the log, and only a complete
  // transaction in the log counts when the file is read again. With synchronous=NORMAL the log
  // is not synced at each commit, but once COMMIT returns the pages are in the system's file
  // cache, which a killed process cannot take back; so a kill never loses a committed frame.
  // Only a power cut or a system crash may lose the last frames, and the file stays sound.
  try {
    const std::string mode = QueryText(db.get(), "PRAGMA journal_mode = WAL");
    if (mode != "wal") {
      Log("store: " + where.string() + " keeps journal mode " + mode +
          "; frames are still saved whole");
    }
  } catch (const SqlError& error) {
    Log("store: could not switch " + where.string() + " to write-ahead logging (" + error.what() +
        "); frames are still saved whole");
  }
  try {
    Run(db.get(), "PRAGMA synchronous = NORMAL");
    begin = Prepare(db.get(), "BEGIN IMMEDIATE");
    commit = Prepare(db.get(), "COMMIT");
    rollback = Prepare(db.get(), "ROLLBACK");
    upsert = Prepare(
        db.get(), "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, ?3)");
    erase = Prepare(db.get(), "DELETE FROM prefs WHERE key = ?1");
    eraseAll = Prepare(db.get(), "DELETE FROM prefs");
  } catch (const SqlError& error) {
    throw std::runtime_error("cannot use the store " + where.string() + ": " + error.what());
  }
}

// Copies the sound store to "<file>.bak". The copy is built under a temporary name and renamed
// over the old backup only when complete, so a kill during it never leaves half a backup.
void Store::Impl::WriteBackup() {
  const fs::path backup = WithSuffix(where, ".bak");
  const fs::path temporary = WithSuffix(backup, ".new");
  try {
    RemoveLeftovers(temporary);
    {
      Db copy = OpenDb(temporary, true);
      sqlite3_backup* job = sqlite3_backup_init(copy.get(), "main", db.get(), "main");
      if (job == nullptr) throw SqlError(copy.get(), sqlite3_errcode(copy.get()));
      const int code = sqlite3_backup_step(job, -1);
      sqlite3_backup_finish(job);
      if (code != SQLITE_DONE) throw SqlError(nullptr, code);
    }
    Rename(temporary, backup);
  } catch (const std::exception& error) {
    RemoveLeftovers(temporary);
    Log("store: could not write the backup " + backup.string() + " (" + error.what() +
        "); the previous backup is kept");
  }
}

// Puts a copy of the backup in place of the store when the backup is itself sound. A backup
// that is not is moved aside like a damaged store. Returns whether the backup was restored.
bool Store::Impl::RestoreBackup(std::vector<std::string>& backupLines) {
  const fs::path backup = WithSuffix(where, ".bak");
  if (!Exists(backup)) return false;
  const fs::path temporary = WithSuffix(where, ".new");
  std::string problem;
  try {
    RemoveLeftovers(temporary);
    std::error_code ec;
    fs::copy_file(backup, temporary, ec);
    if (ec) {
      problem = "cannot be copied (" + ec.message() + ")";
    } else {
      Db copy = OpenDb(temporary, false);
      Inspection inspection = Inspect(copy.get());
      if (inspection.kind == Inspection::Kind::kStore) {
        // Folds the copy into one file, so that the rename below moves all of it.
        Run(copy.get(), "PRAGMA journal_mode = DELETE");
        copy.reset();
        Rename(temporary, where);
        return true;
      }
      problem = inspection.kind == Inspection::Kind::kBlank ? "holds no store" : inspection.problem;
    }
  } catch (const SqlError& error) {
    problem = Describe(error);
  }
  RemoveLeftovers(temporary);
  const fs::path aside = MoveAside(backup).front();
  backupLines.push_back("store: the backup " + backup.string() + " " + problem +
                        "; moved it aside to " + aside.string());
  return false;
}

// Builds an empty store under a temporary name and renames it into place, so the store's own
// name never holds a half-made file.
void Store::Impl::InstallEmpty() {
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

void Store::Impl::OpenInstalled() {
  try {
    Db installed = OpenDb(where, false);
    Inspection inspection = Inspect(installed.get());
    if (inspection.kind != Inspection::Kind::kStore) {
      throw std::runtime_error("cannot open the store " + where.string() + ": it " +
                               inspection.problem);
    }
    Adopt(std::move(installed), std::move(inspection.entries));
  } catch (const SqlError& error) {
    throw std::runtime_error("cannot open the store " + where.string() + ": " + error.what());
  }
}

namespace {

void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text) {
  // The text lives in the mirror or the change list until the statement has run.
  const int code =
      sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (code != SQLITE_OK) throw SqlError(db, code);
}

}  // namespace

// Writes the frame's changes as one transaction. When that fails (the disk is full, another
// program holds the file) nothing of the frame is written, and the changes stay queued so the
// next frame's commit writes them with its own.
void Store::Impl::Commit() {
  if (!clearAll && dirty.empty()) return;
  sqlite3* handle = db.get();
  try {
    StepDone(handle, begin.get());
    if (clearAll) StepDone(handle, eraseAll.get());
    for (const std::string& key : dirty) {
      const auto entry = mirror.find(key);
      if (entry == mirror.end()) {
        BindText(handle, erase.get(), 1, key);
        StepDone(handle, erase.get());
        continue;
      }
      BindText(handle, upsert.get(), 1, key);
      if (const auto* number = std::get_if<int32_t>(&entry->second)) {
        sqlite3_bind_int(upsert.get(), 2, *number);
        sqlite3_bind_null(upsert.get(), 3);
      } else {
        sqlite3_bind_null(upsert.get(), 2);
        BindText(handle, upsert.get(), 3, std::get<std::string>(entry->second));
      }
      StepDone(handle, upsert.get());
    }
    StepDone(handle, commit.get());
  } catch (const SqlError& error) {
    if (sqlite3_get_autocommit(handle) == 0) {
      sqlite3_step(rollback.get());
      sqlite3_reset(rollback.get());
    }
    if (!saveFailing) {
      Log("store: could not save " + where.string() + " (" + error.what() +
          "); the changes are kept and saved with a later frame");
    }
    saveFailing = true;
    return;
  }
  dirty.clear();
  clearAll = false;
  if (saveFailing) {
    saveFailing = false;
    Log("store: saving " + where.string() + " works again");
  }
}

std::unique_ptr<Store> Store::Open(const fs::path& file, LogSink log) {
  auto impl = std::make_unique<Impl>();
  impl->file = file;
  impl->log = std::move(log);
  impl->Open();
  return std::unique_ptr<Store>(new Store(std::move(impl)));
}

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Store::~Store() {
  // At a clean exit waiting a little longer for another program is better than losing the
  // last changes.
  sqlite3_busy_timeout(impl_->db.get(), kCloseBusyTimeoutMs);
  impl_->Commit();
  if (HasPending()) {
    impl_->Log("store: the last changes to " + impl_->where.string() +
               " could not be saved before closing");
  }
}

int32_t Store::GetInt(std::string_view key, int32_t defaultValue) const {
  const Value* value = Find(key);
  const auto* number = value != nullptr ? std::get_if<int32_t>(value) : nullptr;
  return number != nullptr ? *number : defaultValue;
}

void Store::SetInt(std::string_view key, int32_t value) {
  Impl& s = *impl_;
  const auto entry = s.mirror.find(key);
  if (entry == s.mirror.end()) {
    s.mirror.emplace(std::string(key), value);
  } else if (auto* number = std::get_if<int32_t>(&entry->second)) {
    if (*number == value) return;
    *number = value;
  } else {
    entry->second = value;
  }
  s.MarkDirty(key);
}

std::string Store::GetString(std::string_view key) const {
  return GetString(key, {});
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = Find(key);
  const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return text != nullptr ? *text : std::string(defaultValue);
}

void Store::SetString(std::string_view key, std::string_view value) {
  Impl& s = *impl_;
  const auto entry = s.mirror.find(key);
  if (entry == s.mirror.end()) {
    s.mirror.emplace(std::string(key), Value(std::in_place_type<std::string>, value));
  } else if (auto* text = std::get_if<std::string>(&entry->second)) {
    if (*text == value) return;
    text->assign(value);
  } else {
    entry->second.emplace<std::string>(value);
  }
  s.MarkDirty(key);
}

bool Store::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void Store::DeleteKey(std::string_view key) {
  Impl& s = *impl_;
  const auto entry = s.mirror.find(key);
  if (entry == s.mirror.end()) return;
  s.MarkDirty(key);  // before the erase: `key` may view the erased entry's own key
  s.mirror.erase(entry);
}

void Store::DeleteAll() {
  impl_->mirror.clear();
  impl_->dirty.clear();
  impl_->clearAll = true;
}

const Store::Value* Store::Find(std::string_view key) const {
  const auto entry = impl_->mirror.find(key);
  return entry != impl_->mirror.end() ? &entry->second : nullptr;
}

std::vector<std::pair<std::string, Store::Value>> Store::Entries() const {
  std::vector<std::pair<std::string, Value>> entries(impl_->mirror.begin(), impl_->mirror.end());
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return entries;
}

void Store::CommitFrame() {
  impl_->Commit();
}

bool Store::HasPending() const {
  return impl_->clearAll || !impl_->dirty.empty();
}

bool Store::Recovered() const {
  return impl_->recovered;
}

const fs::path& Store::File() const {
  return impl_->file;
}

}  // namespace engine
