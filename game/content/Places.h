#pragma once
// places.json: the seven places the terminal sells and travels to, with their yards, and the
// driving scene's car and course and the photo mode's camera.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/content/Containers.h"

namespace portlot::content {

// The seven places of the terminal, by place index: 0 to 3 and 4 (the parking garage) are
// bought at the terminal, 5 and 6 are granted by marathon prizes.
inline constexpr int kPlaceCount = 7;
inline constexpr int kParkingPlace = 4;
inline constexpr int kFirstPrizePlace = 5;

// The yard of a place: its coin lots, the six templates they draw their containers from, and
// its crystal lots (one per crystal kind listed). The home yard's are containers.json's.
struct PlaceYard {
  int coinLots = 0;
  std::vector<CoinTemplate> templates;
  std::vector<int> crystalLots;  // contNum of each crystal lot's kind
};
inline constexpr int kMinPlaceLots = 3;
inline constexpr int kMaxPlaceLots = 6;

// A place of the terminal.
struct Place {
  std::string scene;  // the scene the terminal loads for it
  std::string name;
  std::string nameRu;
  int price = 0;                       // coins, for a place bought at the terminal
  int prize = 0;                       // the marathon prize that grants a prize place; 0 for a bought one
  bool owned = false;                  // the home yard, the player's from the start: nothing to buy
  glm::vec3 ground{0.5f, 0.5f, 0.5f};  // the colour of its ground
  PlaceYard yard;                      // empty for the home yard and the garage
  const std::string& Name(bool russian) const { return russian ? nameRu : name; }
};

// The driving scene's car and course.
struct Race {
  float mass = 0.0f;             // kilograms
  float engineForce = 0.0f;      // newtons
  float reverseForce = 0.0f;     // newtons
  float brakeForce = 0.0f;       // newtons
  float coastBrake = 0.0f;       // newtons
  float topSpeed = 0.0f;         // metres per second
  float maxSteer = 0.0f;         // degrees
  float steerFalloff = 0.0f;     // metres per second
  float steerRate = 0.0f;        // degrees per second
  float gateRadius = 0.0f;       // metres
  std::vector<glm::vec3> gates;  // the course's gates in driving order; the first is the start
};

// The free camera of the photo mode.
struct PhotoMode {
  float speed = 0.0f;         // metres per second
  float xSensitivity = 0.0f;  // degrees per unit of pointer movement
  float ySensitivity = 0.0f;
};

}  // namespace portlot::content
