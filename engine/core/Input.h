#pragma once
// Keyboard keys and named input axes, as the devices (or a scenario) report them. Keys held,
// and keys that went down or up this frame.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

enum class Key { W, A, S, D, Q, E, LeftShift, Space, Escape, Enter, Tab, Up, Down, Left, Right };

class Input {
 public:
  static std::optional<Key> KeyFromName(std::string_view name);

  bool GetKey(Key key) const { return held_.count(key) > 0; }
  bool GetKeyDown(Key key) const { return down_.count(key) > 0; }
  bool GetKeyUp(Key key) const { return up_.count(key) > 0; }
  float GetAxis(std::string_view name) const;

  void Press(Key key);
  void Release(Key key);
  void SetAxis(const std::string& name, float value) { axes_[name] = value; }
  // Called at the end of each frame: "went down this frame" is over.
  void EndFrame();
  void Clear();

 private:
  std::set<Key> held_, down_, up_;
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace engine
