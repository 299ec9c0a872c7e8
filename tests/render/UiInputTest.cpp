// Pressing the interface's buttons as a player does, with no display: a mouse click, a touch
// through the event pump, a gamepad press on the focused button; a button under a menu takes no
// click; the stick follows a drag and lets go on release; a drag elsewhere turns the camera.
// Then the one rule of drawing order: the panel shown last is on top and alone takes the press,
// the focus skips what cannot be reached, Escape closes the top panel, a quick click counts.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <type_traits>

#include "engine/platform/Events.h"
#include "engine/render/Font.h"
#include "engine/ui/Focus.h"
#include "engine/ui/ImGuiDraw.h"
#include "engine/ui/Joystick.h"
#include "game/content/Content.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::UiInput;

// The game's font from the built content; a test without it cannot lay out any text.
std::unique_ptr<engine::render::Font> GameFont() {
  std::string error;
  auto font = engine::render::Font::Load(engine::render::FontFile(portlot::content::Dir()), error);
  if (!font) throw std::runtime_error(error);
  return font;
}

struct UiFixture : ::testing::Test {
  testing_support::TestEngine t;
  std::unique_ptr<engine::render::Font> font = GameFont();
  engine::UiDrawer ui{font->Atlas(), font->Face()};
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

TEST_F(UiFixture, TheMovementKeysPushTheStickAndLetGo) {
  auto& stick = scene->CreateObject("Stick").Add<engine::FixedJoystick>();
  Frame({});
  engine::platform::EventPump pump;
  engine::platform::StickHooks hooks;
  hooks.gamepad = [&](glm::vec2 v) { ui.PushJoystick(v); };
  auto key = [&](SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    pump.Handle(e, t->input, {}, hooks);
    pump.SteerStick(t->input, hooks);
  };
  struct Case {
    std::vector<SDL_Scancode> held;
    glm::vec2 direction;
  };
  const float d = std::sqrt(0.5f);
  for (const Case& c : std::vector<Case>{{{SDL_SCANCODE_W}, {0, 1}},
                                         {{SDL_SCANCODE_S}, {0, -1}},
                                         {{SDL_SCANCODE_A}, {-1, 0}},
                                         {{SDL_SCANCODE_RIGHT}, {1, 0}},
                                         {{SDL_SCANCODE_UP, SDL_SCANCODE_D}, {d, d}},
                                         {{SDL_SCANCODE_W, SDL_SCANCODE_LSHIFT}, {0, 1}}}) {
    for (SDL_Scancode k : c.held)
      key(k, true);
    EXPECT_NEAR(stick.Direction().x, c.direction.x, 1e-4f) << c.held.front();
    EXPECT_NEAR(stick.Direction().y, c.direction.y, 1e-4f) << c.held.front();
    for (SDL_Scancode k : c.held)
      key(k, false);
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f)) << "the stick stayed pushed after the keys went up";
  }
  // The keys keep their gait meaning: W with Left Shift is held for the controller to run.
  key(SDL_SCANCODE_LSHIFT, true);
  key(SDL_SCANCODE_W, true);
  EXPECT_TRUE(t->input.GetKey(engine::Key::W) && t->input.GetKey(engine::Key::LeftShift));
}

TEST_F(UiFixture, ALongCaptionIsFittedInsideItsButton) {
  // Captions of the game's narrowest buttons, in Russian, where they run longest.
  const char* captions[] = {"Поехать", "Забрать в гараж", "Недостаточно слотов для хранения авто", "Продолжить"};
  for (const char* caption : captions) {
    a->text = caption;
    a->rect.size = {220.0f, 90.0f};
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
      ui.Frame(scene, screen.x, screen.y, 1.0 / 60.0, {});
      const auto& drawn = ui.Drawn();
      auto it = std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.element == a; });
      ASSERT_NE(it, drawn.end());
      const glm::vec4 box = it->rect, text = it->textRect;
      EXPECT_GE(text.x, box.x + box.z * 0.05f) << caption << " runs into the button's left edge";
      EXPECT_LE(text.x + text.z, box.x + box.z * 0.95f) << caption << " runs into the button's right edge";
      EXPECT_GE(text.y, box.y) << caption;
      EXPECT_LE(text.y + text.w, box.y + box.w) << caption;
      // Still readable: letters no smaller than a third of the button's height on two lines.
      EXPECT_GE(text.w, box.w * 0.3f) << caption << " was shrunk to nothing";
    }
  }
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

// Two menus with a button each at the same place; the second is earlier in the scene tree, so
// only the order they were opened in can put it on top.
struct StackFixture : UiFixture {
  engine::Object* first = nullptr;
  engine::Object* second = nullptr;
  engine::Button* firstButton = nullptr;
  engine::Button* secondButton = nullptr;
  int pressedFirst = 0, pressedSecond = 0;
  engine::platform::EventPump pump;
  engine::platform::StickHooks hooks;

