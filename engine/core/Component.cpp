#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

const std::string& Component::ClassName() const {
  static const std::string unregistered = "Component";
  return info_ ? info_->name : unregistered;
}

void Component::StartRoutine(Routine routine) {
  // The routine runs in the world its object lives in.
  GetObject().GetScene().GetWorld().StartRoutine(*this, std::move(routine));
}

}  // namespace engine
