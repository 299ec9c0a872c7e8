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

using Entries = std::vector<std::pair<std::string, engine::Store::Value>>;

// Writes every key to `file`, through a temporary file beside it that is created afresh (never
// opened through a link planted under its name) and then renamed, so a failed export never leaves
// half a file under the name. Touches nothing but the file system, so it may run off the frame
// on a copy of the store's entries. Messages name paths and keys escaped, fit for the log.
Outcome Export(const Entries& entries, const std::filesystem::path& file);
inline Outcome Export(const engine::Store& store, const std::filesystem::path& file) {
  return Export(store.Entries(), file);
}

struct SaveFile {
  Entries entries;
  std::string error;  // empty when the file is a sound save
};
// Reads and checks a save file without touching anything (so it may run off the frame). Its time
// grows with the file's length only; a file with more keys than any save holds is refused before
// its keys are checked.
SaveFile Read(const std::filesystem::path& file);

// Makes a save file already read and found sound the running game's save: a new run begins (the
// scene is unloaded, class-wide values reset; the caller loads a scene) on the new save. When the
// replacement fails, the old save stays.
Outcome Replace(engine::Engine& engine, const std::filesystem::path& file, const SaveFile& save);

// Checks `file` and, when sound, makes it the save as Replace does. Refused, it changes nothing
// at all.
Outcome Import(engine::Engine& engine, const std::filesystem::path& file);

// What a refused import says: the file, what is wrong, and that nothing changed.
std::string NotImported(const std::filesystem::path& file, const std::string& error);

// A file named in the game (the settings panel, a scenario): a relative path lies in the save
// folder and may not climb out of it with "..". `error` says what is wrong when it is refused.
struct Located {
  std::filesystem::path path;
  std::string error;
};
Located InSaveFolder(const std::filesystem::path& saveDir, const std::string& typed);

}  // namespace portlot::saves
