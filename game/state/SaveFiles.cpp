#include "game/state/SaveFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "engine/core/Escape.h"
#include "engine/core/Files.h"
#include "engine/store/StoreReplace.h"
#include "game/state/SaveSchema.h"

namespace portlot::saves {

namespace fs = std::filesystem;
// Objects held as sorted maps: filling one is linear in its size (an insertion-ordered object
// looks every key up one by one, and a hostile file of many keys would take minutes).
using Json = nlohmann::json;

namespace {
// A save of every model with every copy is some tens of kilobytes; anything this big is not one.
constexpr std::uintmax_t kLargestFile = 16u << 20;
// How much of a wrong value a refusal quotes.
constexpr size_t kLongestQuote = 40;

Outcome Done(std::string message) {
  return {true, std::move(message)};
}
Outcome Failed(std::string message) {
  return {false, std::move(message)};
}

std::string Shown(const fs::path& file) {
  return engine::Escaped(file.string());
}

std::string Quoted(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > kLongestQuote) text = text.substr(0, kLongestQuote) + "...";
  return engine::Escaped(text);
}

struct TooManyKeys {};

// A file's JSON with the keys of its "keys" object in the order the file lists them (the first
// problem a refusal names is the first in the file). Keys are counted as they come, and a file
// with more than `mostKeys` is given up on at once.
struct Parsed {
  Json json;
  std::vector<std::string> order;
  std::string error;
};

Parsed Parse(std::string_view text, size_t mostKeys) {
  Parsed parsed;
  // The parser takes a NUL byte for the end of the text: whatever follows would slip through.
  const size_t nul = text.find('\0');
  const std::string_view json = text.substr(0, nul);
  size_t count = 0;
  std::string member;  // the top-level member being read
  auto watch = [&](int depth, Json::parse_event_t event, Json& value) {
    if (event != Json::parse_event_t::key) return true;
    if (++count > mostKeys) throw TooManyKeys{};
    const auto& name = value.get_ref<const std::string&>();
    if (depth == 1) {
      member = name;
      if (member == "keys") parsed.order.clear();  // a second "keys" object is the one kept
    } else if (depth == 2 && member == "keys") {
      parsed.order.push_back(name);
    }
    return true;
  };
  try {
    parsed.json = Json::parse(json.begin(), json.end(), watch);
  } catch (const TooManyKeys&) {
    parsed.error = fmt::format("it holds more than {} keys, more than any save of this game can hold", mostKeys);
  } catch (const Json::parse_error& e) {
    const bool trailing = std::string_view(e.what()).find("; expected end of input") != std::string_view::npos;
    parsed.error = fmt::format("{} (at byte {})",
                               trailing ? "it has bytes after its JSON" : "it is not a whole JSON file", e.byte);
  }
  if (parsed.error.empty() && nul != std::string_view::npos)
    parsed.error = fmt::format("it has bytes after its JSON (at byte {})", nul + 1);
  if (!parsed.error.empty()) parsed.json = Json();
  return parsed;
}

// The whole of a regular file no larger than a save can be; `error` says why not.
std::string ReadWhole(const fs::path& file, std::string& error) {
  std::error_code ec;
  const auto status = fs::status(file, ec);
  if (!fs::exists(status)) return error = "there is no such file", "";
  if (!fs::is_regular_file(status)) return error = "it is not a file", "";
  const auto size = fs::file_size(file, ec);
  if (ec) return error = "it cannot be read: " + ec.message(), "";
  if (size > kLargestFile) return error = fmt::format("it is {} bytes, far too large for a save", size), "";
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  if (!in && !in.eof()) return error = "it cannot be read", "";
  return content.str();
}

const Json* Member(const Json& object, const char* name) {
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

bool IsSave(const Json& json) {
  const Json* format = json.is_object() ? Member(json, "format") : nullptr;
  return format && *format == kFormat;
}

// A file already under the name is only replaced when it is an earlier export: a slip of the
// name must never write over the save itself, its backups or anything else of the player's.
bool MayOverwrite(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return true;
  std::string error;
  const std::string content = ReadWhole(file, error);
  // Only its header matters: an earlier export of a save with more keys than an import takes is
  // still one to write over.
  return error.empty() && IsSave(Parse(content, std::numeric_limits<size_t>::max()).json);
}

}  // namespace

Outcome Export(const Entries& entries, const fs::path& file) {
  if (file.empty()) return Failed("no file was given");
  if (!file.has_filename()) return Failed(fmt::format("{} names a folder, not a file", Shown(file)));
  if (!MayOverwrite(file))
    return Failed(
        fmt::format("{} exists and is not a save exported by this game; nothing was written over it", Shown(file)));
  Json keys = Json::object();
  auto& members = keys.get_ref<Json::object_t&>();
  // More keys named like promo flags than there are codes: the game did not write them all, and
  // an import refuses the file, so none is hashed (each hash is slow on purpose).
  const bool hashFlags = static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
                           return MayBePromoFlag(entry.first);
                         })) <= MostPromoFlags();
  size_t unknown = 0;
  std::string firstUnknown;
  for (const auto& [key, value] : entries) {
    Json held;
    if (const auto* i = std::get_if<int32_t>(&value))
      held = *i;
    else
      held = std::get<std::string>(value);
    members.insert_or_assign(members.end(), key, std::move(held));  // the entries come sorted
    if (((!hashFlags && MayBePromoFlag(key)) || !RuleFor(key)) && unknown++ == 0) firstUnknown = key;
  }
  const size_t count = members.size();
  Json save = {{"format", kFormat},
               {"formatVersion", kFormatVersion},
               {"gameVersion", PORTLOT_VERSION},
               {"keys", std::move(keys)}};
  std::string text;
  try {
    text = save.dump(2) + "\n";
  } catch (const Json::exception&) {
    return Failed("the save holds a text that is not valid UTF-8; nothing was written");
  }
  if (const std::error_code ec = engine::files::WriteFileReplacing(file, text))
    return Failed(fmt::format("cannot write {}: {}", Shown(file), ec.message()));
  std::string message = fmt::format("exported {} keys to {}", count, Shown(file));
  if (unknown > 0)
    message += fmt::format(
        "; {} keys of them are not ones this game knows (\"{}\"...), so importing the file "
        "will be refused",
        unknown, engine::Escaped(firstUnknown));
  return Done(message);
}

