// A headless frame of the driving scene with the car driving laps of the course: the throttle
// held and the wheel turned toward the next gate, as a player steers with the keys; physics
// steps, wheel rays, chase camera and lap timer included. The car must still be driving on its
// four wheels at the end, and have finished laps.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/physics/Vehicle.h"
#include "game/race/CarDrive.h"
#include "game/race/LapTimer.h"

namespace {

std::filesystem::path BenchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "portlot-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

void BM_RaceFrameDriving(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    e.world.LoadSceneNow("Port_race");
    auto* drive = e.world.FindComponent<portlot::CarDrive>();
    auto* timer = e.world.FindComponent<portlot::LapTimer>();
    if (!drive || !drive->car || !timer) {
      state.SkipWithError("the driving scene has no car or no course");
      return;
    }
    engine::Object& car = drive->GetObject();
    // The wheel toward the next gate, a little beyond its centre, as the keys give it.
    auto steer = [&] {
      const glm::vec3 target = timer->Gates[static_cast<size_t>(timer->nextGate)]->Position();
      glm::vec3 to = target - car.Position();
      to.y = 0.0f;
      const float side = glm::dot(glm::normalize(to), car.Right());
      e.input.SetAxis("Horizontal", side > 0.05f ? 1.0f : side < -0.05f ? -1.0f : 0.0f);
      e.input.SetAxis("Vertical", 0.8f);
    };
    for (int i = 0; i < 120; ++i) {
      steer();
      e.Frame(1.0 / 60.0);
    }
    for (auto _ : state) {
      steer();
      e.Frame(1.0 / 60.0);
    }
    if (drive->speed < 1.0f || drive->car->WheelsOnGround() != 4 || (state.iterations() > 6000 && timer->laps == 0))
      state.SkipWithError("the car stopped driving its laps during the run");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RaceFrameDriving)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
