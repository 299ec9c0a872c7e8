/*
 * Ties a vehicle to the physics world for as long as it lives: it registers when constructed and
 * unregisters in its destructor, through the pointer kept in between.
 */
#include "engine/physics/Vehicle.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

void Vehicle::OnConstruct() {
  // A vehicle drives in the physics of the world its object lives in.
  physics_ = GetObject().GetScene().GetWorld().Find<Physics>();
  if (physics_) physics_->Register(*this);
}

Vehicle::~Vehicle() {
  // Null when the world had no Physics, so nothing was registered. The pointer is not owned: the
  // Physics has to outlive the vehicle.
  if (physics_) physics_->Unregister(*this);
}

namespace {
const auto reflectedVehicle = Reflect<Vehicle>("Vehicle")
                                  .Field("engineForce", &Vehicle::engineForce)
                                  .Field("brake", &Vehicle::brake)
                                  .Field("steering", &Vehicle::steering)
                                  .Field("suspensionStiffness", &Vehicle::suspensionStiffness)
                                  .Field("frictionSlip", &Vehicle::frictionSlip);
}

}  // namespace engine
