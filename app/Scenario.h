#pragma once
// The scenario runner: scripted play, headless, one command a line. See the README for the
// language. Each file runs in a fresh temporary save folder unless a save folder is given.
#include <iosfwd>
#include <string>
#include <vector>

namespace portlot::app {

struct ScenarioTotals {
  int passed = 0;
  int failed = 0;
};

// Runs the files in order and prints failures and the closing "N passed, M failed" line to
// `out`; dumps go to `out` as well. Returns the totals.
ScenarioTotals RunScenarios(const std::vector<std::string>& files, const std::string& saveDir, std::ostream& out);

// `portlot scenario --help`: how a scenario file is run, and every command with its usage and
// what it does, from the runner's command table.
std::string ScenarioHelp();

}  // namespace portlot::app
