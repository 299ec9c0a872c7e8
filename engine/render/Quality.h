#pragma once
// The graphics quality level: a setting of the run, chosen in the settings menu. Levels count
// from 0 like the menu's options; headless it is plain state.
#include <string>
#include <vector>

namespace engine {

struct QualityLevelInfo {
  std::string name;
  int shadowMapSize;  // 0: no shadows
  int shadowTaps;     // 1: one filtered tap, 4: four of them, softer edges
  int msaaSamples;    // 0: no multisampling
  bool waterSwell;
  float specular;
  float renderScale;  // the 3D scene's share of the window's resolution; the interface is always full
};

const std::vector<QualityLevelInfo>& QualityLevels();
int GetQualityLevel();
// Out-of-range levels are clamped. The expensive changes (shadow maps, multisampled buffers)
// are made by the renderer at its next frame either way.
void SetQualityLevel(int level, bool applyExpensiveChanges = true);
std::vector<std::string> QualityNames();
// Changes a level's render scale (kept between 0.25 and 1), for a device that cannot keep the
// level's frame rate at full resolution.
void SetRenderScale(int level, float scale);

// The player's choice for the 3D scene's resolution: automatic (it follows the frame rate, in
// the window) or a fixed share of the window's resolution. Either way it multiplies the level's
// own render scale. Headless and offscreen drawing keep a fixed scale, so pictures are the same
// on every machine.
struct SceneScaleChoice {
  bool automatic = true;
  float fixed = 1.0f;  // used when not automatic, kept between kLowestSceneScale and 1
};
inline constexpr float kLowestSceneScale = 0.35f;
SceneScaleChoice GetSceneScaleChoice();
void SetSceneScaleChoice(SceneScaleChoice choice);
// The share of the screen's resolution the scene is drawn at now: the level's scale times the
// fixed choice, or times the automatic value the window's frame-rate controller reports (full
// resolution where no window runs one).
float SceneScaleNow();
void SetAutomaticSceneScale(float scale);

}  // namespace engine
