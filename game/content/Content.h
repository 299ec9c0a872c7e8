#pragma once
// The game's data: the car catalogue, the container kinds with their car lists, the coin-lot
// templates, the places the terminal sells and travels to, the texts in both languages and the
// settings. Everything is read from content/ and checked as a whole at load, so a bad file stops
// the game with a message that names the file, the entry and what is wrong, instead of a
// container that hands out a car that does not exist. Each file has its own header and reader.
#include <filesystem>
#include <string_view>
#include <vector>

#include "game/content/Cars.h"
#include "game/content/Containers.h"
#include "game/content/Error.h"
#include "game/content/Places.h"
#include "game/content/Settings.h"
#include "game/content/Texts.h"

namespace portlot::content {

struct Content {
  std::vector<CarModel> cars;  // cars[m] is model m, for every m from 0 to 85
  std::vector<CoinKind> coinKinds;
  std::vector<CoinTemplate> coinTemplates;
  std::vector<CrystalKind> crystalKinds;
  std::vector<Place> places;  // places[i] is place index i, for every i from 0 to 6
  Race race;
  PhotoMode photoMode;
  Texts texts;
  Settings settings;
  AdvertSettings adverts;

  // Null when there is no such model or kind: model numbers also come back from saves, and a
  // damaged save must not reach past the catalogue.
  const CarModel* FindCar(int number) const;
  const CoinKind* FindCoinKind(int contNum) const;
  const CrystalKind* FindCrystalKind(int contNum) const;
  const Place* FindPlace(std::string_view scene) const;
};

// Reads and checks cars.json, containers.json, texts.json, places.json and settings.json in dir.
Content Load(const std::filesystem::path& dir);

// The folder the game reads its content from: the environment variable PORTLOT_CONTENT_DIR when
// set; else "content" beside the program (the build tree); else the installed data folder
// "share/portlot/content" under the program's prefix. Throws ContentError naming the places
// looked in when none holds the game's content.
std::filesystem::path Dir();
// The same search from a given program folder (no environment), for tests.
std::filesystem::path DirBeside(const std::filesystem::path& programDir);

// The game's content, loaded from Dir() at the first call and kept for the run.
const Content& Get();

}  // namespace portlot::content
