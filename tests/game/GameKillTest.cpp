// The game killed at random moments while it plays (buying, selling, delivering, selling in the
// garage) and while it recovers a damaged save. After each kill the save opens, passes SQLite's
// integrity check, equals what the store held at the end of some frame, and its car records agree
// with each other and with "Free". The default suite kills a few dozen times; the long suite
// (PORTLOT_KILLS, PORTLOT_RECOVERY_KILLS) a thousand and three hundred.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/garage/SellCar.h"
#include "game/state/SaveKeys.h"
#include "tests/support/FalseWarnings.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::Store;

int FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// A fingerprint of everything the store holds.
uint64_t Digest(const Store& store) {
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](std::string_view bytes) {
    for (const char c : bytes)
      hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash = (hash ^ 0xff) * 1099511628211ull;
  };
  for (const auto& [key, value] : store.Entries()) {
    mix(key);
    if (const auto* number = std::get_if<int32_t>(&value)) {
      PORTLOT_FALSE_WRESTRICT_BEGIN
      mix("i" + std::to_string(*number));
      PORTLOT_FALSE_WRESTRICT_END
    } else {
      mix("t" + std::get<std::string>(value));
    }
  }
  return hash;
}

// What the child tells the parent: the store at the end of a frame, before it is saved, and
// that the save of that frame returned.
struct Report {
  int32_t kind;  // 1: frame ended (digest), 2: its save returned
  uint64_t digest;
};