  engine::Object& Menu(const char* name, int& counter, engine::Button*& button) {
    engine::Object& o = scene->CreateObject(name);
    auto& panel = o.Add<engine::Panel>();
    panel.rect = engine::UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 700.0f}};
    panel.color = {0.1f, 0.1f, 0.1f, 1.0f};
    button = &o.AddChild("Close").Add<engine::Button>();
    button->rect = engine::UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 100.0f}, {400.0f, 120.0f}};
    button->OnPress([&counter, &o] {
      ++counter;
      o.SetActive(false);
    });
    o.SetActive(false);
    return o;
  }
  void SetUp() override {
    UiFixture::SetUp();
    second = &Menu("Second", pressedSecond, secondButton);
    first = &Menu("First", pressedFirst, firstButton);
  }
  // A mouse click as SDL reports it: button down and up, both before the next frame.
  void QuickClick(glm::vec2 at) {
    auto takes = [&](glm::vec2 p) { return ui.TakesPointer(p); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    pump.Handle(e, t->input, takes, hooks);
    e.type = SDL_MOUSEBUTTONUP;
    pump.Handle(e, t->input, takes, hooks);
  }
  void QuickClickAndDraw(glm::vec2 at) {
    QuickClick(at);
    Frame(pump.Ui());
  }
};

TEST_F(StackFixture, ThePanelOpenedLastIsOnTopAndAloneTakesThePress) {
  first->SetActive(true);
  second->SetActive(true);
  Frame({});
  QuickClickAndDraw(Centre(*secondButton));
  EXPECT_EQ(pressedSecond, 1);
  EXPECT_EQ(pressedFirst, 0) << "the button under the top panel took the press";
  // The second closed itself: the same place now presses the first menu's button.
  Frame({});
  QuickClickAndDraw(Centre(*firstButton));
  EXPECT_EQ(pressedFirst, 1);
  // Opened again in the other order, the first is on top.
  second->SetActive(true);
  first->SetActive(true);
  Frame({});
  QuickClickAndDraw(Centre(*firstButton));
  EXPECT_EQ(pressedFirst, 2);
  EXPECT_EQ(pressedSecond, 1);
  // The buttons of the menu on the table (A and B) lie under the open panel.
  QuickClickAndDraw(Centre(*a));
  EXPECT_EQ(pressedA, 0);
}

TEST_F(StackFixture, ALayerLiftsAPanelOverEverythingShownLater) {
  second->Get<engine::Panel>()->layer = engine::kLayerLoading;
  second->SetActive(true);
  first->SetActive(true);
  Frame({});
  QuickClickAndDraw(Centre(*secondButton));
  EXPECT_EQ(pressedSecond, 1);
  EXPECT_EQ(pressedFirst, 0);
}

TEST_F(StackFixture, APressAndReleaseInsideOneFramePressOnce) {
  Frame({});
  // A slow frame: the mouse went down and up before it was drawn, on A, then on B.
  QuickClick(Centre(*a));
  QuickClick(Centre(*b));
  Frame(pump.Ui());
  EXPECT_EQ(pressedA, 1);
  EXPECT_EQ(pressedB, 1);
  // The same input drawn again (no new events) presses nothing more.
  Frame(pump.Ui());
  EXPECT_EQ(pressedA, 1);
  // A finger tap quicker than a frame.
  auto takes = [&](glm::vec2 p) { return ui.TakesPointer(p); };
  pump.Down(5, Centre(*a), takes, hooks);
  pump.Up(5, hooks);
  Frame(pump.Ui());
  EXPECT_EQ(pressedA, 2);
  // Down on A, dragged off and let go on B within the frame: neither is pressed.
  pump.Down(6, Centre(*a), takes, hooks);
  pump.Move(6, Centre(*b), hooks);
  pump.Up(6, hooks);
  Frame(pump.Ui());
  EXPECT_EQ(pressedA, 2);
  EXPECT_EQ(pressedB, 1);
}

