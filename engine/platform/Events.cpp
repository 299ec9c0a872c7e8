/*
 * Turns SDL's queue into one frame of input: keys, named axes, and the ui_ record of pointer,
 * typing and navigation. Pump clears what belonged to the last frame, lets Handle sort the waiting
 * events, then works out the axes from the state left behind. Mouse and fingers share Down, Move
 * and Up, where the owner chosen at the press (stick, interface or camera) keeps the pointer until
 * it lifts. Held state, such as pointers_ and the stick tilts, outlives the frame.
 */
#include "engine/platform/Events.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::platform {

namespace {

// Scancodes name places on the keyboard, so the movement keys keep their layout in any language. A
// key not listed gives none and is not passed to the game.
std::optional<Key> KeyOf(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_A:
      return Key::A;
    case SDL_SCANCODE_S:
      return Key::S;
    case SDL_SCANCODE_D:
      return Key::D;
    case SDL_SCANCODE_Q:
      return Key::Q;
    case SDL_SCANCODE_E:
      return Key::E;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_RETURN:
      return Key::Enter;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_P:
      return Key::P;
    default:
      return std::nullopt;
  }
}

// Pointer movement becomes "Mouse X"/"Mouse Y" in pixels of the reference layout, so a drag
// across the screen turns the camera as far on any screen size; the right stick is "Look X/Y".
constexpr float kDeadZone = 0.15f;
// The mouse's key in pointers_, beside the fingers' ids.
constexpr long kMouseId = -1;

// Maps a raw axis to -1 to 1: 4000 is about 0.12, inside the dead zone, and gives 0; 16384 gives
// about 0.5. The clamp is for -32768, which lands just below -1.
float StickValue(Sint16 raw) {
  float v = static_cast<float>(raw) / 32767.0f;
  if (std::abs(v) < kDeadZone) return 0.0f;
  return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

EventPump::EventPump() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // Touches arrive as touches; the mouse copies SDL makes of them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

EventPump::~EventPump() {
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
}

// The stick is asked first, then the interface; what neither takes turns the camera. Empty hooks
// are skipped.
void EventPump::Down(long id, glm::vec2 at, const std::function<bool(glm::vec2)>& takesPointer,
                     const StickHooks& stick) {
  Owner owner = Owner::Camera;
  if (stick.hit && stick.hit(at))
    owner = Owner::Stick;
  else if (takesPointer && takesPointer(at))
    owner = Owner::Ui;
  pointers_[id] = {owner, at};
  // The stick follows from the press itself, without waiting for the first movement.
  if (owner == Owner::Stick && stick.drag) stick.drag(at);
  if (owner == Owner::Ui) {
    ui_.pointer = at;
    ui_.pointerDown = true;
    // Presses and releases draw on the same growing serial, so no two events carry the same
    // number.
    ui_.events.push_back({at, true, ++serial_});
  }
}

void EventPump::Move(long id, glm::vec2 at, const StickHooks& stick) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) {
    if (id == kMouseId) ui_.pointer = at;  // hovering
    return;
  }
  Pointer& p = it->second;
  if (p.owner == Owner::Stick && stick.drag) stick.drag(at);
  // Adds up, since several moves can arrive in one frame. It needs the previous place, so p.at is
  // updated only afterwards.
  if (p.owner == Owner::Camera) cameraDrag_ += at - p.at;
  if (p.owner == Owner::Ui || id == kMouseId) ui_.pointer = at;
  p.at = at;
}

void EventPump::Up(long id, const StickHooks& stick) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  if (it->second.owner == Owner::Stick && stick.release) stick.release();
  if (it->second.owner == Owner::Ui) {
    ui_.pointerDown = false;
    // Up is given no position, so the release is reported where the pointer was last seen.
    ui_.events.push_back({it->second.at, false, ++serial_});
  }
  pointers_.erase(it);
}

