#pragma once
// Lays out and draws the scene's shown interface elements with Dear ImGui: panels, labels,
// buttons, sliders, dropdowns, input fields and images, placed against the 1920 x 1080
// reference and scaled to the screen. A click, a touch or a gamepad press presses a button.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Elements.h"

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

// A press or a release of the interface's pointer, in the order they happened. `serial` counts
// them, so that one seen twice (the same input drawn again) is taken once.
struct PointerEvent {
  glm::vec2 at{0.0f};
  bool down = false;
  uint64_t serial = 0;
};

// One frame of pointer and navigation input for the interface.
struct UiInput {
  glm::vec2 pointer{-1.0f, -1.0f};  // pixels from the top left; negative: no pointer
  bool pointerDown = false;         // the primary mouse button or the first finger, as the frame ends
  // The presses and releases since the last frame. A click quicker than a frame still presses:
  // its press and release both arrive here. With none listed, a change of pointerDown counts.
  std::vector<PointerEvent> events;
  std::string typed;  // text typed this frame (UTF-8)
  bool backspace = false, enter = false, left = false, right = false;
  bool navNext = false, navPrevious = false;  // gamepad or keyboard: move the focus
  bool navPress = false;                      // gamepad A or Enter: press the focused button
};

// What the last frame drew, for tests and for routing the pointer.
struct DrawnElement {
  std::string kind;  // "Panel", "Label", "Button", ...
  std::string text;
  glm::vec4 rect;            // x, y, width, height in pixels
  glm::vec4 textRect{0.0f};  // where its text went, in pixels
  bool missingGlyphs = false;
  bool takesPointer = false;
  const Component* element = nullptr;
};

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
  // Drawn above everything, the scene's own layers included: the full-screen advert, if one is up.
  const Scene* overlay = nullptr;

  const std::vector<DrawnElement>& Drawn() const { return drawn_; }
  // True when a pointer at `p` lands on an element that takes it (buttons, panels, sliders...).
  bool TakesPointer(glm::vec2 p) const;
  // The element on top at `p` in the last frame's drawing (null: the press reaches the world).
  const UiElement* TopmostAt(glm::vec2 p) const;
  // The on-screen stick drawn last frame: is a point on it, a drag held at a point, its release,
  // and the gamepad's left stick (x right, y up) steering it while it is pushed.
  bool OnJoystick(glm::vec2 p) const;
  void DragJoystick(glm::vec2 p);
  void ReleaseJoystick();
  void PushJoystick(glm::vec2 v);
  // The button the keyboard and gamepad focus is on (null: none).
  const Button* Focused() const { return focused_.Get(); }
  // Whether the text of an element is being edited (keys then type into it, not into the game).
  bool Typing() const { return typing_; }

 private:
  void TakePointerEvents(const UiInput& input);
  void DrawElement(const StackedElement& placed);

  ImGuiContext* context_ = nullptr;
  ImFont* face_ = nullptr;
  float scale_ = 1.0f;
  int width_ = 0, height_ = 0;
  std::vector<DrawnElement> drawn_;
  std::vector<StackedElement> order_;  // this frame's elements, bottom first
  std::vector<Ref<Button>> presses_;
  std::vector<Button*> pressable_;
  Ref<Button> focused_;
  const Object* topMenu_ = nullptr;     // the menu on top last frame; only compared, never followed
  Ref<Button> armed_;                   // the button the pointer went down on
  const UiElement* hovered_ = nullptr;  // only compared, never followed
  uint64_t lastSerial_ = 0;
  bool lastDown_ = false;
  bool releaseWidgetsNext_ = false;  // a quick click: ImGui's widgets see the release a frame later
  Ref<FixedJoystick> joystick_;
  glm::vec4 joystickRect_{0.0f};
  bool gamepadHolds_ = false;
  bool navShown_ = false;
  bool typing_ = false;
  UiInput input_;
};

}  // namespace engine
