// Scenario files of mutated text, played by the game's scenario runner: any line, however
// malformed, is reported as the file's failure and never brings the game down.
#include <sstream>
#include <string>
#include <string_view>

#include "tests/fuzz/Fuzz.h"

namespace {

// Keeps one input quick: frame times of at least 0.05 s and bounded waits and frame counts.
std::string Bounded(const std::string& text) {
  std::istringstream in(text);
  std::string out = "dt 0.05\n";
  std::string line;
  int lines = 0;
  while (std::getline(in, line) && ++lines <= 60) {
    std::istringstream words(line);
    std::string command, argument;
    words >> command >> argument;
    char* end = nullptr;
    const double number = std::strtod(argument.c_str(), &end);
    const bool numeric = !argument.empty() && end != argument.c_str();
    if (command == "dt" && (!numeric || !(number >= 0.05))) continue;
    if (command == "frames" && (!numeric || !(number <= 200))) continue;
    if (command == "wait" && (!numeric || !(number <= 15))) continue;
    // Pictures need the GL driver, whose allocations outlive the process's leak check; drawing
    // is the render tests' to try, not the parser's.
    if (command == "screenshot") continue;
    out += line + "\n";
  }
  return out;
}

// The runner's own report of an exception: a line "FILE:LINE: the game stopped with an error: …".
// The same words inside an echoed line of the input (a path, an expected value) are no fault.
bool StoppedWithAnError(const std::string& output) {
  static constexpr std::string_view kStopped = "the game stopped with an error: ";
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t scn = line.find(".scn:");
    if (scn == std::string::npos) continue;
    size_t at = scn + 5;
    const size_t digits = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9')
      ++at;
    if (at == digits || line.compare(at, 2, ": ") != 0) continue;
    if (line.compare(at + 2, kStopped.size(), kStopped) == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string output =
      portlot::fuzz::RunScenarioText(Bounded(std::string(reinterpret_cast<const char*>(data), size)));
  if (StoppedWithAnError(output)) portlot::fuzz::Found(output);
  return 0;
}
