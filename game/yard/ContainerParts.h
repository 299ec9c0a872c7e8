#pragma once
// What a container on a yard lot is made of, the same for the coin and the crystal container:
// its kind and car list, the car index of its reveal, the menus, labels and door animation of its
// scene, the player it moves to the doors, and its two flags. Each container registers them under
// the game's names.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Elements.h"
#include "game/yard/CarDeal.h"
#include "game/yard/RevealBurst.h"

namespace portlot {

// One entry of a container's car list.
struct CarListEntry {
  engine::TemplateRef CarPrefab;
  int Cost = 0;
  int CarNumber = 0;
  engine::Value ToValue() const { return EntryToValue(*this); }
  std::string FromValue(const engine::Value& v) { return EntryFromValue(*this, v); }
};

struct ContainerParts {
  int ContNum = 0;
  int N = 0;
  engine::Ref<engine::Object> BuyMenu;
  engine::Ref<engine::Object> ObjectTexts1;
  engine::Ref<engine::Object> ObjectTexts2;
  engine::Ref<engine::Animator> animation;
  engine::Ref<engine::Object> ButtonBuy;
  engine::Ref<engine::Object> Opredelator;
  engine::Ref<engine::Object> Zakrivashka;
  engine::Ref<engine::Object> ButtonSell;
  engine::Ref<engine::Object> SellMenu;
  engine::Ref<engine::Label3D> price;
  engine::Ref<engine::Label> priceN;  // the sell menu's plate line
  // The rest of the sell menu: the car's name, its price, and the sum with the plate.
  engine::Ref<engine::Label> SellName;
  engine::Ref<engine::Label> SellCost;
  engine::Ref<engine::Label> SellTotal;
  engine::Ref<engine::Label3D> name;
  engine::Ref<engine::Object> Player;
  engine::Ref<engine::Object> TeleportPos;
  engine::Ref<RevealBurst> Burst;  // the light, sound, sparks and camera of the reveal
  std::vector<CarListEntry> car;
  bool Opening = false;  // the lot leaves the container where it stands while this is true
  bool OpenedO = false;  // bought, and its car not yet sold or delivered
  std::string language;
};

}  // namespace portlot
