#pragma once
// The statistics on the terminal's account panel: containers opened by kind, cars sold and
// stored, coins earned and spent, the dearest car and the rarest plate, play time, the album's
// count. Refreshed from the store while the panel is up.
#include "engine/core/Component.h"

namespace portlot {

class AccountStats : public engine::Component {
 public:
  // The labels are children of this object: "Opened", "CoinKinds", "CrystalKinds", "Sold",
  // "Stored", "Earned", "Spent", "Dearest", "Rarest", "PlayTime", "AlbumCount".
  void OnFrame() override;
  void Refresh();
};

}  // namespace portlot
