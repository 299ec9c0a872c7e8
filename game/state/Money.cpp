#include "game/state/Money.h"

#include "engine/core/Engine.h"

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

bool AcceptPrice(int64_t price, std::string_view buyer) {
  if (price >= 0) return true;
  engine::DebugLog(std::string(buyer) + ": refused a negative price (" + std::to_string(price) + ")");
  return false;
}

}  // namespace portlot
