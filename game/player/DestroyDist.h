#pragma once
// A zone that shows its object only while the character (tagged "Player") stands inside the
// zone's trigger volume. Despite the name nothing is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace portlot {

class DestroyDist : public engine::Component {
 public:
  engine::Ref<engine::Object> Object;

  void OnCreate() override;
  void OnTriggerEnter(engine::Object& other) override;
  void OnTriggerExit(engine::Object& other) override;
};

}  // namespace portlot
