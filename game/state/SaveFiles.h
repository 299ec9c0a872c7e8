#pragma once
// Saves that travel: every key of the save written to a JSON file, and such a file brought back,
// checked key by key, in place of the save. A file that is not a sound save of this game is
// refused with what is wrong and changes nothing; an accepted one keeps the old save beside the
// new one, as a damaged save is kept.
//
//   {"format": "portlot-save", "formatVersion": 1, "gameVersion": "0.1.0",
//    "keys": {"Coins": 10000000, "Language": "English", ...}}
//
// Integers are JSON numbers, texts JSON strings: a key keeps its type across the trip.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/store/Store.h"

namespace portlot::saves {

inline constexpr const char* kFormat = "portlot-save";
inline constexpr int kFormatVersion = 1;
// What the player's save becomes when an import replaces it: "prefs.sqlite3.before-import-…".
inline constexpr const char* kKeptTag = "before-import";

struct Outcome {
  bool ok = false;
  std::string message;  // what happened (or what is wrong), for the player and the log
};

// Writes every key of the store to `file`, through a temporary file, so a failed export never
// leaves half a file under the name.
Outcome Export(const engine::Store& store, const std::filesystem::path& file);

struct SaveFile {
  std::vector<std::pair<std::string, engine::Store::Value>> entries;
  std::string error;  // empty when the file is a sound save
};
// Reads and checks a save file without touching anything.
SaveFile Read(const std::filesystem::path& file);

// Checks `file` and, when sound, makes it the running game's save: a new run begins (the scene
// is unloaded, class-wide values reset; the caller loads a scene) on the new save. Refused, it
// changes nothing at all.
Outcome Import(engine::Engine& engine, const std::filesystem::path& file);

}  // namespace portlot::saves
