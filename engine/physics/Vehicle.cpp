#include "engine/physics/Vehicle.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"

namespace engine {

void Vehicle::OnConstruct() {
  if (!Engine::Exists()) return;
  physics_ = &Engine::Current().physics;
  physics_->Register(*this);
}

Vehicle::~Vehicle() {
  if (physics_) physics_->Unregister(*this);
}

namespace {
const auto reg = Reflect<Vehicle>("Vehicle")
                     .Field("engineForce", &Vehicle::engineForce)
                     .Field("brake", &Vehicle::brake)
                     .Field("steering", &Vehicle::steering)
                     .Field("suspensionStiffness", &Vehicle::suspensionStiffness)
                     .Field("frictionSlip", &Vehicle::frictionSlip);
}

}  // namespace engine
