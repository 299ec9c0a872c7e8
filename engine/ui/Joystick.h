#pragma once
// The on-screen joystick, fixed in one place on the screen. A drag is measured from its centre
// in units of its radius: a drag no longer than the dead zone reads as the zero vector, a drag
// beyond the radius is cut back to length 1, and releasing the stick reads as zero. It can take
// one axis only, and can snap either reading to -1, 0 or 1 by the angle of the drag. The window
// feeds it from the mouse, a touch or a gamepad; scenarios feed it with `stick X Y`.
#include <glm/glm.hpp>

#include "engine/ui/Elements.h"

namespace engine {

enum class JoystickAxes { Both, Horizontal, Vertical };

class FixedJoystick : public UiElement {
 public:
  FixedJoystick() { rect = UiRect{{0.0f, 1.0f}, {0.5f, 0.5f}, {260.0f, -260.0f}, {320.0f, 320.0f}}; }

  float handleRange = 1.0f;  // how far the handle is drawn from the centre, in radii
  float deadZone = 0.0f;
  JoystickAxes axisOptions = JoystickAxes::Both;
  bool snapX = false;
  bool snapY = false;

  // Half the joystick's width on the screen, in reference pixels.
  float Radius() const { return rect.size.x * 0.5f; }

  // A drag from the centre in units of the radius (x to the right, y upward).
  void SetInput(const glm::vec2& drag);
  // A pointer held at `offset` reference pixels from the centre (x to the right, y upward).
  void Drag(const glm::vec2& offset);
  void Release() { input_ = glm::vec2(0.0f); }

  // The input vector, inside the unit disc.
  glm::vec2 Direction() const { return input_; }
  // The readings a controller takes: the input's x and y, snapped when snapX / snapY are on.
  float Horizontal() const { return snapX ? Snap(input_.x, true) : input_.x; }
  float Vertical() const { return snapY ? Snap(input_.y, false) : input_.y; }

 private:
  float Snap(float value, bool horizontalAxis) const;
  glm::vec2 input_{0.0f};
};

}  // namespace engine
