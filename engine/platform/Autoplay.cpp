/*
 * Turns decisions into left-button mouse events on SDL's queue. A Step finishes the click begun by
 * the one before, or begins a new click, or else steers the stick, in that order of preference.
 * Stick and clicks share one pointer, so only one of them holds the button at a time.
 */
#include "engine/platform/Autoplay.h"

#include <SDL.h>

namespace engine::platform {

namespace {

void Mouse(Uint32 type, glm::vec2 at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
  }
  SDL_PushEvent(&e);
}

glm::vec2 Middle(const glm::vec4& r) {
  return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

}  // namespace

void Autoplay::Step(const std::vector<DrawnElement>& drawn, glm::vec2 stick, const Component* press) {
  // A click goes down in one frame and up in the next, like a finger's tap.
  if (clicking_) {
    Mouse(SDL_MOUSEBUTTONUP, clickAt_);
    clicking_ = false;
    // Counted at the release, so a click still held down is not in the total yet.
    ++pressed_;
    return;
  }
  if (press) {
    for (const DrawnElement& d : drawn)
      if (d.element == press) {
        // One pointer: let go of the stick first.
        if (stickHeld_) Mouse(SDL_MOUSEBUTTONUP, stickCentre_);
        stickHeld_ = false;
        clickAt_ = Middle(d.rect);
        Mouse(SDL_MOUSEMOTION, clickAt_);
        Mouse(SDL_MOUSEBUTTONDOWN, clickAt_);
        clicking_ = true;
        return;
      }
  }
  const DrawnElement* joystick = nullptr;
  // A press that is not among the drawn elements also ends up here, so the stick keeps being
  // steered meanwhile.
  for (const DrawnElement& d : drawn)
    if (d.kind == "Joystick") joystick = &d;
  if (!joystick || glm::length(stick) < 0.01f) {
    if (stickHeld_) Mouse(SDL_MOUSEBUTTONUP, stickCentre_);
    stickHeld_ = false;
    return;
  }
  stickCentre_ = Middle(joystick->rect);
  if (!stickHeld_) {
    Mouse(SDL_MOUSEMOTION, stickCentre_);
    Mouse(SDL_MOUSEBUTTONDOWN, stickCentre_);
    stickHeld_ = true;
  }
  // Screen y grows downward; the stick's y is up.
  const float radius = joystick->rect.z * 0.5f;
  // On a rect 200 wide, a stick of (0.6, 0.8) puts the pointer 60 right of the centre and 80 above
  // it.
  Mouse(SDL_MOUSEMOTION, stickCentre_ + glm::vec2(stick.x, -stick.y) * radius);
}

}  // namespace engine::platform
