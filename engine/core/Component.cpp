#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace engine {

const std::string& Component::ClassName() const {
  static const std::string unregistered = "Component";
  return info_ ? info_->name : unregistered;
}

void Component::StartRoutine(Routine routine) {
  Engine::Current().world.StartRoutine(*this, std::move(routine));
}

}  // namespace engine