TEST_F(StackFixture, TheFocusStaysInsideTheTopmostOpenPanel) {
  // A and B lie beside each other; the open first menu covers A only, B stays in reach.
  first->Get<engine::Panel>()->rect = engine::UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {-300.0f, 0.0f}, {500.0f, 700.0f}};
  firstButton->rect = engine::UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {-300.0f, 250.0f}, {300.0f, 100.0f}};
  auto& top = first->AddChild("Top").Add<engine::Button>();
  top.rect = engine::UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {-300.0f, -250.0f}, {300.0f, 100.0f}};
  top.OnPress([] {});
  auto& third = first->AddChild("Third").Add<engine::Button>();
  third.rect = engine::UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {-300.0f, 0.0f}, {300.0f, 100.0f}};
  third.OnPress([] {});
  first->SetActive(true);
  auto visit = [&](bool forward) {
    UiInput step;
    (forward ? step.navNext : step.navPrevious) = true;
    std::vector<const engine::UiElement*> seen;
    for (int i = 0; i < 4; ++i) {
      Frame(step);
      seen.push_back(ui.Focused());
    }
    return seen;
  };
  // Top to bottom and round again, both ways; B beside the menu is never visited.
  using Seen = std::vector<const engine::UiElement*>;
  EXPECT_EQ(visit(true), (Seen{&third, firstButton, &top, &third}));
  EXPECT_EQ(visit(false), (Seen{&top, firstButton, &third, &top}));
  // Closed, the focus goes round the buttons left, left to right; the hidden menu's are out.
  first->SetActive(false);
  Frame({});
  EXPECT_EQ(ui.Focused(), a);
  EXPECT_EQ(visit(true), (Seen{b, a, b, a}));
}

TEST(FocusReadingOrder, RowsFromTheTopEachFromTheLeft) {
  testing_support::TestEngine t;
  engine::World::RegisterScene("FocusOrder", [](engine::Scene&) {});
  ASSERT_TRUE(t->world.LoadSceneNow("FocusOrder"));
  engine::Scene& scene = *t->world.Current();
  // Made in a jumbled order: a row of three whose heights differ a little, a slider and a list
  // on rows of their own, a see-through spot and a disabled button that the focus skips.
  auto add = [&](auto kind, const char* name, glm::vec2 at) {
    auto& e = scene.CreateObject(name).template Add<std::remove_pointer_t<decltype(kind)>>();
    e.rect = engine::UiRect{{0.0f, 0.0f}, {0.5f, 0.5f}, at, {200.0f, 80.0f}};
    return &e;
  };
  auto* right = add(static_cast<engine::Button*>(nullptr), "Right", {900, 210});
  auto* slider = add(static_cast<engine::Slider*>(nullptr), "Slider", {500, 400});
  auto* left = add(static_cast<engine::Button*>(nullptr), "Left", {300, 190});
  auto* spot = add(static_cast<engine::Button*>(nullptr), "Spot", {300, 600});
  spot->color.a = 0.0f;
  auto* list = add(static_cast<engine::Dropdown*>(nullptr), "List", {700, 500});
  list->options = {"one", "two"};
  auto* middle = add(static_cast<engine::Button*>(nullptr), "Middle", {600, 200});
  add(static_cast<engine::Button*>(nullptr), "Off", {600, 700})->interactable = false;
  auto* field = add(static_cast<engine::InputField*>(nullptr), "Field", {100, 800});
  const auto order = engine::FocusOrder(engine::DrawOrder(scene, 1920, 1080), 1920, 1080);
  EXPECT_EQ(order, (std::vector<engine::UiElement*>{left, middle, right, slider, list, field}));
  EXPECT_EQ(engine::FocusTrap(engine::DrawOrder(scene, 1920, 1080), 1920, 1080), nullptr);
}

TEST_F(UiFixture, TheFocusFrameHidesWithThePointerAndComesBackWithTheKeys) {
  UiInput next;
  next.navNext = true;
  Frame({});
  EXPECT_FALSE(ui.FocusShown()) << "no frame before the first navigation key";
  Frame(next);
  EXPECT_TRUE(ui.FocusShown());
  // The mouse moves: the frame hides, the focus stays where it was.
  const engine::UiElement* focused = ui.Focused();
  Frame(Pointer({100.0f, 100.0f}, false));
  Frame(Pointer({140.0f, 120.0f}, false));
  EXPECT_FALSE(ui.FocusShown());
  EXPECT_EQ(ui.Focused(), focused);
  // A key brings it back; a finger (a press with no move) hides it again.
  Frame(next);
  EXPECT_TRUE(ui.FocusShown());
  UiInput tap = Pointer({140.0f, 120.0f}, false);
  tap.events = {{{640.0f, 40.0f}, true, 1}, {{640.0f, 40.0f}, false, 2}};
  Frame(tap);
  EXPECT_FALSE(ui.FocusShown());
  UiInput enter;
  enter.navPress = true;
  Frame(enter);
  EXPECT_TRUE(ui.FocusShown());
}

