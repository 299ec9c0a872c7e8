#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "portlot-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// About the size of a played save: per-car records, wallet, quest progress.
std::vector<std::string> FillStore(engine::Store& store) {
  std::vector<std::string> keys;
  for (int i = 0; i < 200; ++i) {
    keys.push_back("car_" + std::to_string(i % 40) + "_copy_" + std::to_string(i / 40));
    store.SetInt(keys.back(), i);
  }
  store.CommitFrame();
  return keys;
}

void BM_StoreRead(benchmark::State& state) {
  BenchFolder folder;
  auto store = engine::Store::Open(folder.Path() / "portlot.db");
  const std::vector<std::string> keys = FillStore(*store);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(keys[next], -1));
    next = next + 1 == keys.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_StoreRead)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_StoreTenKeyFrame(benchmark::State& state) {
  BenchFolder folder;
  auto store = engine::Store::Open(folder.Path() / "portlot.db");
  const std::vector<std::string> keys = FillStore(*store);
  int32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t k = 0; k < 10; ++k)
      store->SetInt(keys[k * 17], frame);
    store->CommitFrame();
  }
}
BENCHMARK(BM_StoreTenKeyFrame)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
