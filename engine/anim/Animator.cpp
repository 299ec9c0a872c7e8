/*
 * Keeps two tallies per trigger name: setting a trigger raises both, consuming lowers just the
 * pending one, so the total survives consumption.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
  ++pending_[name];
  ++counts_[name];
  lastTrigger = name;
  lastTriggerTime = GetObject().GetScene().GetWorld().GetTime().time;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = pending_.find(name);
  if (it == pending_.end() || it->second == 0) return false;
  // Sets add up: after two of them, two calls return true and the third returns false.
  --it->second;
  return true;
}

int Animator::TriggerCount(std::string_view name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

namespace {
const auto reflectedAnimator = Reflect<Animator>("Animator").Field("lastTrigger", &Animator::lastTrigger);
}

}  // namespace engine
