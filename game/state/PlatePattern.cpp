/*
 * Takes a plate text apart from front to back, lists the patterns it shows and ranks them by how
 * seldom they are drawn. ParsePlate passes one shrinking view through TakeLetter and TakeDigit.
 * Its parts go to PatternsOf, whose rule numbers are what PatternChance and RarestOf work on. The
 * only shared data is the constant letter table.
 */
#include "game/state/PlatePattern.h"

#include <array>

namespace portlot {

namespace {
// The eleventh entry is Cyrillic U+0423, more than one byte in UTF-8, so letters are compared and
// removed as strings, not as single chars.
const std::array<std::string, 12> kLetters{"A", "B", "E", "K", "M", "H", "O", "P", "C", "T", "\u0423", "X"};
// Gives PlateLetter something that outlives the call to refer to when the number is out of range.
const std::string kNone;

// One plate letter at the front of `text`, as the generator writes them.
std::optional<std::string> TakeLetter(std::string_view& text) {
  for (int n = 1; n <= 12; ++n) {
    const std::string& letter = PlateLetter(n);
    if (text.substr(0, letter.size()) == letter) {
      text.remove_prefix(letter.size());
      return letter;
    }
  }
  return std::nullopt;
}

std::optional<int> TakeDigit(std::string_view& text) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  const int digit = text[0] - '0';
  text.remove_prefix(1);
  return digit;
}
}  // namespace

const std::string& PlateLetter(int drawn) {
  return drawn >= 1 && drawn <= 12 ? kLetters[static_cast<size_t>(drawn - 1)] : kNone;
}

std::optional<PlateParts> ParsePlate(std::string_view plate) {
  PlateParts p;
  auto a = TakeLetter(plate);
  // The declarators run left to right, so b, c and d get the digits in plate order. A failed take
  // leaves the text as it was, and the check below rejects the plate.
  auto b = TakeDigit(plate), c = TakeDigit(plate), d = TakeDigit(plate);
  auto e = TakeLetter(plate);
  auto f = TakeLetter(plate);
  if (!a || !b || !c || !d || !e || !f || !plate.empty()) return std::nullopt;
  return PlateParts{*a, *e, *f, *b, *c, *d};
}

std::vector<int> PatternsOf(const PlateParts& p) {
  const bool sameDigits = p.b == p.c && p.c == p.d;
  const bool sameLetters = p.a == p.e && p.e == p.f;
  auto letters = [&](const char* x, const char* y, const char* z) { return p.a == x && p.e == y && p.f == z; };
  // Slot 0 is a filler so that the index equals the rule number. Rules overlap: "O000OO" gives 1,
  // 2, 3 and 4.
  const bool rule[kPlatePatternCount + 1] = {
      false,
      sameDigits,
      sameLetters,
      sameDigits && sameLetters,
      sameDigits && sameLetters && p.a == "O" && p.b == 0,
      p.b == p.d && p.b != p.c,
      p.a == p.f && p.a != p.e,
      letters("X", "E", "P"),
      letters("A", "\u0423", "E"),
      letters("X", "A", "M"),
      letters("M", "E", "P"),
      letters("H", "E", "T"),
  };
  std::vector<int> found;
  for (int n = 1; n <= kPlatePatternCount; ++n)
    if (rule[n]) found.push_back(n);
  return found;
}

double PatternChance(int pattern) {
  // Nine digits (0 to 8) and twelve letters are drawn evenly: 729 digit triples, 1,728 letter
  // triples.
  constexpr double digits = 729.0, letters = 1728.0;
  switch (pattern) {
    case 1:
      return 9 / digits;
    case 2:
      return 12 / letters;
    case 3:
      return 9 / digits * 12 / letters;
    case 4:
      return 1 / digits / letters;
    case 5:
      return 72 / digits;  // 9 outer digits, 8 different middles
    case 6:
      return 132 / letters;  // 12 outer letters, 11 different middles
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
      return 1 / letters;
    default:
      return 1.0;
  }
}

// For patterns 1, 2, 3 and 4 the chances are 1/81, 1/144, 1/11,664 and 1/1,259,712, so 4 wins.
int RarestOf(const std::vector<int>& patterns) {
  int rarest = 0;
  for (int p : patterns)
    if (rarest == 0 || PatternChance(p) < PatternChance(rarest)) rarest = p;
  return rarest;
}

}  // namespace portlot
