#pragma once
// Covers the screen with the no-connection panel for as long as the device reports that the
// internet cannot be reached; the panel comes and goes with the connection, in the same frame.
#include "engine/core/Component.h"

namespace portlot {

class ConnectionChecker : public engine::Component {
 public:
  engine::Ref<engine::Object> Menu;  // the no-connection panel

  void OnFrame() override;
};

}  // namespace portlot
