/*
 * Keeps sprite drawers in one map by name and falls back to a rounded tile when none can be
 * called.
 */
#include "engine/ui/Sprites.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, SpriteDrawer, std::less<>>& Registered() {
  // Built on the first call, so registrations made during static initialisation find it ready.
  static std::map<std::string, SpriteDrawer, std::less<>> sprites;
  return sprites;
}

}  // namespace

void RegisterSprite(std::string name, SpriteDrawer draw) {
  Registered()[std::move(name)] = std::move(draw);
}

void DrawSprite(SpritePainter& painter, std::string_view name, const glm::vec4& rect, glm::vec4 tint) {
  const auto& sprites = Registered();
  if (auto it = sprites.find(name); it != sprites.end() && it->second) {
    it->second(painter, rect, tint);
    return;
  }
  painter.Rect({rect.x, rect.y}, {rect.x + rect.z, rect.y + rect.w}, tint, 6.0f);
}

}  // namespace engine
