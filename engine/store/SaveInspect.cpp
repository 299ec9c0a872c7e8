// Inspecting a file at the save's place (SaveInspect.h): what it is, and everything readable it
// holds, without changing it.
#include "engine/store/SaveInspect.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/store/SaveNames.h"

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

Inspection Damaged(std::string problem) {
  Inspection result;
  result.kind = Inspection::Kind::kDamaged;
  result.problem = std::move(problem);
  return result;
}

Inspection Failed(const SqlError& error) {
  Inspection result;
  switch (Classify(error)) {
    case Trouble::kDamage:
      result.kind = Inspection::Kind::kDamaged;
      break;
    case Trouble::kBusy:
      result.kind = Inspection::Kind::kBusy;
      break;
    case Trouble::kRefused:
      result.kind = Inspection::Kind::kRefused;
      break;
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
  const int code =
      sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
  Db db(raw);
  if (code != SQLITE_OK) throw SqlError(raw, code);
  sqlite3_extended_result_codes(raw, 1);
  Defend(raw);
  return db;
}

}  // namespace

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

Inspection Inspect(sqlite3* db, const fs::path& where) {
  try {
    // The full check, not the quick one: rows out of key order pass the quick check, yet every
    // later lookup in them can miss, so a key written would be found twice or not at all.
    const std::string check = QueryText(db, "PRAGMA integrity_check");
    if (check != "ok") return Damaged("is damaged (integrity_check: " + check + ")");
    if (!HeaderVersionsKnown(where)) return Damaged("is damaged (a file format version no SQLite writes)");
    const int64_t applicationId = QueryInt(db, "PRAGMA application_id");
    const int64_t version = QueryInt(db, "PRAGMA user_version");
    if (applicationId == 0 && version == 0 && QueryInt(db, "SELECT count(*) FROM sqlite_schema") == 0) {
      Inspection blank;
      blank.kind = Inspection::Kind::kBlank;
      return blank;
    }
    if (applicationId != kApplicationId) return Damaged("is a database of another program");
    if (version != kFormatVersion) {
      return Damaged("has store format " + std::to_string(version) + ", this game reads format " +
                     std::to_string(kFormatVersion));
    }
    // Only our own table keeps one row per key; a table of another shape would take the
    // game's writes as extra rows.
    if (QueryText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'") != kCreateTable) {
      return Damaged("holds its values in a table of another shape");
    }
    // Nothing but that table: a trigger would run at the game's writes (one can empty the save
    // at the first frame), and a view, an index or another table is no part of a save.
    Statement extra = Prepare(db, "SELECT type, name FROM sqlite_schema WHERE NOT (type = 'table' AND name = 'prefs')");
    if (StepRow(db, extra.get())) {
      return Damaged("holds more than the game's own table (the " + ColumnText(extra.get(), 0) + " \"" +
                     Escaped(ColumnText(extra.get(), 1)) + "\")");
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
        result.skipped.push_back("store: " + where.string() + ": an entry whose key is not a text (\"" + Escaped(key) +
                                 "\") is left out; the rest of the save is kept");
        continue;
      }
      if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
        const int64_t number = sqlite3_column_int64(rows.get(), 1);
        if (number >= INT32_MIN && number <= INT32_MAX) {
          result.entries.emplace(std::move(key), static_cast<int32_t>(number));
        } else {
          result.skipped.push_back(
              SkippedLine(where, key, "(" + std::to_string(number) + ") is out of the 32-bit range"));
        }
      } else if (intType == SQLITE_NULL && textType == SQLITE_TEXT) {
        result.entries.emplace(std::move(key), ColumnText(rows.get(), 2));
      } else if (intType == SQLITE_FLOAT) {
        result.skipped.push_back(
            SkippedLine(where, key, "(" + Escaped(ColumnText(rows.get(), 1)) + ") is not a whole number"));
      } else {
        result.skipped.push_back(SkippedLine(where, key, "is neither a 32-bit integer nor a text"));
      }
    }
    return result;
  } catch (const SqlError& error) {
    return Failed(error);
  }
}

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
  if (result.inspection.kind != Inspection::Kind::kStore && result.inspection.kind != Inspection::Kind::kBlank) {
    result.db.reset();
  }
  return result;
}

}  // namespace engine::savefile
