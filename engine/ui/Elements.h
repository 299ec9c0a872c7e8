#pragma once
// The user interface elements: components with plain state (text, shown or hidden, value,
// colour, the action a button runs). Headless they are just this state; the window draws them.
// Screen elements are laid out against a reference resolution of 1920 x 1080 and scaled.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;

// A label's text as it shows on screen: rich-text tags ("<b>", "<color=#fff>") are not drawn.
std::string PlainText(const std::string& text);

constexpr float kReferenceWidth = 1920.0f;
constexpr float kReferenceHeight = 1080.0f;

// Where an element sits: `anchor` is a point of the screen (0,0 top left, 1,1 bottom right),
// `position` an offset from it in reference pixels, `pivot` the point of the element placed there.
// `fillScreen` stretches it over the whole screen, whatever the screen's shape (loading screens,
// full-screen adverts, dimmers).
struct UiRect {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 position{0.0f, 0.0f};
  glm::vec2 size{200.0f, 60.0f};
  bool fillScreen = false;
};

// Drawing order and pressing, one rule for every element:
// - Elements are drawn in the order of the scene tree, except that an object shown later (hidden,
//   then shown: a panel opened, a button that appears) is drawn over everything shown before it,
//   and its children over it. So the panel opened last is on top, with no work by its builder.
// - `layer` lifts an element and its children above every lower layer, whatever was shown when:
//   kLayerLoading for loading screens, kLayerBanner for the message banner, kLayerAdvert for
//   full-screen adverts. Most elements keep kLayerNormal.
// - A scene's `interfaceFloor` leaves out every element below that layer: photo mode raises it
//   to kLayerPhoto, so only its buttons, the banner and what lies above them show.
// - Only the topmost element under the pointer or finger takes a press; an element covered by
//   one drawn over it (a panel, a dimmer) never does, nor does a hidden one. Labels and pictures
//   let the pointer through; panels with colour, buttons, sliders, fields and the stick take it.
// - The keyboard and gamepad focus moves only among the controls that are topmost at their middle
//   and whose middle is on the screen, and only inside the topmost open panel (see Focus.h).
// - A text never shows through what is drawn over it: a label under a panel or a control is cut
//   at its edge, and left out when most of it is covered (see UiDrawer).
// - Escape (and the gamepad's B) closes the topmost open panel by pressing its close button:
//   Panel::closeButton, or else its child button named "Close". Panels without one (the banner,
//   the wallet strip) are passed over; an opaque full-screen panel without one (the loading
//   screen) hides what lies under it, so nothing is closed. See CloseTopmostPanel.
constexpr int kLayerNormal = 0;
constexpr int kLayerLoading = 100;
constexpr int kLayerPhoto = 105;  // photo mode's buttons: all that shows over the bare scene
constexpr int kLayerBanner = 110;
constexpr int kLayerAdvert = 200;

class UiElement : public Component {
 public:
  UiElement() { NoFrameHooks(); }
  UiRect rect;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  int layer = kLayerNormal;  // lifts the element and its children; see the rule above
};

// A screen text label.
class Label : public UiElement {
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  float fontSize = 36.0f;
  Align align = Align::Center;
};

// A text drawn in the 3D scene (plates, container texts), facing along the object's forward.
class Label3D : public Component {
 public:
  Label3D() { NoFrameHooks(); }
  std::string text;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  float height = 0.3f;  // letter height in world units
};

// A button: pressed by touch, mouse or gamepad; runs the actions bound to it.
class Button : public UiElement {
 public:
  std::string text;
  bool interactable = true;

  // Binds a registered method of a component (with its integer argument when it takes one).
  // A method that does not exist is a wiring fault of the scene and throws.
  void Bind(Component& target, const std::string& method, std::optional<int> argument = {});
  void OnPress(std::function<void()> action) { actions_.push_back(std::move(action)); }
  // Runs every binding; false when the button cannot be pressed or nothing is bound.
  bool Press();
  // "Container.Buy(50000)": what the button does, for the inspector and errors.
  std::string Describe() const;
  // The integer argument of the first binding that has one (a buy button's price).
  std::optional<int> Argument() const;

 private:
  struct Binding {
    Ref<Component> target;
    std::string method;
    std::optional<int> argument;
  };
  std::vector<Binding> bindings_;
  std::vector<std::function<void()>> actions_;
};

class Slider : public UiElement {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool interactable = true;  // false: a progress bar, read and never dragged
  std::function<void(float)> onChanged;
  void SetValue(float v);
};

class Dropdown : public UiElement {
 public:
  std::vector<std::string> options;
  int value = 0;
  std::function<void(int)> onChanged;
  void SetValue(int v);
};

class InputField : public UiElement {
 public:
  std::string text;
  std::string placeholder;
  std::function<void(const std::string&)> onSubmit;
  void Submit(const std::string& entered);
};

class Image : public UiElement {
 public:
  std::string sprite;  // the picture's name, drawn by the window
};

// A backdrop that groups elements (menus, the banner).
class Panel : public UiElement {
 public:
  // The button that closes this panel when the player presses Escape or B; unset: the panel's
  // child button named "Close", if it has one.
  Ref<Button> closeButton;
  // False: Escape and B pass over this panel (an advert that must run its time); covering the
  // screen, it still hides what lies under it from them.
  bool backCloses = true;
};

// The screen scale of the reference layout: the geometric mean of the width and height ratios.
float UiScale(int width, int height);
// An element's rectangle in pixels (x, y, width, height) on a screen of that size.
glm::vec4 LayoutRect(const UiRect& rect, int width, int height);

// One shown element in drawing order, with where it lies on a screen of the asked size.
struct StackedElement {
  const UiElement* element = nullptr;
  glm::vec4 rect{0.0f};       // pixels: x, y, width, height
  bool takesPointer = false;  // a press on it stops here (see the rule above)
};
// Every shown, enabled element of the scene, bottom first, by the rule above.
std::vector<StackedElement> DrawOrder(const Scene& scene, int width, int height);
// The element that takes a press at `p` (pixels), or null when the press reaches the world.
const UiElement* TopmostAt(const std::vector<StackedElement>& order, glm::vec2 p);
// Whether a player can reach `element` with a press on a screen of that size: its middle is on
// the screen and it is the topmost there.
bool Reachable(const std::vector<StackedElement>& order, const UiElement& element, int width, int height);

// Closes the topmost closable panel the player can see, by pressing its close button, and says
// whether one was closed. The engine calls it itself when Escape (or B) goes down, before the
// frame's hooks; a call later in a frame whose Escape already closed a panel closes nothing more
// and returns true, so a component that opens a pause menu on Escape when this returns false
// never opens it over a panel the same key just closed.
bool CloseTopmostPanel(Scene& scene);
// Whether the Escape of this frame closed a panel (the engine's own call above).
bool BackClosedPanel();
// The engine's Escape handling, run once at the start of each frame.
void HandleBackKey(Scene* scene, bool backPressed);

}  // namespace engine
