/*
 * Holds the graphics settings of the process as plain globals: the chosen level, the table of
 * levels and the scene scale. The level index is clamped when stored, so SceneScaleNow can index
 * the table without a check.
 */
#include "engine/render/Quality.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int current = 2;
SceneScaleChoice sceneScale;
float automaticScale = 1.0f;

std::vector<QualityLevelInfo>& Levels() {
  static std::vector<QualityLevelInfo> levels{
      {"Low", 0, 0, 0, false, 0.0f, 1.0f},
      {"Medium", 1024, 1, 0, true, 0.25f, 1.0f},
      {"High", 1536, 4, 4, true, 0.45f, 1.0f},
  };
  return levels;
}

}  // namespace

const std::vector<QualityLevelInfo>& QualityLevels() {
  return Levels();
}

void SetRenderScale(int level, float scale) {
  // An unknown level is ignored here, while SetQualityLevel clamps it to the nearest one.
  if (level < 0 || level >= static_cast<int>(Levels().size())) return;
  Levels()[static_cast<size_t>(level)].renderScale = std::clamp(scale, 0.25f, 1.0f);
}

int GetQualityLevel() {
  return current;
}

void SetQualityLevel(int level, bool) {
  current = std::clamp(level, 0, static_cast<int>(QualityLevels().size()) - 1);
}

SceneScaleChoice GetSceneScaleChoice() {
  return sceneScale;
}

void SetSceneScaleChoice(SceneScaleChoice choice) {
  // std::clamp would pass NaN through, so a value that is not finite becomes full scale instead.
  choice.fixed = std::isfinite(choice.fixed) ? std::clamp(choice.fixed, kLowestSceneScale, 1.0f) : 1.0f;
  sceneScale = choice;
}

float SceneScaleNow() {
  const float level = Levels()[static_cast<size_t>(current)].renderScale;
  // A level scale of 0.5 with a fixed choice of 0.8 gives 0.4.
  return level * (sceneScale.automatic ? automaticScale : sceneScale.fixed);
}

void SetAutomaticSceneScale(float scale) {
  automaticScale = std::isfinite(scale) ? std::clamp(scale, 0.05f, 1.0f) : 1.0f;
}

std::vector<std::string> QualityNames() {
  std::vector<std::string> names;
  for (auto& l : QualityLevels())
    names.push_back(l.name);
  return names;
}

}  // namespace engine
