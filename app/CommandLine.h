#pragma once
// The command line of `portlot`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace portlot::app {

struct CommandLine {
  enum class Mode { Window, Headless, Screenshot, Scenario, ScenarioHelp, Help, Version, ExportSave, ImportSave };
  Mode mode = Mode::Window;
  std::optional<double> seconds;  // how long to run; unset: until closed or interrupted
  std::string scene = "Port";
  std::string saveDir;
  uint64_t seed = 0;
  std::string screenshotFile;
  int frames = 1;
  std::vector<std::string> scenarioFiles;
  bool autoplay = false;                       // the window plays itself (unattended runs)
  std::optional<int> quality;                  // the graphics quality level for this run (0 Low to 2 High)
  std::string saveFile;                        // the JSON file of --export-save and --import-save
  int windowWidth = 1280, windowHeight = 720;  // the window's size when it opens
};

// Parses the arguments (`--option value` or `--option=value`); on a mistake returns nullopt and
// sets `error` to what is wrong.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
// `portlot --help`, made from the same table of options that parses them.
std::string UsageText();

}  // namespace portlot::app
