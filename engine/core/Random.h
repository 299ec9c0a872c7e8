#pragma once
// The run's random generator: integer ranges with the lower bound included and the upper bound
// excluded, seedable, and with queued values so tests can decide the next draws.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  // A whole number from lo up to but not including hi; lo when the range is empty.
  int Range(int lo, int hi);
  // A number from lo to hi, both included.
  float Range(float lo, float hi);

  // The next integer draws return these values, in order.
  void Queue(const std::vector<int>& values) { queued_.insert(queued_.end(), values.begin(), values.end()); }
  size_t QueuedCount() const { return queued_.size(); }
  void ClearQueue() { queued_.clear(); }
  // Told when a queued value does not fit the draw that takes it.
  std::function<void(const std::string&)> onQueueMismatch;

 private:
  uint64_t Next();
  uint64_t state_[4];
  std::deque<int> queued_;
};

}  // namespace engine
