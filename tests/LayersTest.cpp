// Layers only look down. Every #include of the program's own headers in engine/, game/ and app/
// is read, and one that runs up a layer fails the test with its file and line.
//
// What is enforced:
// - app/ over game/ over engine/: engine/ includes only engine/, game/ only game/ and engine/.
// - Inside engine/: core/ at the bottom includes only core/; the service folders (ads, anim,
//   audio, physics, platform, render, store, ui) include core/ and each other where one builds on
//   another (the renderer draws the UI elements, the advert screen is made of them); the engine
//   object that ties the services together (the files directly in engine/) is above them all,
//   and no folder of engine/ includes it.
// - Inside game/, from the bottom: content/ and art/ (each on its own), then state/, then the
//   subsystems yard, garage, marathon, terminal, timers, player, race, ui, bot (which may use each
//   other), then scenes/. A folder includes its own and those below it, never one above; a
//   folder of game/ missing from this order fails too, so that a new one is given its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file's place in the layers: "engine", "engine/core", "game/state", "app" ...
struct Layer {
  std::string name;
  int rank = 0;            // higher layers may include lower ones
  bool shareRank = false;  // may include other folders of its own rank
};

constexpr int kRankUnknown = -1;

// The order of game/'s folders, from the bottom.
int GameRank(const std::string& folder, bool& shareRank) {
  shareRank = false;
  if (folder == "content" || folder == "art") return 0;
  if (folder == "state") return 1;
  for (const char* middle : {"yard", "garage", "marathon", "terminal", "timers", "player", "race", "ui", "bot"})
    if (folder == middle) {
      shareRank = true;
      return 2;
    }
  if (folder == "scenes") return 3;
  return kRankUnknown;
}

// The layer of a path relative to the source tree ("game/state/Money.h"); nothing for a path
// outside engine/, game/ and app/ (a system or library header).
std::optional<Layer> LayerOf(const std::string& path) {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::string top = path.substr(0, slash);
  const size_t next = path.find('/', slash + 1);
  const std::string folder = next == std::string::npos ? "" : path.substr(slash + 1, next - slash - 1);
  if (top == "app") return Layer{"app", 0};
  if (top == "engine") {
    // 0: core, 1: the services, 2: the engine object at the top of engine/.
    if (folder.empty()) return Layer{"engine", 2};
    if (folder == "core") return Layer{"engine/core", 0};
    return Layer{"engine/" + folder, 1, true};
  }
  if (top == "game") {
    bool shareRank = false;
    const int rank = folder.empty() ? kRankUnknown : GameRank(folder, shareRank);
    return Layer{folder.empty() ? "game" : "game/" + folder, rank, shareRank};
  }
  return std::nullopt;
}

int TopRank(const std::string& path) {
  if (path.rfind("engine/", 0) == 0) return 0;
  if (path.rfind("game/", 0) == 0) return 1;
  if (path.rfind("app/", 0) == 0) return 2;
  return kRankUnknown;
}

// The violation of one include line of `file`, or nothing when it looks down (or is no header of
// the program's own).
std::optional<std::string> Check(const std::string& file, int line, const std::string& included) {
  const std::optional<Layer> from = LayerOf(file), to = LayerOf(included);
  if (!from || !to) return std::nullopt;
  const auto upward = [&](const std::string& fromName, const std::string& toName) {
    return file + ":" + std::to_string(line) + ": \"" + included + "\" runs up from " + fromName + " to " + toName;
  };
  const int fromTop = TopRank(file), toTop = TopRank(included);
  if (toTop > fromTop) return upward(fromTop == 0 ? "engine" : "game", toTop == 2 ? "app" : "game");
  if (toTop < fromTop || from->name == to->name || fromTop == 2) return std::nullopt;
  if (from->rank == kRankUnknown)
    return file + ":" + std::to_string(line) + ": " + from->name +
           " is in no layer of game/ (give it its place in LayersTest)";
  if (to->rank == kRankUnknown)
    return file + ":" + std::to_string(line) + ": \"" + included + "\": " + to->name + " is in no layer of game/";
  if (to->rank > from->rank || (to->rank == from->rank && !(from->shareRank && to->shareRank)))
    return upward(from->name, to->name);
  return std::nullopt;
}

// Every violation in the text of one file.
std::vector<std::string> CheckText(const std::string& file, const std::string& text) {
  static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  std::vector<std::string> found;
  std::istringstream in(text);
  std::string lineText;
  for (int line = 1; std::getline(in, lineText); ++line) {
    std::smatch match;
    if (!std::regex_search(lineText, match, include)) continue;
    if (auto violation = Check(file, line, match[1].str())) found.push_back(*violation);
  }
  return found;
}

