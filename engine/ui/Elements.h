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

namespace engine {

// A label's text as it shows on screen: rich-text tags ("<b>", "<color=#fff>") are not drawn.
std::string PlainText(const std::string& text);

constexpr float kReferenceWidth = 1920.0f;
constexpr float kReferenceHeight = 1080.0f;

// Where an element sits: `anchor` is a point of the screen (0,0 top left, 1,1 bottom right),
// `position` an offset from it in reference pixels, `pivot` the point of the element placed there.
struct UiRect {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 position{0.0f, 0.0f};
  glm::vec2 size{200.0f, 60.0f};
};

class UiElement : public Component {
 public:
  UiRect rect;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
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
class Panel : public UiElement {};

}  // namespace engine
