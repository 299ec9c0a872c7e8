// A save file of mutated bytes: the store always opens (recovering or starting a new game),
// reads, writes and closes, and what it saved opens again with the same values.
#include <fstream>
#include <string>

#include "engine/store/Store.h"
#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  portlot::fuzz::Scratch scratch;
  const auto file = scratch.Path() / "prefs.sqlite3";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const auto quiet = [](const std::string&) {};
  std::vector<std::pair<std::string, engine::Store::Value>> entries;
  try {
    auto store = engine::Store::Open(file, quiet);
    for (const auto& [key, value] : store->Entries()) {
      store->GetInt(key, 0);
      store->GetString(key);
    }
    store->SetInt("Coins", store->GetInt("Coins", 10000000) + 1);
    store->SetString("Language", "Russian");
    store->CommitFrame();
    entries = store->Entries();
  } catch (const engine::Store::Unavailable&) {
    return 0;  // refused for a reason that is not damage, with the file left as it was
  }
  auto again = engine::Store::Open(file, quiet);
  if (again->Entries() != entries) portlot::fuzz::Found("the save read back differs from what was saved");
  return 0;
}
