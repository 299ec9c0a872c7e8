#include "engine/store/Sqlite.h"

#include <cerrno>
#include <cstdio>

namespace engine::sqlite {

SqlError::SqlError(sqlite3* db, int failed)
    : std::runtime_error(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(failed)),
      code(db != nullptr && sqlite3_extended_errcode(db) != SQLITE_OK ? sqlite3_extended_errcode(db) : failed),
      systemErrno(db != nullptr ? sqlite3_system_errno(db) : 0) {}

Trouble Classify(const SqlError& error) {
  switch (error.code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return Trouble::kDamage;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Trouble::kBusy;
    default:
      return Trouble::kRefused;
  }
}

Store::Problem ProblemOf(const SqlError& error) {
  const int errnoValue = error.systemErrno;
  switch (error.code & 0xff) {
    case SQLITE_FULL:
      return Store::Problem::kDiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Store::Problem::kLocked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Store::Problem::kReadOnly;
    default:
      break;
  }
  // A write or a growth of a file that the system refused: nearly always a full disk or quota.
  if (errnoValue == ENOSPC || errnoValue == EFBIG || errnoValue == EDQUOT || error.code == SQLITE_IOERR_WRITE ||
      error.code == SQLITE_IOERR_SHMSIZE || error.code == SQLITE_IOERR_TRUNCATE)
    return Store::Problem::kDiskFull;
  if (errnoValue == EACCES || errnoValue == EROFS || errnoValue == EPERM) return Store::Problem::kReadOnly;
  if ((error.code & 0xff) == SQLITE_CANTOPEN) return Store::Problem::kReadOnly;
  return Store::Problem::kFailing;
}

Db OpenDb(const std::filesystem::path& file, bool create, bool readOnly) {
  sqlite3* raw = nullptr;
  const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
                    (create ? SQLITE_OPEN_CREATE : 0);
  // Paths are absolute, so SQLite never reads one as a "file:" URI.
  const int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (code != SQLITE_OK) throw SqlError(raw, code);
  sqlite3_extended_result_codes(raw, 1);
  Defend(raw);
  return db;
}

// A save is outside input: what its schema holds never runs. The game uses no trigger or view,
// so they are off; the defensive mode keeps SQL from writing the file's structure directly.
void Defend(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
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
  if (code != SQLITE_DONE && code != SQLITE_ROW) {
    SqlError error(db, code);
    sqlite3_reset(statement);
    throw error;
  }
  sqlite3_reset(statement);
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

}  // namespace engine::sqlite
