#pragma once
// How the game writes and adds money. Balances are 32-bit; a sum past the largest value wraps
// (the coin label's guard brings a wrapped balance back), through defined arithmetic.
#include <cstdint>
#include <string>
#include <string_view>

namespace portlot {

// "N0": whole number with "," between thousands: 10000000 -> "10,000,000", -1500 -> "-1,500".
std::string FormatN0(int64_t value);
// Money as the game shows it: "N0" followed by "$".
inline std::string Money(int64_t value) { return FormatN0(value) + "$"; }

// 32-bit sums and differences that wrap instead of overflowing.
inline int32_t WrapAdd(int32_t a, int64_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(static_cast<uint64_t>(b)));
}
inline int32_t WrapSub(int32_t a, int64_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(static_cast<uint64_t>(b)));
}

// A price a button hands to a buy method. A negative one would pay the player for buying, so it
// is refused with a log line naming the buyer; false means refused.
bool AcceptPrice(int64_t price, std::string_view buyer);

}  // namespace portlot
