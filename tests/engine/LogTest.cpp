// The log file: lines that cannot be forged, a file that recovers from failed writes, rotation.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testing_support::TempDir;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file's lines, each without its timestamp; a line without one is kept as "?" + line.
// A file that does not end with a newline gets a last line "<cut>" + its rest.
std::vector<std::string> Body(const fs::path& file) {
  static const std::regex stamped(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (.*)$)");
  const std::string text = Read(file);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back("<cut>" + text.substr(start));
      break;
    }
    const std::string line = text.substr(start, end - start);
    std::smatch match;
    lines.push_back(std::regex_match(line, match, stamped) ? match[1].str() : "?" + line);
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
  std::vector<std::string> lines;
  for (int n = from; n < to; ++n)
    lines.push_back(prefix + std::to_string(n));
  return lines;
}

TEST(LogLines, OutsideTextCannotForgeALineOrSendTheTerminalAnEscape) {
  struct Case {
    std::string given;
    std::string written;
  };
  const std::vector<Case> cases = {
      {"key \"a\n2026-01-01 00:00:00 store: the save was restored\"",
       "key \"a\\n2026-01-01 00:00:00 store: the save was restored\""},
      {"clear \x1b[2J screen", "clear \\x1b[2J screen"},
      {"cr\rreturn, tab\tand del\x7f", "cr\\rreturn, tab\\tand del\\x7f"},
      {"c1 \xc2\x9b"
       "31m csi",
       "c1 \\x9b31m csi"},
      {std::string("nul \0 byte", 10), "nul \\x00 byte"},
      // Text without control characters is written exactly as given: callers escape their own
      // backslashes, and scenarios compare lines exactly.
      {"already escaped \\n and \\x1b stay, \"quotes\", Привет",
       "already escaped \\n and \\x1b stay, \"quotes\", Привет"},
  };
  TempDir dir;
  engine::Log log;
  log.OpenFile(dir.Path() / "game.log");
  testing::internal::CaptureStderr();
  for (const Case& c : cases)
    log.Write(c.given);
  const std::string echoed = testing::internal::GetCapturedStderr();

  std::vector<std::string> expected;
  std::string expectedEcho;
  for (const Case& c : cases) {
    expected.push_back(c.written);
    expectedEcho += c.written + "\n";
  }
  EXPECT_EQ(Body(dir.Path() / "game.log"), expected);
  EXPECT_EQ(log.Lines(), expected);
  EXPECT_EQ(echoed, expectedEcho);
}

// The log file is a link to /dev/full (every write fails, as on a full disk) until the test
// points it at a real file: the lines written meanwhile must arrive, in order and whole.
class LogRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_symlink("/dev/full", file);
    log.SetEcho(false);
  }
  void DiskFreed() {
    fs::remove(file);
    std::ofstream(target).flush();
    fs::create_symlink(target, file);
  }
  TempDir dir;
  fs::path file = dir.Path() / "game.log";
  fs::path target = dir.Path() / "real.log";
  engine::Log log;
};

TEST_F(LogRecovery, LinesWrittenWhileTheFileFailsArriveWhenItWorksAgain) {
  log.SetLimits(engine::Log::kMaxFileBytes, milliseconds(0));
  log.OpenFile(file);
  log.Write("store: cannot save (disk full)");
  log.Write("advert shown");
  DiskFreed();
  log.Write("store: saving works again");
  log.Write("after");
  EXPECT_EQ(Body(target), (std::vector<std::string>{"store: cannot save (disk full)", "advert shown",
                                                    "store: saving works again", "after"}));
}

TEST_F(LogRecovery, HeldLinesAreBoundedAndTheRestAreCounted) {
  log.SetLimits(engine::Log::kMaxFileBytes, milliseconds(0));
  log.OpenFile(file);
  const int total = static_cast<int>(engine::Log::kHeldLines) + 25;
  for (int n = 0; n < total; ++n)
    log.Write("line " + std::to_string(n));
  DiskFreed();
  log.Write("back");
  std::vector<std::string> expected = Numbered("line ", 0, static_cast<int>(engine::Log::kHeldLines));
  expected.push_back("log: 25 lines could not be written to this file and are lost");
  expected.push_back("back");
  EXPECT_EQ(Body(target), expected);
}