void Send(int fd, Report report) {
  if (write(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(4);
}

void Call(const char* cls, size_t n, const char* method, int argument = 0) {
  const auto found = engine::GetWorld().ComponentsOfClass(cls);
  const engine::ClassInfo* info = engine::Registry::Get().Find(cls);
  if (n >= found.size() || info == nullptr) return;
  const auto entry = info->methods.find(method);
  if (entry != info->methods.end()) entry->second.call(*found[n], argument);
}

// The child: plays a game generated from `seed` on the save until it is killed.
[[noreturn]] void Play(const fs::path& saveDir, unsigned seed, int reportFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  std::mt19937 random(seed);
  std::unique_ptr<engine::Engine> game;
  try {
    game = std::make_unique<engine::Engine>(engine::EngineOptions{saveDir, seed | 1u, false});
  } catch (...) {
    _exit(2);
  }
  game->frameEndWatchers.push_back([&] { Send(reportFd, {1, Digest(game->store())}); });
  auto frames = [&](int count, double dt) {
    for (int i = 0; i < count; ++i) {
      game->Frame(dt);
      Send(reportFd, {2, 0});
    }
  };
  try {
    game->world.LoadSceneNow("Port");
    frames(1, 0.05);
    auto& prefs = game->store();
    if (!prefs.HasKey(portlot::keys::kFree)) {
      prefs.SetInt(portlot::keys::kFree, portlot::keys::kGarageSlots);
      prefs.SetInt(portlot::keys::kDiamonds, 50);
    }
    for (;;) {
      const int choice = static_cast<int>(random() % 10);
      if (choice < 7) {
        // A container bought, revealed, then sold on the spot or delivered.
        const bool crystal = choice == 6;
        const char* cls = crystal ? "ContainerEx" : "Container";
        const size_t count = engine::GetWorld().ComponentsOfClass(cls).size();
        if (count == 0) {
          frames(5, 0.5);
          continue;
        }
        const size_t n = random() % count;
        Call(cls, n, "Open");
        Call(cls, n, "Buy", crystal ? 1 : static_cast<int>(random() % 200000));
        frames(1, 0.05);
        frames(21, 0.5);
        Call(cls, n, "OpenSell");
        frames(1, 0.05);
        if (random() % 2 == 0) Call(cls, n, "Take");
        Call(cls, n, "Sell");  // a refused delivery leaves the car for sale
        frames(2, 0.05);
      } else {
        // The garage: one stored car sold.
        game->world.LoadSceneNow("Parking");
        frames(2, 0.05);
        std::vector<engine::Component*> slots;
        for (engine::Component* c : engine::GetWorld().ComponentsOfClass("SellCar")) {
          if (static_cast<portlot::garage::SellCar*>(c)->Car) slots.push_back(c);
        }
        if (!slots.empty()) {
          engine::Component* slot = slots[random() % slots.size()];
          const engine::ClassInfo* info = engine::Registry::Get().Find("SellCar");
          info->methods.find("Sell")->second.call(*slot, 0);
          frames(2, 0.05);
        }
        game->world.LoadSceneNow("Port");
        frames(2, 0.05);
      }
    }
  } catch (...) {
    _exit(3);
  }
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    result = sqlite3_step(statement) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                                                   : sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

bool HasRecord(const Store& store, portlot::keys::CarField field, int m, int k) {
  return store.HasKey(portlot::keys::CarExact(field, m, k)) || store.HasKey(portlot::keys::CarPlain(field, m, k));
}

// The garage's records agree with each other and with the free slots.
::testing::AssertionResult RecordsAgree(const Store& store) {
  using portlot::keys::CarField;
  int stored = 0;
  for (int m = 0; m < portlot::keys::kModelCount; ++m) {
    const int count = store.GetInt(portlot::keys::CarQuantity(m), 0);
    if (store.HasKey(portlot::keys::Car(m)) != (count > 0)) {
      return ::testing::AssertionFailure()
             << "model " << m << " has count " << count << " but its presence key says otherwise";
    }
    for (int k = 1; k <= count; ++k) {
      for (CarField field : {CarField::Number, CarField::Region, CarField::Cost, CarField::NumberCost}) {
        if (!HasRecord(store, field, m, k)) {
          return ::testing::AssertionFailure()
                 << "model " << m << " copy " << k << " lacks " << portlot::keys::Prefix(field);
        }
      }
    }
    if (store.HasKey(portlot::keys::CarExact(CarField::Number, m, count + 1))) {
      return ::testing::AssertionFailure() << "model " << m << " keeps a record past its count";
    }
    stored += count;
  }
  // Before the garage is bought there is no "Free", and no car can be stored.
  if (!store.HasKey(portlot::keys::kFree)) {
    return stored == 0 ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << stored << " stored cars without \"Free\"";
  }
  const int free = store.GetInt(portlot::keys::kFree, 0);
  if (stored + free != portlot::keys::kGarageSlots) {
    return ::testing::AssertionFailure() << stored << " stored cars and " << free << " free slots in a garage of "
                                         << portlot::keys::kGarageSlots;
  }
  return ::testing::AssertionSuccess();
}

TEST(GameKillTest, AKillWhilePlayingLeavesTheSaveOfAnEndedFrame) {
  const int kills = FromEnvironment("PORTLOT_KILLS", 50);
  // A buy, its reveal and its sale take a few dozen milliseconds here: kills spread over several.
  const int maxDelayMicros = 150000;
  testing_support::TempDir dir;
  const fs::path file = dir.Path() / "prefs.sqlite3";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  uint64_t saved = 0;  // the store's digest after the last kill (empty at first)
  {
    auto empty = Store::Open(file);
    saved = Digest(*empty);
  }
  int framesSeen = 0;
  int betweenEndAndSave = 0;  // kills that landed after a frame ended, before its save returned
  for (int round = 0; round < kills && !::testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      Play(dir.Path(), seed + static_cast<unsigned>(round), pipeFds[1]);
    }
    close(pipeFds[1]);
    // One kill in five lands anywhere from the start (opening the save, building the yard);
    // the others among the frames and their saves.
    if (round % 5 != 0) {
      pollfd ready{pipeFds[0], POLLIN, 0};
      poll(&ready, 1, 20000);
    }
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, maxDelayMicros)(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

    // The saves that may be on disk: the last frame whose save returned, and the frame after
    // it if that frame ended.
    uint64_t committed = saved;
    uint64_t ended = saved;
    bool endedAfter = false;
    for (Report report{}; read(pipeFds[0], &report, sizeof report) == sizeof report;) {
      if (report.kind == 1) {
        ended = report.digest;
        endedAfter = true;
      } else {
        committed = ended;
        endedAfter = false;
        ++framesSeen;
      }
    }
    close(pipeFds[0]);

    if (endedAfter) ++betweenEndAndSave;
    if (fs::exists(file)) {
      ASSERT_EQ(IntegrityCheck(file), "ok");
    }
    std::vector<std::string> log;
    auto store = Store::Open(file, [&](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(store->Recovered());
    EXPECT_TRUE(log.empty()) << log.front();
    const uint64_t now = Digest(*store);
    EXPECT_TRUE(now == committed || (endedAfter && now == ended)) << "the save is not the store at the end of a frame";
    EXPECT_TRUE(RecordsAgree(*store));
    saved = now;
  }
  EXPECT_GT(framesSeen, 0);
  std::cout << kills << " kills over " << framesSeen << " frames; " << betweenEndAndSave
            << " landed between a frame's end and the return of its save\n";
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
  }
}

// The child of the recovery kills: opens the save (recovering it) and waits to be killed.
[[noreturn]] void Recover(const fs::path& file, int reportFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  try {
    auto store = Store::Open(file, [](const std::string&) {});
    Send(reportFd, {2, Digest(*store)});
  } catch (...) {
    _exit(2);
  }
  pause();
  _exit(5);
}

TEST(GameKillTest, AKillDuringTheRecoveryOfADamagedSaveLosesNothing) {
  const int kills = FromEnvironment("PORTLOT_RECOVERY_KILLS", 30);
  testing_support::TempDir dir;
  const fs::path file = dir.Path() / "prefs.sqlite3";
  // A game worth keeping, with its backup.
  uint64_t game = 0;
  {
    auto store = Store::Open(file);
    store->SetInt(portlot::keys::kFree, 23);
    store->SetInt(portlot::keys::kCoins, 123456);
    store->SetInt(portlot::keys::Car(78), 78);
    store->SetInt(portlot::keys::CarQuantity(78), 1);
    using portlot::keys::CarField;
    store->SetString(portlot::keys::CarPlain(CarField::Number, 78, 1), "A001AA");
    store->SetString(portlot::keys::CarPlain(CarField::Region, 78, 1), "77");
    store->SetInt(portlot::keys::CarPlain(CarField::Cost, 78, 1), 500000);
    store->SetInt(portlot::keys::CarPlain(CarField::NumberCost, 78, 1), 0);
    for (int i = 0; i < 200; ++i)
      store->SetString("filler" + std::to_string(i), std::string(300, 'f'));
    store->CommitFrame();
    game = Digest(*store);
  }
  Store::Open(file).reset();  // its backup
  const fs::path goodBackup = dir.Path() / "good.bak";
  fs::copy_file(file.string() + ".bak", goodBackup);

  // How long a recovery takes here, so that the kills spread over it.
  auto damage = [&] {
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".damaged-") != std::string::npos) fs::remove_all(entry.path());
    }
    std::string garbage(20000, '\0');
    for (size_t i = 0; i < garbage.size(); ++i)
      garbage[i] = static_cast<char>(i * 7919 % 251);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;
    fs::copy_file(goodBackup, file.string() + ".bak", fs::copy_options::overwrite_existing);
  };
  damage();
  const auto started = std::chrono::steady_clock::now();
  Store::Open(file, [](const std::string&) {}).reset();
  const int recoveryMicros = static_cast<int>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
  std::mt19937 random(std::random_device{}());
  int before = 0, during = 0, after = 0;  // where in the recovery the kills landed
  for (int round = 0; round < kills && !::testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    damage();
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      Recover(file, pipeFds[1]);
    }
    close(pipeFds[1]);
    // Process start-up comes first; the kills spread from there to past the recovery's end.
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, recoveryMicros * 6 / 5 + 2000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(pipeFds[0]);

    const bool marked = fs::exists(file.string() + ".restoring");
    ++(marked ? during : !fs::exists(file) ? during : IntegrityCheck(file) == "ok" ? after : before);
    if (fs::exists(file)) {
      const std::string check = IntegrityCheck(file);
      // Before the recovery got far, the damaged file is still in place; after, the restored one.
      if (check == "ok") {
        auto look = Store::Open(file, [](const std::string&) {});
        EXPECT_EQ(Digest(*look), game) << "a sound save that is not the player's game";
      }
    }
    auto store = Store::Open(file, [](const std::string&) {});
    EXPECT_EQ(Digest(*store), game) << "the recovered game differs from its backup";
    EXPECT_TRUE(RecordsAgree(*store));
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("prefs.sqlite3.damaged-") && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos && fs::file_size(entry.path()) == 20000)
        kept = true;
    }
    EXPECT_TRUE(kept) << "the damaged save was not kept aside";
  }
  std::cout << kills << " kills: " << before << " before the recovery had changed anything, " << during
            << " in the middle of it, " << after << " after it (recovery takes " << recoveryMicros << " us here)\n";
}

}  // namespace
