// The log: the cost of one advert-sized line written to the file (rotation included), and of a
// line written while the disk refuses every write (held, then only counted).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace {

std::filesystem::path BenchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "portlot-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

void BM_LogLineToFile(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    engine::Log log;
    log.SetEcho(false);
    log.KeepLines(false);
    log.OpenFile(dir / "bench.log");
    for (auto _ : state)
      log.Write("ads: interstitial shown after 180 s of play (house network)");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LogLineToFile);

void BM_LogLineToFullDisk(benchmark::State& state) {
  engine::Log log;
  log.SetEcho(false);
  log.KeepLines(false);
  log.OpenFile("/dev/full");
  for (auto _ : state)
    log.Write("ads: interstitial shown after 180 s of play (house network)");
}
BENCHMARK(BM_LogLineToFullDisk);

}  // namespace

BENCHMARK_MAIN();
