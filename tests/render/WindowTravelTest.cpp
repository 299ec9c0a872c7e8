// A journey by the terminal in a real window, through SDL's own event queue as a player's mouse
// fills it: the Computer button, the places panel, buying the desert, its Go, the loading
// screen's Continue and the arrival; then on to the garage the same way. Each click is a press and release before the
// next frame, the quickest a player can click; each lands on whatever the window drew on top there. And the pace the
// window keeps while the yard's terminal asks for more frames than a display shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/Window.h"
#include "engine/Engine.h"
#include "engine/ui/Elements.h"
#include "game/terminal/PC.h"
#include "tests/support/TestEngine.h"

namespace {

class WindowTravel : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::platform::UseOffscreenDriver();
    engine::platform::WindowOptions options;
    options.hidden = true;  // the offscreen driver: SDL's events work the same with no display
    std::string error;
    view = portlot::app::View::Open(options, error);
    if (!view) GTEST_SKIP() << "no window can be opened here: " << error;
    loop = std::make_unique<portlot::app::WindowLoop>(*t.engine, *view);
  }
  void TearDown() override {
    loop.reset();
    view.reset();
  }

  // Frames until `done` holds, at most `limit`.
  bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      loop->Step();
    }
    return done();
  }
  // The middle of the shown button with that caption, as the window drew it last.
  bool Find(const std::string& caption, glm::vec2& at) {
    for (const auto& e : view->Ui().Drawn())
      if (e.kind == "Button" && e.text == caption) {
        at = {e.rect.x + e.rect.z * 0.5f, e.rect.y + e.rect.w * 0.5f};
        return true;
      }
    return false;
  }
  void Click(const std::string& caption) {
    glm::vec2 at;
    ASSERT_TRUE(StepUntil([&] { return Find(caption, at); }, 30)) << "no \"" << caption << "\" button on screen";
    const glm::ivec2 drawable = view->GetWindow().DrawableSize(), size = view->GetWindow().Size();
    const glm::vec2 toWindow = glm::vec2(size) / glm::vec2(drawable);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(at.x * toWindow.x);
    e.motion.y = static_cast<int>(at.y * toWindow.y);
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<int>(at.x * toWindow.x);
    e.button.y = static_cast<int>(at.y * toWindow.y);
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    loop->Step();
  }
  bool Shown(const char* path) {
    engine::Object* o = t->world.FindPath(path);
    return o && o->ActiveInHierarchy();
  }

  testing_support::TestEngine t;
  std::unique_ptr<portlot::app::View> view;
  std::unique_ptr<portlot::app::WindowLoop> loop;
};

TEST_F(WindowTravel, FromTheYardToTheDesertAndOnToTheGarageByClicks) {
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  StepUntil([] { return false; }, 5);
  Click("Computer");
  ASSERT_TRUE(StepUntil([&] { return Shown("/PC/PC_Menu"); }, 5));
  Click("Places");
  ASSERT_TRUE(StepUntil([&] { return Shown("/PC/Place_Menu"); }, 5));
  // The first Buy and the first Go shown on the places panel are the desert's.
  Click("Buy");
  ASSERT_TRUE(StepUntil([&] { return !Shown("/PC/Place_Menu/Desert/Buy"); }, 5));
  Click("Go");
  ASSERT_TRUE(StepUntil([&] { return Shown("/PC/LoadingScreen/Ready"); }, 30))
      << "travel is stuck at the loading screen";
  Click("Continue");
  ASSERT_TRUE(StepUntil([&] { return t->world.CurrentName() == "Desert"; }, 60));
  EXPECT_EQ(portlot::PC::Choosest(), 2);

  // On from the desert to the garage, bought on the way.
  StepUntil([] { return false; }, 5);
  Click("Computer");
  ASSERT_TRUE(StepUntil([&] { return Shown("/PC/PC_Menu"); }, 5));
  Click("Parking");
  ASSERT_TRUE(StepUntil([&] { return Shown("/PC/Parking_Menu"); }, 5));
  Click("Buy");
  ASSERT_TRUE(StepUntil([&] { return !Shown("/PC/Parking_Menu/Parking/Buy"); }, 5));
  // The garage's Go lies over the main panel's Account button: the top one takes the click.
  Click("Go");
  EXPECT_FALSE(Shown("/PC/Account_Menu")) << "the click went through to the panel underneath";
  ASSERT_TRUE(StepUntil([&] { return Shown("/PC/LoadingScreen/Ready"); }, 30))
      << "travel is stuck at the loading screen";
  Click("Continue");
  ASSERT_TRUE(StepUntil([&] { return t->world.CurrentName() == "Parking"; }, 60));
  EXPECT_EQ(portlot::PC::Choosest(), 5);
}

// The terminal asks for 120 frames a second; a display showing fewer sets the pace, and the scene's
// scale aims at the display's rate instead of sinking to its floor chasing frames nobody sees.
TEST_F(WindowTravel, TheSceneScaleAimsAtWhatTheDisplayShows) {
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  for (int i = 0; i < 3; ++i)
    loop->Step();
  ASSERT_EQ(t->time.targetFrameRate, 120);
  const int display = view->GetWindow().RefreshRate();
  EXPECT_EQ(loop->SceneScale().GetOptions().targetFps, std::min(120, display));
}

TEST(FramePacer, HoldsTheGamesRateUpToTheDisplays) {
  struct Case {
    int target, display, held;
  } cases[] = {
      {120, 60, 60},                  // the yard's terminal on a common screen
      {30, 60, 30},                   // a game asking for fewer frames gets fewer
      {120, 144, 120}, {-1, 60, 60},  // no target: the display's rate
      {-1, 0, 60},                    // a display that does not say counts as 60
      {120, 0, 60},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::platform::FramePacer::HeldRate(c.target, c.display), c.held) << c.target << " on " << c.display;
}

}  // namespace
