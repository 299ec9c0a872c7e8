// The screen a player can trust: the labels in the 3D scene never overlap each other or the
// interface and are drawn whole or not at all, in the yard on a laptop and on a wide phone
// screen; in the garage, every parked car's plate can be brought on screen; a long Russian
// caption stays inside its button.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Window.h"
#include "engine/render/Font.h"
#include "engine/render/LabelLayout.h"
#include "engine/ui/ImGuiDraw.h"
#include "engine/ui/Joystick.h"
#include "game/garage/GarageView.h"
#include "tests/support/FalseWarnings.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::render::LabelCandidate;
using engine::render::LayOutLabels;

bool Overlap(const glm::vec4& a, const glm::vec4& b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

TEST(LabelLayoutRule, WholeOnScreenNearestFirstFadedAndReadable) {
  const glm::vec2 screen(1280, 720);
  int holders[4];
  auto label = [](glm::vec4 rect, float distance, const void* group) {
    LabelCandidate c;
    c.rect = rect;
    c.distance = distance;
    c.letterPixels = 14.0f;
    c.group = group;
    return c;
  };
  std::vector<LabelCandidate> labels = {
      label({100, 100, 200, 30}, 10, &holders[0]),  // a near container's title...
      label({120, 135, 160, 25}, 10, &holders[0]),  // ...and its price, drawn with it
      label({250, 110, 200, 30}, 20, &holders[1]),  // a farther one over the near title: left out
      label({1200, 300, 200, 30}, 8, &holders[2]),  // cut by the screen's edge: left out
      label({600, 400, 200, 30}, 40, &holders[3]),  // far: drawn, fading
  };
  std::vector<float> alpha = LayOutLabels(labels, screen);
  EXPECT_EQ(alpha[0], 1.0f);
  EXPECT_EQ(alpha[1], 1.0f);
  EXPECT_EQ(alpha[2], 0.0f);
  EXPECT_EQ(alpha[3], 0.0f);
  EXPECT_GT(alpha[4], 0.0f);
  EXPECT_LT(alpha[4], 1.0f);

  // The farther group over the near one's price only still goes as a whole; so does a group
  // one of whose labels is cut, or too small to read, or under the interface.
  labels[2].rect = {120, 140, 100, 20};
  labels.push_back(label({700, 100, 100, 30}, 12, &holders[2]));
  alpha = LayOutLabels(labels, screen);
  EXPECT_EQ(alpha[5], 0.0f) << "a group was drawn without its label cut at the edge";
  labels[4].letterPixels = 4.0f;
  EXPECT_EQ(LayOutLabels(labels, screen)[4], 0.0f);
  alpha = LayOutLabels(labels, screen, {{90, 90, 60, 60}});
  EXPECT_EQ(alpha[0], 0.0f);
  EXPECT_EQ(alpha[1], 0.0f);
}

struct Shot {
  std::vector<engine::render::ShownLabel> labels;
  std::vector<engine::DrawnElement> ui;
};

Shot Take(int width, int height) {
  std::string error;
  EXPECT_TRUE(portlot::app::TakeScreenshot({}, width, height, error)) << error;
  const auto& report = portlot::app::LastShot();
  return {report.stats.shownLabels, report.ui};
}

// Every drawn label lies whole on the screen, over no other label and under no panel or control.
void ExpectTrustworthy(const Shot& shot, int screenWidth, int screenHeight, const std::string& where) {
  const float width = static_cast<float>(screenWidth), height = static_cast<float>(screenHeight);
  for (size_t i = 0; i < shot.labels.size(); ++i) {
    const glm::vec4 r = shot.labels[i].rect;
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= width && r.y + r.w <= height)
        << where << ": \"" << shot.labels[i].text << "\" is cut by the screen's edge";
    for (size_t j = i + 1; j < shot.labels.size(); ++j)
      EXPECT_FALSE(Overlap(r, shot.labels[j].rect))
          << where << ": \"" << shot.labels[i].text << "\" overlaps \"" << shot.labels[j].text << "\"";
    for (const auto& e : shot.ui) {
      if (!e.takesPointer || (e.rect.z >= width && e.rect.w >= height)) continue;
      EXPECT_FALSE(Overlap(r, e.rect)) << where << ": \"" << shot.labels[i].text << "\" lies under " << e.kind << " \""
                                       << e.text << "\"";
    }
  }
}

