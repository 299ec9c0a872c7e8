#include "game/player/BuyLook.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"

namespace portlot {

void BuyLook::OnCreate() {
  target = engine::GetWorld().FindWithTag("Player");
}

// With no character in the scene the label keeps the orientation it was placed with.
void BuyLook::OnFrame() {
  if (!target) return;
  engine::Object& self = GetObject();
  const glm::vec3 at = self.Position(), to = target->Position();
  const glm::quat parent = self.Parent() ? self.Parent()->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // Nothing moved since the last turn (the character waits at a container, watches an advert):
  // the label already faces the right way.
  if (turned_ && at == lastSelf_ && to == lastTarget_ && parent == lastParent_) return;
  turned_ = true;
  lastSelf_ = at;
  lastTarget_ = to;
  lastParent_ = parent;
  const glm::vec3 dir = to - at;
  if (glm::dot(dir, dir) < 1e-12f) return;
  // Looking at the character, then half a turn about its own up: its back to the character.
  static const glm::quat kHalfTurn = engine::QuatFromEuler({0.0f, 180.0f, 0.0f});
  const glm::quat look = glm::normalize(glm::inverse(parent) * engine::LookRotation(dir));
  self.localRotation = glm::normalize(look * kHalfTurn);
}

namespace {
const auto reflectedBuyLook = engine::Reflect<BuyLook>("BuyLook").Field("target", &BuyLook::target);
}

}  // namespace portlot
