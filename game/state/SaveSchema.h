#pragma once
// What every key of a save may hold: its type and its range. A save brought from elsewhere is
// checked against this before it replaces the player's, so a damaged or foreign file can never
// put a value the game does not expect (a level 0, a garage with 30 free slots) into play.
// A new key the game starts to keep belongs here too, or imports of saves holding it are refused.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/Store.h"

namespace portlot::saves {

struct KeyRule {
  enum class Type { Int, Text, DecimalText };  // DecimalText: a whole number 0 or more, as text
  Type type = Type::Int;
  int64_t min = INT32_MIN;  // integers only
  int64_t max = INT32_MAX;
};

// The rule of a key the game keeps, or nothing for a key it does not know.
std::optional<KeyRule> RuleFor(std::string_view key);

// Whether `key` has the form of a promo code's used flag (a code's key prefix, then 5 to 10
// lowercase letters) and no rule of its own. Only such a key costs RuleFor a hash, a slow one on
// purpose (about a tenth of a second), so whoever checks many keys at once (a save file) counts
// these first: a save the game wrote holds at most MostPromoFlags() of them, one a code.
bool MayBePromoFlag(std::string_view key);
size_t MostPromoFlags();

// Empty when `value` is fit for `key`; otherwise what is wrong, naming the key (escaped, so the
// message is safe for the log and the terminal).
std::string Check(std::string_view key, const engine::Store::Value& value);

// The most keys a file may hold and still be a save of this game: every plain key, and every
// model with a full garage of copies, twice over for room to spare. A file with more is refused
// before its keys are looked at one by one.
size_t MostKeys();

}  // namespace portlot::saves