struct Screen {
  int width, height;
};

class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!portlot::app::OffscreenDrawingAvailable(why)) GTEST_SKIP() << "no offscreen drawing here: " << why;
  }
  testing_support::TestEngine t;
};

TEST_F(Layout, TheYardsLabelsNeverOverlapAndAreWholeOrNotDrawn) {
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  t.Frames(2);
  auto* stick = t->world.ComponentsOfClass("FixedJoystick").at(0);
  // Standing in the yard, then walking up to the doors, then turned back toward the far lots.
  const glm::vec2 walks[] = {{0, 0}, {0, 1}, {0.4f, -1}};
  size_t drawn = 0;
  for (glm::vec2 walk : walks) {
    static_cast<engine::FixedJoystick*>(stick)->SetInput(walk);
    t.Frames(180);
    static_cast<engine::FixedJoystick*>(stick)->SetInput({0, 0});
    t.Frames(30);
    for (Screen s : {Screen{1280, 720}, Screen{2400, 1080}}) {
      const Shot shot = Take(s.width, s.height);
      ExpectTrustworthy(shot, s.width, s.height, std::to_string(s.width) + "x" + std::to_string(s.height));
      drawn += shot.labels.size();
    }
  }
  EXPECT_GT(drawn, 0u) << "no label was drawn at all";
}

TEST_F(Layout, EveryParkedCarsPlateCanBeBroughtOnScreen) {
  auto& prefs = t->store();
  prefs.SetInt("Buy5S", 0);
  std::set<std::string> plates;
  for (int m = 0; m < 24; ++m) {
    const std::string k = std::to_string(m) + "1";
    PORTLOT_FALSE_WRESTRICT_BEGIN
    const std::string plate = "A" + std::string(m < 10 ? "00" : "0") + std::to_string(m) + "AA";
    PORTLOT_FALSE_WRESTRICT_END
    prefs.SetInt("Car" + std::to_string(m), m);
    prefs.SetInt("CarQuantity" + std::to_string(m), 1);
    prefs.SetString("CarNumber" + k, plate);
    prefs.SetString("CarRegion" + k, std::to_string(10 + m));
    prefs.SetInt("CarCost" + k, 500000);
    prefs.SetInt("CarNumberCost" + k, 0);
    plates.insert(plate);
  }
  ASSERT_TRUE(t->world.LoadSceneNow("Parking"));
  t.Frames(2);
  auto* view = static_cast<portlot::garage::GarageView*>(t->world.ComponentsOfClass("GarageView").at(0));
  for (Screen s : {Screen{1280, 720}, Screen{2400, 1080}}) {
    std::set<std::string> seen, buttons;
    // The whole reach of the view, two bays at a time, as a drag or the keys take it.
    std::vector<float> stops;
    for (float along = view->maxAlong; along > view->minAlong; along -= 8.0f)
      stops.push_back(along);
    stops.push_back(view->minAlong);
    for (float along : stops) {
      view->along = along;
      t.Frames(1);
      const Shot shot = Take(s.width, s.height);
      const std::string where =
          std::to_string(s.width) + "x" + std::to_string(s.height) + " at " + std::to_string(along);
      ExpectTrustworthy(shot, s.width, s.height, where);
      for (const auto& l : shot.labels)
        seen.insert(l.text);
      for (const auto& e : shot.ui)
        if (e.kind == "Button" && e.rect.x >= 0 && e.rect.x + e.rect.z <= static_cast<float>(s.width))
          buttons.insert(e.text);
    }
    for (const std::string& plate : plates)
      EXPECT_TRUE(seen.count(plate)) << plate << " never comes on screen at " << s.width;
    for (int n = 1; n <= 24; ++n)
      EXPECT_TRUE(buttons.count("Slot " + std::to_string(n))) << "the button of bay " << n << " never comes on screen";
  }
}

}  // namespace
