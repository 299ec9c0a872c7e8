// The game in a real window on a virtual display (Xvfb, started here), playing itself: it runs
// for its time, exits cleanly, and its memory stops growing once it has settled. The default
// run is short; PORTLOT_WINDOW_SECONDS sets the length (the long run uses 600 seconds).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestEngine.h"

namespace {

std::string FindProgram(const std::string& name) {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    std::string path = std::string(dir) + "/" + name;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// Resident memory of a process in kilobytes, 0 once it is gone.
long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// A virtual display that lives as long as this object.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display number it took once it is ready.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
      number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

TEST(WindowRun, PlaysItselfExitsCleanlyAndMemorySettles) {
  VirtualDisplay display;
  if (display.Display().empty()) GTEST_SKIP() << "no Xvfb here to give the window a display";
  const char* setting = std::getenv("PORTLOT_WINDOW_SECONDS");
  const int seconds = setting ? std::max(10, std::atoi(setting)) : 20;
  // The memory a settled game holds is measured after its first minute, or its first third.
  const int settle = std::min(60, seconds / 3);
  testing_support::TempDir save;
  const std::string log = (save.Path() / "run.txt").string();

  const pid_t game = fork();
  if (game == 0) {
    setenv("DISPLAY", display.Display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    const std::string secs = std::to_string(seconds);
    execl(PORTLOT_BINARY, "portlot", "--seconds", secs.c_str(), "--autoplay", "--seed", "5", "--save-dir",
          save.Path().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(game, 0);
  // Resident memory sampled every half second of wall time, kept until the game has exited: on
  // a busy machine the game's clock runs slower than the wall (its frame time is capped), so
  // where "settled" falls is only known once the whole run's length is.
  struct Sample {
    double at;
    long kb;
  };
  std::vector<Sample> samples;
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  for (;;) {
    if (waitpid(game, &status, WNOHANG) == game) break;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long rss = ResidentKb(game);
    if (rss > 0) samples.push_back({elapsed, rss});
    if (elapsed > seconds * 3 + 60) {
      kill(game, SIGKILL);
      waitpid(game, &status, 0);
      FAIL() << "the game did not stop after " << seconds << " seconds";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  // The settling time takes the same share of the run as it does of the game's seconds, and at
  // least its own length of wall time.
  const double total = samples.empty() ? 0.0 : samples.back().at;
  const double settleAt = std::max<double>(settle, total * settle / seconds);
  long settled = 0, highest = 0;
  for (const Sample& sample : samples) {
    if (sample.at < settleAt) continue;
    if (settled == 0) settled = sample.kb;
    highest = std::max(highest, sample.kb);
  }
  std::ifstream in(log);
  std::stringstream said;
  said << in.rdbuf();
  ASSERT_TRUE(WIFEXITED(status)) << said.str();
  ASSERT_EQ(WEXITSTATUS(status), 0) << said.str();
  EXPECT_NE(said.str().find("buttons pressed by autoplay"), std::string::npos) << said.str();
  ASSERT_GT(settled, 0);
  const size_t played = said.str().find("portlot: played");
  if (played != std::string::npos) std::cout << "[ game   ] " << said.str().substr(played);
  std::cout << "[ memory ] settled " << settled << " kB at " << settleAt << " s of " << total
            << " s, highest after that " << highest << " kB\n";
  // A little slack for the allocator; a leak of a frame's worth grows far past it.
  EXPECT_LE(highest, settled + settled / 20 + 8 * 1024) << said.str();
}

}  // namespace
