// What one promo-code check costs the player (and anyone guessing at a code): a typed text of a
// code's form against one hash at the shipped costs. Enter may run up to four of these.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Secret.h"

namespace {

void BM_PromoCheck(benchmark::State& state) {
  const std::string hash = engine::HashSecret("harbour", engine::InteractiveHashCosts());
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::MatchesSecret(hash, "lighter"));
}
BENCHMARK(BM_PromoCheck)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
