/*
 * Each frame picks the hint for the stored language, then writes it to the linked label, or an
 * empty text once the preferences hold the place's purchase key.
 */
#include "game/garage/GarageHint.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/Language.h"
#include "game/state/SaveKeys.h"

namespace portlot::garage {

void GarageHint::OnFrame() {
  // A stored language the game does not know leaves the hint in the language it has.
  switch (LangOf(engine::Prefs().GetString(keys::kLanguage))) {
    case Lang::English:
      hint = hintEng;
      break;
    case Lang::Russian:
      hint = hintRu;
      break;
    case Lang::Other:
      break;
  }
  // Checked after the switch, so hint follows the language even with no label linked.
  if (!Text) return;
  constexpr int kGarageLocation = 5;
  // The key's presence alone counts; its value is not read.
  const bool owned = engine::Prefs().HasKey(keys::BuyPlace(kGarageLocation));
  Text->text = owned ? std::string() : hint;
}

namespace {
const auto reflectedGarageHint = engine::Reflect<GarageHint>("GarageHint")
                                     .Field("Text", &GarageHint::Text)
                                     .Field("hintRu", &GarageHint::hintRu)
                                     .Field("hintEng", &GarageHint::hintEng)
                                     .Field("hint", &GarageHint::hint);
}

}  // namespace portlot::garage
