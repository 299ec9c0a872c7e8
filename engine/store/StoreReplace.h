#pragma once
// Replacing a whole store file with other contents (a save brought from another machine), the
// way a damaged file is treated: the old file is never overwritten or deleted but moved beside
// itself under a timestamped name, with the files SQLite keeps next to it.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/Store.h"

namespace engine {

struct StoreReplaced {
  bool done = false;
  std::string error;             // what went wrong; the old file is then still in place
  std::filesystem::path keptAs;  // where the old file went (empty when there was none)
};

// The store at `file` must be closed. The new contents are written and read back under a
// temporary name first; only when they read back whole does the old file move to
// "<file>.<tag>-YYYYMMDD-HHMMSS" and the new one take its name.
StoreReplaced ReplaceStoreFile(const std::filesystem::path& file,
                               const std::vector<std::pair<std::string, Store::Value>>& entries, std::string_view tag,
                               const Store::LogSink& log = {});

}  // namespace engine
