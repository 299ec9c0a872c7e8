// Content files of mutated bytes: the loader either accepts them or refuses them with a message
// naming the file; nothing else may escape it.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/content/Content.h"
#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const std::array<const char*, 5> kFiles = {"cars.json", "containers.json", "texts.json", "places.json",
                                                    "settings.json"};
  if (size < 1 || size > 200000) return 0;
  // The first byte picks the file the rest of the input replaces.
  const char* mutated = kFiles[data[0] % kFiles.size()];
  portlot::fuzz::Scratch scratch;
  for (const char* file : kFiles) {
    if (file != mutated) fs::copy_file(portlot::fuzz::ContentDir() / file, scratch.Path() / file);
  }
  std::ofstream(scratch.Path() / mutated, std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  try {
    portlot::content::Load(scratch.Path());
  } catch (const portlot::content::ContentError& error) {
    if (std::string(error.what()).find(".json") == std::string::npos)
      portlot::fuzz::Found(std::string("a refusal that names no file: ") + error.what());
  } catch (const std::exception& error) {
    portlot::fuzz::Found(std::string("the loader let through: ") + error.what());
  }
  return 0;
}
