// Headless frames: the engine's own cost per frame with many components, and the Port scene.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/state/CoinText.h"
#include "game/state/DiamondsText.h"
#include "game/yard/Container.h"
#include "game/yard/ContainerEx.h"
#include "game/yard/SpawnLot.h"
#include "game/yard/SpawnLotEx.h"

namespace {

// A little work, as a typical game component does each frame: keep a timer, move its object.
class Drifter : public engine::Component {
 public:
  void OnFrame() override {
    elapsed_ += static_cast<float>(engine::GetTime().deltaTime);
    GetObject().localPosition.x = elapsed_ * 0.5f;
    if (elapsed_ > 100.0f) elapsed_ = 0.0f;
  }

 private:
  float elapsed_ = 0.0f;
};

std::filesystem::path BenchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "portlot-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

void BM_FrameThousandComponents(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    engine::World::RegisterScene("Bench1000", [](engine::Scene& s) {
      for (int i = 0; i < 100; ++i) {
        engine::Object& group = s.CreateObject("group" + std::to_string(i));
        for (int j = 0; j < 10; ++j) group.AddChild("item").Add<Drifter>();
      }
    });
    e.world.LoadSceneNow("Bench1000");
    for (auto _ : state) e.Frame(1.0 / 60.0);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameThousandComponents)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_FramePortScene(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    e.world.LoadSceneNow("Port");
    for (auto _ : state) e.Frame(1.0 / 60.0);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FramePortScene)->Repetitions(10)->ReportAggregatesOnly(true);

// The yard in play: every lot holds a container that has been bought and revealed its car, and
// nobody has decided yet, so no lot empties while the benchmark runs.
void BM_FramePortEveryLotFull(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    e.world.LoadSceneNow("Port");
    e.Frame(1.0 / 60.0);
    portlot::CoinText::Coin = 1'000'000'000;
    portlot::DiamondsText::Diamonds = 1000;
    for (auto* c : e.world.ComponentsOfClass("Container")) static_cast<portlot::Container*>(c)->Buy(1);
    for (auto* c : e.world.ComponentsOfClass("ContainerEx")) static_cast<portlot::ContainerEx*>(c)->Buy(1);
    for (int i = 0; i < 11 * 60; ++i) e.Frame(1.0 / 60.0);
    int full = 0, lots = 0;
    for (auto* l : e.world.ComponentsOfClass("SpawnLot")) full += static_cast<portlot::SpawnLot*>(l)->full, ++lots;
    for (auto* l : e.world.ComponentsOfClass("SpawnLotEx")) full += static_cast<portlot::SpawnLotEx*>(l)->full, ++lots;
    if (full != lots || lots == 0) state.SkipWithError("not every lot is full");
    for (auto _ : state) e.Frame(1.0 / 60.0);
    state.counters["lots"] = lots;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FramePortEveryLotFull)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
