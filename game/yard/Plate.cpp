/*
 * Draws a random licence plate on request, prices it and publishes the result. OnFrame answers the
 * shared Go flag by calling Generate, which fills the plate's fields and labels, then the static
 * plate texts of both container classes, then the price totals. PriceOf depends on its arguments
 * alone, so ExpectedPlatePrice can run it over every possible plate.
 */
#include "game/yard/Plate.h"

#include <array>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/Money.h"
#include "game/state/PlatePattern.h"
#include "game/yard/Container.h"
#include "game/yard/ContainerEx.h"

namespace portlot {

namespace {
const std::array<std::string, 10> kRegions{"777", "78", "20", "63", "70", "76", "27", "74", "73", "16"};
const std::string kNone;
}  // namespace

const std::string& Plate::Letter(int drawn) {
  return PlateLetter(drawn);
}

const std::string& Plate::RegionCode(int drawn) {
  // Draw 1 gives "777" and draw 10 gives "16". Other numbers get kNone, a lasting object that the
  // returned reference can point to.
  return drawn >= 1 && drawn <= 10 ? kRegions[static_cast<size_t>(drawn - 1)] : kNone;
}

void Plate::OnFrame() {
  // Go is shared, so with several generators the first to run takes the request.
  if (Go()) {
    Generate();
    Go() = false;
  }
}

// A plate with three equal letters and three equal digits earns 1,000,000 twice plus 8,000,000, so
// 10,000,000 in all. The mirror rules exclude such triples: X121EX earns 200,000 for its digits
// and 200,000 for its letters.
int Plate::PriceOf(const std::string& a, int b, int c, int d, const std::string& e, const std::string& f) {
  const bool sameDigits = b == c && c == d;
  const bool sameLetters = a == e && e == f;
  auto letters = [&](const char* x, const char* y, const char* z) { return a == x && e == y && f == z; };
  int price = 0;
  if (sameDigits) price += 1'000'000;
  if (sameLetters) price += 1'000'000;
  if (sameDigits && sameLetters) price += 8'000'000;
  if (sameLetters && a == "O" && sameDigits && b == 0) price += 99'999'999;
  if (b == d && b != c) price += 200'000;
  if (a == f && a != e) price += 200'000;
  if (letters("X", "E", "P")) price += 200'000;
  // Strings are compared byte by byte, so this must be the Cyrillic letter; a Latin Y would not
  // match.
  if (letters("A", "\u0423", "E")) price += 200'000;
  if (letters("X", "A", "M")) price += 200'000;
  if (letters("M", "E", "P")) price += 200'000;
  if (letters("H", "E", "T")) price += 200'000;
  return price;
}

void Plate::Generate() {
  auto& rng = engine::Rand();
  // Upper bounds are excluded. These ranges must agree with the loops in ExpectedPlatePrice, or
  // the shown average goes wrong.
  b = rng.Range(0, 9);
  c = rng.Range(0, 9);
  d = rng.Range(0, 9);
  aB = rng.Range(1, 13);
  eB = rng.Range(1, 13);
  fB = rng.Range(1, 13);
  region = rng.Range(1, 11);
  a = Letter(aB);
  aB = 0;
  e = Letter(eB);
  eB = 0;
  const std::string& regionText = RegionCode(region);
  if (TextR) TextR->text = regionText;
  f = Letter(fB);
  fB = 0;
  Number = a + std::to_string(b) + std::to_string(c) + std::to_string(d) + e + f;
  if (TextT) TextT->text = Number;
  // Go does not say which kind of container asked, so both get the plate.
  Container::numberplate() = Number;
  Container::region() = regionText;
  ContainerEx::numberplate() = Number;
  ContainerEx::region() = regionText;
  LastCost() = PriceOf(a, b, c, d, e, f);
  // The sum can outgrow an int, as twenty plates of 109,999,999 would, and plain signed overflow
  // is undefined.
  Cost() = WrapAdd(Cost(), LastCost());
  // Counted last, so whoever sees a new count finds the texts and LastCost already set.
  Drawn() = WrapAdd(Drawn(), 1);
}

namespace {
const auto reflectedPlate = engine::Reflect<Plate>("Plate")
                                .Static("Go", &Plate::Go)
                                .Static("Cost", &Plate::Cost)
                                .Static("Drawn", &Plate::Drawn)
                                .Static("LastCost", &Plate::LastCost)
                                .Static("Claimed", &Plate::Claimed)
                                .Field("a", &Plate::a)
                                .Field("b", &Plate::b)
                                .Field("c", &Plate::c)
                                .Field("d", &Plate::d)
                                .Field("e", &Plate::e)
                                .Field("f", &Plate::f)
                                .Field("aB", &Plate::aB)
                                .Field("eB", &Plate::eB)
                                .Field("fB", &Plate::fB)
                                .Field("region", &Plate::region)
                                .Field("Number", &Plate::Number)
                                .Field("TextT", &Plate::TextT)
                                .Field("TextR", &Plate::TextR)
                                .Method("Generate", &Plate::Generate);
}

}  // namespace portlot
