#pragma once
// The small pictures an Image shows, by its sprite name: the game registers how each is drawn,
// once at start-up, from filled shapes in pixels of the window; the window draws them with its
// own means. A name nobody registered shows as a plain tile in the image's colour (an untinted
// white image as a light tile).
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// What a sprite is drawn with. Colours are RGBA from 0 to 1; points are window pixels.
class SpritePainter {
 public:
  virtual ~SpritePainter() = default;
  virtual void Circle(glm::vec2 centre, float radius, glm::vec4 color, int segments) = 0;
  // An unfilled circle, its line `thickness` pixels wide.
  virtual void Ring(glm::vec2 centre, float radius, glm::vec4 color, int segments, float thickness) = 0;
  virtual void Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color, float rounding = 0.0f) = 0;
  virtual void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec4 color) = 0;
  virtual void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) = 0;
};

// Draws a sprite into `rect` (x, y, width, height in pixels), tinted by the image's colour.
using SpriteDrawer = std::function<void(SpritePainter&, const glm::vec4& rect, glm::vec4 tint)>;

// A second registration of a name replaces the first.
void RegisterSprite(std::string name, SpriteDrawer draw);
// Draws the sprite of that name, or the plain tile.
void DrawSprite(SpritePainter& painter, std::string_view name, const glm::vec4& rect, glm::vec4 tint);

}  // namespace engine
