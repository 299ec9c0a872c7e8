/*
 * Helpers for the fuzz harnesses. Scenario text goes into a scratch folder, the game's scenario
 * runner plays it with its save in the same folder, and the collected output goes back to the
 * harness, which decides whether to report a fault by aborting.
 */
#include "tests/fuzz/Fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/Scenario.h"

namespace portlot::fuzz {

namespace fs = std::filesystem;

Scratch::Scratch() {
  std::string pattern = (fs::temp_directory_path() / "portlot-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) Found("cannot make a scratch folder");
  path_ = pattern;
}

Scratch::~Scratch() {
  // With an error code a failed removal does not throw, which in a destructor would end the
  // process.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path ContentDir() {
  return fs::path(PORTLOT_SOURCE_DIR) / "content";
}

std::string RunScenarioText(const std::string& text) {
  Scratch scratch;
  // FuzzScenario searches the output for ".scn:" to recognise the runner's own error lines, so the
  // extension matters.
  const fs::path file = scratch.Path() / "input.scn";
  // The unnamed stream closes at the end of the statement, so the text is on disk before the
  // runner opens it.
  std::ofstream(file, std::ios::binary) << text;
  std::ostringstream out;
  portlot::app::RunScenarios({file.string()}, (scratch.Path() / "save").string(), out);
  return out.str();
}

void Found(const std::string& what) {
  std::fprintf(stderr, "fault: %s\n", what.c_str());
  std::abort();
}

}  // namespace portlot::fuzz
