#pragma once
// The licence plate generator. A reveal raises `Go`; on its next frame the generator draws a
// Russian-style plate (letter, three digits, two letters) and a region, shows them, hands them to
// both container classes and adds the plate's price to `Cost`.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"
#include "game/state/GameState.h"

namespace portlot {

class Plate : public engine::Component {
 public:
  static bool& Go() { return GameState::Current().plate.Go; }
  // Accumulated plate price; a sale or delivery resets it
  static int& Cost() { return GameState::Current().plate.Cost; }
  // Plates drawn in this run, and the price of the latest plate alone: a container waits for a
  // new plate and keeps its own price, so two undecided cars never share one.
  static int& Drawn() { return GameState::Current().plate.Drawn; }
  static int& LastCost() { return GameState::Current().plate.LastCost; }
  // The draw whose plate a car has taken: each plate goes to one car only. Two reveals in one
  // frame raise `Go` once; the second car asks for another plate.
  static int& Claimed() { return GameState::Current().plate.Claimed; }

  std::string a;
  int b = 0, c = 0, d = 0;
  std::string e, f;
  int aB = 0, eB = 0, fB = 0;
  int region = 0;
  std::string Number;
  engine::Ref<engine::Label3D> TextT;  // the plate text
  engine::Ref<engine::Label3D> TextR;  // the region code

  void OnFrame() override;
  void Generate();

  // The plate's letter for a drawn number 1 to 12 (11 is the Cyrillic У), and the region code
  // for a drawn number 1 to 10.
  static const std::string& Letter(int drawn);
  static const std::string& RegionCode(int drawn);
  // The price of a plate by its rules; they add up.
  static int PriceOf(const std::string& a, int b, int c, int d, const std::string& e, const std::string& f);
};

}  // namespace portlot
