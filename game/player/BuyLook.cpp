#include "game/player/BuyLook.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace portlot {

void BuyLook::OnCreate() { target = engine::GetWorld().FindWithTag("Player"); }

// With no character in the scene the label keeps the orientation it was placed with.
void BuyLook::OnFrame() {
  if (!target) return;
  engine::Object& self = GetObject();
  self.LookAt(target->Position());
  self.Rotate({0.0f, 180.0f, 0.0f}, engine::Space::Self);
}

namespace {
const auto reg = engine::Reflect<BuyLook>("BuyLook").Field("target", &BuyLook::target);
}

}  // namespace portlot
