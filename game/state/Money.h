#pragma once
// How the game writes money, and the wallet every purchase and every payment goes through: a
// balance stays between zero and its limit whatever is added or taken, so a big payment at the
// top never wraps into a debt.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "game/state/Language.h"

namespace portlot {

// "N0": whole number with "," between thousands: 10000000 -> "10,000,000", -1500 -> "-1,500".
std::string FormatN0(int64_t value);
// Money as the game shows it: the number as its language writes it (FormatCount: "N0" in
// English, "10 000 000" in Russian) followed by "$".
std::string Money(int64_t value, Lang lang);
// ... in the language the player's texts are written in now (ShownLanguage).
std::string Money(int64_t value);

// 32-bit counters (not the wallet) that wrap instead of overflowing.
inline int32_t WrapAdd(int32_t a, int64_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(static_cast<uint64_t>(b)));
}

namespace wallet {

// The coin limit is the coin label's guard top. Crystals have no guard: their limit is the
// largest balance the store holds, so no balance a save already holds is ever cut down.
inline constexpr int32_t kCoinLimit = 2'000'000'000;
inline constexpr int32_t kCrystalLimit = std::numeric_limits<int32_t>::max();

// `balance` changed by `change` (negative to take), kept within 0 and `limit`. A balance that
// is already outside them (an old save) counts as the bound it passed.
int32_t Saturated(int32_t balance, int64_t change, int32_t limit);

// The coin and crystal balances in memory; each caller stores them at its own moment.
void AddCoins(int64_t amount);
void TakeCoins(int32_t price);
void AddCrystals(int64_t amount);
void TakeCrystals(int32_t price);

}  // namespace wallet

// A price a button hands to a buy method. A negative one would pay the player for buying, so it
// is refused with a log line naming the buyer; false means refused.
bool AcceptPrice(int64_t price, std::string_view buyer);

}  // namespace portlot
