// The save's life around a running game: the save file, its journal or its whole folder deleted
// or replaced during play, the lock file deleted, and a disk with little room left.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/store/Store.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::Store;

using TempFolder = testing_support::TempDir;
using engine::files::WithSuffix;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (Contains(name, ".damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      found.push_back(entry.path());
  }
  return found;
}

// A session of play: every frame changes a few numbers and a text of changing length, and
// `expected` keeps what the player must find at the next start.
class Session {
 public:
  explicit Session(Store& store) : store_(store) {}
  void Frames(int count) {
    for (int n = 0; n < count; ++n) {
      ++frame_;
      for (int k = 0; k < 12; ++k)
        Set("Coins" + std::to_string(k), frame_ * 7 + k);
      Set("Level", frame_ / 50);
      Set("Plate", "A" + std::to_string(frame_) + std::string(static_cast<size_t>(frame_ % 9) * 40, 'x'));
      if (frame_ % 5 == 0) Set("Car" + std::to_string(frame_ % 40), frame_);
      store_.CommitFrame();
      if (store_.SaveProblem() != Store::Problem::kNone) ++framesUnsaved_;
    }
  }
  void ExpectAllThere(const Store& store) const {
    EXPECT_EQ(store.Entries().size(), expected_.size());
    for (const auto& [key, value] : expected_) {
      const Store::Value* found = store.Find(key);
      EXPECT_TRUE(found != nullptr && *found == value) << key << " lost";
    }
  }
  int FramesUnsaved() const { return framesUnsaved_; }

 private:
  void Set(const std::string& key, int32_t value) {
    store_.SetInt(key, value);
    expected_[key] = value;
  }
  void Set(const std::string& key, const std::string& value) {
    store_.SetString(key, value);
    expected_[key] = value;
  }
  Store& store_;
  int32_t frame_ = 0;
  int framesUnsaved_ = 0;
  std::map<std::string, Store::Value> expected_;
};

class SaveFileLifeTest : public ::testing::Test {
 protected:
  std::unique_ptr<Store> Open(const fs::path& file) {
    return Store::Open(
        file, [this](const std::string& line) { log_.push_back(line); }, options_);
  }
  bool Logged(const std::string& part) const {
    for (const std::string& line : log_)
      if (Contains(line, part)) return true;
    return false;
  }

  TempFolder folder_;
  std::vector<std::string> log_;
  // The folder is looked at every frame here; the game looks once a second.
  engine::StoreOptions options_{/*lockWaitSeconds=*/2.0, /*retrySeconds=*/0.0, /*checkSeconds=*/0.0};
};

