#pragma once
// What a coin lot and the crystal lot share: a lot holds at most one container, creates one when
// the scene starts, removes it after a random time unless someone is busy buying it or stands at
// its doors, and creates a fresh one after a random pause. The lot's container is the instance it created itself.
#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace portlot {

template <class ContainerT>
class Lot : public engine::Component {
 public:
  engine::Ref<engine::Object> B;  // the container instance last created
  bool full = false;
  int ContainerID = 0;
  int OldID = 0;
  engine::Ref<engine::Object> Player;
  engine::Ref<ContainerT> _container;
  engine::Ref<engine::Object> PointTP;
  bool In = false;  // the player stands inside the lot's trigger volume

  void OnCreate() override { Spawn(); }

  void OnTriggerEnter(engine::Object& other) override {
    if (other.tag == "Player") In = true;
  }
  void OnTriggerExit(engine::Object& other) override {
    if (other.tag == "Player") In = false;
  }

  void Spawn() {
    if (full) return;
    const engine::TemplateRef prototype = PickTemplate();
    ContainerID = engine::Rand().Range(1'000'000, 9'999'999);
    engine::Object* instance = engine::GetWorld().Instantiate(prototype);
    B = instance;
    if (!instance) return;  // nothing created: the lot stays empty
    _container = instance->Get<ContainerT>();
    StartRoutine(Dispawner());
    // The template's placement becomes an offset from the lot.
    instance->SetParent(&GetObject(), false);
    full = true;
    if (In && Player && PointTP) Player->SetPosition(PointTP->Position());
  }

 protected:
  virtual engine::TemplateRef PickTemplate() = 0;
  virtual int LifeMin() const = 0;  // seconds a container stands, drawn from [min, max)
  virtual int LifeMax() const = 0;
  virtual int PauseMin() const = 0;  // seconds before the next one, drawn from [min, max)
  virtual int PauseMax() const = 0;

  // The lot's own copy of its class's spawn request.
  void FrameStep(bool& shouldSpawn) {
    if (shouldSpawn) {
      shouldSpawn = false;
      StartRoutine(Spawner());
    }
    if (!full) ContainerID = 0;
  }

  engine::Routine Spawner() {
    co_await engine::Wait(engine::Rand().Range(PauseMin(), PauseMax()));
    Spawn();
  }

  engine::Routine Dispawner() {
    OldID = ContainerID;
    co_await engine::Wait(engine::Rand().Range(LifeMin(), LifeMax()));
    // Nor while the character stands at its doors: it does not go from under them.
    if (_container && !_container->Opening && !_container->PlayerAtDoors() && ContainerID == OldID) {
      full = false;
      engine::GetWorld().Destroy(B.Get());
      StartRoutine(Spawner());
    } else {
      StartRoutine(Wait());
    }
  }

  engine::Routine Wait() {
    co_await engine::Wait(1.0);
    StartRoutine(Dispawner());
  }
};

}  // namespace portlot
