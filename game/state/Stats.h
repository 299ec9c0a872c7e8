#pragma once
// What the player has done, kept for the album and the statistics of the account panel: reveals
// per model and per container kind, sales, deliveries, coins earned and spent, the dearest car,
// the rarest plate pattern, play time. Each count is written in the frame of what it counts.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace portlot::stats {

// A container opened on a car: the album's count for the model, the kind's count, the dearest car.
void CountReveal(bool crystal, int contNum, int model, int cost);
// The plate of a revealed car: the dearest car's plate, the rarest pattern.
void CountPlate(int model, int cost, const std::string& plate, const std::string& region);
// A car sold for `coins` (car price plus plate price), on the spot or from the garage.
void CountSale(int64_t coins, bool inGarage);
void CountStored();
// A purchase that went through: its price in coins or crystals.
void CountSpent(bool crystal, int64_t price);

// The coin sums, kept as decimal texts; 0 when absent or unreadable.
int64_t Sum(std::string_view key);
// How many of the 86 models the player has seen.
int AlbumCount();

}  // namespace portlot::stats

namespace portlot {

// Counts play time: each whole second of a playing scene is added to the stored total.
class PlayClock : public engine::Component {
 public:
  static inline int CountedFrame = 0;  // the frame last counted: a scene with two clocks counts once
  void OnFrame() override;

 private:
  double carry_ = 0.0;
};

}  // namespace portlot
