#include "engine/store/StoreReplace.h"

#include <algorithm>
#include <utility>

#include "engine/store/SaveNames.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using savefile::AnyCompanionExists;
using savefile::Exists;
using savefile::kCompanions;
using savefile::WithSuffix;

bool AnyOfExists(const fs::path& file) {
  return Exists(file) || AnyCompanionExists(file);
}

// Moves a database and its companions; false (with what failed) when a move fails.
bool MoveWithCompanions(const fs::path& from, const fs::path& to, std::string& error) {
  std::string failed;
  savefile::MoveWithCompanions(from, to, failed);
  if (failed.empty()) return true;
  error = std::move(failed);
  return false;
}

// What opening a store leaves beside it besides SQLite's own files: its lock, its backups.
constexpr const char* kStoreCompanions[] = {".lock", ".bak", ".bak.2", ".bak.3", ".new", ".restore", ".restoring"};

// Clears the staging file and everything the store made beside it.
void RemoveStaged(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  for (const char* suffix : kCompanions)
    fs::remove(WithSuffix(file, suffix), ec);
  for (const char* suffix : kStoreCompanions) {
    fs::remove(WithSuffix(file, suffix), ec);
    for (const char* inner : kCompanions)
      fs::remove(WithSuffix(WithSuffix(file, suffix), inner), ec);
  }
}
}  // namespace

StoreReplaced ReplaceStoreFile(const fs::path& file, const std::vector<std::pair<std::string, Store::Value>>& entries,
                               std::string_view tag, const Store::LogSink& log) {
  StoreReplaced result;
  const fs::path staged = WithSuffix(file, ".incoming");
  RemoveStaged(staged);  // what an earlier attempt, cut short, left behind
  try {
    {
      auto store = Store::Open(staged, log);
      for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<int32_t>(&value))
          store->SetInt(key, *i);
        else
          store->SetString(key, std::get<std::string>(value));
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
    const fs::path aside = savefile::AsideName(file, tag);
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
