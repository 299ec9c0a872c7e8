#pragma once
// An animation controller: named float parameters and triggers. The window draws from them (the
// container doors swing open on "Open", the character walks on "x", "y" and "magnitude");
// headless they are plain state that tests read.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
 public:
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
  }
  // A trigger fires once; the window's animation consumes it.
  void SetTrigger(const std::string& name);
  bool ConsumeTrigger(std::string_view name);
  int TriggerCount(std::string_view name) const;

  std::string lastTrigger;  // the trigger set most recently, for tests
  // Seconds since the last trigger was set, for drawing one-shot motions (doors).
  double lastTriggerTime = -1.0;

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> pending_;
  std::map<std::string, int, std::less<>> counts_;
};

}  // namespace engine
