// The scene's resolution as the player chooses it in the settings: automatic or a fixed scale,
// kept in the save, shown with the scale drawn at now; offscreen pictures follow a fixed choice
// and stay at full resolution when automatic (no frame rate to follow there).
#include <gtest/gtest.h>

#include "app/Window.h"
#include "engine/Engine.h"
#include "engine/render/Quality.h"
#include "game/state/SaveKeys.h"
#include "game/ui/Menu.h"
#include "game/ui/SceneResolution.h"
#include "tests/support/TestEngine.h"

namespace {

using portlot::SceneResolution;

SceneResolution& Row(testing_support::TestEngine& t) {
  auto* row = t->world.FindComponent<SceneResolution>();
  EXPECT_NE(row, nullptr);
  return *row;
}

TEST(SceneResolution, TheChoiceIsKeptInTheSaveAndShown) {
  testing_support::TestEngine t;
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  t.Frames(2);
  SceneResolution& row = Row(t);
  ASSERT_TRUE(row.choice && row.now);
  // A new game: automatic, drawn at full resolution where no window runs the controller.
  EXPECT_EQ(row.choice->value, 0);
  EXPECT_EQ(row.choice->options.size(), SceneResolution::kOptions.size());
  EXPECT_EQ(row.choice->options[0], "Automatic");
  EXPECT_TRUE(engine::GetSceneScaleChoice().automatic);
  EXPECT_EQ(row.now->text, "100 %");

  // The player opens the settings and picks 70 %: applied at once, shown, and stored.
  t->world.FindComponent<portlot::Menu>()->OpenSet();
  row.choice->SetValue(3);
  t.Frames(1);
  EXPECT_FALSE(engine::GetSceneScaleChoice().automatic);
  EXPECT_FLOAT_EQ(engine::GetSceneScaleChoice().fixed, 0.7f);
  EXPECT_EQ(row.now->text, "70 %");
  EXPECT_EQ(t->store().GetInt(portlot::keys::kSceneScale, -1), 70);

  // The next start comes back with it.
  t->Restart();
  engine::SetSceneScaleChoice({});
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  t.Frames(1);
  EXPECT_EQ(Row(t).choice->value, 3);
  EXPECT_FLOAT_EQ(engine::GetSceneScaleChoice().fixed, 0.7f);

  // Back to automatic.
  Row(t).choice->SetValue(0);
  EXPECT_TRUE(engine::GetSceneScaleChoice().automatic);
  EXPECT_EQ(t->store().GetInt(portlot::keys::kSceneScale, -1), SceneResolution::kAutomatic);
}

// A stored value the dropdown does not list (written by hand, or by another version) still
// means something sensible: nothing or less is automatic, the rest the nearest fixed scale.
TEST(SceneResolution, AnyStoredValueMeansAnOption) {
  const std::pair<int, int> cases[] = {{-5, 0}, {0, 0},  {1, 4},  {50, 4},  {60, 3},
                                       {78, 2}, {85, 2}, {93, 1}, {100, 1}, {250, 1}};
  for (auto [stored, option] : cases)
    EXPECT_EQ(SceneResolution::OptionOf(stored), option) << stored;

  testing_support::TestEngine t;
  t->store().SetInt(portlot::keys::kSceneScale, 42);
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  EXPECT_EQ(Row(t).choice->value, 4);
  EXPECT_FLOAT_EQ(engine::GetSceneScaleChoice().fixed, 0.5f);
  engine::SetSceneScaleChoice({});
}

// A scene drawn well below full size (and so scaled up and softened) draws its shadows into a
// smaller corner of the sun's map; near full size the whole map.
TEST(RenderQuality, AFixedSceneScaleDrawsTheSceneSmallerOffscreen) {
  std::string why;
  if (!portlot::app::OffscreenDrawingAvailable(why)) GTEST_SKIP() << "no offscreen drawing here: " << why;
  testing_support::TestEngine t;
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  t.Frames(2);
  engine::SetQualityLevel(2);
  const int fullShadows = engine::QualityLevels()[2].shadowMapSize;
  const int coarseShadows = fullShadows * 2 / 3;
  std::string error;
  struct Case {
    engine::SceneScaleChoice choice;
    int width;
    int shadowSize;
  };
  const Case cases[] = {{{true, 1.0f}, 640, fullShadows},
                        {{false, 0.5f}, 320, coarseShadows},
                        {{false, 0.85f}, 544, fullShadows},
                        {{false, 0.7f}, 448, fullShadows},
                        {{false, 0.01f}, 224, coarseShadows}};
  for (const Case& c : cases) {
    engine::SetSceneScaleChoice(c.choice);
    ASSERT_TRUE(portlot::app::TakeScreenshot({}, 640, 360, error)) << error;
    EXPECT_EQ(portlot::app::LastShot().stats.sceneWidth, c.width) << c.choice.fixed;
    EXPECT_EQ(portlot::app::LastShot().stats.shadowSize, c.shadowSize) << c.choice.fixed;
  }
  engine::SetSceneScaleChoice({});
}

}  // namespace
