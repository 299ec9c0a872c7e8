#pragma once
// One row of the terminal's places or parking panel. Its travel button opens once the place is
// owned, and the row then says the place is the player's. That holds whether the place was bought
// on this panel or granted by a marathon prize while this terminal was up (the prize writes the
// owned marker; the row sees it in the next frame it is shown).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot {

class PlaceRow : public engine::Component {
 public:
  engine::Ref<engine::Button> Choose;  // the row's travel button
  engine::Ref<engine::Object> Buy;     // its buy button, hidden once owned as at the terminal's start
  std::string Marker;                  // the owned marker's key ("Buy2S" ...)
  bool owned = false;
  std::function<void()> sayOwned;  // puts the row's words for an owned place in place

  void OnFrame() override { Check(); }
  // Marks the row owned once its marker is in the store.
  void Check();
  void MarkOwned();
};

}  // namespace portlot
