// Headless frames: the engine's own cost per frame with many components, and the Port scene.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"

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

}  // namespace

BENCHMARK_MAIN();
