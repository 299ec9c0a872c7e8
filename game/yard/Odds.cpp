#include "game/yard/Odds.h"

#include "game/yard/Plate.h"

namespace portlot {

double ExpectedPlatePrice() {
  // Every plate the generator can draw, priced by its own rules: digits 0 to 8, letters 1 to 12,
  // all equally likely.
  static const double expected = [] {
    double total = 0.0;
    long plates = 0;
    for (int a = 1; a <= 12; ++a)
      for (int e = 1; e <= 12; ++e)
        for (int f = 1; f <= 12; ++f)
          for (int b = 0; b < 9; ++b)
            for (int c = 0; c < 9; ++c)
              for (int d = 0; d < 9; ++d) {
                total += Plate::PriceOf(Plate::Letter(a), b, c, d, Plate::Letter(e), Plate::Letter(f));
                ++plates;
              }
    return total / static_cast<double>(plates);
  }();
  return expected;
}

}  // namespace portlot
