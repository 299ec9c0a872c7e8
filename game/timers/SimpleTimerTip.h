#pragma once
// The yard's welcome tip: shown with its ten-second countdown at the start of a run, gone once
// the yard's SimpleTimer has run out (for the rest of the run, like the timer itself).
#include "engine/core/Component.h"

namespace portlot {

class SimpleTimerTip : public engine::Component {
 public:
  void OnFrame() override;
};

}  // namespace portlot
