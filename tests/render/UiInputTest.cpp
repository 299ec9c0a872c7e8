// Pressing the interface's buttons as a player does, with no display: a mouse click, a touch
// through the event pump, a gamepad press on the focused button; a button under a menu takes no
// click; the stick follows a drag and lets go on release; a drag elsewhere turns the camera.
#include <gtest/gtest.h>

#include "engine/platform/Events.h"
#include "engine/render/Font.h"
#include "engine/ui/ImGuiDraw.h"
#include "engine/ui/Joystick.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::UiInput;

struct UiFixture : ::testing::Test {
  testing_support::TestEngine t;
  std::string note;
  engine::render::Font font{note};
  engine::UiDrawer ui{font.Atlas(), font.Face()};
  engine::Scene* scene = nullptr;
  int pressedA = 0, pressedB = 0;
  engine::Button* a = nullptr;
  engine::Button* b = nullptr;

  void SetUp() override {
    engine::World::RegisterScene("UiInputTest", [](engine::Scene&) {});
    ASSERT_TRUE(t->world.LoadSceneNow("UiInputTest"));
    scene = t->world.Current();
    auto& menu = scene->CreateObject("Menu");
    a = &menu.AddChild("A").Add<engine::Button>();
    a->rect = engine::UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {-300.0f, 0.0f}, {400.0f, 120.0f}};
    a->OnPress([this] { ++pressedA; });
    b = &menu.AddChild("B").Add<engine::Button>();
    b->rect = engine::UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 0.0f}, {400.0f, 120.0f}};
    b->OnPress([this] { ++pressedB; });
  }
  glm::vec2 Centre(const engine::Button& button) {
    const glm::vec4 r = engine::LayoutRect(button.rect, 1280, 720);
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
  }
  void Frame(const UiInput& in) {
    ui.Frame(scene, 1280, 720, 1.0 / 60.0, in);
    ui.RunPresses();
  }
  static UiInput Pointer(glm::vec2 at, bool down) {
    UiInput in;
    in.pointer = at;
    in.pointerDown = down;
    return in;
  }
  void Click(glm::vec2 at) {
    Frame(Pointer(at, false));
    Frame(Pointer(at, true));
    Frame(Pointer(at, false));
  }
};

TEST_F(UiFixture, AClickPressesTheButtonUnderThePointerOnly) {
  Click(Centre(*a));
  EXPECT_EQ(pressedA, 1);
  EXPECT_EQ(pressedB, 0);
  // Beside both buttons nothing is pressed; a hidden button cannot be pressed.
  Click({640.0f, 40.0f});
  b->GetObject().SetActive(false);
  Click(Centre(*b));
  EXPECT_EQ(pressedA, 1);
  EXPECT_EQ(pressedB, 0);
}

TEST_F(UiFixture, AMenuDrawnOverAButtonTakesItsClick) {
  auto& cover = scene->CreateObject("Cover").Add<engine::Panel>();
  cover.rect = engine::UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {-300.0f, 0.0f}, {600.0f, 400.0f}};
  cover.color = {0, 0, 0, 0.9f};
  Click(Centre(*a));
  EXPECT_EQ(pressedA, 0);
  EXPECT_TRUE(ui.TakesPointer(Centre(*a)));
}

TEST_F(UiFixture, TheGamepadPressesTheFocusedButtonAndMovesTheFocus) {
  UiInput press;
  press.navPress = true;
  Frame({});
  Frame(press);
  EXPECT_EQ(pressedA, 1) << "the focus starts on the first button of the menu on top";
  UiInput next;
  next.navNext = true;
  Frame(next);
  Frame(press);
  EXPECT_EQ(pressedB, 1);
}

TEST_F(UiFixture, FingersGoToTheButtonTheStickOrTheCamera) {
  auto& stick = scene->CreateObject("Stick").Add<engine::FixedJoystick>();
  engine::platform::EventPump pump;
  engine::platform::StickHooks hooks;
  hooks.hit = [&](glm::vec2 p) { return ui.OnJoystick(p); };
  hooks.drag = [&](glm::vec2 p) { ui.DragJoystick(p); };
  hooks.release = [&] { ui.ReleaseJoystick(); };
  auto takes = [&](glm::vec2 p) { return ui.TakesPointer(p); };
  Frame({});
  const glm::vec4 r = engine::LayoutRect(stick.rect, 1280, 720);
  const glm::vec2 stickCentre(r.x + r.z * 0.5f, r.y + r.w * 0.5f);

  // One finger holds the stick forward while a second taps a button and a third drags the view.
  pump.Down(1, stickCentre, takes, hooks);
  pump.Move(1, stickCentre - glm::vec2(0.0f, r.z), hooks);
  EXPECT_NEAR(stick.Vertical(), 1.0f, 1e-4f);
  pump.Down(2, Centre(*b), takes, hooks);
  Frame(pump.Ui());
  pump.Up(2, hooks);
  Frame(pump.Ui());
  EXPECT_EQ(pressedB, 1);
  EXPECT_NEAR(stick.Vertical(), 1.0f, 1e-4f) << "the tap elsewhere leaves the stick held";
  pump.Down(3, {640.0f, 60.0f}, takes, hooks);
  pump.Move(3, {700.0f, 60.0f}, hooks);
  pump.EndPointerFrame(t->input, {1280, 720});
  EXPECT_GT(t->input.GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(pressedA, 0) << "a drag of the view presses nothing";
  pump.Up(1, hooks);
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
}

TEST_F(UiFixture, TheStickFollowsADragAndLetsGoOnRelease) {
  auto& stick = scene->CreateObject("Stick").Add<engine::FixedJoystick>();
  Frame({});
  const glm::vec4 r = engine::LayoutRect(stick.rect, 1280, 720);
  const glm::vec2 centre(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  ASSERT_TRUE(ui.OnJoystick(centre));
  EXPECT_FALSE(ui.OnJoystick(centre + glm::vec2(r.z, 0.0f)));
  // Dragged straight up by more than its radius: full forward.
  ui.DragJoystick(centre - glm::vec2(0.0f, r.z));
  EXPECT_NEAR(stick.Vertical(), 1.0f, 1e-4f);
  EXPECT_NEAR(stick.Horizontal(), 0.0f, 1e-4f);
  ui.DragJoystick(centre + glm::vec2(r.z * 0.25f, 0.0f));
  EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-3f);
  ui.ReleaseJoystick();
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
}

}  // namespace
