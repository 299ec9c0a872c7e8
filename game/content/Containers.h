#pragma once
// containers.json: the coin and crystal container kinds with their car lists, and the templates
// the yard's coin lots paint their containers from.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace portlot::content {

// A coin container's list needs a car for every index of the roll table, 0 to 21.
inline constexpr int kCoinListMin = 22;
// A crystal container draws its car from the first six of its list.
inline constexpr int kCrystalListMin = 6;
// The yard's coin lots build their containers from these six templates.
inline constexpr int kCoinTemplateCount = 6;
inline constexpr int kCoinKindCount = 5;     // contNum 1 to 5
inline constexpr int kCrystalKindCount = 2;  // contNum 1 and 2

// A coin container kind. cars[i] is the model behind car index i of the roll table.
struct CoinKind {
  int contNum = 0;  // 1 to 5; picks the marathon counter a purchase raises
  std::string name;
  std::string nameRu;
  int price = 0;  // coins
  std::vector<int> cars;
  const std::string& Name(bool russian) const { return russian ? nameRu : name; }
};

// One of the coin-lot templates: which kind it sells and how its container is painted.
struct CoinTemplate {
  std::string id;
  int kind = 0;  // contNum of a coin kind
  glm::vec3 color{1.0f};
};

// A crystal container kind; its car is drawn uniformly from the first six of cars.
struct CrystalKind {
  int contNum = 0;  // 1 or 2
  std::string name;
  std::string nameRu;
  int price = 0;  // crystals
  glm::vec3 color{1.0f};
  std::vector<int> cars;
  const std::string& Name(bool russian) const { return russian ? nameRu : name; }
};

}  // namespace portlot::content
