#pragma once
// A car picture shown as a black silhouette.
#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot::garage {

class CarIMGSet : public engine::Component {
 public:
  engine::Ref<engine::Image> Image;

  void OnCreate() override;
};

}  // namespace portlot::garage
