// The drive gate's way home: Exit brings the player to the Port from every scene of the game,
// whether or not the driving scene is open.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/terminal/Drive.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(DriveTest, ExitLoadsThePortFromEveryScene) {
  for (bool prize : {false, true}) {
    testing_support::TestEngine t;
    if (prize) t->store().SetInt("Prize9", 3);
    for (const std::string& name : engine::World::SceneNames()) {
      ASSERT_TRUE(t->world.LoadSceneNow(name));
      t.Frames(1);
      auto& gate = t->world.Current()->CreateObject("Gate").Add<portlot::Drive>();
      gate.Exit();
      EXPECT_EQ(t->world.CurrentName(), name) << "the load waits for the frame's end";
      t.Frames(1);
      EXPECT_EQ(t->world.CurrentName(), "Port") << "from " << name;
    }
  }
}

}  // namespace