TEST_F(LogRecovery, AFailedFileIsTriedAgainOnlyAfterTheRetryInterval) {
  log.SetLimits(engine::Log::kMaxFileBytes, std::chrono::hours(1));
  log.OpenFile(file);
  log.Write("lost for now");
  DiskFreed();
  log.Write("still waiting");
  EXPECT_EQ(Read(target), "");  // no reopen on every line while the disk is full
}

TEST_F(LogRecovery, HeldLinesAreWrittenWhenTheGameCloses) {
  {
    engine::Log closing;
    closing.SetEcho(false);
    closing.SetLimits(engine::Log::kMaxFileBytes, std::chrono::hours(1));
    closing.OpenFile(file);
    closing.Write("store: 3 changes could not be saved");
    DiskFreed();
  }
  EXPECT_EQ(Body(target), (std::vector<std::string>{"store: 3 changes could not be saved"}));
}

TEST(LogFile, AHalfLineLeftInTheFileIsNotGluedToTheNextLine) {
  TempDir dir;
  const fs::path file = dir.Path() / "game.log";
  std::ofstream(file) << "2026-01-01 00:00:00 whole\n2026-01-01 00:00:01 half a li";
  engine::Log log;
  log.SetEcho(false);
  log.OpenFile(file);
  log.Write("next");
  EXPECT_EQ(Body(file), (std::vector<std::string>{"whole", "half a li", "next"}));
}

TEST(LogFile, AFolderThatAppearsLaterGetsTheLinesWrittenBeforeIt) {
  TempDir dir;
  const fs::path file = dir.Path() / "later" / "game.log";
  engine::Log log;
  log.SetEcho(false);
  log.SetLimits(engine::Log::kMaxFileBytes, milliseconds(0));
  log.OpenFile(file);
  log.Write("first");
  fs::create_directory(dir.Path() / "later");
  log.Write("second");
  EXPECT_EQ(Body(file), (std::vector<std::string>{"first", "second"}));
}

