// The game program as a player or a script runs it: the scenario runner's errors, and a start on
// every kind of damaged save.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <sqlite3.h>

#include "app/Scenario.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// What one run left behind: its exit code, and stdout and stderr together. The code stays -1 when
// the pipe could not be opened or the process did not exit normally.
struct ProgramRun {
  int code = -1;
  std::string out;
};

// Runs the program to its end and collects its output. The arguments pass through the shell, which
// splits them at spaces. The pipe is read until it closes before pclose waits, since a program
// blocked on a full pipe would never finish.
ProgramRun RunPortlot(const std::string& args) {
  ProgramRun r;
  std::string cmd = std::string(PORTLOT_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
    r.out.append(buf.data(), n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Replaces the whole file, byte for byte. The stream is a temporary, so it is closed when the
// statement ends, before a program started next reads the file.
void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A file that is missing or cannot be opened reads as an empty text, which the wait for the
// screenshot run's log relies on.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ScenarioRunnerTest, MalformedLinesNameTheFileTheLineAndWhatIsWrong) {
  TempDir dir;
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"bogus 1", "unknown command \"bogus\""},
      {"expect NoSuchClass.x == 1", "unknown class \"NoSuchClass\""},
      {"expect CoinText.Nope == 1", "class CoinText has no class-wide value \"Nope\""},
      {"call Announcement#0 Explode", "class Announcement has no method \"Explode\""},
      {"expect Announcement#0.Nothing == 1", "class Announcement has no field \"Nothing\""},
      {"load Atlantis", "unknown scene \"Atlantis\""},
      {"frames many", "\"many\" is not a whole number"},
      {"expect CoinText.Coin == \"open", "a text is not closed"},
      {"expect CoinText.Coin ~ 1", "unknown comparison \"~\""},
      {"stick 0 up", "\"up\" is not a number"},
      {"store bogus", "unknown store command \"bogus\""},
      {"store set Coins", "store is written: store set KEY VALUE"},
      {"save export",
       "save is written: save export FILE, save import FILE, save write FILE \"TEXT\" or save truncate FILE BYTES"},
      {"platform language", "platform is written: platform language CODE | platform reachability none|carrier|local"},
  };
  for (auto& c : cases) {
    const fs::path file = dir.Path() / "bad.scn";
    Write(file, std::string("load Port\nframes 1\n") + c.line + "\nexpect CoinText.Coin == 1\n");
    ProgramRun r = RunPortlot("scenario " + file.string());
    EXPECT_EQ(r.code, 1) << c.line;
    EXPECT_NE(r.out.find(file.string() + ":3: "), std::string::npos) << c.line << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.line << "\n" << r.out;
    // The file stops at the line it cannot understand.
    EXPECT_NE(r.out.find("0 passed, 1 failed"), std::string::npos) << r.out;
  }
}

