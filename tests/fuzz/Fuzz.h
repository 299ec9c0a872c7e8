#pragma once
// What the fuzzing harnesses share: each defines LLVMFuzzerTestOneInput. Built with clang's
// libFuzzer it explores mutated inputs; built with any compiler and Replay.cpp it runs the kept
// inputs (the regression cases of every fault ever found) in the ordinary test suite.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace portlot::fuzz {

// A fresh folder for one input, removed with it.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The game's content folder in the source tree (the seed files and the files a harness does not
// mutate).
std::filesystem::path ContentDir();

// Runs scenario text through the game's scenario runner; returns its output.
std::string RunScenarioText(const std::string& text);

// A fault found: the harness stops here so that the fuzzer keeps the input.
[[noreturn]] void Found(const std::string& what);

}  // namespace portlot::fuzz
