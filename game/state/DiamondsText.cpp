/*
 * Loads the crystal balance when its label is created and writes it out as plain digits, without
 * grouping, on each frame.
 */
#include "game/state/DiamondsText.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/SaveKeys.h"

namespace portlot {

void DiamondsText::OnCreate() {
  label_ = GetObject().Get<engine::Label>();
  // With nothing stored, the balance in memory stays.
  Diamonds() = engine::Prefs().GetInt(keys::kDiamonds, Diamonds());
}

void DiamondsText::OnFrame() {
  if (label_) label_->text = std::to_string(Diamonds());
}

namespace {
const auto reflectedDiamondsText =
    engine::Reflect<DiamondsText>("DiamondsText").Static("Diamonds", &DiamondsText::Diamonds);
}

}  // namespace portlot
