#pragma once
// A line in a container's sell menu for a player who has no garage yet: it says where the garage
// is bought, so "Take to garage" is not a riddle. Once the garage is the player's it is empty.
// It speaks the stored language and follows a switch in the next frame, the menu open or not.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot::garage {

class GarageHint : public engine::Component {
 public:
  engine::Ref<engine::Label> Text;
  std::string hintRu;  // set by the scene
  std::string hintEng;
  std::string hint;  // the hint in the language shown, as last written

  void OnFrame() override;
};

}  // namespace portlot::garage
