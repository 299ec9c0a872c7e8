// The whole marathon played by the bot with no window, from a new game: the wall time it takes,
// the game time it plays and how many times faster than real time that is. One run; it ends when
// the marathon is over with every prize taken (or after 100 hours of game time, reported).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "engine/Engine.h"
#include "game/bot/Bot.h"
#include "game/marathon/Marafon.h"

namespace {

std::filesystem::path BenchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "portlot-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

void BM_WholeMarathonByBot(benchmark::State& state) {
  const auto dir = BenchDir();
  for (auto _ : state) {
    engine::Engine e({dir, 3, false});
    e.world.LoadSceneNow("Port");
    const portlot::app::AutoplayRun run = portlot::app::PlayWithBot(e, 100.0 * 3600.0, nullptr);
    state.SetIterationTime(run.wallSeconds);
    state.counters["game_h"] = run.gameSeconds / 3600.0;
    state.counters["wall_s"] = run.wallSeconds;
    state.counters["x_real_time"] = run.gameSeconds / run.wallSeconds;
    state.counters["level"] = portlot::Marafon::lvl;
    state.counters["prizes"] = portlot::bot::Bot::PrizesTaken();
    if (!run.marathonOver) state.SkipWithError("the marathon was not over after 100 hours of game time");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeMarathonByBot)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