TEST(Layers, TheRulesAsTheyReadOneIncludeLine) {
  struct Case {
    const char* file;
    const char* include;
    bool upward;
  };
  const Case cases[] = {
      {"engine/render/Renderer.cpp", "game/art/Shapes.h", true},
      {"engine/core/Object.h", "app/Window.h", true},
      {"game/yard/Container.cpp", "app/Scenario.h", true},
      {"game/state/Language.cpp", "game/scenes/Content.h", true},
      {"game/yard/OddsPanel.cpp", "game/scenes/Hud.h", true},
      {"game/content/Places.cpp", "game/state/Money.h", true},
      {"game/content/Cars.cpp", "game/art/Shapes.h", true},
      {"game/state/Stats.cpp", "game/yard/Plate.h", true},
      {"game/ui/Menu.cpp", "game/scenes/Hud.h", true},
      {"engine/core/Component.cpp", "engine/Engine.h", true},
      {"engine/core/Engine.h", "engine/store/Store.h", true},
      {"engine/physics/Collider.cpp", "engine/Engine.h", true},
      {"game/newfolder/Thing.cpp", "game/state/Money.h", true},
      {"game/yard/Container.cpp", "game/newfolder/Thing.h", true},
      {"engine/Engine.h", "engine/store/Store.h", false},
      {"engine/render/Renderer.cpp", "engine/ui/Elements.h", false},
      {"engine/ads/HouseScreen.h", "engine/core/Scene.h", false},
      {"game/yard/Container.cpp", "engine/Engine.h", false},
      {"game/yard/Container.cpp", "game/ui/Menu.h", false},
      {"game/race/CarDrive.cpp", "game/ui/TextLanguage.h", false},
      {"game/state/Stats.cpp", "game/content/Content.h", false},
      {"game/scenes/Yard.cpp", "game/yard/Container.h", false},
      {"game/scenes/Yard.cpp", "game/scenes/Hud.h", false},
      {"game/content/Places.cpp", "game/content/Readers.h", false},
      {"app/Window.cpp", "game/scenes/Hud.h", false},
      {"app/tools/PromoHash.cpp", "app/CommandLine.h", false},
      {"game/yard/Container.cpp", "glm/vec3.hpp", false},
  };
  for (const Case& c : cases) {
    const auto violation = Check(c.file, 7, c.include);
    EXPECT_EQ(violation.has_value(), c.upward) << c.file << " includes " << c.include << ": " << violation.value_or("");
  }
  EXPECT_EQ(Check("game/state/Language.cpp", 3, "game/scenes/Content.h").value_or(""),
            "game/state/Language.cpp:3: \"game/scenes/Content.h\" runs up from game/state to "
            "game/scenes");
  EXPECT_EQ(Check("engine/ui/ImGuiDraw.cpp", 12, "game/art/Sprites.h").value_or(""),
            "engine/ui/ImGuiDraw.cpp:12: \"game/art/Sprites.h\" runs up from engine to game");
  // Lines are counted from 1, and both forms of include are read.
  const auto found = CheckText("game/yard/Lot.h",
                               "#pragma once\n#include <vector>\n  #  include <game/scenes/Yard.h>\n"
                               "#include \"game/state/Money.h\"\n#include \"app/Scenario.h\"\n");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], "game/yard/Lot.h:3: \"game/scenes/Yard.h\" runs up from game/yard to game/scenes");
  EXPECT_EQ(found[1], "game/yard/Lot.h:5: \"app/Scenario.h\" runs up from game to app");
}

TEST(Layers, NoIncludeOfTheProgramRunsUpALayer) {
  const fs::path root(PORTLOT_SOURCE_DIR);
  std::vector<std::string> violations;
  size_t files = 0;
  for (const char* top : {"engine", "game", "app"}) {
    ASSERT_TRUE(fs::is_directory(root / top)) << (root / top);
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      const std::string file = fs::relative(entry.path(), root).generic_string();
      for (std::string& violation : CheckText(file, text.str()))
        violations.push_back(std::move(violation));
      ++files;
    }
  }
  EXPECT_GT(files, 100u) << "the source tree was not found at " << root;
  std::string all;
  for (const std::string& violation : violations)
    all += violation + "\n";
  EXPECT_TRUE(violations.empty()) << all;
}

}  // namespace
