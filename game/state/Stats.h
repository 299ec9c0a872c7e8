#pragma once
// What the player has done, kept for the album and the statistics of the account panel: reveals
// per model and per container kind, sales, deliveries, coins earned and spent, the dearest car,
// the rarest plate pattern, play time. The album counts a model when the doors open on it; a
// purchase counts (its container, its price, its car and plate) once its car is sold or delivered,
// so a purchase given back by leaving the scene before that leaves the statistics as the wallet.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/state/GameState.h"

namespace portlot::stats {

// The doors opened on a model: the album's count for it.
void CountSeen(int model);
// A purchase ended by the sale or the delivery of its car: the kind's count, its price in coins
// or crystals, the dearest car.
void CountOpened(bool crystal, int contNum, int model, int cost, int64_t price);
// The plate of a car whose purchase has ended: the dearest car's plate, the rarest pattern.
void CountPlate(int model, int cost, const std::string& plate, const std::string& region);
// A car sold for `coins` (car price plus plate price), on the spot or from the garage.
void CountSale(int64_t coins, bool inGarage);
void CountStored();

// The coin sums, kept as decimal texts; 0 when absent or unreadable.
int64_t Sum(std::string_view key);
// How many of the 86 models the player has seen.
int AlbumCount();

}  // namespace portlot::stats

namespace portlot {

// Counts play time: each whole second of a playing scene is added to the stored total.
class PlayClock : public engine::Component {
 public:
  // The frame last counted: a scene with two clocks counts once
  static int& CountedFrame() { return GameState::Current().playClock.CountedFrame; }
  void OnFrame() override;

 private:
  double carry_ = 0.0;
};

}  // namespace portlot