TEST(ScenarioRunnerTest, FailedExpectationsReportWhatWasExpectedAndGoOn) {
  TempDir dir;
  const fs::path file = dir.Path() / "fail.scn";
  Write(file,
        "load Port\nframes 1\nexpect CoinText.Coin == 5\nexpect /Canvas/CoinText.text contains \"10,000\"\n"
        "expect /Canvas/Nowhere.active == true\nrng 1000\nexpect store.Coins == none\n");
  ProgramRun r = RunPortlot("scenario " + file.string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find(file.string() + ":3: expected CoinText.Coin == 5, got 10000000"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(file.string() +
                       ":5: expected /Canvas/Nowhere.active == true, got: there is no object /Canvas/Nowhere"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("2 passed, 2 failed"), std::string::npos) << r.out;
}

TEST(ScenarioRunnerTest, AFolderIsNotAScenarioThatPasses) {
  TempDir dir;
  ProgramRun r = RunPortlot("scenario " + dir.Path().string());
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find(dir.Path().string() + ": is a folder, not a scenario file"), std::string::npos) << r.out;
  // The folder has to count as a failure: taken for a file without lines, it would have no
  // expectation to fail.
  EXPECT_NE(r.out.find("0 passed, 1 failed"), std::string::npos) << r.out;
}

// Ctrl-C or SIGTERM during a long screenshot run stops it at once, without a picture.
TEST(ScreenshotRun, StopsAtOnceWhenInterrupted) {
  TempDir dir;
  const fs::path png = dir.Path() / "never.png";
  const fs::path log = dir.Path() / "out.txt";
  for (int sig : {SIGTERM, SIGINT}) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const std::string out = log.string();
      freopen(out.c_str(), "w", stdout);
      // The program replaces the forked child, so pid is the program itself and the signal reaches
      // it directly. Through popen there would be a shell in between. The frame count is far too
      // high for the run to end by itself in the time allowed.
      execl(PORTLOT_BINARY, PORTLOT_BINARY, "--screenshot", png.c_str(), "--frames", "100000000", "--save-dir",
            dir.Path().c_str(), static_cast<char*>(nullptr));
      // Reached only if the program could not be started. It leaves at once, so the child does not
      // carry on with a second copy of the tests.
      _exit(127);
    }
    // Let it get into its frames, then interrupt it.
    for (int i = 0; i < 100 && Read(log).empty() && !fs::exists(dir.Path() / "portlot.log"); ++i)
      usleep(50'000);
    usleep(800'000);
    kill(pid, sig);
    int status = 0;
    pid_t done = 0;
    // WNOHANG makes waitpid return 0 while the program still runs, so this polls 200 times at 50
    // ms, ten seconds at most, instead of hanging on a program that ignores the signal.
    for (int i = 0; i < 200 && done == 0; ++i) {
      done = waitpid(pid, &status, WNOHANG);
      if (done == 0) usleep(50'000);
    }
    // The stuck program is killed and waited for before the test fails, so it does not outlive the
    // test.
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "signal " << sig << " did not stop the screenshot run within ten seconds";
    }
    const std::string out = Read(log);
    // Where the machine cannot make pictures, the program says so and ends early. This comes
    // before the checks of the exit status, which would otherwise report that as a failure.
    if (out.find("cannot take a screenshot") != std::string::npos) GTEST_SKIP() << out;
    // A normal exit shows that the program caught the signal and ended by its own path. The code
    // is 130 for both signals, not 128 plus the signal's number, which for SIGTERM would be 143.
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 130) << out;
    EXPECT_NE(out.find("interrupted after"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(png));
  }
}

// A fresh, sound save with one stored value, as the game itself writes it.
void MakeSave(const fs::path& dir, int coins) {
  const fs::path file = dir / "coins.scn";
  // The value is stored by a scenario run of the program, so the save has the program's own
  // format. The script lies in the save folder for the moment and is removed below.
  Write(file, "store set Coins " + std::to_string(coins) + "\n");
  ProgramRun r = RunPortlot("scenario --save-dir " + dir.string() + " " + file.string());
  ASSERT_EQ(r.code, 0) << r.out;
  fs::remove(file);
}

// Stores 4,242 coins, damages the save in one of five ways and starts the game again. The start
// must succeed, show the backup's 4,242$ or, without a backup, the 10,000,000$ of a new game, and
// leave the damaged file beside the new one, unchanged.
TEST(DamagedSaveTest, TheGameStartsAndKeepsTheDamagedFileAside) {
  const struct {
    const char* name;
    std::function<void(const fs::path& save)> damage;
  } cases[] = {
      {"garbage", [](const fs::path& f) { Write(f, std::string(5000, 'x')); }},
      {"truncated", [](const fs::path& f) { fs::resize_file(f, 1000); }},
      {"empty", [](const fs::path& f) { Write(f, ""); }},
      {"text file", [](const fs::path& f) { Write(f, "my notes\n"); }},
      {"folder",
       [](const fs::path& f) {
         // The file has to go first, because a folder cannot be created under a name that a file
         // holds. The text inside gives the later comparison something to read.
         fs::remove(f);
         fs::create_directory(f);
         Write(f / "inside.txt", "keep me");
       }},
  };
  for (bool withBackup : {false, true}) {
    for (auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withBackup ? " with backup" : " without backup"));
      TempDir dir;
      const fs::path save = dir.Path() / "prefs.sqlite3";
      MakeSave(dir.Path(), 4242);
      if (withBackup) {
        // A second clean start keeps the good save as the backup.
        ProgramRun again = RunPortlot("--headless --seconds 0.05 --save-dir " + dir.Path().string());
        ASSERT_EQ(again.code, 0) << again.out;
      } else {
        fs::remove(dir.Path() / "prefs.sqlite3.bak");
      }
      // SQLite can keep committed pages in the -wal file, with -shm as its index. Both are removed
      // so that the start below has just the damaged file, and the backup if there is one, to go
      // by.
      fs::remove(dir.Path() / "prefs.sqlite3-wal");
      fs::remove(dir.Path() / "prefs.sqlite3-shm");
      c.damage(save);
      // Both are noted before the start, since afterwards the damaged save lies under another name
      // and this path no longer tells what it was.
      const bool wasFolder = fs::is_directory(save);
      const std::string damagedBytes = wasFolder ? Read(save / "inside.txt") : Read(save);

      ProgramRun r = RunPortlot("--headless --seconds 0.1 --save-dir " + dir.Path().string());
      EXPECT_EQ(r.code, 0) << r.out;
      EXPECT_NE(r.out.find(withBackup ? "4,242$" : "10,000,000$"), std::string::npos) << r.out;

      int kept = 0;
      for (auto& e : fs::directory_iterator(dir.Path())) {
        const std::string n = e.path().filename().string();
        // Entries whose names begin with the damaged prefix count as kept saves. A -wal or -shm
        // file set aside along with one is passed over, so the count stays at one for one damaged
        // save.
        if (n.rfind("prefs.sqlite3.damaged-", 0) != 0 || n.find("-wal") != std::string::npos ||
            n.find("-shm") != std::string::npos)
          continue;
        ++kept;
        EXPECT_EQ(wasFolder ? Read(e.path() / "inside.txt") : Read(e.path()), damagedBytes);
      }
      EXPECT_EQ(kept, 1);
      EXPECT_NE(Read(dir.Path() / "portlot.log").find("damaged-"), std::string::npos);
    }
  }
}

