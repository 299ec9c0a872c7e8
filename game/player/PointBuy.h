#pragma once
// A zone that shows its button only while the character (tagged "Player") stands inside the
// zone's trigger volume: the yard offers a container for sale only to someone by its doors.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace portlot {

class PointBuy : public engine::Component {
 public:
  engine::Ref<engine::Object> Button;
  bool In = false;  // the character stands inside the zone

  // The character stands at these doors now: inside the zone, while the zone is up.
  bool PlayerInside() const { return In && GetObject().ActiveInHierarchy(); }

  void OnCreate() override;
  void OnTriggerEnter(engine::Object& other) override;
  void OnTriggerExit(engine::Object& other) override;
};

}  // namespace portlot
