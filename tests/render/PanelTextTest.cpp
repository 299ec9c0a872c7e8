// What a panel drawn over the interface hides: in the yard, with a container's buy menu open over
// the welcome tip or the pause panel over both, no text drawn under them shows through, while
// what nothing covers stays whole; and the sale banner never lies over the income timer, on a
// laptop, a wide phone and a small netbook screen.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/ImGuiDraw.h"
#include "game/content/Content.h"
#include "game/state/Announcement.h"
#include "game/ui/Menu.h"
#include "game/yard/Container.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::DrawnElement;

std::unique_ptr<engine::render::Font> GameFont() {
  std::string error;
  auto font = engine::render::Font::Load(engine::render::FontFile(portlot::content::Dir()), error);
  if (!font) throw std::runtime_error(error);
  return font;
}

bool Overlap(const glm::vec4& a, const glm::vec4& b) {
  constexpr float kEdge = 0.01f;  // pieces that only touch an edge do not overlap
  return a.x + kEdge < b.x + b.z && b.x + kEdge < a.x + a.z && a.y + kEdge < b.y + b.w && b.y + kEdge < a.y + a.w;
}

float Area(const glm::vec4& r) {
  return r.z * r.w;
}

struct Screen {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
const Screen kScreens[] = {{1280, 720}, {2400, 1080}, {1024, 600}};

struct PanelText : ::testing::Test {
  testing_support::TestEngine t;
  std::unique_ptr<engine::render::Font> font = GameFont();
  engine::UiDrawer ui{font->Atlas(), font->Face()};

  void SetUp() override {
    ASSERT_TRUE(t->world.LoadSceneNow("Port"));
    t.Frames(2);
  }
  const std::vector<DrawnElement>& Draw(Screen s) {
    ui.Frame(t->world.Current(), s.width, s.height, 1.0 / 60.0, {});
    return ui.Drawn();
  }
  // Every text shows only where nothing drawn after it lies (but a whole-screen dimmer); returns
  // how many texts were cut or left out for lying under something.
  int ExpectNoTextThroughPanels(Screen s, const std::string& where) {
    const auto& drawn = Draw(s);
    int covered = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
      const DrawnElement& text = drawn[i];
      if (text.text.empty() || text.kind == "Image") continue;
      float shown = 0.0f;
      for (const glm::vec4& part : text.textShown) {
        shown += Area(part);
        for (size_t j = i + 1; j < drawn.size(); ++j) {
          const DrawnElement& over = drawn[j];
          const bool wholeScreen =
              over.rect.z >= static_cast<float>(s.width) && over.rect.w >= static_cast<float>(s.height);
          if (!over.takesPointer || wholeScreen || (over.kind == "Button" && over.text.empty())) continue;
          EXPECT_FALSE(Overlap(part, over.rect)) << where << " " << s.Name() << ": \"" << text.text
                                                 << "\" shows through " << over.kind << " \"" << over.text << "\"";
        }
      }
      if (shown < Area(text.textRect)) ++covered;
    }
    return covered;
  }
  const DrawnElement* Find(Screen s, const engine::Object& o) {
    for (const DrawnElement& e : Draw(s))
      if (e.element && &e.element->GetObject() == &o) return &e;
    return nullptr;
  }
};

TEST_F(PanelText, NoTextShowsThroughTheMenusOverTheWelcomeTip) {
  engine::Object* tipText = t->world.FindPath("/Canvas/YardTip/Text");
  ASSERT_NE(tipText, nullptr);
  for (Screen s : kScreens)
    EXPECT_EQ(ExpectNoTextThroughPanels(s, "the yard"), 0) << s.Name() << ": text left out with no menu open";

  // At the doors of the first container, its buy menu opens over the tip.
  auto* container = static_cast<portlot::Container*>(t->world.ComponentsOfClass("Container").at(0));
  t->world.FindPath("/Player")->SetPosition(container->TeleportPos->Position());
  t.Frames(3);
  ASSERT_TRUE(container->ButtonBuy->ActiveSelf());
  ASSERT_TRUE(container->ButtonBuy->Get<engine::Button>()->Press());
  t.Frames(1);
  ASSERT_TRUE(container->BuyMenu->ActiveInHierarchy());
  ASSERT_TRUE(tipText->ActiveInHierarchy()) << "the tip is gone before the menu could lie over it";
  for (Screen s : kScreens) {
    ExpectNoTextThroughPanels(s, "the buy menu");
    const DrawnElement* tip = Find(s, *tipText);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->textShown.empty()) << s.Name() << ": the tip's text is drawn under the buy menu";
  }
  // The pause panel over both.
  static_cast<portlot::Menu*>(t->world.ComponentsOfClass("Menu").at(0))->OpenPause();
  t.Frames(1);
  for (Screen s : kScreens)
    ExpectNoTextThroughPanels(s, "the pause panel");
}

TEST_F(PanelText, TheBannerLeavesTheIncomeTimerAndTheButtonsInSight) {
  portlot::Announcement::Post("Sold for 1,500,000$");
  t.Frames(1);
  engine::Object* banner = t->world.FindPath("/Canvas/Announcement/AnnouncementMenu");
  ASSERT_TRUE(banner->ActiveInHierarchy());
  for (Screen s : kScreens) {
    const glm::vec4 at = Find(s, *banner)->rect;
    for (const DrawnElement& e : Draw(s)) {
      if (!e.element) continue;
      const engine::Object& o = e.element->GetObject();
      if (&o == banner || o.Parent() == banner) continue;
      const bool wholeScreen = e.rect.z >= static_cast<float>(s.width) && e.rect.w >= static_cast<float>(s.height);
      const bool income = o.name == "IncomeBack" || o.name == "IncomeCaption" || o.name == "TimeMoney";
      if (income || (e.kind == "Button" && !e.text.empty()) || (e.takesPointer && !wholeScreen)) {
        EXPECT_FALSE(Overlap(at, e.rect)) << s.Name() << ": the banner lies over " << o.Path();
      }
    }
  }
}

}  // namespace
