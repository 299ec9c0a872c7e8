#pragma once
// Which labels in the 3D scene are drawn, so the screen never shows mush: a label is drawn whole
// on the screen or not at all; labels that would overlap on the screen are not drawn together:
// the nearer group wins (a group is the labels of one holder, a container's title and price or
// a plate's number and region, drawn or left out together); labels fade out with distance and
// are left out once their letters are too small to read.
#include <vector>

#include <glm/glm.hpp>

namespace engine::render {

struct LabelCandidate {
  glm::vec4 rect{0.0f};       // on the screen, pixels: x, y, width, height (with its backing)
  float letterPixels = 0.0f;  // how tall its letters come out on the screen
  float distance = 0.0f;      // from the camera, metres
  const void* group = nullptr;
  bool visible = true;  // in front of the camera
};

// Labels fade from full at kLabelFadeStart metres to nothing at kLabelFadeEnd.
constexpr float kLabelFadeStart = 32.0f;
constexpr float kLabelFadeEnd = 48.0f;
constexpr float kLabelMinLetterPixels = 5.0f;

// The opacity each candidate is drawn with; 0 for one left out. `covered` are the places the
// interface takes on the screen: no label is drawn under them.
std::vector<float> LayOutLabels(const std::vector<LabelCandidate>& labels, glm::vec2 screen,
                                const std::vector<glm::vec4>& covered = {});

}  // namespace engine::render
