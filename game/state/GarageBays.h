#pragma once
// The order the garage's bays hold the stored cars in: the order they came in, so a car keeps
// its bay from one visit to the next as long as the cars before it stay (a sale moves the cars
// after it up by one at the next visit; a new car goes after the last). Each copy's arrival is
// its "CarArrival" record. Cars of a save written before that record existed have none: they
// stand first, as such saves always showed them (models in ascending order, the copies of a
// model newest first), and are given their records at the first visit, in that order.
#include <vector>

namespace portlot::bays {

struct StoredCopy {
  int model = 0;
  int copy = 0;     // 1 to the model's stored count
  int arrival = 0;  // 0 for a car that has no arrival record
};

// Every stored car, in bay order. A model's count that is not positive holds no car here; of a
// count beyond any garage's size only the newest copies are looked at (the rest stay stored).
std::vector<StoredCopy> InBayOrder();

// Gives each car of `cars` that has no arrival record one, after those that have: the order of
// `cars` stays as it is from now on.
void StampMissing(std::vector<StoredCopy>& cars);

// The arrival record of a car coming into the garage now: after every car already there.
int NextArrival();

}  // namespace portlot::bays
