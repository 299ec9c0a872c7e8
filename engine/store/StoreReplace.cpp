#include "engine/store/StoreReplace.h"

#include <algorithm>
#include <ctime>

namespace engine {

namespace fs = std::filesystem;

namespace {
// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool AnyOfExists(const fs::path& file) {
  if (Exists(file)) return true;
  for (const char* suffix : kCompanions)
    if (Exists(WithSuffix(file, suffix))) return true;
  return false;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Moves a database and its companions; false (with what failed) when a move fails.
bool MoveWithCompanions(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  if (Exists(from)) {
    fs::rename(from, to, ec);
    if (ec) {
      error = "cannot move " + from.string() + " to " + to.string() + ": " + ec.message();
      return false;
    }
  }
  for (const char* suffix : kCompanions) {
    if (!Exists(WithSuffix(from, suffix))) continue;
    fs::rename(WithSuffix(from, suffix), WithSuffix(to, suffix), ec);
    if (ec) {
      error = "cannot move " + WithSuffix(from, suffix).string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

// What opening a store leaves beside it besides SQLite's own files: its lock, its backups.
constexpr const char* kStoreCompanions[] = {".lock", ".bak", ".bak.2", ".bak.3", ".new", ".restore", ".restoring"};

// Clears the staging file and everything the store made beside it.
void RemoveStaged(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  for (const char* suffix : kCompanions) fs::remove(WithSuffix(file, suffix), ec);
  for (const char* suffix : kStoreCompanions) {
    fs::remove(WithSuffix(file, suffix), ec);
    for (const char* inner : kCompanions) fs::remove(WithSuffix(WithSuffix(file, suffix), inner), ec);
  }
}
}  // namespace

StoreReplaced ReplaceStoreFile(const fs::path& file,
                               const std::vector<std::pair<std::string, Store::Value>>& entries,
                               std::string_view tag, const Store::LogSink& log) {
  StoreReplaced result;
  const fs::path staged = WithSuffix(file, ".incoming");
  RemoveStaged(staged);  // what an earlier attempt, cut short, left behind
  try {
    {
      auto store = Store::Open(staged, log);
      for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<int32_t>(&value)) store->SetInt(key, *i);
        else store->SetString(key, std::get<std::string>(value));
      }
      store->CommitFrame();
    }
    // Read back what reached the disk: a short disk or a failed write must not replace a save.
    std::vector<std::pair<std::string, Store::Value>> expected = entries;
    std::sort(expected.begin(), expected.end());
    bool whole = false;
    {
      auto check = Store::Open(staged, log);
      whole = !check->Recovered() && check->Entries() == expected;
    }
    if (!whole) {
      RemoveStaged(staged);
      result.error = "the new save could not be written whole to " + staged.string();
      return result;
    }
  } catch (const std::exception& e) {
    RemoveStaged(staged);
    result.error = e.what();
    return result;
  }

  if (AnyOfExists(file)) {
    const std::string base = file.string() + "." + std::string(tag) + "-" + Timestamp();
    fs::path aside = base;
    for (int counter = 1; AnyOfExists(aside); ++counter) aside = base + "-" + std::to_string(counter);
    if (!MoveWithCompanions(file, aside, result.error)) {
      MoveWithCompanions(aside, file, result.error);
      RemoveStaged(staged);
      return result;
    }
    result.keptAs = aside;
  }
  if (!MoveWithCompanions(staged, file, result.error)) {
    std::string ignored;
    if (!result.keptAs.empty()) MoveWithCompanions(result.keptAs, file, ignored);
    result.keptAs.clear();
    RemoveStaged(staged);
    return result;
  }
  RemoveStaged(staged);  // the staging store's lock and backups: the new save makes its own
  result.done = true;
  return result;
}

}  // namespace engine
