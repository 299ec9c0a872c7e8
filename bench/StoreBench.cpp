#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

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

// A frame with ten changed keys while another program holds the save's write lock: the commit
// fails at once and keeps the changes (with no pause between attempts, every frame tries).
void BM_StoreTenKeyFrameWhileLocked(benchmark::State& state) {
  BenchFolder folder;
  const fs::path file = folder.Path() / "portlot.db";
  auto store = engine::Store::Open(file, [](const std::string&) {}, {1.0, 0.0});
  const std::vector<std::string> keys = FillStore(*store);
  sqlite3* other = nullptr;
  sqlite3_open(file.c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  int32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t k = 0; k < 10; ++k)
      store->SetInt(keys[k * 17], frame);
    store->CommitFrame();
  }
  // What was measured held to the end: the lock kept every commit from going through.
  if (store->SaveProblem() != engine::Store::Problem::kLocked || !store->HasPending())
    state.SkipWithError("the save was not locked for the whole run");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(BM_StoreTenKeyFrameWhileLocked)->Repetitions(5)->ReportAggregatesOnly(true);

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The same frame commits by hand through SQLite: one prepared upsert, WAL, synchronous=NORMAL.
// The log is checkpointed where SQLite would do it by itself (1000 pages), but timed apart.
class RawSqlite {
 public:
  RawSqlite(const fs::path& file, const std::vector<std::string>& keys) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db_,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT,"
                 " CHECK ((int_value IS NULL) <> (text_value IS NULL))) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, NULL)", -1,
                       &upsert_, nullptr);
    sqlite3_wal_hook(db_, [](void* self, sqlite3*, const char*, int pages) {
      static_cast<RawSqlite*>(self)->logPages_ = pages;
      return SQLITE_OK;
    }, this);
    Commit(keys, 0, keys.size(), 1);
    Checkpoint();
  }
  ~RawSqlite() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  void Commit(const std::vector<std::string>& keys, size_t first, size_t count, int32_t value, size_t stride = 1) {
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (size_t k = 0; k < count; ++k) {
      const std::string& key = keys[(first + k * stride) % keys.size()];
      sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert_, 2, value);
      sqlite3_step(upsert_);
      sqlite3_reset(upsert_);
    }
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  bool LogFull() const { return logPages_ >= 1000; }
  void Checkpoint() {
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    logPages_ = 0;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  int logPages_ = 0;
};

// The other way to keep a save: every key written out again into a new file that replaces the
// old one (no sync, like the log's commits).
void RewriteWholeFile(const fs::path& file, const std::vector<std::string>& keys, const std::vector<int32_t>& values) {
  const fs::path temporary = file.string() + ".new";
  if (FILE* f = std::fopen(temporary.c_str(), "wb")) {
    for (size_t k = 0; k < keys.size(); ++k) std::fprintf(f, "%s=%d\n", keys[k].c_str(), values[k]);
    std::fclose(f);
  }
  fs::rename(temporary, file);
}

// The log's checkpoint counter (bytes 12..15 of its header): it moves on when a commit starts
// the log afresh, which is the commit after the one that checkpointed.
uint32_t CheckpointSequence(const fs::path& wal) {
  unsigned char header[16] = {};
  if (FILE* f = std::fopen(wal.c_str(), "rb")) {
    if (std::fread(header, 1, sizeof header, f) != sizeof header) std::memset(header, 0, sizeof header);
    std::fclose(f);
  }
  return static_cast<uint32_t>(header[12]) << 24 | header[13] << 16 | header[14] << 8 | header[15];
}

// One frame's commit of ten changed keys: the store's median, against the same commits through
// SQLite by hand and through a rewrite of the whole key set, measured side by side in one run.
// Commits during which the store checkpointed its log are counted apart with their cost.
void BM_StoreCommitCompared(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
  BenchFolder folder;
  auto store = engine::Store::Open(folder.Path() / "portlot.db");
  const std::vector<std::string> keys = FillStore(*store);
  RawSqlite raw(folder.Path() / "raw.db", keys);
  std::vector<int32_t> values(keys.size(), 0);
  const fs::path wal = folder.Path() / "portlot.db-wal";
  std::vector<double> storeTimes, rawTimes, rewriteTimes, rawCheckpoints;
  std::vector<size_t> storeCheckpoints;
  uint32_t sequence = CheckpointSequence(wal);
  int32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t k = 0; k < 10; ++k) store->SetInt(keys[k * 17], frame);
    const auto t0 = Clock::now();
    store->CommitFrame();
    const auto t1 = Clock::now();
    raw.Commit(keys, 0, 10, frame, 17);
    const auto t2 = Clock::now();
    if (raw.LogFull()) {
      raw.Checkpoint();
      rawCheckpoints.push_back(micros(Clock::now() - t2));
    }
    for (size_t k = 0; k < 10; ++k) values[k * 17] = frame;
    const auto t3 = Clock::now();
    RewriteWholeFile(folder.Path() / "rewrite.txt", keys, values);
    const auto t4 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    storeTimes.push_back(micros(t1 - t0));
    rawTimes.push_back(micros(t2 - t1));
    rewriteTimes.push_back(micros(t4 - t3));
    const uint32_t now = CheckpointSequence(wal);
    if (now != sequence && storeTimes.size() >= 2) storeCheckpoints.push_back(storeTimes.size() - 2);
    sequence = now;
  }
  std::vector<double> plain, checkpointed;
  for (size_t i = 0; i < storeTimes.size(); ++i)
    (std::find(storeCheckpoints.begin(), storeCheckpoints.end(), i) != storeCheckpoints.end() ? checkpointed : plain)
        .push_back(storeTimes[i]);
  const double storeMedian = Median(plain), rawMedian = Median(rawTimes), rewriteMedian = Median(rewriteTimes);
  state.counters["store_us"] = storeMedian;
  state.counters["sqlite_us"] = rawMedian;
  state.counters["rewrite_us"] = rewriteMedian;
  state.counters["store_per_sqlite"] = rawMedian > 0 ? storeMedian / rawMedian : 0.0;
  state.counters["store_per_rewrite"] = rewriteMedian > 0 ? storeMedian / rewriteMedian : 0.0;
  state.counters["checkpoints"] = static_cast<double>(checkpointed.size());
  state.counters["store_checkpoint_us"] = Median(checkpointed);
  state.counters["sqlite_checkpoint_us"] = Median(rawCheckpoints);
  state.SetLabel("time: mean of the store's commits with checkpoints; counters: medians with checkpoints apart");
  if (store->GetInt(keys[17], -1) != frame) state.SkipWithError("the store lost a commit");
}
BENCHMARK(BM_StoreCommitCompared)->Iterations(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
