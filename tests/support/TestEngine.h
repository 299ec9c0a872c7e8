/*
 * Building a TestEngine makes a uniquely named directory and starts an engine on it; destroying it
 * removes both.
 */
#pragma once
// A running engine on a fresh temporary save folder, for tests.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"

namespace testing_support {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "portlot-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern must be writable and afterwards holds the real
    // path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct TestEngine {
  // Must stay above engine: members are destroyed in reverse, so the folder outlives the engine
  // using it.
  TempDir dir;
  std::unique_ptr<engine::Engine> engine =
      std::make_unique<engine::Engine>(engine::EngineOptions{dir.Path(), 7, false});
  engine::Engine* operator->() { return engine.get(); }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i)
      engine->Frame(dt);
  }
};

}  // namespace testing_support
