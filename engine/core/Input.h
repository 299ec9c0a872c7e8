#pragma once
// Keyboard keys and named input axes, as the devices (or a scenario) report them. Keys held,
// and keys that went down or up this frame.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

enum class Key { W, A, S, D, Q, E, LeftShift, Space, Escape, Enter, Tab, Up, Down, Left, Right, P };

// The named axes the game reads. "Horizontal" and "Vertical" are the keys A/D and S/W (and the
// arrows) or the gamepad's left stick, as the window feeds them; "Mouse X" and "Mouse Y" are the
// pointer's movement this frame; "Look X" and "Look Y" are the gamepad's right stick.
inline constexpr std::string_view kAxisHorizontal = "Horizontal";
inline constexpr std::string_view kAxisVertical = "Vertical";
inline constexpr std::string_view kAxisMouseX = "Mouse X";
inline constexpr std::string_view kAxisMouseY = "Mouse Y";
inline constexpr std::string_view kAxisLookX = "Look X";
inline constexpr std::string_view kAxisLookY = "Look Y";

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
  // Movement of this frame only (the pointer): added up, and gone at the end of the frame.
  void AddAxisDelta(const std::string& name, float delta) { deltas_[name] += delta; }
  // Called at the end of each frame: "went down this frame" is over.
  void EndFrame();
  void Clear();

 private:
  std::set<Key> held_, down_, up_;
  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, float, std::less<>> deltas_;
};

}  // namespace engine
