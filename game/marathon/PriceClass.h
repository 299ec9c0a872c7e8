#pragma once
// The price classes of a revealed car. The marathon counts the cars found in them, and the
// reveal shows the player how good the draw was by the same classes: a tier with its colour, its
// sound, and for the top two a flourish.
#include <glm/glm.hpp>

namespace portlot {

inline constexpr int kCheapCarTop = 500'000;      // at or below: a cheap find
inline constexpr int kCar20kkFloor = 19'999'999;  // above: a find worth over 20,000,000
inline constexpr int kCar40kkFloor = 39'999'999;
inline constexpr int kCar200kkFloor = 199'999'999;

enum class Rarity { Cheap, Common, Rare, Epic, Legendary };
inline constexpr int kRarityCount = 5;

constexpr Rarity RarityOf(int cost) {
  if (cost > kCar200kkFloor) return Rarity::Legendary;
  if (cost > kCar40kkFloor) return Rarity::Epic;
  if (cost > kCar20kkFloor) return Rarity::Rare;
  if (cost > kCheapCarTop) return Rarity::Common;
  return Rarity::Cheap;
}

// The top classes: the reveal adds its flourish.
constexpr bool IsTopClass(Rarity r) {
  return r >= Rarity::Epic;
}

// The tier's colour on the price and the name over the container, and of the light from its doors.
constexpr glm::vec4 RarityColor(Rarity r) {
  switch (r) {
    case Rarity::Cheap:
      return {0.72f, 0.72f, 0.70f, 1.0f};
    case Rarity::Common:
      return {1.0f, 1.0f, 1.0f, 1.0f};
    case Rarity::Rare:
      return {0.35f, 0.70f, 1.0f, 1.0f};
    case Rarity::Epic:
      return {0.80f, 0.45f, 1.0f, 1.0f};
    case Rarity::Legendary:
      return {1.0f, 0.78f, 0.15f, 1.0f};
  }
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

// The sound of the doors opening on a car of the tier ("reveal0" to "reveal4").
constexpr const char* RarityClip(Rarity r) {
  constexpr const char* kClips[kRarityCount] = {"reveal0", "reveal1", "reveal2", "reveal3", "reveal4"};
  return kClips[static_cast<int>(r)];
}

}  // namespace portlot
