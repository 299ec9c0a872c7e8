#include "game/garage/SaveCars.h"

#include "engine/core/Reflection.h"

namespace portlot::garage {

void SaveCars::OnCreate() {
  // A table shorter than 22 entries, or an index with no icon, hides nothing for that entry.
  for (size_t i = 0; i < kIcons && i < SaveCount().size(); ++i) {
    const int icon = SaveCount()[i];
    if (icon < 0 || static_cast<size_t>(icon) >= CarsIcons.size()) continue;
    if (engine::Object* o = CarsIcons[static_cast<size_t>(icon)].Get()) o->SetActive(false);
  }
}

namespace {
const auto reflectedSaveCars = engine::Reflect<SaveCars>("SaveCars")
                                   .Field("CarsIcons", &SaveCars::CarsIcons)
                                   .Static("SaveCount", &SaveCars::SaveCount);
}

}  // namespace portlot::garage
