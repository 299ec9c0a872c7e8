/*
 * Reads places.json into a Content that already holds the texts: the places with their yards, the
 * driving scene, the photo mode's numbers and extra texts. A place's position in the list is its
 * index and decides which fields it may have, so reordering the file changes what is bought, won
 * or given a yard. ReadPlaces calls ReadYard for each place with a yard and fills in the template
 * ids that ReadYard leaves unset. It appends to content.places, so that list must start empty.
 */
#include "game/content/Places.h"

#include <utility>

#include "game/content/Content.h"
#include "game/content/Readers.h"

namespace portlot::content::reading {

namespace {

// A place's yard: three to six coin lots, six templates of known kinds, and crystal lots of
// known, distinct kinds.
PlaceYard ReadYard(const Json& value, const Where& at) {
  RequireObject(value, at);
  PlaceYard yard;
  yard.coinLots = ReadInt(value, at, "coinLots", kMinPlaceLots, kMaxPlaceLots);
  const Json& templates = Member(value, at, "templates");
  RequireArray(templates, at["templates"]);
  if (templates.size() != kCoinTemplateCount) {
    at["templates"].Fail(fmt::format("needs {} templates, has {}", kCoinTemplateCount, templates.size()));
  }
  for (size_t i = 0; i < templates.size(); ++i) {
    const Where here = at["templates"][i];
    RequireObject(templates[i], here);
    CoinTemplate entry;
    entry.kind = ReadInt(templates[i], here, "kind", 1, kCoinKindCount);
    entry.color = ReadVec3(templates[i], here, "color", 0.0f, 1.0f, true);
    yard.templates.push_back(std::move(entry));
  }
  // Optional: a yard without the key has no crystal lots. Kinds are 1 or 2 and may not repeat, so
  // a yard has two crystal lots at most.
  if (auto crystal = value.find("crystalLots"); crystal != value.end()) {
    RequireArray(*crystal, at["crystalLots"]);
    for (size_t i = 0; i < crystal->size(); ++i) {
      const int kind = ReadInt((*crystal)[i], at["crystalLots"][i], 1, kCrystalKindCount);
      if (std::find(yard.crystalLots.begin(), yard.crystalLots.end(), kind) != yard.crystalLots.end())
        at["crystalLots"][i].Fail(fmt::format("kind {} has a lot already", kind));
      yard.crystalLots.push_back(kind);
    }
  }
  return yard;
}

// The driving scene: the car's forces and the course, at least two gates.
Race ReadRace(const Json& value, const Where& at) {
  RequireObject(value, at);
  Race race;
  // Of the values down to gateRadius only coastBrake may be 0; the lower limits of the others keep
  // zero out, mass and steerFalloff included.
  race.mass = ReadFloat(value, at, "mass", 100.0f, 10000.0f);
  race.engineForce = ReadFloat(value, at, "engineForce", 1.0f, 100000.0f);
  race.reverseForce = ReadFloat(value, at, "reverseForce", 1.0f, 100000.0f);
  race.brakeForce = ReadFloat(value, at, "brakeForce", 1.0f, 100000.0f);
  race.coastBrake = ReadFloat(value, at, "coastBrake", 0.0f, 100000.0f);
  race.topSpeed = ReadFloat(value, at, "topSpeed", 1.0f, 100.0f);
  race.maxSteer = ReadFloat(value, at, "maxSteer", 1.0f, 60.0f);
  race.steerFalloff = ReadFloat(value, at, "steerFalloff", 0.1f, 1000.0f);
  race.steerRate = ReadFloat(value, at, "steerRate", 1.0f, 1000.0f);
  race.gateRadius = ReadFloat(value, at, "gateRadius", 0.5f, 50.0f);
  const Json& gates = Member(value, at, "gates");
  RequireArray(gates, at["gates"]);
  if (gates.size() < 2) at["gates"].Fail(fmt::format("needs at least 2 gates, has {}", gates.size()));
  for (size_t i = 0; i < gates.size(); ++i) {
    const Where here = at["gates"][i];
    // The size is tested before the elements, because gates[i][1] does not exist in a shorter
    // list.
    if (!gates[i].is_array() || gates[i].size() != 2 || !gates[i][0].is_number() || !gates[i][1].is_number())
      here.Fail("must be a list of two numbers, x and z");
    // A gate is given on the ground plane and gets height 0: [3, -4] becomes (3, 0, -4).
    race.gates.emplace_back(gates[i][0].get<float>(), 0.0f, gates[i][1].get<float>());
  }
  return race;
}

// places.json: the seven places in place index order, and the terminal's and garage's texts,
// which join those of texts.json.
}  // namespace

void ReadPlaces(const Json& root, Content& content) {
  const Where file("places.json", "");
  RequireObject(root, file);
  const Json& list = Member(root, file, "places");
  const Where at = file["places"];
  RequireArray(list, at);
  if (list.size() != static_cast<size_t>(kPlaceCount)) {
    at.Fail(fmt::format("needs {} places, has {}", kPlaceCount, list.size()));
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Where here = at[i];
    RequireObject(list[i], here);
    Place place;
    place.scene = ReadText(list[i], here, "scene");
    // content.places holds just the earlier entries, so j is also the file index of the place that
    // used the scene first. FindPlace returns the first match, so a repeated scene would hide the
    // later place.
    for (size_t j = 0; j < content.places.size(); ++j) {
      if (content.places[j].scene == place.scene) {
        here["scene"].Fail(fmt::format("\"{}\" is already places[{}]", place.scene, j));
      }
    }
    place.name = ReadText(list[i], here, "name");
    place.nameRu = ReadText(list[i], here, "nameRu");
    // Places from kFirstPrizePlace on are won, the ones before it bought. The field of the other
    // sort is refused rather than ignored, so an entry in the wrong position is noticed at load.
    const bool prizePlace = static_cast<int>(i) >= kFirstPrizePlace;
    if (prizePlace) {
      if (list[i].contains("price")) here["price"].Fail("a prize place is not bought");
      place.prize = ReadInt(list[i], here, "prize", 1, 10);
    } else {
      if (list[i].contains("prize")) here["prize"].Fail("only places 5 and 6 are prizes");
      place.price = ReadInt(list[i], here, "price", 0, kMaxInt);
    }
    // Without the key the default in Place stands. A prize place may say false but not true.
    if (auto owned = list[i].find("owned"); owned != list[i].end()) {
      if (!owned->is_boolean()) here["owned"].Fail("must be true or false");
      if (prizePlace && owned->get<bool>()) here["owned"].Fail("a prize place is owned only once its prize is taken");
      place.owned = owned->get<bool>();
    }
    if (list[i].contains("ground")) place.ground = ReadVec3(list[i], here, "ground", 0.0f, 1.0f, true);
    // Index 0 takes its lots from containers.json and the parking place has none. The other places
    // must bring a yard, and one given where it would go unused is refused.
    const bool hasYard = i != 0 && static_cast<int>(i) != kParkingPlace;
    if (hasYard) {
      place.yard = ReadYard(Member(list[i], here, "yard"), here["yard"]);
      // Ids are the scene plus 1 to 6: a scene called Dock gives Dock1 to Dock6. Scenes are
      // distinct and the suffix is a single digit, so the ids of two places cannot clash.
      for (size_t t = 0; t < place.yard.templates.size(); ++t)
        place.yard.templates[t].id = fmt::format("{}{}", place.scene, t + 1);
    } else if (list[i].contains("yard")) {
      here["yard"].Fail(i == 0 ? "the home yard's lots are containers.json's" : "the garage has no lots");
    }
    content.places.push_back(std::move(place));
  }
  content.race = ReadRace(Member(root, file, "race"), file["race"]);
  const Json& photo = Member(root, file, "photoMode");
  RequireObject(photo, file["photoMode"]);
  content.photoMode.speed = ReadFloat(photo, file["photoMode"], "speed", 0.1f, 100.0f);
  content.photoMode.xSensitivity = ReadFloat(photo, file["photoMode"], "xSensitivity", 0.001f, 10.0f);
  content.photoMode.ySensitivity = ReadFloat(photo, file["photoMode"], "ySensitivity", 0.001f, 10.0f);

  const Json& texts = Member(root, file, "texts");
  const Where textsAt = file["texts"];
  RequireObject(texts, textsAt);
  for (const auto& [key, value] : texts.items()) {
    const Where here = textsAt[key];
    RequireObject(value, here);
    // Without this check the assignment below would silently replace the text that texts.json gave
    // for the same key.
    if (content.texts.entries.contains(key)) here.Fail("is already in texts.json");
    content.texts.entries[key] = ReadTextPair(value, here, key);
  }
  // Looks in this file's own texts, not the merged ones: a required key that stands only in
  // texts.json still counts as missing.
  for (std::string_view key : text::kPlaceTexts) {
    if (!texts.contains(key)) textsAt[key].Fail("missing");
  }
}

}  // namespace portlot::content::reading