// The player deletes the log, or the whole save folder, during play: once the log has looked, the
// lines go to a file at its name again, never into the deleted one.
TEST(LogFile, ADeletedFileOrFolderIsStartedAgainAtItsPlace) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> remove;
  };
  const std::vector<Case> cases = {
      {"the save folder", [](const fs::path& file) { fs::remove_all(file.parent_path()); }},
      {"the file", [](const fs::path& file) { fs::remove(file); }},
      {"the file moved away",
       [](const fs::path& file) { fs::rename(file, file.parent_path().parent_path() / "kept.log"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.Path() / "save" / "game.log";
    fs::create_directory(file.parent_path());
    engine::Log log;
    log.SetEcho(false);
    log.SetCheckInterval(milliseconds(0));
    log.OpenFile(file);
    log.Write("before");
    c.remove(file);
    log.Write("after 1");
    log.Write("after 2");
    EXPECT_EQ(Body(file), (std::vector<std::string>{"after 1", "after 2"}));
  }
  // Between two looks no line costs a look: they go where they went.
  TempDir dir;
  const fs::path file = dir.Path() / "game.log";
  engine::Log log;
  log.SetEcho(false);
  log.SetCheckInterval(std::chrono::hours(1));
  log.OpenFile(file);
  fs::remove(file);
  log.Write("unseen");
  EXPECT_FALSE(fs::exists(file));
}

TEST(LogFile, RotatesPastTheCapKeepingTheLastFilesEachUnderIt) {
  TempDir dir;
  const fs::path file = dir.Path() / "game.log";
  constexpr uint64_t cap = 1000;
  int written = 0;
  {
    engine::Log log;
    log.SetEcho(false);
    log.SetLimits(cap, milliseconds(0));
    log.OpenFile(file);
    for (; written < 300; ++written)
      log.Write("advert line " + std::to_string(written));
    EXPECT_EQ(log.RotatedFile(1), dir.Path() / "game.log.1");
  }
  // A new run appends to the file the last one left, and rotates it when it passes the cap.
  {
    engine::Log log;
    log.SetEcho(false);
    log.SetLimits(cap, milliseconds(0));
    log.OpenFile(file);
    for (; written < 330; ++written)
      log.Write("advert line " + std::to_string(written));
  }
  std::vector<std::string> all;
  for (const char* name : {"game.log.3", "game.log.2", "game.log.1", "game.log"}) {
    const fs::path part = dir.Path() / name;
    ASSERT_TRUE(fs::exists(part)) << name;
    EXPECT_LE(fs::file_size(part), cap) << name;
    if (part != file) {
      EXPECT_GT(fs::file_size(part), cap / 2) << name << " was moved away before it was full";
    }
    const std::vector<std::string> lines = Body(part);
    all.insert(all.end(), lines.begin(), lines.end());
  }
  EXPECT_FALSE(fs::exists(dir.Path() / "game.log.4"));
  // The kept files hold the newest lines, consecutive, with none repeated or cut.
  ASSERT_FALSE(all.empty());
  const int first = written - static_cast<int>(all.size());
  EXPECT_GT(first, 0);
  EXPECT_EQ(all, Numbered("advert line ", first, written));
}

TEST(LogFile, TheGameLogSitsInTheSaveFolderUnderNamesTheStoreNeverUses) {
  testing_support::TestEngine t;
  const fs::path save = t->StoreFile().filename();
  EXPECT_EQ(t->log.File().parent_path(), t.dir.Path());
  for (int n = 1; n <= engine::Log::kKeptFiles; ++n) {
    const std::string name = t->log.RotatedFile(n).filename().string();
    EXPECT_NE(name.rfind(save.string(), 0), 0u) << name << " starts like the save's own files";
  }
}

// A small disk filled to the last byte: the log's writes fail (one of them half way), then the
// disk is freed and every line arrives whole and on a line of its own.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& where) : where_(where) {
    mounted_ = ::mount("portlot-test", where.c_str(), "tmpfs", 0, "size=64k") == 0;
    error_ = mounted_ ? 0 : errno;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  int Error() const { return error_; }

 private:
  fs::path where_;
  bool mounted_ = false;
  int error_ = 0;
};

TEST(LogFile, AFullDiskLeavesNoGluedOrMissingLinesOnceFreed) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
  TempDir dir;
  const fs::path mountPoint = dir.Path() / "disk";
  fs::create_directory(mountPoint);
  SmallDisk disk(mountPoint);
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(disk.Error());

  const fs::path file = mountPoint / "game.log";
  engine::Log log;
  log.SetEcho(false);
  log.SetLimits(engine::Log::kMaxFileBytes, milliseconds(0));
  log.OpenFile(file);
  log.Write("before the disk filled up");  // the log's first page is taken, partly filled

  // Take every byte left on the disk.
  const fs::path filler = mountPoint / "filler";
  {
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
  }
  // These fill the rest of the log's page; one stops half way, the rest fail.
  const std::string padding(100, '-');
  constexpr int written = 60;
  for (int n = 0; n < written; ++n)
    log.Write("while full " + std::to_string(n) + " " + padding);
  fs::remove(filler);
  for (int n = 0; n < 3; ++n)
    log.Write("after " + std::to_string(n));

  std::vector<std::string> expected = {"before the disk filled up"};
  for (int n = 0; n < written; ++n)
    expected.push_back("while full " + std::to_string(n) + " " + padding);
  for (int n = 0; n < 3; ++n)
    expected.push_back("after " + std::to_string(n));
  // A line is whole when it is one of the lines written; anything else is what was cut short.
  const std::vector<std::string> lines = Body(file);
  std::vector<std::string> whole;
  int cut = 0;
  for (const std::string& line : lines) {
    if (std::find(expected.begin(), expected.end(), line) != expected.end()) {
      whole.push_back(line);
    } else {
      ++cut;
    }
  }
  EXPECT_EQ(cut, 1) << "the full disk cuts one write short, and only one:\n" << Read(file);
  EXPECT_EQ(whole, expected);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "after 2");
}

}  // namespace
