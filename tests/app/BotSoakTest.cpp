// Hours of game time played by the bot with no window: the run ends cleanly, the game went on
// (the marathon moved), and memory stays flat: the peak at the end is within 5 % of the peak
// after the first hour (under the sanitizers: no leak at exit). PORTLOT_SOAK_SECONDS sets the game
// time (the long suite plays ten hours).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "tests/support/TestEngine.h"

namespace {

TEST(BotSoak, TenHoursOfPlayKeepMemoryFlat) {
  const char* setting = std::getenv("PORTLOT_SOAK_SECONDS");
  const long seconds = setting ? std::atol(setting) : 0;
  if (seconds < 3600) GTEST_SKIP() << "set PORTLOT_SOAK_SECONDS to at least 3600 (the long suite does)";
  testing_support::TempDir save;
  const std::string command = std::string(PORTLOT_BINARY) + " --headless --autoplay --seed 11 --seconds " +
                              std::to_string(seconds) + " --save-dir " + save.Path().string() + " 2>&1";
  const auto start = std::chrono::steady_clock::now();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string said;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
    said.append(buffer, n);
  const int status = pclose(pipe);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(status, 0) << said;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(said, m, std::regex("peak memory (\\d+) kB, (\\d+) kB after the first hour"))) << said;
  const long end = std::stol(m[1]), firstHour = std::stol(m[2]);
  std::cout << "[ soak   ] " << seconds << " s of game time in " << wall << " s of wall time; peak " << end << " kB, "
            << firstHour << " kB after the first hour\n";
  ASSERT_GT(firstHour, 0) << said;
  // Under the sanitizers the leak checker answers instead, through the game's exit status above.
  const char* by = std::getenv("PORTLOT_SOAK_MEMORY");
  if (by && std::string(by) == "leaks")
    std::cout
        << "[ soak   ] memory held to the leak checker at exit (the sanitizer's allocator owns the resident figure)\n";
  else
    EXPECT_LE(end, firstHour + firstHour / 20) << said;
  EXPECT_TRUE(std::regex_search(said, std::regex("level ([2-9]|10),"))) << "the marathon did not move: " << said;
}

}  // namespace