// Only one copy of the game plays a save at a time: the second is refused and says why, and the
// first plays on and saves as usual.
TEST(SaveLockTest, ASecondCopyOnTheSameSaveRefusesToStart) {
  TempDir dir;
  const std::string saveDir = dir.Path().string();
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    // No --seconds is given, so the first copy plays until the SIGTERM below and still holds the
    // save when the second one starts.
    execl(PORTLOT_BINARY, PORTLOT_BINARY, "--headless", "--save-dir", saveDir.c_str(), nullptr);
    _exit(127);
  }
  // The first copy holds the save once it has made its file.
  for (int i = 0; i < 250 && !fs::exists(dir.Path() / "prefs.sqlite3.lock"); ++i)
    usleep(20000);
  // The lock file's appearance shows that the first copy has begun. The extra 0.3 seconds let it
  // get further into its start before the second copy tries.
  usleep(300000);
  ProgramRun second = RunPortlot("--headless --seconds 0.1 --save-dir " + saveDir);
  EXPECT_NE(second.code, 0) << second.out;
  EXPECT_NE(second.out.find("already running with the save in " + saveDir), std::string::npos) << second.out;
  kill(first, SIGTERM);
  int status = 0;
  // The first copy is waited for before the folder is read, so its files no longer change during
  // the loop.
  waitpid(first, &status, 0);
  // The refused copy must not take a save in use for a broken one and set it aside.
  for (auto& e : fs::directory_iterator(dir.Path()))
    EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
}

TEST(ScenarioRunnerTest, HelpPrintsTheCommandTable) {
  ProgramRun r = RunPortlot("scenario --help");
  EXPECT_EQ(r.code, 0) << r.out;
  // The output is compared whole, with stderr in it, so one extra log line would fail this.
  EXPECT_EQ(r.out, portlot::app::ScenarioHelp());
  // One row is looked for by its text as well, because the comparison above would also hold if
  // both sides had lost it.
  EXPECT_NE(r.out.find("  store set KEY VALUE "), std::string::npos) << r.out;
}

// Several scenario files in one run each start as a fresh run: nothing one file set in a
// class-wide value reaches the next.
TEST(ScenarioRunnerTest, EachFileStartsAsAFreshRun) {
  TempDir dir;
  // The first file changes two values and proves one of the changes took. The second loads no
  // scene, so it sees the values a run starts with: 0 coins, not the 5 set here, and level 1, not
  // 7.
  Write(dir.Path() / "a.scn", "load Port\nframes 1\nset CoinText.Coin 5\nset Marafon.lvl 7\nexpect Marafon.lvl == 7\n");
  Write(dir.Path() / "b.scn", "expect CoinText.Coin == 0\nexpect Marafon.lvl == 1\n");
  ProgramRun r = RunPortlot("scenario " + (dir.Path() / "a.scn").string() + " " + (dir.Path() / "b.scn").string());
  EXPECT_EQ(r.code, 0) << r.out;
}

}  // namespace
