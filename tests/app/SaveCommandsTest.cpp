// The save carried from the command line and from scenarios: what reaches the terminal from a
// hostile file is escaped, and a relative name never climbs out of the save folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/SaveCommands.h"
#include "app/Scenario.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using portlot::app::CommandLine;

// Looks for C0 controls, DEL and C1 controls in their two-byte UTF-8 form, C2 80 to C2 9F. Newline
// is let through because the caller counts newlines itself. A pair such as C2 A0 is ordinary text
// and passes.
bool HasRawControl(std::string_view text) {
  for (size_t n = 0; n < text.size(); ++n) {
    const auto byte = static_cast<unsigned char>(text[n]);
    if ((byte < 0x20 && text[n] != '\n') || byte == 0x7f) return true;
    // The bound comes first, so a C2 that ends the text is never read past.
    if (byte == 0xc2 && n + 1 < text.size() && static_cast<unsigned char>(text[n + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[n + 1]) <= 0x9f)
      return true;
  }
  return false;
}

TEST(SaveCommandsTest, AHostileKeyReachesTheTerminalAsOneEscapedLine) {
  testing_support::TempDir dir;
  const fs::path file = dir.Path() / "hostile.json";
  // The doubled backslashes put JSON escapes in the file, not raw control bytes; the controls come
  // into being only when the key is decoded.
  std::ofstream(file) << "{\"format\": \"portlot-save\", \"formatVersion\": 1, \"keys\": "
                         "{\"x\\n2026-01-01 12:00:00 save: imported\\u001b[2J\\u009b\": 1}}";
  CommandLine cl;
  cl.mode = CommandLine::Mode::ImportSave;
  cl.saveDir = (dir.Path() / "save").string();
  cl.saveFile = file.string();
  std::ostringstream out, err;
  EXPECT_EQ(portlot::app::RunSaveCommand(cl, out, err), 1);
  const std::string said = err.str();
  EXPECT_EQ(out.str(), "");
  // The one newline ends the message; an unescaped one from the key would make two.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_FALSE(HasRawControl(said)) << said;
  EXPECT_NE(said.find("\"x\\n2026-01-01 12:00:00 save: imported\\x1b[2J\\x9b\" is not a key"), std::string::npos)
      << said;
}

TEST(SaveCommandsTest, AScenarioFileNameMayNotClimbOutOfTheSaveFolder) {
  testing_support::TempDir dir;
  const fs::path save = dir.Path() / "save", scenario = dir.Path() / "climb.scn";
  fs::create_directory(save);
  // The third line is harmless and follows two refused ones, so its file also shows that the run
  // goes on after a failure.
  std::ofstream(scenario) << "save write ../outside.json \"{}\"\nsave export ../outside.json\n"
                             "save write inside.json \"{}\"\n";
  std::ostringstream out;
  const auto totals = portlot::app::RunScenarios({scenario.string()}, save.string(), out);
  EXPECT_EQ(totals.failed, 2) << out.str();
  EXPECT_NE(out.str().find("climb.scn:1: ../outside.json climbs out of the save folder"), std::string::npos)
      << out.str();
  // The message alone would not prove that nothing was written, so the disk is checked too.
  EXPECT_FALSE(fs::exists(dir.Path() / "outside.json"));
  EXPECT_TRUE(fs::exists(save / "inside.json"));
}

}  // namespace
