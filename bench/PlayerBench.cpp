// A headless Port frame with the character walking: the joystick held forward while the camera
// turns, so the character walks a wide circle through the yard, physics steps included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Joystick.h"

namespace {

std::filesystem::path BenchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "portlot-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

void BM_PortFrameWalking(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    e.world.LoadSceneNow("Port");
    auto* stick = e.world.FindComponent<engine::FixedJoystick>();
    if (!stick) {
      state.SkipWithError("the Port has no joystick");
      return;
    }
    stick->SetInput({0.2f, 1.0f});
    e.input.SetAxis("Look X", 0.15f);
    for (int i = 0; i < 120; ++i)
      e.Frame(1.0 / 60.0);  // up to walking speed
    for (auto _ : state)
      e.Frame(1.0 / 60.0);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PortFrameWalking)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
