/*
 * Expands one 64-bit seed into four words of state and draws integers and floats from them.
 * Integer draws take queued values first and leave the generator untouched while any remain. Float
 * draws ignore the queue.
 */
#include "engine/core/Random.h"

#include <fmt/format.h>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
  // SplitMix advances seed by reference, so the four words all differ and the state cannot be all
  // zero, where Next would stay stuck.
  for (auto& s : state_)
    s = SplitMix(seed);
}

// xoshiro256**: fast, and the same sequence on every machine for a given seed.
uint64_t Random::Next() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int lo, int hi) {
  if (!queued_.empty()) {
    const int v = queued_.front();
    queued_.pop_front();
    const bool fits = hi <= lo ? v == lo : (v >= lo && v < hi);
    if (!fits && onQueueMismatch)
      onQueueMismatch(fmt::format("queued value {} is outside the draw's range {} to {} (excluded)", v, lo, hi));
    return v;
  }
  if (hi <= lo) return lo;
  // Widened before subtracting: INT_MIN to INT_MAX spans 4294967295, too much for an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do
    r = Next();
  while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::Range(float lo, float hi) {
  // The shift leaves 53 bits, at most 9007199254740991, so unit can reach exactly 1.
  const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740991.0);
  return static_cast<float>(lo + (hi - lo) * unit);
}

}  // namespace engine
