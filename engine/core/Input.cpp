/*
 * Keeps two kinds of state: held keys and set axes last until changed, while key edges and axis
 * deltas last one frame. EndFrame must therefore run after the frame's readers, or they miss them.
 */
#include "engine/core/Input.h"

#include <array>
#include <utility>

namespace engine {

std::optional<Key> Input::KeyFromName(std::string_view name) {
  static const std::array<std::pair<std::string_view, Key>, 16> names{{
      {"W", Key::W},
      {"A", Key::A},
      {"S", Key::S},
      {"D", Key::D},
      {"Q", Key::Q},
      {"E", Key::E},
      {"LeftShift", Key::LeftShift},
      {"Space", Key::Space},
      {"Escape", Key::Escape},
      {"Enter", Key::Enter},
      {"Tab", Key::Tab},
      {"Up", Key::Up},
      {"Down", Key::Down},
      {"Left", Key::Left},
      {"Right", Key::Right},
      {"P", Key::P},
  }};
  for (auto& [n, k] : names)
    if (n == name) return k;
  return std::nullopt;
}

float Input::GetAxis(std::string_view name) const {
  auto it = axes_.find(name);
  float value = it == axes_.end() ? 0.0f : it->second;
  if (auto d = deltas_.find(name); d != deltas_.end()) value += d->second;
  return value;
}

void Input::Press(Key key) {
  // A press of a key already held adds nothing, so key repeat cannot raise a second down edge.
  if (held_.insert(key).second) down_.insert(key);
}

void Input::Release(Key key) {
  if (held_.erase(key)) up_.insert(key);
}

void Input::EndFrame() {
  down_.clear();
  up_.clear();
  deltas_.clear();
}

void Input::Clear() {
  // Held keys are dropped without a key-up edge.
  held_.clear();
  EndFrame();
  axes_.clear();
}

}  // namespace engine