// Another save, of the player's or of another copy of the game, under the save's own name.
void PutOtherSave(const fs::path& file) {
  const fs::path other = file.parent_path() / "other.tmp";
  {
    sqlite3* db = nullptr;
    sqlite3_open(other.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE mine (note TEXT); INSERT INTO mine VALUES ('keep me')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  fs::rename(other, file);
}

struct LossCase {
  const char* name;
  std::function<void(const fs::path& file)> lose;
  bool keepsOther;  // a file that is not the game's stood at the save's name and must be kept
};

// Whatever is taken from under the running game, every value the session set is there at the
// next start, from the save itself (not an old backup).
TEST_F(SaveFileLifeTest, ASaveDeletedOrReplacedDuringPlayIsWrittenAgainAndTheSessionKept) {
  const LossCase cases[] = {
      {"the save and its journal files deleted",
       [](const fs::path& file) {
         for (const char* suffix : {"", "-wal", "-shm"})
           fs::remove(WithSuffix(file, suffix));
       },
       false},
      {"the save file alone deleted", [](const fs::path& file) { fs::remove(file); }, false},
      {"the write-ahead log alone deleted", [](const fs::path& file) { fs::remove(WithSuffix(file, "-wal")); }, false},
      {"the whole save folder deleted", [](const fs::path& file) { fs::remove_all(file.parent_path()); }, false},
      {"another file put in the save's place", PutOtherSave, true},
  };
  int index = 0;
  for (const LossCase& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    const fs::path folder = folder_.Path() / ("case" + std::to_string(index++)) / "save";
    const fs::path file = folder / "prefs.sqlite3";
    {
      auto store = Open(file);
      Session session(*store);
      session.Frames(30);
      store.reset();
    }
    auto store = Open(file);
    Session session(*store);
    session.Frames(40);
    c.lose(file);
    session.Frames(40);
    EXPECT_EQ(store->TimesWrittenAnew(), 1u);
    EXPECT_TRUE(Logged("wrote it again")) << ::testing::PrintToString(log_);
    EXPECT_TRUE(fs::exists(WithSuffix(file, ".bak")));
    // Lost a second time, and the game closes before another change: closing writes it again.
    c.lose(file);
    store.reset();
    EXPECT_EQ(session.FramesUnsaved(), 0);

    auto again = Open(file);
    EXPECT_FALSE(again->Recovered());
    session.ExpectAllThere(*again);
    if (c.keepsOther) {
      const std::vector<fs::path> kept = AsideFiles(folder);
      EXPECT_EQ(kept.size(), 2u);  // once in play, once at closing
      for (const fs::path& path : kept) {
        EXPECT_TRUE(Contains(ReadFile(path), "keep me")) << path;
        EXPECT_FALSE(fs::exists(WithSuffix(path, "-wal"))) << "the game's own log went with it";
      }
    } else {
      EXPECT_TRUE(AsideFiles(folder).empty());
    }
  }
}

// When the save cannot be put back (a file now stands where its folder was), the game plays on
// from memory, says why it cannot save, and says at closing that the whole save was not saved.
TEST_F(SaveFileLifeTest, ASaveThatCannotBePutBackIsToldNotSilentlyLost) {
  const fs::path folder = folder_.Path() / "save";
  const fs::path file = folder / "prefs.sqlite3";
  auto store = Open(file);
  Session session(*store);
  session.Frames(10);
  fs::remove_all(folder);
  std::ofstream(folder) << "not a folder";
  session.Frames(3);
  EXPECT_NE(store->SaveProblem(), Store::Problem::kNone);
  EXPECT_TRUE(store->HasPending());
  EXPECT_EQ(store->TimesWrittenAnew(), 0u);
  store.reset();
  EXPECT_TRUE(Logged("not saved: the whole save")) << ::testing::PrintToString(log_);
  EXPECT_EQ(ReadFile(folder), "not a folder");
}

// Deleting the lock file lets no second copy of the game in; the folder stays free for other
// saves, and the lock file comes back.
TEST_F(SaveFileLifeTest, ADeletedLockFileStillKeepsASecondCopyOut) {
  const fs::path file = folder_.Path() / "prefs.sqlite3";
  const fs::path lock = WithSuffix(file, ".lock");
  auto first = Open(file);
  first->SetInt("Coins", 5);
  first->CommitFrame();
  ASSERT_TRUE(fs::exists(lock));
  fs::remove(lock);
  EXPECT_THROW(Open(file), Store::InUse);
  fs::remove(lock);
  first->CommitFrame();
  EXPECT_TRUE(fs::exists(lock)) << "the running game makes its lock file again";
  EXPECT_THROW(Open(file), Store::InUse);

  // The whole folder deleted: the save is written again, and still only one copy plays.
  fs::remove_all(folder_.Path());
  first->SetInt("Coins", 6);
  first->CommitFrame();
  ASSERT_TRUE(fs::exists(file));
  fs::remove(lock);
  EXPECT_THROW(Open(file), Store::InUse);

  // Another save in the same folder opens beside it.
  EXPECT_NO_THROW(Open(folder_.Path() / "other.sqlite3"));
  first.reset();
  EXPECT_EQ(Open(file)->GetInt("Coins", 0), 6);
}

// A small disk of its own (tmpfs), mounted and always unmounted.
class SmallDisk {
 public:
  SmallDisk(const fs::path& where, const char* size) : where_(where) {
    fs::create_directories(where_);
    mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_ && ::umount(where_.c_str()) != 0) ::umount2(where_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool Mounted() const { return mounted_; }
  uint64_t Free() const {
    struct statvfs info {};
    statvfs(where_.c_str(), &info);
    return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
  }
  // A file that takes all but `bytes` of the room.
  void LeaveFree(uint64_t bytes) {
    const uint64_t free = Free();
    ASSERT_GT(free, bytes);
    std::ofstream filler(where_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    for (uint64_t left = free - bytes; left >= block.size(); left -= block.size())
      filler << block;
  }

 private:
  fs::path where_;
  bool mounted_ = false;
};

// With little room left on the disk, a whole session is saved: the write-ahead log never needs
// more room than the disk has, whether the room was short at the start or ran short in play.
TEST_F(SaveFileLifeTest, ANearlyFullDiskSavesTheWholeSession) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk (tmpfs) needs root";
  struct DiskCase {
    const char* label;
    uint64_t free;
    bool shortAtStart;  // else the disk fills once the game runs
  };
  const DiskCase cases[] = {{"1 MB free", 1u << 20, true},
                            {"512 KB free", 512u << 10, true},
                            {"512 KB left once the game runs", 512u << 10, false}};
  for (const DiskCase& c : cases) {
    SCOPED_TRACE(c.label);
    log_.clear();
    SmallDisk disk(folder_.Path() / c.label, "32m");
    if (!disk.Mounted()) GTEST_SKIP() << "this machine does not let the tests mount a tmpfs";
    const fs::path file = folder_.Path() / c.label / "save" / "prefs.sqlite3";
    {
      auto store = Open(file);
      Session(*store).Frames(20);
    }
    if (c.shortAtStart) disk.LeaveFree(c.free);
    {
      auto store = Open(file);
      if (!c.shortAtStart) disk.LeaveFree(c.free);
      ASSERT_LE(disk.Free(), c.free + 4096);
      Session session(*store);
      session.Frames(4000);
      EXPECT_EQ(session.FramesUnsaved(), 0) << ::testing::PrintToString(log_);
      store.reset();
      auto again = Open(file);
      EXPECT_FALSE(again->Recovered());
      session.ExpectAllThere(*again);
    }
  }
}

}  // namespace
