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
#include "engine/ui/Focus.h"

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
  // The parts of textRect (with its shadow) where the text shows: all of it, less what a panel
  // or control drawn later covers, for text never shows through what lies over it; none when
  // most of it is covered.
  std::vector<glm::vec4> textShown;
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
  // and the gamepad's left stick or the movement keys (x right, y up) steering it while pushed.
  // While a panel holds the focus, a push moves the focus instead (up and left back, down and
  // right on; left and right move a focused slider), and the character stands.
  bool OnJoystick(glm::vec2 p) const;
  void DragJoystick(glm::vec2 p);
  void ReleaseJoystick();
  void PushJoystick(glm::vec2 v);
  // The control the keyboard and gamepad focus is on (null: none), and whether its frame shows.
  const UiElement* Focused() const { return focus_.Focused(); }
  bool FocusShown() const { return focus_.Shown(); }
  // Whether the text of an element is being edited (keys then type into it, not into the game).
  bool Typing() const { return typing_; }

 private:
  void TakePointerEvents(const UiInput& input);
  void DrawElement(size_t index);
  std::vector<glm::vec4> Uncovered(glm::vec4 r, size_t index) const;
  void Navigate(const UiInput& input);

  ImGuiContext* context_ = nullptr;
  ImFont* face_ = nullptr;
  float scale_ = 1.0f;
  int width_ = 0, height_ = 0;
  std::vector<DrawnElement> drawn_;
  std::vector<StackedElement> order_;  // this frame's elements, bottom first
  std::vector<Ref<Button>> presses_;
  FocusRing focus_;
  Ref<InputField> typeInto_;            // a field Enter was pressed on: typing goes into it next frame
  Ref<Button> armed_;                   // the button the pointer went down on
  const UiElement* hovered_ = nullptr;  // only compared, never followed
  uint64_t lastSerial_ = 0;
  bool lastDown_ = false;
  bool releaseWidgetsNext_ = false;  // a quick click: ImGui's widgets see the release a frame later
  Ref<FixedJoystick> joystick_;
  glm::vec4 joystickRect_{0.0f};
  bool gamepadHolds_ = false;
  glm::ivec2 pushed_{0};  // the direction the stick or keys pushed the focus last, to step once a push
  int steps_ = 0;         // focus steps the pushes asked since the last frame
  int nudges_ = 0;        // slider steps (left -1, right +1) the pushes asked since the last frame
  glm::vec2 lastPointer_{-1.0f};
  bool typing_ = false;
  UiInput input_;
};

}  // namespace engine
