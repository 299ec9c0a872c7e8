#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <cstdlib>
#include <filesystem>
#include <map>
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

// The same frame commits by hand through SQLite, set up as the store sets up its connection:
// the same table, the same prepared statements (BEGIN IMMEDIATE, the upsert with both value
// columns bound, COMMIT), WAL, synchronous=NORMAL, the same log size limit, no busy wait, no
// mutex, the same defensive settings. The log is checkpointed where SQLite would do it by itself
// (1000 pages), but timed apart.
class RawSqlite {
 public:
  RawSqlite(const fs::path& file, const std::vector<std::string>& keys) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_exec(db_,
                 "PRAGMA application_id = 1347178324; PRAGMA user_version = 1;"
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT,"
                 " CHECK ((int_value IS NULL) <> (text_value IS NULL))) WITHOUT ROWID;"
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                 "PRAGMA journal_size_limit = 4194304",
                 nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, 0);
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    upsert_ = Prepare("INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, ?3)");
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
          static_cast<RawSqlite*>(self)->logPages_ = pages;
          return SQLITE_OK;
        },
        this);
    // Filled as FillStore fills the store: key number i holds i.
    Step(begin_);
    for (size_t k = 0; k < keys.size(); ++k)
      Upsert(keys[k], static_cast<int32_t>(k));
    Step(commit_);
    Checkpoint();
  }
  ~RawSqlite() {
    for (sqlite3_stmt* statement : {begin_, commit_, upsert_})
      sqlite3_finalize(statement);
    sqlite3_close(db_);
  }
  // Sets `count` keys from `first` on, `stride` apart, to `value` in one transaction. False when
  // any step failed.
  bool Commit(const std::vector<std::string>& keys, size_t first, size_t count, int32_t value, size_t stride = 1) {
    bool ok = Step(begin_);
    for (size_t k = 0; k < count; ++k) {
      ok = Upsert(keys[(first + k * stride) % keys.size()], value) && ok;
    }
    return Step(commit_) && ok;
  }
  bool LogFull() const { return logPages_ >= 1000; }
  void Checkpoint() {
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    logPages_ = 0;
  }

 private:
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return statement;
  }
  bool Upsert(const std::string& key, int32_t value) {
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert_, 2, value);
    sqlite3_bind_null(upsert_, 3);
    return Step(upsert_);
  }
  static bool Step(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
  }
  sqlite3* db_ = nullptr;
  sqlite3_stmt *begin_ = nullptr, *commit_ = nullptr, *upsert_ = nullptr;
  int logPages_ = 0;
};

// Every row of a store file, key to its integer, read by hand: both sides must end holding the
// same rows for the comparison to be fair.
std::map<std::string, int64_t> Rows(const fs::path& file) {
  std::map<std::string, int64_t> rows;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, int_value FROM prefs", -1, &select, nullptr);
  while (sqlite3_step(select) == SQLITE_ROW)
    rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] = sqlite3_column_int64(select, 1);
  sqlite3_finalize(select);
  sqlite3_close(db);
  return rows;
}

