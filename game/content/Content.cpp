/*
 * Finds the content folder, loads its five files into one Content and looks entries up in it. Get
 * runs Dir and then Load on its first call; Dir takes the environment's folder or falls back to
 * DirBeside. The Find methods return pointers into the Content's own vectors, so they are valid
 * only while those vectors stay alive and unchanged.
 */
#include "game/content/Content.h"

#include <cstdlib>

#include <fmt/format.h>

#include "game/content/Readers.h"

namespace portlot::content {

const CarModel* Content::FindCar(int number) const {
  if (number < 0 || static_cast<size_t>(number) >= cars.size()) return nullptr;
  // Plain indexing works because ReadCars puts model m at cars[m].
  return &cars[static_cast<size_t>(number)];
}

const CoinKind* Content::FindCoinKind(int contNum) const {
  for (const CoinKind& kind : coinKinds) {
    if (kind.contNum == contNum) return &kind;
  }
  return nullptr;
}

const CrystalKind* Content::FindCrystalKind(int contNum) const {
  for (const CrystalKind& kind : crystalKinds) {
    if (kind.contNum == contNum) return &kind;
  }
  return nullptr;
}

const Place* Content::FindPlace(std::string_view scene) const {
  for (const Place& place : places) {
    if (place.scene == scene) return &place;
  }
  return nullptr;
}

Content Load(const std::filesystem::path& dir) {
  using namespace reading;
  Content content;
  content.cars = ReadCars(ReadFile(dir, "cars.json"));
  ReadContainers(ReadFile(dir, "containers.json"), content);
  content.texts = ReadTexts(ReadFile(dir, "texts.json"));
  // Must follow the texts: ReadPlaces adds its own to content.texts, which the assignment above
  // would otherwise wipe out.
  ReadPlaces(ReadFile(dir, "places.json"), content);
  const auto settings = ReadFile(dir, "settings.json");
  content.settings = ReadSettings(settings);
  content.adverts = ReadAdvertSettings(settings);
  return content;
}

std::filesystem::path DirBeside(const std::filesystem::path& programDir) {
  const std::filesystem::path candidates[] = {
      programDir / "content",
      programDir.parent_path() / "share" / "portlot" / "content",
  };
  std::string looked;
  for (const auto& dir : candidates) {
    std::error_code ec;
    // With the error_code, a folder that cannot be examined counts as not found and the search
    // goes on. For a program in /usr/bin the second candidate is /usr/share/portlot/content.
    if (std::filesystem::is_regular_file(dir / "cars.json", ec)) return dir;
    looked += (looked.empty() ? "" : ", ") + dir.string();
  }
  throw ContentError(fmt::format("the game's content is in none of: {}", looked));
}

std::filesystem::path Dir() {
  const char* fromEnvironment = std::getenv("PORTLOT_CONTENT_DIR");
  // An empty variable counts as unset. A set one is returned without looking for cars.json, so a
  // wrong folder shows up only in Load.
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) throw ContentError("the game cannot tell where its program is (/proc/self/exe): " + ec.message());
  return DirBeside(program.parent_path());
}

const Content& Get() {
  // Initialised once even if several threads call; if Load throws, the next call tries again.
  static const Content content = Load(Dir());
  return content;
}

}  // namespace portlot::content
