#include "engine/platform/Autoplay.h"

#include <SDL.h>

#include <cmath>

namespace engine::platform {

namespace {

constexpr double kCycle = 12.0;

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

void Finger(Uint32 type, glm::vec2 at, glm::ivec2 size) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 7;
  e.tfinger.x = at.x / static_cast<float>(size.x);
  e.tfinger.y = at.y / static_cast<float>(size.y);
  e.tfinger.pressure = 1.0f;
  SDL_PushEvent(&e);
}

void KeyEvent(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  SDL_PushEvent(&e);
}

}  // namespace

void Autoplay::Step(double time, glm::ivec2 size, const std::vector<DrawnElement>& drawn) {
  if (phase_ < 0) {
    cycleStart_ = time;
    phase_ = 0;
  }
  const double t = time - cycleStart_;
  // Each step of the cycle happens once, in order, when its moment has come.
  switch (phase_) {
    case 0:  // take hold of the stick
      stickRadius_ = 0.0f;
      for (const DrawnElement& d : drawn)
        if (d.kind == "Joystick") {
          stickCentre_ = {d.rect.x + d.rect.z * 0.5f, d.rect.y + d.rect.w * 0.5f};
          stickRadius_ = d.rect.z * 0.5f;
        }
      if (stickRadius_ > 0.0f) Mouse(SDL_MOUSEBUTTONDOWN, stickCentre_);
      ++phase_;
      break;
    case 1:  // walk for three seconds, wandering left and right
      if (stickRadius_ > 0.0f) {
        const float a = static_cast<float>(std::sin(t * 1.3)) * 0.9f;
        Mouse(SDL_MOUSEMOTION, stickCentre_ + glm::vec2(std::sin(a), -std::cos(a)) * stickRadius_ * 0.9f);
      }
      if (t >= 3.0) {
        if (stickRadius_ > 0.0f) Mouse(SDL_MOUSEBUTTONUP, stickCentre_);
        ++phase_;
      }
      break;
    case 2:  // turn the camera with a finger
      if (t >= 4.0) {
        Finger(SDL_FINGERDOWN, {size.x * 0.7f, size.y * 0.35f}, size);
        ++phase_;
      }
      break;
    case 3:
      Finger(SDL_FINGERMOTION, {size.x * (0.7f - 0.2f * static_cast<float>(t - 4.0)), size.y * 0.35f}, size);
      if (t >= 5.0) {
        Finger(SDL_FINGERUP, {size.x * 0.5f, size.y * 0.35f}, size);
        ++phase_;
      }
      break;
    case 4:  // run
      if (t >= 6.0) {
        KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
        KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
        ++phase_;
      }
      break;
    case 5:
      if (t >= 7.5) {
        KeyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
        KeyEvent(SDL_KEYUP, SDL_SCANCODE_W);
        KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
        ++phase_;
      }
      break;
    case 6:  // jump, then press the next button on screen
      if (t >= 8.0) {
        KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE);
        std::vector<glm::vec2> buttons;
        for (const DrawnElement& d : drawn)
          if (d.kind == "Button") buttons.push_back({d.rect.x + d.rect.z * 0.5f, d.rect.y + d.rect.w * 0.5f});
        clickAt_ = glm::vec2(-1.0f);
        if (!buttons.empty()) {
          clickAt_ = buttons[nextButton_++ % buttons.size()];
          Mouse(SDL_MOUSEMOTION, clickAt_);
          Mouse(SDL_MOUSEBUTTONDOWN, clickAt_);
        }
        ++phase_;
      }
      break;
    case 7:
      if (t >= 8.2) {
        if (clickAt_.x >= 0.0f) {
          Mouse(SDL_MOUSEBUTTONUP, clickAt_);
          ++pressed_;
        }
        ++phase_;
      }
      break;
    default:
      if (t >= kCycle) phase_ = -1;
      break;
  }
}

}  // namespace engine::platform