bool EventPump::Handle(const SDL_Event& e, Input& input, const std::function<bool(glm::vec2)>& takesPointer,
                       const StickHooks& stick) {
  // Fingers come as shares of the window: 0.5 across a drawable 1920 wide is 960. The size is the
  // one Pump read before polling.
  auto touchAt = [&](float nx, float ny) {
    return glm::vec2(nx * static_cast<float>(screenW_), ny * static_cast<float>(screenH_));
  };
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys held when the window lost focus would otherwise stay held.
        for (Key k :
             {Key::W, Key::A, Key::S, Key::D, Key::Up, Key::Down, Key::Left, Key::Right, Key::LeftShift, Key::Space})
          input.Release(k);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Scancode s = e.key.keysym.scancode;
      // Editing keys count for the frame they went down in (and each repeat), so a quick tap
      // that goes down and up within one frame still reaches the text field.
      if (s == SDL_SCANCODE_BACKSPACE && down) ui_.backspace = true;
      if (s == SDL_SCANCODE_LEFT && down) ui_.left = true;
      if (s == SDL_SCANCODE_RIGHT && down) ui_.right = true;
      if (s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER) {
        if (down) ui_.enter = true;
        // Unlike enter, navPress ignores repeats, so holding the key presses a focused button
        // once.
        if (down && !e.key.repeat) ui_.navPress = true;
      }
      if (s == SDL_SCANCODE_TAB && down) (e.key.keysym.mod & KMOD_SHIFT ? ui_.navPrevious : ui_.navNext) = true;
      // Repeats have served the editing flags above; the game gets one Press for each time a key
      // goes down.
      if (e.key.repeat) break;
      // While a text field is being typed into, letters go to it, not to the character. Keys
      // let go always reach the game, so none stays held.
      if (auto k = KeyOf(s); k && (!down || !typing_ || *k == Key::Escape)) down ? input.Press(*k) : input.Release(*k);
      break;
    }
    case SDL_TEXTINPUT:
      ui_.typed += e.text.text;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A second guard beside the constructor's hint: a copied touch would be followed both as the
      // mouse and as a finger.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)
        Down(kMouseId, glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * pixelScale_,
             takesPointer, stick);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      Up(kMouseId, stick);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Move(kMouseId, glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * pixelScale_, stick);
      break;
    case SDL_FINGERDOWN:
      Down(static_cast<long>(e.tfinger.fingerId), touchAt(e.tfinger.x, e.tfinger.y), takesPointer, stick);
      break;
    case SDL_FINGERMOTION:
      Move(static_cast<long>(e.tfinger.fingerId), touchAt(e.tfinger.x, e.tfinger.y), stick);
      break;
    case SDL_FINGERUP:
      Up(static_cast<long>(e.tfinger.fingerId), stick);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // One controller at a time: later ones are ignored while it is open. Here `which` is a
      // device index, but on removal it is an instance id, hence the lookup below.
      if (!controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                             static_cast<SDL_GameController*>(controller_))) == e.cdevice.which) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
        controller_ = nullptr;
        // Otherwise the last tilt would stay in the axes after the controller is gone.
        leftStick_ = rightStick_ = glm::vec2(0.0f);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
          if (down) ui_.navPress = true;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          if (down) ui_.navNext = true;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          if (down) ui_.navPrevious = true;
          break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
          down ? input.Press(Key::Escape) : input.Release(Key::Escape);
          break;
        case SDL_CONTROLLER_BUTTON_Y:
          down ? input.Press(Key::Space) : input.Release(Key::Space);
          break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
          // Running is W with Left Shift held, as on the keyboard.
          gamepadRun_ = down;
          down ? input.Press(Key::LeftShift) : input.Release(Key::LeftShift);
          down ? input.Press(Key::W) : input.Release(Key::W);
          break;
        default:
          break;
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          leftStick_.x = StickValue(e.caxis.value);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          // SDL's stick y grows downward; negated, up is positive.
          leftStick_.y = -StickValue(e.caxis.value);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          rightStick_.x = StickValue(e.caxis.value);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          rightStick_.y = -StickValue(e.caxis.value);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return true;
}

