// A fault inside a frame never reaches the save: the frame's changes are dropped with a log line,
// the frames before it stay saved, and a clean exit afterwards saves nothing of it.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

// A sale that fails half way: the plate is deleted, then the count cannot be worked out.
class HalfSale : public engine::Component {
 public:
  static inline bool fail = false;
  void OnFrame() override {
    if (!fail) return;
    engine::Prefs().DeleteKey("CarNumber781");
    engine::Prefs().SetInt("Free", 0);
    throw std::out_of_range("stoi");
  }
};

int64_t StoredInt(const std::filesystem::path& file, const char* key, bool& present) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  present = sqlite3_step(statement) == SQLITE_ROW;
  const int64_t value = present ? sqlite3_column_int64(statement, 0) : 0;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

TEST(FrameFaultTest, AFrameThatThrowsIsNeverSavedAndEarlierFramesAre) {
  testing_support::TempDir dir;
  HalfSale::fail = false;
  {
    engine::Engine game(engine::EngineOptions{dir.Path(), 3, false});
    engine::World::RegisterScene("FrameFaultScene", [](engine::Scene& s) { s.CreateObject("sale").Add<HalfSale>(); });
    game.world.LoadSceneNow("FrameFaultScene");
    game.store().SetString("CarNumber781", "A123BC");
    game.store().SetInt("Free", 23);
    game.Frame(1.0 / 60);
    game.store().SetInt("Coins", 5);  // changed by a button between frames: part of the next frame
    HalfSale::fail = true;
    EXPECT_THROW(game.Frame(1.0 / 60), std::out_of_range);
    HalfSale::fail = false;
    EXPECT_EQ(game.store().GetString("CarNumber781"), "A123BC");
    EXPECT_EQ(game.store().GetInt("Free", -1), 23);
    EXPECT_FALSE(game.store().HasKey("Coins"));
    bool logged = false;
    for (const std::string& line : game.log.Lines())
      logged = logged || line.find("its changes to the save were dropped") != std::string::npos;
    EXPECT_TRUE(logged);
  }  // the clean exit that follows the fault
  bool present = false;
  EXPECT_EQ(StoredInt(dir.Path() / "prefs.sqlite3", "Free", present), 23);
  StoredInt(dir.Path() / "prefs.sqlite3", "Coins", present);
  EXPECT_FALSE(present);
}

// A button pressed between frames that fails takes the game down with an error: what it changed
// is not saved at the exit that follows.
TEST(FrameFaultTest, AnErrorLeavingTheGameSavesNothingOfTheUnfinishedFrame) {
  testing_support::TempDir dir;
  try {
    engine::Engine game(engine::EngineOptions{dir.Path(), 3, false});
    game.store().SetInt("Free", 23);
    game.Frame(1.0 / 60);
    game.store().DeleteKey("Free");
    game.store().SetInt("Coins", 5);
    throw std::out_of_range("a button's action failed");
  } catch (const std::out_of_range&) {
  }
  bool present = false;
  EXPECT_EQ(StoredInt(dir.Path() / "prefs.sqlite3", "Free", present), 23);
  StoredInt(dir.Path() / "prefs.sqlite3", "Coins", present);
  EXPECT_FALSE(present);
}

}  // namespace
