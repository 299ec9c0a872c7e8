// The command line: what each option sets, and a clear message for each mistake.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Scenario.h"

namespace {

using portlot::app::CommandLine;
using portlot::app::ParseCommandLine;

TEST(CommandLineTest, OptionsSetWhatTheySay) {
  std::string error;
  auto cl = ParseCommandLine({"--headless", "--seconds", "2.5", "--scene", "Parking", "--seed", "9", "--quality",
                              "High", "--window-size", "2400x1080"},
                             error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::Headless);
  EXPECT_DOUBLE_EQ(*cl->seconds, 2.5);
  EXPECT_EQ(cl->scene, "Parking");
  EXPECT_EQ(cl->seed, 9u);
  // Quality is kept as an index from 0: Low 0, Medium 1, High 2. The name and the number are two
  // ways to write the same value.
  EXPECT_EQ(cl->quality, 2);
  EXPECT_EQ(cl->windowWidth, 2400);
  EXPECT_EQ(cl->windowHeight, 1080);

  // Without an option that picks another mode, the program opens its window.
  cl = ParseCommandLine({"--quality", "0"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::Window);
  EXPECT_EQ(cl->quality, 0);
  // Quality is an optional because 0 is a real choice, Low. An empty command line has to leave it
  // unset, so that "not given" can be told from "Low".
  EXPECT_FALSE(ParseCommandLine({}, error)->quality.has_value());

  // Seeds: any 32-bit value, a negative one as its 32-bit pattern.
  const std::pair<const char*, uint64_t> seeds[] = {{"-1", 4294967295u},
                                                    {"-2147483648", 2147483648u},
                                                    {"4294967295", 4294967295u},
                                                    {"18446744073709551615", UINT64_MAX}};
  // A negative seed has 2^32 added: -1 becomes 4294967296 - 1 = 4294967295, and -2147483648
  // becomes 2147483648. Plain sign extension to 64 bits would turn -1 into UINT64_MAX, which here
  // belongs to 18446744073709551615 alone.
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
  // A word that looks like an option is refused as a value, even after an equals sign, so a
  // forgotten folder name does not swallow --seed. A leading minus alone is not enough for that:
  // "-1" after --seconds is read as a value and refused as a number. After "--save-dir=" the empty
  // text is the value, and the "d" that follows is not taken in its place.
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
      {{"--window-size", "2400"},
       "--window-size needs a width and a height from 64 to 16384, such as 2400x1080, not \"2400\""},
      {{"--window-size", "10x10"}, "not \"10x10\""},
      {{"--window-size", "2400x-5"}, "not \"2400x-5\""},
      {{"--scene=--headless"}, "--scene needs a scene name, not the option \"--headless\""},
      {{"--seconds="}, "--seconds needs a number of seconds, not \"\""},
      {{"--save-dir=", "d"}, "--save-dir needs a folder, not an empty name"},
      {{"--headless=false"}, "--headless takes no value"},
      {{"scenario", "a.scn", "--seed"}, "--seed needs a number"},
      {{"scenario", "a.scn", "--nope"}, "unknown option \"--nope\""},
      {{"--export-save", "a", "--export-save", "b"}, "--export-save and --import-save take one file, once"},
      {{"--export-save", "a", "--import-save", "b"}, "--export-save and --import-save take one file, once"},
      {{"Port"}, "unknown option \"Port\""},
  };
  for (const Case& c : cases) {
    // A fresh string for each row, so a message left by an earlier mistake cannot satisfy a later
    // one.
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, error)) << c.args[0];
    // The message is searched for as a part of the error, which lets a row such as "not \"3\""
    // name just the piece that differs from the row before it.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// `--option value` and `--option=value` are one and the same.
TEST(CommandLineTest, AValueFollowsItsOptionOrItsEqualsSign) {
  const std::vector<std::string> apart{"--headless", "--seconds",  "2.5",       "--scene", "Parking",
                                       "--seed",     "-1",         "--quality", "Medium",  "--window-size",
                                       "640x480",    "--save-dir", "d"};
  const std::vector<std::string> joined{"--headless",       "--seconds=2.5",         "--scene=Parking", "--seed=-1",
                                        "--quality=Medium", "--window-size=640x480", "--save-dir=d"};
  // Both spellings go through the same checks, so an option that works in one form and not in the
  // other fails here.
  for (const auto& args : {apart, joined}) {
    std::string error;
    auto cl = ParseCommandLine(args, error);
    // The second word tells the two forms apart in a failure: "--seconds" for the separate one,
    // "--seconds=2.5" for the joined one.
    ASSERT_TRUE(cl) << args[1] << ": " << error;
    EXPECT_EQ(cl->mode, CommandLine::Mode::Headless);
    EXPECT_DOUBLE_EQ(*cl->seconds, 2.5);
    EXPECT_EQ(cl->scene, "Parking");
    EXPECT_EQ(cl->seed, 4294967295u);
    EXPECT_EQ(cl->quality, 1);
    EXPECT_EQ(cl->windowWidth, 640);
    EXPECT_EQ(cl->windowHeight, 480);
    EXPECT_EQ(cl->saveDir, "d");
  }
}

// `scenario` takes the files after it, with the game's options before, between and after them;
// `--help` after it asks for the scenario commands.
TEST(CommandLineTest, ScenarioTakesItsFilesAmongTheOptions) {
  std::string error;
  auto cl = ParseCommandLine({"--save-dir", "d", "scenario", "a.scn", "--seed", "3", "b.scn"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::Scenario);
  // The files keep their order on the command line. The 3 between them belongs to --seed and must
  // not be taken for a file.
  EXPECT_EQ(cl->scenarioFiles, (std::vector<std::string>{"a.scn", "b.scn"}));
  EXPECT_EQ(cl->saveDir, "d");
  EXPECT_EQ(cl->seed, 3u);

  // Help after scenario wins over running: it needs no file, though a bare scenario is an error,
  // and it still wins when a file is named. The same --help without scenario before it asks for
  // the program's general help.
  const std::pair<std::vector<std::string>, CommandLine::Mode> modes[] = {
      {{"scenario", "--help"}, CommandLine::Mode::ScenarioHelp},
      {{"scenario", "a.scn", "-h"}, CommandLine::Mode::ScenarioHelp},
      {{"--help"}, CommandLine::Mode::Help},
      {{"--version"}, CommandLine::Mode::Version},
      {{"--screenshot", "a.png", "--frames", "3"}, CommandLine::Mode::Screenshot},
      {{"--import-save", "s.json", "--save-dir", "d"}, CommandLine::Mode::ImportSave},
  };
  for (const auto& [args, mode] : modes) {
    cl = ParseCommandLine(args, error);
    ASSERT_TRUE(cl) << args[0] << ": " << error;
    EXPECT_EQ(cl->mode, mode) << args[0] << " " << args[1];
  }
}

// The block of the README that follows `marker`, fenced with ```.
std::string ReadmeBlock(const std::string& marker) {
  // Problems come back as text in parentheses instead of a failure here, so the caller's
  // comparison prints the reason. A README that cannot be opened reads as empty and ends as a
  // missing marker.
  std::ifstream in(std::string(PORTLOT_SOURCE_DIR) + "/README.md");
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  const size_t at = text.find(marker);
  if (at == std::string::npos) return "(no \"" + marker + "\" in the README)";
  // The fence must be followed directly by a line break, so an opening fence with a language name
  // after it is not matched.
  const size_t open = text.find("```\n", at);
  const size_t close = text.find("\n```", open + 4);
  // Both ends are tested because a missing opening does not stop the search for the closing: npos
  // + 4 wraps round to 3, and a fence found from there would mean nothing.
  if (open == std::string::npos || close == std::string::npos) return "(no block after \"" + marker + "\")";
  // The closing match starts at the line break before the fence, and close + 1 keeps that break.
  // For "```\nab\n```" the opening is at 0 and the closing at 6, so 7 - 4 = 3 characters are
  // taken: "ab\n".
  return text.substr(open + 4, close + 1 - (open + 4));
}

// The README quotes the help the program prints, word for word, so the two cannot drift apart.
TEST(CommandLineTest, TheReadmeQuotesTheHelp) {
  // The marker's first appearance in the README counts, and the block is the first plain fence
  // after it. Rewording either sentence there means changing the marker here too.
  EXPECT_EQ(ReadmeBlock("as `portlot --help` prints it"), portlot::app::UsageText());
  EXPECT_EQ(ReadmeBlock("`portlot scenario --help` prints"), portlot::app::ScenarioHelp());
}

}  // namespace