// The other way to keep a save: every key written out again into a new file that replaces the
// old one (no sync, like the log's commits).
void RewriteWholeFile(const fs::path& file, const std::vector<std::string>& keys, const std::vector<int32_t>& values) {
  const fs::path temporary = file.string() + ".new";
  if (FILE* f = std::fopen(temporary.c_str(), "wb")) {
    for (size_t k = 0; k < keys.size(); ++k)
      std::fprintf(f, "%s=%d\n", keys[k].c_str(), values[k]);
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
    for (size_t k = 0; k < 10; ++k)
      store->SetInt(keys[k * 17], frame);
    // The two take turns going first, so neither gains from what the other left in the caches.
    Clock::duration storeTime{}, rawTime{};
    for (int turn = 0; turn < 2; ++turn) {
      const auto t0 = Clock::now();
      if ((turn == 0) == (frame % 2 == 0)) {
        store->CommitFrame();
        storeTime = Clock::now() - t0;
      } else {
        if (!raw.Commit(keys, 0, 10, frame, 17)) state.SkipWithError("a raw SQLite commit failed");
        rawTime = Clock::now() - t0;
        if (raw.LogFull()) {
          const auto t2 = Clock::now();
          raw.Checkpoint();
          rawCheckpoints.push_back(micros(Clock::now() - t2));
        }
      }
    }
    for (size_t k = 0; k < 10; ++k)
      values[k * 17] = frame;
    const auto t3 = Clock::now();
    RewriteWholeFile(folder.Path() / "rewrite.txt", keys, values);
    const auto t4 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(storeTime).count());
    storeTimes.push_back(micros(storeTime));
    rawTimes.push_back(micros(rawTime));
    rewriteTimes.push_back(micros(t4 - t3));
    const uint32_t now = CheckpointSequence(wal);
    if (now != sequence && storeTimes.size() >= 2) storeCheckpoints.push_back(storeTimes.size() - 2);
    sequence = now;
  }
  std::vector<bool> checkpointedAt(storeTimes.size(), false);
  for (const size_t i : storeCheckpoints)
    checkpointedAt[i] = true;
  std::vector<double> plain, checkpointed;
  for (size_t i = 0; i < storeTimes.size(); ++i)
    (checkpointedAt[i] ? checkpointed : plain).push_back(storeTimes[i]);
  // The ratio of medians over the whole run, and over each block of 250 frames: a loaded machine
  // moves both sides together, and the blocks' spread shows how far one figure can be trusted.
  std::vector<double> blockRatios;
  constexpr size_t kBlock = 250;
  for (size_t first = 0; first + kBlock <= storeTimes.size(); first += kBlock) {
    std::vector<double> blockStore, blockRaw(rawTimes.begin() + static_cast<std::ptrdiff_t>(first),
                                             rawTimes.begin() + static_cast<std::ptrdiff_t>(first + kBlock));
    for (size_t i = first; i < first + kBlock; ++i)
      if (!checkpointedAt[i]) blockStore.push_back(storeTimes[i]);
    const double blockRawMedian = Median(blockRaw);
    if (blockRawMedian > 0) blockRatios.push_back(Median(blockStore) / blockRawMedian);
  }
  std::sort(blockRatios.begin(), blockRatios.end());
  const double storeMedian = Median(plain), rawMedian = Median(rawTimes), rewriteMedian = Median(rewriteTimes);
  state.counters["store_us"] = storeMedian;
  state.counters["sqlite_us"] = rawMedian;
  state.counters["rewrite_us"] = rewriteMedian;
  state.counters["store_per_sqlite"] = rawMedian > 0 ? storeMedian / rawMedian : 0.0;
  state.counters["store_per_sqlite_blocks_median"] = Median(blockRatios);
  state.counters["store_per_sqlite_blocks_min"] = blockRatios.empty() ? 0.0 : blockRatios.front();
  state.counters["store_per_sqlite_blocks_max"] = blockRatios.empty() ? 0.0 : blockRatios.back();
  state.counters["store_per_rewrite"] = rewriteMedian > 0 ? storeMedian / rewriteMedian : 0.0;
  state.counters["checkpoints"] = static_cast<double>(checkpointed.size());
  state.counters["store_checkpoint_us"] = Median(checkpointed);
  state.counters["sqlite_checkpoint_us"] = Median(rawCheckpoints);
  state.SetLabel("time: mean of the store's commits with checkpoints; counters: medians with checkpoints apart");
  if (store->GetInt(keys[17], -1) != frame) state.SkipWithError("the store lost a commit");
  if (Rows(folder.Path() / "portlot.db") != Rows(folder.Path() / "raw.db"))
    state.SkipWithError("the store and raw SQLite ended with different rows");
}
BENCHMARK(BM_StoreCommitCompared)->Iterations(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
