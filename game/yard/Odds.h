#pragma once
// A container's odds, worked out from the same list and the same draw that its reveal uses, so
// what the player is shown is what the doors open on: each car's share of the draws, and the
// expected return (cars and plate) against the price.
#include <algorithm>
#include <vector>

#include "game/yard/CarsRandomNumber.h"

namespace portlot {

struct OddsLine {
  int entry = 0;  // the first list position that holds the model
  int model = 0;
  int cost = 0;
  int share = 0;  // draws out of Odds::outOf that give this car
};

struct Odds {
  std::vector<OddsLine> lines;  // the cars that can come, the likeliest first
  int outOf = 1;                // how many equally likely draws there are
  double expectedCars = 0.0;    // coins
  double expectedPlate = 0.0;   // coins
  double ExpectedReturn() const { return expectedCars + expectedPlate; }
};

// The average price of a drawn plate, over every plate the generator can draw.
double ExpectedPlatePrice();

// `indexOf(draw)` is the list position the draw opens on (before the reveal's clamp to the list).
template <class Entry, class IndexOf>
Odds OddsOf(const std::vector<Entry>& list, int draws, IndexOf indexOf) {
  Odds odds;
  odds.outOf = draws;
  odds.expectedPlate = ExpectedPlatePrice();
  if (list.empty()) return odds;
  std::vector<int> shares(list.size(), 0);
  for (int draw = 0; draw < draws; ++draw) {
    int n = indexOf(draw);
    // The reveal opens on the last car when the index passes the end of the list.
    if (n >= static_cast<int>(list.size())) n = static_cast<int>(list.size()) - 1;
    if (n >= 0) ++shares[static_cast<size_t>(n)];
  }
  for (size_t i = 0; i < list.size(); ++i) {
    if (shares[i] == 0) continue;
    const Entry& e = list[i];
    auto same = [&](const OddsLine& l) { return l.model == e.CarNumber && l.cost == e.Cost; };
    auto it = std::find_if(odds.lines.begin(), odds.lines.end(), same);
    if (it == odds.lines.end())
      odds.lines.push_back({static_cast<int>(i), e.CarNumber, e.Cost, shares[i]});
    else
      it->share += shares[i];
    odds.expectedCars += static_cast<double>(e.Cost) * shares[i] / draws;
  }
  std::stable_sort(odds.lines.begin(), odds.lines.end(),
                   [](const OddsLine& x, const OddsLine& y) { return x.share > y.share; });
  return odds;
}

// A coin container: a roll of 0 to 999 through the roll table.
template <class Entry>
Odds CoinOdds(const std::vector<Entry>& list) {
  return OddsOf(list, 1000, [](int roll) { return CarsRandomNumber::IndexFor(roll, 0); });
}

// A crystal container: one of the first `choices` cars, evenly.
template <class Entry>
Odds CrystalOdds(const std::vector<Entry>& list, int choices) {
  return OddsOf(list, choices, [](int draw) { return draw; });
}

}  // namespace portlot
