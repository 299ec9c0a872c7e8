// The command line: what each option sets, and a clear message for each mistake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using portlot::app::CommandLine;
using portlot::app::ParseCommandLine;

TEST(CommandLineTest, OptionsSetWhatTheySay) {
  std::string error;
  auto cl = ParseCommandLine({"--headless", "--seconds", "2.5", "--scene", "Parking", "--seed", "9",
                              "--quality", "High", "--window-size", "2400x1080"},
                             error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::Headless);
  EXPECT_DOUBLE_EQ(*cl->seconds, 2.5);
  EXPECT_EQ(cl->scene, "Parking");
  EXPECT_EQ(cl->seed, 9u);
  EXPECT_EQ(cl->quality, 2);
  EXPECT_EQ(cl->windowWidth, 2400);
  EXPECT_EQ(cl->windowHeight, 1080);

  cl = ParseCommandLine({"--quality", "0"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::Window);
  EXPECT_EQ(cl->quality, 0);
  EXPECT_FALSE(ParseCommandLine({}, error)->quality.has_value());

  // Seeds: any 32-bit value, a negative one as its 32-bit pattern.
  const std::pair<const char*, uint64_t> seeds[] = {
      {"-1", 4294967295u}, {"-2147483648", 2147483648u}, {"4294967295", 4294967295u}, {"18446744073709551615", UINT64_MAX}};
  for (auto [text, seed] : seeds) {
    cl = ParseCommandLine({"--seed", text}, error);
    ASSERT_TRUE(cl) << text << ": " << error;
    EXPECT_EQ(cl->seed, seed) << text;
  }
}

TEST(CommandLineTest, MistakesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--quality", "Ultra"}, "--quality needs one of Low, Medium, High (or their numbers from 0), not \"Ultra\""},
      {{"--quality", "3"}, "not \"3\""},
      {{"--quality"}, "--quality needs a quality level"},
      {{"--seconds", "-1"}, "--seconds needs a number of seconds, not \"-1\""},
      {{"--frames", "0"}, "--frames needs a whole number of at least 1, not \"0\""},
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"scenario"}, "scenario needs at least one file"},
      {{"--save-dir", ""}, "--save-dir needs a folder, not an empty name"},
      {{"--export-save", ""}, "--export-save needs a file name, not an empty name"},
      {{"--import-save", ""}, "--import-save needs a file name, not an empty name"},
      {{"--scene", "--headless"}, "--scene needs a scene name, not the option \"--headless\""},
      {{"--save-dir", "--seed", "3"}, "--save-dir needs a folder, not the option \"--seed\""},
      {{"--seed", "-2147483649"}, "--seed needs a whole number from -2147483648 to 18446744073709551615"},
      {{"--seed", "x"}, "not \"x\""},
      {{"--window-size", "2400"}, "--window-size needs a width and a height from 64 to 16384, such as 2400x1080, not \"2400\""},
      {{"--window-size", "10x10"}, "not \"10x10\""},
      {{"--window-size", "2400x-5"}, "not \"2400x-5\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
