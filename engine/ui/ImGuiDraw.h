#pragma once
// Lays out and draws the scene's shown interface elements with Dear ImGui: panels, labels,
// buttons, sliders, dropdowns, input fields and images, placed against the 1920 x 1080
// reference and scaled to the screen. A click, a touch or a gamepad press presses a button.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

struct ImGuiContext;
struct ImDrawData;
struct ImFontAtlas;
struct ImFont;

namespace engine {

class Scene;
class Object;
class Button;
class Component;
class FixedJoystick;

// One frame of pointer and navigation input for the interface.
struct UiInput {
  glm::vec2 pointer{-1.0f, -1.0f};  // pixels from the top left; negative: no pointer
  bool pointerDown = false;         // the primary mouse button or the first finger
  std::string typed;                // text typed this frame (UTF-8)
  bool backspace = false, enter = false, left = false, right = false;
  bool navNext = false, navPrevious = false;  // gamepad or keyboard: move the focus
  bool navPress = false;                      // gamepad A or Enter: press the focused button
};

// What the last frame drew, for tests and for routing the pointer.
struct DrawnElement {
  std::string kind;  // "Panel", "Label", "Button", ...
  std::string text;
  glm::vec4 rect;    // x, y, width, height in pixels
  bool missingGlyphs = false;
  bool takesPointer = false;
  const Component* element = nullptr;
};

// The screen scale of the reference layout: the geometric mean of the width and height ratios.
float UiScale(int width, int height);
// An element's rectangle in pixels on a screen of that size.
glm::vec4 LayoutRect(const struct UiRect& rect, int width, int height);

class UiDrawer {
 public:
  UiDrawer(ImFontAtlas* atlas, ImFont* face);
  ~UiDrawer();
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;

  // Builds this frame's interface. Pressed buttons are collected, not run: the caller runs them
  // with RunPresses once drawing is over, because a press may destroy what is being drawn.
  void Frame(const Scene* scene, int width, int height, double dt, const UiInput& input);
  ImDrawData* DrawData() const;
  // Runs the buttons pressed in the last frame; returns how many ran.
  int RunPresses();
  // Called for each press that ran (the window clicks).
  std::function<void(const Button&)> onPress;

  const std::vector<DrawnElement>& Drawn() const { return drawn_; }
  // True when a pointer at `p` lands on an element that takes it (buttons, panels, sliders...).
  bool TakesPointer(glm::vec2 p) const;
  // The on-screen stick drawn last frame: is a point on it, a drag held at a point, its release,
  // and the gamepad's left stick (x right, y up) steering it while it is pushed.
  bool OnJoystick(glm::vec2 p) const;
  void DragJoystick(glm::vec2 p);
  void ReleaseJoystick();
  void PushJoystick(glm::vec2 v);
  // Whether the text of an element is being edited (keys then type into it, not into the game).
  bool Typing() const { return typing_; }

 private:
  void Walk(const Object& o);
  void DrawElement(const Component& c);

  ImGuiContext* context_ = nullptr;
  ImFont* face_ = nullptr;
  float scale_ = 1.0f;
  int width_ = 0, height_ = 0;
  std::vector<DrawnElement> drawn_;
  std::vector<Ref<Button>> presses_;
  std::vector<Button*> pressable_;
  Ref<Button> focused_;
  const Component* topmost_ = nullptr;  // only compared, never followed
  Ref<FixedJoystick> joystick_;
  glm::vec4 joystickRect_{0.0f};
  bool gamepadHolds_ = false;
  bool navShown_ = false;
  bool typing_ = false;
  UiInput input_;
};

}  // namespace engine
