/*
 * Keeps the player's statistics in the preference store, with no copy in memory, so each count is
 * read, changed and written back at once. Plain counters are 32-bit integers that stop at their
 * maximum; coin and crystal sums are 64-bit and travel as decimal text through Sum and AddSum. A
 * finished purchase must go through CountOpened before CountPlate, because the second recognises
 * the dearest car by the model and cost the first has stored. PlayClock feeds the play time from
 * frame times.
 */
#include "game/state/Stats.h"

#include <charconv>
#include <limits>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/PlatePattern.h"
#include "game/state/SaveKeys.h"

namespace portlot::stats {

namespace {
void Raise(std::string_view key) {
  auto& prefs = engine::Prefs();
  const int32_t now = prefs.GetInt(key, 0);
  if (now < std::numeric_limits<int32_t>::max()) prefs.SetInt(key, now + 1);
}

void AddSum(std::string_view key, int64_t amount) {
  if (amount <= 0) return;
  const int64_t now = Sum(key);
  // Comparing with the room left avoids signed overflow: with 5 left below the maximum, adding 10
  // stores the maximum. Sum never returns a negative number, so the subtraction itself cannot
  // overflow.
  const int64_t room = std::numeric_limits<int64_t>::max() - now;
  engine::Prefs().SetString(key, std::to_string(amount > room ? std::numeric_limits<int64_t>::max() : now + amount));
}
}  // namespace

int64_t Sum(std::string_view key) {
  const std::string text = engine::Prefs().GetString(key);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number: "12x", "-5", an empty text and a number too large for 64
  // bits all read as 0.
  return ec == std::errc() && end == text.data() + text.size() && value >= 0 ? value : 0;
}

int AlbumCount() {
  int seen = 0;
  for (int m = 0; m < keys::kModelCount; ++m)
    if (engine::Prefs().GetInt(keys::AlbumSeen(m), 0) > 0) ++seen;
  return seen;
}

void CountSeen(int model) {
  if (model >= 0 && model < keys::kModelCount) Raise(keys::AlbumSeen(model));
}

void CountOpened(bool crystal, int contNum, int model, int cost, int64_t price) {
  auto& prefs = engine::Prefs();
  // Crystal containers are numbered 1 to 2 and coin containers 1 to 5. Another number raises no
  // count, yet the price below is still added.
  if (contNum >= 1 && contNum <= (crystal ? 2 : 5)) Raise(keys::StatOpened(crystal, contNum));
  AddSum(crystal ? keys::kStatCrystalsSpent : keys::kStatCoinsSpent, price);
  // The key test lets the first car in even at cost 0. An equal cost later keeps the earlier car.
  if (!prefs.HasKey(keys::kStatDearestCost) || cost > prefs.GetInt(keys::kStatDearestCost, 0)) {
    prefs.SetInt(keys::kStatDearestCost, cost);
    prefs.SetInt(keys::kStatDearestModel, model);
    prefs.DeleteKey(keys::kStatDearestPlate);  // the car's own plate is counted next
  }
}

void CountPlate(int model, int cost, const std::string& plate, const std::string& region) {
  auto& prefs = engine::Prefs();
  const std::string shown = region.empty() ? plate : plate + " " + region;
  if (!prefs.HasKey(keys::kStatDearestPlate) && prefs.GetInt(keys::kStatDearestModel, -1) == model &&
      prefs.GetInt(keys::kStatDearestCost, -1) == cost)
    prefs.SetString(keys::kStatDearestPlate, shown);
  const auto parts = ParsePlate(plate);
  if (!parts) return;
  const int rarest = RarestOf(PatternsOf(*parts));
  if (rarest == 0) return;
  const int held = prefs.GetInt(keys::kStatRarestPattern, 0);
  // A stored pattern out of range counts as none, which also keeps it away from PatternChance. On
  // equal chances the plate found first stays.
  if (held < 1 || held > kPlatePatternCount || PatternChance(rarest) < PatternChance(held)) {
    prefs.SetInt(keys::kStatRarestPattern, rarest);
    prefs.SetString(keys::kStatRarestPlate, shown);
  }
}

void CountSale(int64_t coins, bool inGarage) {
  Raise(inGarage ? keys::kStatSoldInGarage : keys::kStatSoldOnSpot);
  AddSum(keys::kStatCoinsEarned, coins);
}

void CountStored() {
  Raise(keys::kStatStored);
}

}  // namespace portlot::stats

namespace portlot {

void PlayClock::OnFrame() {
  const auto& time = engine::GetTime();
  if (static_cast<int>(time.frameCount) == CountedFrame()) return;
  CountedFrame() = static_cast<int>(time.frameCount);
  carry_ += time.deltaTime;
  if (carry_ < 1.0) return;
  // Only whole seconds are stored and the rest is carried on: 0.7 carried plus a frame of 2.6
  // gives 3.3, so 3 are added and 0.3 waits.
  const int whole = static_cast<int>(carry_);
  carry_ -= whole;
  auto& prefs = engine::Prefs();
  const int32_t now = prefs.GetInt(keys::kStatPlaySeconds, 0);
  prefs.SetInt(keys::kStatPlaySeconds,
               now > std::numeric_limits<int32_t>::max() - whole ? std::numeric_limits<int32_t>::max() : now + whole);
}

namespace {
const auto reflectedPlayClock =
    engine::Reflect<PlayClock>("PlayClock").Static("CountedFrame", &PlayClock::CountedFrame);
}

}  // namespace portlot
