// Headless frames: the engine's own cost per frame with many components, and the Port scene.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Joystick.h"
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
        for (int j = 0; j < 10; ++j)
          group.AddChild("item").Add<Drifter>();
      }
    });
    e.world.LoadSceneNow("Bench1000");
    for (auto _ : state)
      e.Frame(1.0 / 60.0);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameThousandComponents)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_FramePortScene(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    e.world.LoadSceneNow("Port");
    for (auto _ : state)
      e.Frame(1.0 / 60.0);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FramePortScene)->Repetitions(10)->ReportAggregatesOnly(true);

int FullLots(engine::Engine& e, int& lots) {
  int full = 0;
  lots = 0;
  for (auto* l : e.world.ComponentsOfClass("SpawnLot"))
    full += static_cast<portlot::SpawnLot*>(l)->full, ++lots;
  for (auto* l : e.world.ComponentsOfClass("SpawnLotEx"))
    full += static_cast<portlot::SpawnLotEx*>(l)->full, ++lots;
  return full;
}

// The yard in play: every lot holds a container whose buy menu was opened and which was then
// bought and revealed its car, nobody has decided yet (so no lot may empty), and the character
// walks a wide circle through the yard. Every lot is checked full before and after.
void BM_FramePortEveryLotFull(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    e.world.LoadSceneNow("Port");
    e.Frame(1.0 / 60.0);
    portlot::CoinText::Coin() = 1'000'000'000;
    portlot::DiamondsText::Diamonds() = 1000;
    for (auto* c : e.world.ComponentsOfClass("Container")) {
      auto* container = static_cast<portlot::Container*>(c);
      container->Open();
      container->Buy(1);
    }
    for (auto* c : e.world.ComponentsOfClass("ContainerEx")) {
      auto* container = static_cast<portlot::ContainerEx*>(c);
      container->Open();
      container->Buy(1);
    }
    auto* stick = e.world.FindComponent<engine::FixedJoystick>();
    if (!stick) {
      state.SkipWithError("the Port has no joystick");
      return;
    }
    stick->SetInput({0.2f, 1.0f});
    e.input.SetAxis("Look X", 0.15f);
    for (int i = 0; i < 11 * 60; ++i)
      e.Frame(1.0 / 60.0);  // the reveals are over
    int lots = 0;
    if (FullLots(e, lots) != lots || lots == 0) state.SkipWithError("not every lot is full at the start");
    engine::Object* player = e.world.FindWithTag("Player");
    glm::vec3 last = player ? player->Position() : glm::vec3(0.0f);
    double walked = 0.0;  // metres the character covered while measured
    for (auto _ : state) {
      e.Frame(1.0 / 60.0);
      const glm::vec3 at = player ? player->Position() : last;
      walked += glm::length(at - last);
      last = at;
    }
    if (walked <= 0.0) state.SkipWithError("the character did not walk");
    if (FullLots(e, lots) != lots) state.SkipWithError("a lot emptied during the measurement");
    state.counters["lots"] = lots;
    state.counters["game_s"] = e.time.time;
    state.counters["walked_m"] = walked;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FramePortEveryLotFull)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
