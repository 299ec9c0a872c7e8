// The whole marathon played by the bot with no window, from a new game: the wall time it takes,
// the game time it plays and how many times faster than real time that is. Five runs, each from
// a seed of its own (1 to 5), so the figures are a median and a spread and not one game's luck;
// a run ends when the marathon is over with every prize taken (or after 100 hours of game time,
// reported).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/Engine.h"
#include "game/bot/Bot.h"
#include "game/marathon/Marafon.h"

namespace {

std::filesystem::path BenchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "portlot-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

constexpr int kSeeds = 5;

void BM_WholeMarathonByBot(benchmark::State& state) {
  static int repetition = 0;
  const uint64_t seed = static_cast<uint64_t>(repetition++ % kSeeds) + 1;
  for (auto _ : state) {
    // Each seed's game starts from a new save and a new engine's fresh game state.
    const auto dir = BenchDir();
    engine::Engine e({dir, seed, false});
    e.world.LoadSceneNow("Port");
    const portlot::app::AutoplayRun run = portlot::app::PlayWithBot(e, 100.0 * 3600.0, nullptr);
    state.SetIterationTime(run.wallSeconds);
    state.counters["game_h"] = run.gameSeconds / 3600.0;
    state.counters["wall_s"] = run.wallSeconds;
    state.counters["x_real_time"] = run.gameSeconds / run.wallSeconds;
    state.counters["level"] = portlot::Marafon::lvl();
    state.counters["prizes"] = portlot::bot::Bot::PrizesTaken();
    state.counters["seed"] = static_cast<double>(seed);
    if (!run.marathonOver) state.SkipWithError("the marathon was not over after 100 hours of game time");
    std::filesystem::remove_all(dir);
  }
}
BENCHMARK(BM_WholeMarathonByBot)
    ->Iterations(1)
    ->Repetitions(kSeeds)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace

BENCHMARK_MAIN();