SaveFile Read(const fs::path& file) {
  SaveFile save;
  auto wrong = [&](std::string what) {
    save.entries.clear();
    save.error = std::move(what);
    return save;
  };
  std::string error;
  const std::string content = ReadWhole(file, error);
  if (!error.empty()) return wrong(error);
  Parsed parsed = Parse(content, MostKeys());
  if (!parsed.error.empty()) return wrong(parsed.error);
  const Json& json = parsed.json;
  if (!IsSave(json)) return wrong(fmt::format("it is not a save of this game (no \"format\": \"{}\")", kFormat));
  const Json* version = Member(json, "formatVersion");
  if (!version || !version->is_number_integer()) return wrong("its \"formatVersion\" is missing or not a whole number");
  if (version->get<int64_t>() > kFormatVersion)
    return wrong(fmt::format("it was written by a newer game (format {}; this game reads format {})",
                             version->get<int64_t>(), kFormatVersion));
  if (version->get<int64_t>() < 1) return wrong(fmt::format("its format {} does not exist", version->get<int64_t>()));
  const Json* keys = Member(json, "keys");
  if (!keys || !keys->is_object()) return wrong("it has no \"keys\" object");

  // Each promo flag is known by a slow hash: a file naming more of them than there are codes is
  // refused before one is hashed, however many keys it holds.
  size_t flags = 0;
  for (const std::string& key : parsed.order)
    flags += MayBePromoFlag(key) ? 1u : 0u;
  if (flags > MostPromoFlags())
    return wrong(fmt::format("it holds {} keys named like a promo code's used flag, and this game has {} codes", flags,
                             MostPromoFlags()));

  std::string firstProblem;
  size_t problems = 0;
  auto problem = [&](std::string what) {
    if (problems++ == 0) firstProblem = std::move(what);
  };
  std::unordered_set<std::string_view> seen;  // a key named twice holds its last value, once
  for (const std::string& key : parsed.order) {
    if (!seen.insert(key).second) continue;
    const Json& value = keys->find(key).value();
    engine::Store::Value stored;
    if (value.is_string()) {
      stored = value.get<std::string>();
    } else if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
               value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
      stored = static_cast<int32_t>(value.get<int64_t>());
    } else if (value.is_number_integer()) {
      problem(fmt::format("\"{}\" holds {}, beyond a 32-bit whole number", engine::Escaped(key), Quoted(value)));
      continue;
    } else {
      problem(fmt::format("\"{}\" holds {}, neither a whole number nor a text", engine::Escaped(key), Quoted(value)));
      continue;
    }
    if (std::string why = Check(key, stored); !why.empty()) {
      problem(std::move(why));
      continue;
    }
    save.entries.emplace_back(key, std::move(stored));
  }
  if (problems > 0) {
    if (problems > 1) firstProblem += fmt::format(" (and {} more problem{})", problems - 1, problems > 2 ? "s" : "");
    return wrong(firstProblem);
  }
  return save;
}

std::string NotImported(const fs::path& file, const std::string& error) {
  return fmt::format("{} was not imported: {}; the save is unchanged", Shown(file), error);
}

Outcome Replace(engine::Engine& engine, const fs::path& file, const SaveFile& save) {
  engine::StoreReplaced replaced;
  engine.Restart([&] {
    replaced = engine::ReplaceStoreFile(engine.StoreFile(), save.entries, kKeptTag,
                                        [&engine](const std::string& line) { engine.log.Write(line); });
  });
  Outcome outcome;
  if (!replaced.done) {
    outcome = Failed(NotImported(file, engine::Escaped(replaced.error)));
  } else {
    outcome = Done(fmt::format("imported {} keys from {}", save.entries.size(), Shown(file)));
    if (!replaced.keptAs.empty()) outcome.message += "; the previous save is kept as " + Shown(replaced.keptAs);
  }
  engine.log.Write("save: " + outcome.message);
  return outcome;
}

Outcome Import(engine::Engine& engine, const fs::path& file) {
  const SaveFile save = Read(file);
  if (!save.error.empty()) {
    Outcome refused = Failed(NotImported(file, save.error));
    engine.log.Write("save: " + refused.message);
    return refused;
  }
  return Replace(engine, file, save);
}

Located InSaveFolder(const fs::path& saveDir, const std::string& typed) {
  if (typed.empty()) return {{}, "no file was given"};
  const fs::path path = typed;
  if (path.is_absolute()) return {path, ""};
  for (const fs::path& part : path)
    if (part == "..")
      return {{},
              fmt::format("{} climbs out of the save folder with \"..\"; name a file in it, or give a full path",
                          engine::Escaped(typed))};
  return {saveDir / path, ""};
}

}  // namespace portlot::saves
