/*
 * Turns the parsed car catalogue into a vector where a car's index is its model number, and
 * translates body shapes to and from their spelling in the content files. ReadCars passes each
 * entry to ReadLook for its drawing data and files the result under its number, so the JSON may
 * list models in any order. A failed check reports the entry's path through Where and ends the
 * read.
 */
#include "game/content/Cars.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "game/content/Readers.h"

namespace portlot::content {

namespace {

using namespace reading;

// Searched both ways: ReadLook by name, BodyName by value. A shape added to CarBody needs a row
// here, or no content file can name it.
constexpr std::array<std::pair<CarBody, std::string_view>, 13> kBodies{{
    {CarBody::Sedan, "sedan"},
    {CarBody::Hatchback, "hatchback"},
    {CarBody::Wagon, "wagon"},
    {CarBody::Coupe, "coupe"},
    {CarBody::Sports, "sports"},
    {CarBody::Suv, "suv"},
    {CarBody::Pickup, "pickup"},
    {CarBody::Van, "van"},
    {CarBody::Truck, "truck"},
    {CarBody::Bus, "bus"},
    {CarBody::Limousine, "limousine"},
    {CarBody::Microcar, "microcar"},
    {CarBody::Roadster, "roadster"},
}};

// Anything longer, wider or taller than this is no car a container could hold.
constexpr float kMaxCarMetres = 20.0f;

CarLook ReadLook(const Json& object, const Where& at) {
  const Json& value = Member(object, at, "look");
  const Where here = at["look"];
  RequireObject(value, here);
  CarLook look;
  const Json& body = Member(value, here, "body");
  if (!body.is_string()) here["body"].Fail("must be a text");
  auto it = std::find_if(kBodies.begin(), kBodies.end(),
                         [&](const auto& entry) { return entry.second == body.get<std::string>(); });
  // Fail must not return here, since it->first below would otherwise read past the end of the
  // table.
  if (it == kBodies.end()) {
    here["body"].Fail(fmt::format("\"{}\" is no body shape", body.get<std::string>()));
  }
  look.body = it->first;
  look.color = ReadVec3(value, here, "color", 0.0f, 1.0f, true);
  look.accent = ReadVec3(value, here, "accent", 0.0f, 1.0f, true);
  look.size = ReadVec3(value, here, "size", 0.0f, kMaxCarMetres, false);
  return look;
}

}  // namespace

std::string_view BodyName(CarBody body) {
  for (const auto& [value, name] : kBodies) {
    if (value == body) return name;
  }
  return "";
}

namespace reading {

std::vector<CarModel> ReadCars(const Json& root) {
  const Where file("cars.json", "");
  RequireObject(root, file);
  const Json& list = Member(root, file, "cars");
  const Where at = file["cars"];
  RequireArray(list, at);
  std::vector<std::optional<CarModel>> byNumber(kModelCount);
  std::vector<size_t> entryOf(kModelCount);
  for (size_t i = 0; i < list.size(); ++i) {
    const Where here = at[i];
    RequireObject(list[i], here);
    CarModel car;
    car.number = ReadInt(list[i], here, "number", 0, kModelCount - 1);
    const size_t number = static_cast<size_t>(car.number);
    // With entries 0 and 5 both numbered 12, the second stops here and the message points back to
    // cars[0].
    if (byNumber[number]) {
      here["number"].Fail(fmt::format("model {} is already listed at cars[{}]", car.number, entryOf[number]));
    }
    car.name = ReadText(list[i], here, "name");
    car.price = ReadInt(list[i], here, "price", 1, kMaxInt);
    car.look = ReadLook(list[i], here);
    entryOf[number] = i;
    byNumber[number] = std::move(car);
  }
  std::vector<CarModel> cars;
  // Numbers are in range and distinct by now, so an empty slot is a model the file left out.
  // Stopping on it keeps cars[m] equal to model m.
  for (size_t m = 0; m < byNumber.size(); ++m) {
    if (!byNumber[m]) at.Fail(fmt::format("model {} is missing", m));
    cars.push_back(std::move(*byNumber[m]));
  }
  return cars;
}

}  // namespace reading
}  // namespace portlot::content
