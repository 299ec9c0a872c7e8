#pragma once
// The plate patterns that are worth money (three equal digits, mirrored letters, the named letter
// triples...), told apart so the statistics can name the rarest one the player has got.
// Patterns are numbered by the plate price rules, 1 to 11.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace portlot {

inline constexpr int kPlatePatternCount = 11;

struct PlateParts {
  std::string a, e, f;      // the three letters
  int b = 0, c = 0, d = 0;  // the three digits
};

// The twelve letters a plate is written with, drawn 1 to 12; empty for any other number.
const std::string& PlateLetter(int drawn);

// Splits a plate text (letter, three digits, two letters) into its parts; nothing for a text of
// another shape (the prize cars' plates).
std::optional<PlateParts> ParsePlate(std::string_view plate);

// The patterns the plate shows, in rule order.
std::vector<int> PatternsOf(const PlateParts& p);

// How likely a drawn plate shows the pattern: the smaller, the rarer.
double PatternChance(int pattern);

// The rarest of the patterns, or 0 when there is none. Of two equally rare, the first listed.
int RarestOf(const std::vector<int>& patterns);

}  // namespace portlot