TEST_F(StackFixture, InsideAPanelThePushesMoveTheFocusAndNotTheCharacter) {
  auto& stick = scene->CreateObject("Stick").Add<engine::FixedJoystick>();
  auto& volume = first->AddChild("Volume").Add<engine::Slider>();
  volume.rect = engine::UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -100.0f}, {400.0f, 60.0f}};
  // Outside a panel, a push walks.
  Frame({});
  ui.PushJoystick({0.0f, 1.0f});
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f, 1.0f));
  ui.PushJoystick({0.0f, 0.0f});
  first->SetActive(true);
  Frame({});
  ASSERT_EQ(ui.Focused(), &volume) << "the panel's first control, from the top";
  // Down steps once however long it is held; right on the slider moves the slider.
  ui.PushJoystick({0.0f, -1.0f});
  ui.PushJoystick({0.0f, -1.0f});
  Frame({});
  EXPECT_EQ(ui.Focused(), firstButton);
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f)) << "the character walked while the menu was worked";
  ui.PushJoystick({0.0f, 0.0f});
  ui.PushJoystick({0.0f, 1.0f});
  Frame({});
  EXPECT_EQ(ui.Focused(), &volume);
  ui.PushJoystick({0.0f, 0.0f});
  ui.PushJoystick({1.0f, 0.0f});
  Frame({});
  EXPECT_FLOAT_EQ(volume.value, 0.1f);
  EXPECT_EQ(ui.Focused(), &volume);
}

TEST_F(StackFixture, AMenuThatOpensTakesTheFocus) {
  UiInput next;
  next.navNext = true;
  Frame({});
  for (int i = 0; i < 4 && ui.Focused() != b; ++i)
    Frame(next);
  ASSERT_EQ(ui.Focused(), b);
  // A menu opens over A, beside the focused B: the frame goes to the menu's button.
  first->Get<engine::Panel>()->rect = engine::UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {-300.0f, 0.0f}, {500.0f, 700.0f}};
  firstButton->rect = engine::UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {-300.0f, 250.0f}, {300.0f, 100.0f}};
  first->SetActive(true);
  Frame({});
  EXPECT_EQ(ui.Focused(), firstButton);
  // Closed again, the focus is back among the buttons left.
  first->SetActive(false);
  Frame({});
  EXPECT_TRUE(ui.Focused() == a || ui.Focused() == b);
}

TEST_F(StackFixture, EscapeClosesTheTopPanelOnly) {
  second->SetActive(true);
  first->SetActive(true);
  auto& banner = scene->CreateObject("Banner").Add<engine::Panel>();
  banner.layer = engine::kLayerBanner;
  banner.color = {0, 0, 0, 1};
  t->input.Press(engine::Key::Escape);
  t.Frames(1);
  EXPECT_EQ(pressedFirst, 1) << "the banner has no close button and is passed over";
  EXPECT_EQ(pressedSecond, 0);
  EXPECT_TRUE(engine::BackClosedPanel());
  EXPECT_TRUE(engine::CloseTopmostPanel(*scene)) << "the same Escape answers again";
  EXPECT_EQ(pressedSecond, 0) << "one Escape closed two panels";
  t->input.Release(engine::Key::Escape);
  t->input.Press(engine::Key::Escape);
  t.Frames(1);
  EXPECT_EQ(pressedSecond, 1);
  // Nothing left to close: a pause menu may take the key.
  t->input.Release(engine::Key::Escape);
  t->input.Press(engine::Key::Escape);
  t.Frames(1);
  EXPECT_FALSE(engine::BackClosedPanel());
  EXPECT_FALSE(engine::CloseTopmostPanel(*scene));
  // A panel Escape must pass over is passed over, and an opaque full-screen panel with no close
  // button hides the menu under it from Escape.
  second->SetActive(true);
  first->SetActive(true);
  first->Get<engine::Panel>()->backCloses = false;
  EXPECT_TRUE(engine::CloseTopmostPanel(*scene));
  EXPECT_EQ(pressedFirst, 1);
  EXPECT_EQ(pressedSecond, 2);
  second->SetActive(true);
  auto& loading = scene->CreateObject("Loading").Add<engine::Panel>();
  loading.rect.fillScreen = true;
  loading.color = {0, 0, 0, 1};
  loading.layer = engine::kLayerLoading;
  EXPECT_FALSE(engine::CloseTopmostPanel(*scene));
  EXPECT_EQ(pressedSecond, 2);
}

}  // namespace

namespace {

// While a panel holds the focus, the movement keys and the stick work the panel; so as each
// scene starts, with no menu open, none may: the keys walk the character or drive the car.
TEST(FocusInTheScenes, NoPanelHoldsTheFocusWhenAScenePlays) {
  for (const char* name : {"Port", "Desert", "Airport", "Stadium", "Parking", "Wasteland", "Deck", "Port_race"}) {
    testing_support::TestEngine t;
    ASSERT_TRUE(t->world.LoadSceneNow(name)) << name;
    t.Frames(2);
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
      const auto order = engine::DrawOrder(*t->world.Current(), size.x, size.y);
      const engine::Object* trap = engine::FocusTrap(order, size.x, size.y);
      EXPECT_EQ(trap, nullptr) << name << " starts with the focus held by " << trap->Path();
      EXPECT_FALSE(engine::FocusOrder(order, size.x, size.y).empty()) << name << " has nothing to focus";
    }
  }
}

}  // namespace
