#include "engine/render/Quality.h"

#include <algorithm>

namespace engine {

namespace {
int current = 2;
}

const std::vector<QualityLevelInfo>& QualityLevels() {
  static const std::vector<QualityLevelInfo> levels{
      {"Low", 0, 0, 0, false, 0.0f, 1.0f},
      {"Medium", 1024, 1, 0, true, 0.25f, 1.0f},
      {"High", 2048, 9, 4, true, 0.45f, 1.0f},
  };
  return levels;
}

int GetQualityLevel() { return current; }

void SetQualityLevel(int level, bool) {
  current = std::clamp(level, 0, static_cast<int>(QualityLevels().size()) - 1);
}

std::vector<std::string> QualityNames() {
  std::vector<std::string> names;
  for (auto& l : QualityLevels()) names.push_back(l.name);
  return names;
}

}  // namespace engine
