#pragma once
// The readers of the five content files, each checking its file as a whole. Content.cpp runs
// them in order; nothing outside content/ needs them.
#include <vector>

#include "game/content/Cars.h"
#include "game/content/Reading.h"
#include "game/content/Settings.h"
#include "game/content/Texts.h"

namespace portlot::content {

struct Content;

namespace reading {

std::vector<CarModel> ReadCars(const Json& root);
// containers.json: the coin kinds, the coin-lot templates and the crystal kinds.
void ReadContainers(const Json& root, Content& content);
Texts ReadTexts(const Json& root);
// A text in both languages, its placeholders checked against what the game gives it.
TextPair ReadTextPair(const Json& value, const Where& at, std::string_view key);
// places.json: the places, the driving scene, the photo mode, and the texts that join texts.json's.
void ReadPlaces(const Json& root, Content& content);
Settings ReadSettings(const Json& root);
AdvertSettings ReadAdvertSettings(const Json& root);

}  // namespace reading
}  // namespace portlot::content
