#include "game/state/SaveFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/store/StoreReplace.h"
#include "game/state/SaveSchema.h"

namespace portlot::saves {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
// A save of every model with every copy is some tens of kilobytes; anything this big is not one.
constexpr std::uintmax_t kLargestFile = 16u << 20;

Outcome Done(std::string message) { return {true, std::move(message)}; }
Outcome Failed(std::string message) { return {false, std::move(message)}; }
}  // namespace

namespace {
// A file already under the name is only replaced when it is an earlier export: a slip of the
// name must never write over the save itself, its backups or anything else of the player's.
bool MayOverwrite(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return true;
  if (!fs::is_regular_file(fs::status(file, ec)) || fs::file_size(file, ec) > kLargestFile) return false;
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  try {
    const Json json = Json::parse(content.str());
    return json.is_object() && json.contains("format") && json["format"] == kFormat;
  } catch (const Json::exception&) {
    return false;
  }
}
}  // namespace

Outcome Export(const engine::Store& store, const fs::path& file) {
  if (!MayOverwrite(file))
    return Failed(fmt::format("{} exists and is not a save exported by this game; nothing was written over it",
                              file.string()));
  Json keys = Json::object();
  std::vector<std::string> unknown;
  const auto entries = store.Entries();
  // More keys named like promo flags than there are codes: the game did not write them all, and
  // an import refuses the file, so none is hashed (each hash is slow on purpose).
  const bool hashFlags = static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
                           return MayBePromoFlag(entry.first);
                         })) <= MostPromoFlags();
  for (const auto& [key, value] : entries) {
    if (const auto* i = std::get_if<int32_t>(&value)) keys[key] = *i;
    else keys[key] = std::get<std::string>(value);
    if ((!hashFlags && MayBePromoFlag(key)) || !RuleFor(key)) unknown.push_back(key);
  }
  const size_t count = keys.size();
  Json save = {{"format", kFormat}, {"formatVersion", kFormatVersion}, {"gameVersion", PORTLOT_VERSION},
               {"keys", std::move(keys)}};
  std::string text;
  try {
    text = save.dump(2) + "\n";
  } catch (const Json::exception&) {
    return Failed("the save holds a text that is not valid UTF-8; nothing was written");
  }
  const fs::path temporary = fs::path(file.string() + ".partial");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(temporary, ec);
      return Failed(fmt::format("cannot write {}", file.string()));
    }
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return Failed(fmt::format("cannot write {}: {}", file.string(), ec.message()));
  }
  std::string message = fmt::format("exported {} keys to {}", count, file.string());
  if (!unknown.empty())
    message += fmt::format("; {} keys of them are not ones this game knows (\"{}\"...), so importing the file "
                           "will be refused", unknown.size(), unknown.front());
  return Done(message);
}

SaveFile Read(const fs::path& file) {
  SaveFile save;
  auto wrong = [&](std::string what) {
    save.entries.clear();
    save.error = std::move(what);
    return save;
  };
  std::error_code ec;
  const auto status = fs::status(file, ec);
  if (!fs::exists(status)) return wrong("there is no such file");
  if (!fs::is_regular_file(status)) return wrong("it is not a file");
  const auto size = fs::file_size(file, ec);
  if (ec) return wrong("it cannot be read: " + ec.message());
  if (size > kLargestFile) return wrong(fmt::format("it is {} bytes, far too large for a save", size));
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  if (!in && !in.eof()) return wrong("it cannot be read");

  Json json;
  try {
    json = Json::parse(content.str());
  } catch (const Json::parse_error& e) {
    return wrong(fmt::format("it is not a whole JSON file (at byte {})", e.byte));
  }
  if (!json.is_object() || !json.contains("format") || json["format"] != kFormat)
    return wrong(fmt::format("it is not a save of this game (no \"format\": \"{}\")", kFormat));
  const Json& version = json["formatVersion"];
  if (!version.is_number_integer()) return wrong("its \"formatVersion\" is missing or not a whole number");
  if (version.get<int64_t>() > kFormatVersion)
    return wrong(fmt::format("it was written by a newer game (format {}; this game reads format {})",
                             version.get<int64_t>(), kFormatVersion));
  if (version.get<int64_t>() < 1) return wrong(fmt::format("its format {} does not exist", version.get<int64_t>()));
  if (!json.contains("keys") || !json["keys"].is_object()) return wrong("it has no \"keys\" object");

  // Each promo flag is known by a slow hash: a file naming more of them than there are codes is
  // refused before one is hashed, however many keys it holds.
  size_t flags = 0;
  for (const auto& [key, value] : json["keys"].items()) flags += MayBePromoFlag(key) ? 1 : 0;
  if (flags > MostPromoFlags())
    return wrong(fmt::format("it holds {} keys named like a promo code's used flag, and this game has {} codes",
                             flags, MostPromoFlags()));

  std::vector<std::string> problems;
  for (const auto& [key, value] : json["keys"].items()) {
    engine::Store::Value stored;
    if (value.is_string()) {
      stored = value.get<std::string>();
    } else if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
               value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
      stored = static_cast<int32_t>(value.get<int64_t>());
    } else if (value.is_number_integer()) {
      problems.push_back(fmt::format("\"{}\" holds {}, beyond a 32-bit whole number", key, value.dump()));
      continue;
    } else {
      problems.push_back(fmt::format("\"{}\" holds {}, neither a whole number nor a text", key, value.dump()));
      continue;
    }
    if (std::string why = Check(key, stored); !why.empty()) {
      problems.push_back(std::move(why));
      continue;
    }
    save.entries.emplace_back(key, std::move(stored));
  }
  if (!problems.empty()) {
    std::string what = problems.front();
    if (problems.size() > 1)
      what += fmt::format(" (and {} more problem{})", problems.size() - 1, problems.size() > 2 ? "s" : "");
    return wrong(what);
  }
  return save;
}

Outcome Import(engine::Engine& engine, const fs::path& file) {
  SaveFile save = Read(file);
  if (!save.error.empty()) {
    Outcome refused = Failed(fmt::format("{} was not imported: {}; the save is unchanged", file.string(), save.error));
    engine.log.Write("save: " + refused.message);
    return refused;
  }
  engine::StoreReplaced replaced;
  engine.Restart([&] {
    replaced = engine::ReplaceStoreFile(engine.StoreFile(), save.entries, kKeptTag,
                                        [&engine](const std::string& line) { engine.log.Write(line); });
  });
  Outcome outcome;
  if (!replaced.done) {
    outcome = Failed(fmt::format("{} was not imported: {}; the save is unchanged", file.string(), replaced.error));
  } else {
    outcome = Done(fmt::format("imported {} keys from {}", save.entries.size(), file.string()));
    if (!replaced.keptAs.empty()) outcome.message += "; the previous save is kept as " + replaced.keptAs.string();
  }
  engine.log.Write("save: " + outcome.message);
  return outcome;
}

}  // namespace portlot::saves
