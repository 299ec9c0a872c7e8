#pragma once
// The small SQLite toolkit the store is built on: owned connections and statements, errors that
// keep SQLite's code and the system's errno, and a few query helpers. Internal to engine/store.
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Escape.h"
#include "engine/store/Store.h"

namespace engine::sqlite {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

struct SqlError : std::runtime_error {
  SqlError(sqlite3* db, int code);
  int code;         // extended result code
  int systemErrno;  // what the system said, when the error came from it
};

// What a failure means for the save: the file itself is damaged, another program holds it for
// now, or the machine will not let the game read or write it for now (disk full, read-only).
enum class Trouble { kDamage, kBusy, kRefused };
Trouble Classify(const SqlError& error);
// Why frames cannot be saved, in the terms the player is told.
Store::Problem ProblemOf(const SqlError& error);

struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using Mirror = std::unordered_map<std::string, Store::Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

// Opens a connection with defensive settings (see Defend).
Db OpenDb(const std::filesystem::path& file, bool create, bool readOnly = false);
void Defend(sqlite3* db);
Statement Prepare(sqlite3* db, const char* sql);
bool StepRow(sqlite3* db, sqlite3_stmt* statement);
void StepDone(sqlite3* db, sqlite3_stmt* statement);
void Run(sqlite3* db, const char* sql);
std::string ColumnText(sqlite3_stmt* statement, int column);
std::string QueryText(sqlite3* db, const char* sql);
int64_t QueryInt(sqlite3* db, const char* sql);

// Text that came from a save, fit for one log line (see engine/core/Escape.h).
using engine::Escaped;

}  // namespace engine::sqlite
