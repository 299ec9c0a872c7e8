// The wallet's coin, crystal and key, and the car the terminal and the garage show in a bay,
// drawn from filled shapes so they stay sharp at any size.
#include <algorithm>

#include "engine/ui/Sprites.h"

namespace portlot::art {

namespace {

using engine::SpritePainter;
using glm::vec2;
using glm::vec4;

// A colour of the sprite's own, tinted by the image's colour.
vec4 Tinted(vec4 tint, float red, float green, float blue) {
  return {red * tint.r, green * tint.g, blue * tint.b, tint.a};
}

void Coin(SpritePainter& p, const vec4& r, vec4 tint) {
  const vec2 c(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  const float h = std::min(r.z, r.w) * 0.5f;
  p.Circle(c, h, Tinted(tint, 0.85f, 0.62f, 0.1f), 32);
  p.Circle(c, h * 0.78f, Tinted(tint, 1.0f, 0.8f, 0.2f), 32);
  p.Rect({c.x - h * 0.12f, c.y - h * 0.5f}, {c.x + h * 0.12f, c.y + h * 0.5f}, Tinted(tint, 0.85f, 0.62f, 0.1f));
}

void Crystal(SpritePainter& p, const vec4& r, vec4 tint) {
  const vec2 c(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  const float h = std::min(r.z, r.w) * 0.5f;
  const vec2 top(c.x, c.y - h), right(c.x + h * 0.75f, c.y - h * 0.25f), bottom(c.x, c.y + h),
      left(c.x - h * 0.75f, c.y - h * 0.25f);
  p.Quad(top, right, bottom, left, Tinted(tint, 0.3f, 0.85f, 1.0f));
  p.Triangle(top, right, left, Tinted(tint, 0.7f, 0.97f, 1.0f));
}

void Key(SpritePainter& p, const vec4& r, vec4 tint) {
  const vec2 c(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  const float h = std::min(r.z, r.w) * 0.5f;
  const vec4 gold = Tinted(tint, 1.0f, 0.8f, 0.25f);
  p.Ring({c.x - h * 0.45f, c.y}, h * 0.42f, gold, 20, h * 0.22f);
  p.Rect({c.x - h * 0.05f, c.y - h * 0.1f}, {c.x + h, c.y + h * 0.1f}, gold);
  p.Rect({c.x + h * 0.55f, c.y}, {c.x + h * 0.75f, c.y + h * 0.45f}, gold);
}

// A car seen from the side, all in the image's colour (the garage shows it in black).
void Car(SpritePainter& p, const vec4& r, vec4 tint) {
  const float x0 = r.x + r.z * 0.05f, x1 = r.x + r.z * 0.95f, base = r.y + r.w * 0.78f;
  p.Rect({x0, r.y + r.w * 0.45f}, {x1, base}, tint, r.w * 0.08f);
  p.Quad({r.x + r.z * 0.25f, r.y + r.w * 0.46f}, {r.x + r.z * 0.36f, r.y + r.w * 0.18f},
         {r.x + r.z * 0.66f, r.y + r.w * 0.18f}, {r.x + r.z * 0.78f, r.y + r.w * 0.46f}, tint);
  for (float fx : {0.25f, 0.75f}) {
    p.Circle({r.x + r.z * fx, base}, r.w * 0.14f, tint, 24);
    p.Circle({r.x + r.z * fx, base}, r.w * 0.05f, {0.5f, 0.5f, 0.5f, tint.a}, 16);
  }
}

bool Register() {
  engine::RegisterSprite("coin", Coin);
  engine::RegisterSprite("crystal", Crystal);
  engine::RegisterSprite("key", Key);
  engine::RegisterSprite("car", Car);
  return true;
}

const bool registered = Register();

}  // namespace

}  // namespace portlot::art
