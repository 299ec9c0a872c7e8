#pragma once
// cars.json: the catalogue of the 86 car models a container can hold, with how each is drawn.
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace portlot::content {

// Model numbers run from 0 to 85; a car's number is its place in the catalogue.
inline constexpr int kModelCount = 86;
// The two marathon prize cars. They reach the garage only as prizes, never from a container.
inline constexpr int kPrizeModels[] = {77, 78};

enum class CarBody {
  Sedan,
  Hatchback,
  Wagon,
  Coupe,
  Sports,
  Suv,
  Pickup,
  Van,
  Truck,
  Bus,
  Limousine,
  Microcar,
  Roadster
};
// The body's name as the content files write it: "sedan", "suv", ...
std::string_view BodyName(CarBody body);

// How the renderer draws a model: its body shape, paint, trim and size.
struct CarLook {
  CarBody body = CarBody::Sedan;
  glm::vec3 color{1.0f};   // body paint, RGB 0 to 1
  glm::vec3 accent{0.0f};  // trim, windows and wheels, RGB 0 to 1
  glm::vec3 size{1.0f};    // length, width, height in metres
};

struct CarModel {
  int number = 0;  // model number, 0 to 85
  std::string name;
  int price = 0;  // coins: shown at the reveal, paid on a sale, stored on a delivery
  CarLook look;
};

}  // namespace portlot::content
