#include "game/garage/GarageHint.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/SaveKeys.h"

namespace portlot::garage {

void GarageHint::OnFrame() {
  if (!Text) return;
  constexpr int kGarageLocation = 5;
  const bool owned = engine::Prefs().HasKey(keys::BuyPlace(kGarageLocation));
  Text->text = owned ? std::string() : hint;
}

namespace {
const auto reg = engine::Reflect<GarageHint>("GarageHint").Field("Text", &GarageHint::Text).Field("hint", &GarageHint::hint);
}

}  // namespace portlot::garage
