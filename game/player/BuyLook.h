#pragma once
// Turns its object every frame so that its back faces the character: the readable side of a
// flat label stays toward the player as they walk around it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace portlot {

class BuyLook : public engine::Component {
 public:
  engine::Ref<engine::Object> target;  // the character, found at creation

  void OnCreate() override;
  void OnFrame() override;

 private:
  bool turned_ = false;
  glm::vec3 lastSelf_{0.0f}, lastTarget_{0.0f};
  glm::quat lastParent_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace portlot
