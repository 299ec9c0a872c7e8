/*
 * Kills a process at random moments while it writes a save, then checks what the next opening
 * finds. In each round the parent forks a child that plays numbered frames and sends the number of
 * each committed one through a pipe; the parent kills and reaps it, drains the pipe and only then
 * opens the same file. The frame number goes into all the integer keys and shapes the text, so a
 * mix of two frames shows up as a mismatch. The save carries over between rounds, and each child
 * goes on from the frame it finds.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;
using engine::Store;

constexpr int kRounds = 200;
constexpr int kKeys = 10;

// Texts of changing length, so that frames touch a changing number of pages.
std::string FrameText(int32_t frame) {
  // Frame 8 gives "frame 8:" and 1500 times 'i' (8 % 7 = 1, 'a' + 8); a multiple of 7 gets no
  // filler.
  std::string text = "frame " + std::to_string(frame) + ":";
  text.append(static_cast<size_t>(frame % 7) * 1500, static_cast<char>('a' + frame % 26));
  return text;
}

std::vector<std::string> KeyNames() {
  std::vector<std::string> keys;
  for (int k = 0; k < kKeys; ++k)
    keys.push_back(std::string("k").append(std::to_string(k)));
  return keys;
}

// The child: plays frames until it is killed. It reports 0 once the store is open, then each
// frame whose commit returned.
[[noreturn]] void PlayFrames(const fs::path& file, int reportFd) {
  // If the test process itself dies, the kernel kills the child too, which would otherwise play on
  // alone.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const std::vector<std::string> keys = KeyNames();
  std::unique_ptr<Store> store;
  try {
    store = Store::Open(file);
  } catch (...) {
    // _exit leaves without returning into the forked copy of the test, whose cleanup would delete
    // the folder the parent still uses. The code differs by cause and reaches the parent in
    // status.
    _exit(2);
  }
  const int32_t opened = 0;
  if (write(reportFd, &opened, sizeof opened) != static_cast<ssize_t>(sizeof opened)) _exit(4);
  const int32_t first = store->GetInt("frame", 0) + 1;
  for (int32_t frame = first; frame < first + 1000000; ++frame) {
    store->SetInt("frame", frame);
    for (int k = 0; k < kKeys; ++k) {
      store->SetInt(keys[static_cast<size_t>(k)], frame);
      if (k % 3 == 0) {
        // A frame does other work between its writes; a kill can land there too.
        const timespec pause{0, 20000};
        nanosleep(&pause, nullptr);
      }
    }
    store->SetString("text", FrameText(frame));
    store->CommitFrame();
    if (store->HasPending()) _exit(3);
    // Reported only after the commit, so a kill between the two leaves the store one frame ahead
    // of the pipe.
    if (write(reportFd, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) _exit(4);
  }
  _exit(5);
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    // SQLite owns the returned text and frees it with the statement, so it is copied into result
    // before the finalize.
    result = sqlite3_step(statement) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                                                   : sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

struct RemovedAtEnd {
  fs::path folder;
  ~RemovedAtEnd() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

TEST(StoreKillTest, AKillAtAnyMomentKeepsEveryEndedFrameAndNoHalfFrame) {
  std::string pattern = (fs::temp_directory_path() / "portlot-kill-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const RemovedAtEnd cleanup{folder};
  const fs::path file = folder / "portlot.db";
  const std::vector<std::string> keys = KeyNames();

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int32_t saved = 0;  // the frame the store held after the last kill

  for (int round = 0; round < kRounds && !::testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      PlayFrames(file, report[1]);
    }
    // While the parent held a write end of its own, the read loop below would never see the end of
    // the pipe.
    close(report[1]);

    // One kill in four lands anywhere from the start of the child, mostly while it opens the
    // store; the others land among its frames and their commits.
    const bool fromStart = round % 4 == 0;
    if (!fromStart) {
      pollfd ready{report[0], POLLIN, 0};
      if (poll(&ready, 1, 10000) != 1) kill(child, SIGKILL);
    }
    std::uniform_int_distribution<int> delay(0, fromStart ? 4000 : 3000);
    usleep(static_cast<useconds_t>(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself, status " << status;

    // Starts at the last round's frame, because a child killed early reports none. With saved = 40
    // and 0, 41, 42 in the pipe, reported ends at 42 and the store may hold 42 or 43.
    int32_t reported = saved;
    for (int32_t frame = 0; read(report[0], &frame, sizeof frame) == sizeof frame;) {
      if (frame > 0) reported = frame;
    }
    close(report[0]);

    if (fs::exists(file)) {
      ASSERT_EQ(IntegrityCheck(file), "ok");
    }
    std::vector<std::string> log;
    auto store = Store::Open(file, [&](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(store->Recovered());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();

    const int32_t frame = store->GetInt("frame", 0);
    EXPECT_GE(frame, reported) << "a frame that ended was lost";
    EXPECT_LE(frame, reported + 1);
    // Ten k keys plus "frame" and "text" make 12 entries; before the first saved frame there are
    // none.
    EXPECT_EQ(store->Entries().size(), frame == 0 ? 0u : kKeys + 2u);
    for (const std::string& key : keys)
      EXPECT_EQ(store->GetInt(key, 0), frame) << key;
    if (frame > 0) {
      EXPECT_TRUE(store->GetString("text") == FrameText(frame)) << "the text of another frame";
    }
    saved = frame;
  }

  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
  }
  // Guards against an empty success, where no child ever got as far as saving a frame.
  EXPECT_GT(saved, 0);
}

}  // namespace
