#include "game/state/Money.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/state/CoinText.h"
#include "game/state/DiamondsText.h"

namespace portlot {

std::string FormatN0(int64_t value) {
  const bool negative = value < 0;
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out += '-';
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Money(int64_t value, Lang lang) {
  return FormatCount(value, lang) + "$";
}
std::string Money(int64_t value) {
  return Money(value, ShownLanguage());
}

namespace wallet {

int32_t Saturated(int32_t balance, int64_t change, int32_t limit) {
  // Every 32-bit balance and every change within twice the 32-bit range stays exact in 64 bits;
  // a larger change saturates in any case.
  constexpr int64_t kReach = int64_t{1} << 33;
  const int64_t from = std::clamp<int64_t>(balance, 0, limit);
  const int64_t to = from + std::clamp<int64_t>(change, -kReach, kReach);
  return static_cast<int32_t>(std::clamp<int64_t>(to, 0, limit));
}

// A coin balance the label's guard would mend (one that wrapped in an old save) is mended first.
void AddCoins(int64_t amount) {
  CoinText::Coin() = Saturated(CoinText::Guarded(CoinText::Coin()), amount, kCoinLimit);
}
void TakeCoins(int32_t price) {
  AddCoins(-static_cast<int64_t>(price));
}
void AddCrystals(int64_t amount) {
  DiamondsText::Diamonds() = Saturated(DiamondsText::Diamonds(), amount, kCrystalLimit);
}
void TakeCrystals(int32_t price) {
  AddCrystals(-static_cast<int64_t>(price));
}

}  // namespace wallet

bool AcceptPrice(int64_t price, std::string_view buyer) {
  if (price >= 0) return true;
  engine::DebugLog(std::string(buyer) + ": refused a negative price (" + std::to_string(price) + ")");
  return false;
}

}  // namespace portlot
