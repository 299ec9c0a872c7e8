#include "game/state/GarageBays.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "game/state/SaveKeys.h"

namespace portlot::bays {

namespace {

using keys::CarField;

// How many copies of one model are looked at, the newest first: a save edited by hand may hold
// a count in the millions, and the garage shows 24 cars at most.
constexpr int kCopiesLookedAt = 4 * keys::kGarageSlots;

}  // namespace

std::vector<StoredCopy> InBayOrder() {
  auto& prefs = engine::Prefs();
  std::vector<StoredCopy> cars;
  for (int m = 0; m < keys::kModelCount; ++m) {
    if (!prefs.HasKey(keys::Car(m))) continue;
    const int count = prefs.GetInt(keys::CarQuantity(m), 0);
    for (int k = count, seen = 0; k >= 1 && seen < kCopiesLookedAt; --k, ++seen) {
      const int arrival = std::max(0, records::GetInt(CarField::Arrival, m, k, 0));
      cars.push_back({m, k, arrival});
    }
  }
  // Cars without a record keep the old order among themselves, ahead of the recorded ones.
  std::stable_sort(cars.begin(), cars.end(),
                   [](const StoredCopy& a, const StoredCopy& b) { return a.arrival < b.arrival; });
  return cars;
}

void StampMissing(std::vector<StoredCopy>& cars) {
  if (std::none_of(cars.begin(), cars.end(), [](const StoredCopy& c) { return c.arrival == 0; })) return;
  // Numbered again from 1 in their order: the unrecorded ones first, as they stand.
  int next = 0;
  for (StoredCopy& car : cars) {
    car.arrival = ++next;
    records::SetInt(CarField::Arrival, car.model, car.copy, car.arrival);
  }
}

int NextArrival() {
  int last = 0;
  for (const StoredCopy& car : InBayOrder())
    last = std::max(last, car.arrival);
  return last < std::numeric_limits<int>::max() ? last + 1 : last;
}

}  // namespace portlot::bays
