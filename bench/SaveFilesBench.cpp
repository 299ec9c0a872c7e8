// Saves carried to and from JSON files: the time grows with the file, never with its square.
// A hostile file of many keys is refused early, and the largest save the game can hold is
// exported and read back whole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "game/state/SaveFiles.h"
#include "game/state/SaveKeys.h"

namespace {

namespace fs = std::filesystem;
namespace keys = portlot::keys;
using portlot::saves::Entries;

// Each benchmark call makes its own folder, so runs never see each other's files. The object
// deletes that folder when it ends, so a copy of it would delete the same folder twice.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "portlot-bench-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, which is why path_ is taken from pattern only after
    // the call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchFolder() {
    // With an error code remove_all reports a failure without throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Every model with a full garage of copies, each copy's records under both its keys.
Entries LargestSave() {
  Entries entries;
  using F = keys::CarField;
  // Models count from 0 but copies from 1. Each model adds 2 + 8 * kGarageSlots entries before
  // duplicates go: four fields under two keys for each copy.
  for (int m = 0; m < keys::kModelCount; ++m) {
    entries.emplace_back(keys::Car(m), m);
    entries.emplace_back(keys::CarQuantity(m), keys::kGarageSlots);
    for (int k = 1; k <= keys::kGarageSlots; ++k)
      for (bool exact : {false, true}) {
        auto key = [&](F f) { return exact ? keys::CarExact(f, m, k) : keys::CarPlain(f, m, k); };
        entries.emplace_back(key(F::Number), std::string("X777XX"));
        entries.emplace_back(key(F::Region), std::string("777"));
        // The cost differs by model and copy: model 2, copy 3 gives 2003.
        entries.emplace_back(key(F::Cost), 1000 * m + k);
        entries.emplace_back(key(F::NumberCost), 10000);
      }
  }
  entries.emplace_back(std::string(keys::kCoins), 2000000000);
  // unique drops only neighbours, so equal keys must first be sorted together; the first of each
  // group stays.
  std::sort(entries.begin(), entries.end());
  entries.erase(
      std::unique(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
      entries.end());
  return entries;
}

void BM_ReadRefusesAFileOfManyKeys(benchmark::State& state) {
  BenchFolder dir;
  const fs::path file = dir.Path() / "hostile.json";
  {
    // The inner scope closes the stream, so the whole file is written out before the first read.
    std::ofstream out(file);
    out << "{\"format\": \"portlot-save\", \"formatVersion\": 1, \"keys\": {";
    for (int64_t n = 0; n < state.range(0); ++n)
      out << (n ? ", " : "") << "\"CarNumber" << n << "_1\": \"A\"";
    out << "}}";
  }
  for (auto _ : state) {
    auto save = portlot::saves::Read(file);
    // Refusal is the expected result here: a read that succeeds, or fails for another reason,
    // marks the run as failed.
    if (save.error.find("more than") == std::string::npos) state.SkipWithError(save.error.c_str());
    benchmark::DoNotOptimize(save);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadRefusesAFileOfManyKeys)->Arg(50000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_ExportTheLargestSave(benchmark::State& state) {
  BenchFolder dir;
  const Entries entries = LargestSave();
  for (auto _ : state) {
    // Every pass writes to the same path, so passes after the first meet an existing file.
    auto outcome = portlot::saves::Export(entries, dir.Path() / "largest.json");
    if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
  }
  state.counters["keys"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_ExportTheLargestSave)->Unit(benchmark::kMillisecond);

void BM_ReadTheLargestSave(benchmark::State& state) {
  BenchFolder dir;
  const Entries entries = LargestSave();
  const fs::path file = dir.Path() / "largest.json";
  // Exported once before the loop, so only reading is timed.
  if (!portlot::saves::Export(entries, file).ok) throw std::runtime_error("the export failed");
  for (auto _ : state) {
    auto save = portlot::saves::Read(file);
    if (!save.error.empty()) state.SkipWithError(save.error.c_str());
    benchmark::DoNotOptimize(save);
  }
  state.counters["keys"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_ReadTheLargestSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
