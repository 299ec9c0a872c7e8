#include "game/player/BuyLook.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace portlot {

void BuyLook::OnCreate() { target = engine::GetWorld().FindWithTag("Player"); }

// With no character in the scene the label keeps the orientation it was placed with.
void BuyLook::OnFrame() {
  if (!target) return;
  engine::Object& self = GetObject();
  const glm::vec3 at = self.Position(), to = target->Position();
  // Nothing moved since the last turn (the character waits at a container, watches an advert):
  // the label already faces the right way.
  if (turned_ && at == lastSelf_ && to == lastTarget_ && self.Rotation() == lastRotation_) return;
  self.LookAt(to);
  self.Rotate({0.0f, 180.0f, 0.0f}, engine::Space::Self);
  turned_ = true;
  lastSelf_ = at;
  lastTarget_ = to;
  lastRotation_ = self.Rotation();
}

namespace {
const auto reg = engine::Reflect<BuyLook>("BuyLook").Field("target", &BuyLook::target);
}

}  // namespace portlot
