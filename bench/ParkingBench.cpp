// Creating the garage scene with a full garage: 24 stored cars over several models, each placed
// in its slot with its plate, and the free slots recounted.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "game/state/SaveKeys.h"

namespace {

std::filesystem::path BenchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "portlot-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// 24 cars: eight models with three copies each.
void StoreFullGarage() {
  using portlot::keys::CarField;
  namespace records = portlot::records;
  for (int i = 0; i < 8; ++i) {
    const int m = i * 10 + 3;
    engine::Prefs().SetInt(portlot::keys::Car(m), m);
    engine::Prefs().SetInt(portlot::keys::CarQuantity(m), 3);
    for (int k = 1; k <= 3; ++k) {
      records::SetString(CarField::Number, m, k, fmt::format("A{}{}BC", m % 10, k));
      records::SetString(CarField::Region, m, k, "777");
      records::SetInt(CarField::Cost, m, k, 1'000'000 + m);
      records::SetInt(CarField::NumberCost, m, k, 200'000);
    }
  }
  engine::Prefs().CommitFrame();
}

// The scene as it is created: built, every component's creation run, the cars placed.
void BM_CreateParkingScene(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    StoreFullGarage();
    for (auto _ : state) {
      e.world.LoadSceneNow("Parking");
      state.PauseTiming();
      e.store().CommitFrame();
      state.ResumeTiming();
    }
    if (e.store().GetInt(portlot::keys::kFree, -1) != 0) state.SkipWithError("the garage was not full");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CreateParkingScene)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The same, with the frame's store commit of the recounted free slots.
void BM_CreateParkingSceneAndCommit(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    StoreFullGarage();
    for (auto _ : state) {
      e.world.LoadSceneNow("Parking");
      e.store().CommitFrame();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CreateParkingSceneAndCommit)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
