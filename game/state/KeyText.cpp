/*
 * Sets the key count to 100 whenever its label is created and writes it each frame, grouped for
 * the shown language.
 */
#include "game/state/KeyText.h"

#include "engine/core/Reflection.h"
#include "game/state/Money.h"

namespace portlot {

void KeyText::OnCreate() {
  label_ = GetObject().Get<engine::Label>();
  Key() = 100;
}

void KeyText::OnFrame() {
  if (label_) label_->text = FormatCount(Key(), ShownLanguage());
}

namespace {
const auto reflectedKeyText = engine::Reflect<KeyText>("KeyText").Static("Key", &KeyText::Key);
}

}  // namespace portlot