void EventPump::EndPointerFrame(Input& input, glm::ivec2 screen) {
  // With a UiScale of 2, a drag of 100 pixels counts as 50. The floor of 1 keeps a zero-sized
  // screen out of UiScale.
  const float toReference = 1.0f / UiScale(std::max(screen.x, 1), std::max(screen.y, 1));
  input.SetAxis("Mouse X", cameraDrag_.x * toReference);
  input.SetAxis("Mouse Y", -cameraDrag_.y * toReference);
}

// Returns false once a quit event has been seen. The order matters: per-frame fields are cleared,
// and screen size and typing_ set, before Handle uses them; the axes come last because they read
// the keys and tilts it leaves.
bool EventPump::Pump(Input& input, const std::function<bool(glm::vec2)>& takesPointer, const StickHooks& stick,
                     bool typing) {
  ui_.typed.clear();
  ui_.events.clear();
  ui_.navNext = ui_.navPrevious = ui_.navPress = false;
  ui_.backspace = ui_.left = ui_.right = ui_.enter = false;
  cameraDrag_ = glm::vec2(0.0f);
  if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(w, &screenW_, &screenH_);
  typing_ = typing;
  if (typing && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!typing && SDL_IsTextInputActive()) SDL_StopTextInput();
  bool running = true;
  SDL_Event e;
  // The queue is emptied even after a quit, so no event is left for the next frame.
  while (SDL_PollEvent(&e))
    if (!Handle(e, input, takesPointer, stick)) running = false;
  if (typing) ui_.navPress = false;  // Enter ends the typing instead

  float h = 0.0f, v = 0.0f;
  if (input.GetKey(Key::D) || input.GetKey(Key::Right)) h += 1.0f;
  if (input.GetKey(Key::A) || input.GetKey(Key::Left)) h -= 1.0f;
  if ((input.GetKey(Key::W) && !gamepadRun_) || input.GetKey(Key::Up)) v += 1.0f;
  if (input.GetKey(Key::S) || input.GetKey(Key::Down)) v -= 1.0f;
  // Keys win over the left stick on each axis separately. Opposite keys cancel to 0, which lets
  // the stick in again.
  if (h == 0.0f) h = leftStick_.x;
  if (v == 0.0f) v = leftStick_.y;
  input.SetAxis("Horizontal", h);
  input.SetAxis("Vertical", v);
  EndPointerFrame(input, {screenW_, screenH_});
  input.SetAxis("Look X", rightStick_.x);
  input.SetAxis("Look Y", rightStick_.y);
  SteerStick(input, stick);
  return running;
}

// Runs on every Pump, also with a zero vector, so letting go of the keys brings the on-screen
// stick back to rest.
void EventPump::SteerStick(const Input& input, const StickHooks& stick) {
  if (!stick.gamepad) return;
  // On the desktop the movement keys push the on-screen stick, as the gamepad's left stick does,
  // so the character walks with the keyboard alone; W keeps its gait meaning (with Left Shift it
  // runs). The gamepad's run shoulder holds W for the gait only, so it does not push the stick.
  glm::vec2 keys(0.0f);
  if (input.GetKey(Key::D) || input.GetKey(Key::Right)) keys.x += 1.0f;
  if (input.GetKey(Key::A) || input.GetKey(Key::Left)) keys.x -= 1.0f;
  if ((input.GetKey(Key::W) && !gamepadRun_) || input.GetKey(Key::Up)) keys.y += 1.0f;
  if (input.GetKey(Key::S) || input.GetKey(Key::Down)) keys.y -= 1.0f;
  // W with D is (1, 1), normalized to about (0.71, 0.71) to stay in the unit disc; zero is kept
  // out, as it has no direction. Any key push replaces the whole gamepad tilt here, not one axis
  // as in Pump.
  if (keys != glm::vec2(0.0f))
    stick.gamepad(glm::normalize(keys));
  else
    stick.gamepad(controller_ ? leftStick_ : glm::vec2(0.0f));
}

}  // namespace engine::platform
