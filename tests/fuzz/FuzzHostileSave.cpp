// A save full of hostile values (one "KEY VALUE" a line: whole numbers as integers, anything else
// as a text), then played: the yard, a coin and a crystal container bought, revealed, delivered
// and sold, the garage walked and its cars sold. No value may stop the game.
#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/fuzz/Fuzz.h"

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 11) return false;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  return *end == '\0' && value >= INT_MIN && value <= INT_MAX;
}

constexpr const char* kPlay = R"(restart
dt 0.1
load Port
frames 5
call Container#0 Open
call Container#0 Buy 1000
wait 10.5
call Container#0 OpenSell
call Container#0 Take
call Container#0 Sell
call ContainerEx#0 Open
call ContainerEx#0 Buy 1
wait 10.5
call ContainerEx#0 OpenSell
call ContainerEx#0 Take
call ContainerEx#0 Sell
frames 5
load Parking
frames 3
call SellCar#0 Open
call SellCar#0 Sell
call SellCar#1 Sell
call SellCar#23 Sell
frames 3
load Port
frames 3
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string script, line;
  while (std::getline(in, line)) {
    const size_t space = line.find(' ');
    if (space == std::string::npos || space == 0) continue;
    const std::string key = line.substr(0, space), value = line.substr(space + 1);
    if (key.find_first_of(" \t\r\"\\#") != std::string::npos) continue;
    script += "store set " + key + " " + (WholeNumber(value) ? value : Quoted(value)) + "\n";
  }
  const std::string output = portlot::fuzz::RunScenarioText(script + kPlay);
  if (output.find("the game stopped with an error") != std::string::npos) portlot::fuzz::Found(output);
  return 0;
}
