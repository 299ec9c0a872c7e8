#pragma once
// Holds the owned-copies table `Int`: stored copies per model number, a working copy of the
// "CarQuantity" keys. Whoever changes an entry re-reads the stored count first.
#include <vector>

#include "engine/core/Component.h"
#include "game/state/SaveKeys.h"

namespace portlot {

class Quantity : public engine::Component {
 public:
  static inline std::vector<int> Int = std::vector<int>(keys::kModelCount, 0);
};

}  // namespace portlot
