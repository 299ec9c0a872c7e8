#pragma once
// The keyboard and gamepad focus: which control the next Enter (or the gamepad's A) works on.
//
// - The focus moves among the controls a player can reach (buttons drawn as buttons, sliders,
//   dropdowns, fields: topmost at their middle, their middle on the screen) in reading order:
//   row by row from the top, left to right inside a row; past the last it comes back to the first.
// - While a panel is open, the focus stays inside the topmost one: the topmost panel that takes
//   the pointer and holds a control the player can reach. Panels without controls (the banner,
//   the wallet strip, a tip) hold no focus and are passed over.
// - A panel that opens takes the focus to its first control; when it closes, the focus goes back
//   to the first control of what lies under it.
// - The frame around the focus shows once a navigation key is used and hides again when the
//   mouse or a finger is used, until the next navigation key.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Elements.h"

namespace engine {

class Object;

// The panel whose controls hold the focus now (null: no panel is open; the focus moves among
// every reachable control of the screen).
const Object* FocusTrap(const std::vector<StackedElement>& order, int width, int height);
// The controls the focus moves among, in reading order.
std::vector<UiElement*> FocusOrder(const std::vector<StackedElement>& order, int width, int height);

class FocusRing {
 public:
  // Takes this frame's layout: a focus that can no longer be reached, or that a panel opening or
  // closing left behind, goes to the first control of the topmost panel (or of the screen).
  void Update(const std::vector<StackedElement>& order, int width, int height);
  // One step forward (+1) or back (-1) in reading order, with the frame shown.
  void Move(int step);
  // The mouse or a finger was used: the frame hides until the next navigation key.
  void PointerUsed() { shown_ = false; }
  // A navigation key that does not move the focus (Enter, A): the frame shows.
  void Show() { shown_ = true; }

  UiElement* Focused() const { return focused_.Get(); }
  bool Shown() const { return shown_ && focused_.Get() != nullptr; }
  // Whether a panel holds the focus now (the arrows and the stick then move it).
  bool Trapped() const { return trap_ != nullptr; }

 private:
  std::vector<UiElement*> order_;
  Ref<UiElement> focused_;
  const Object* trap_ = nullptr;  // only compared, never followed
  bool shown_ = false;
};

}  // namespace engine
