// The wallet's coin, crystal and key, and the cars the album, the terminal and the garage show,
// one side view per body, drawn from filled shapes so they stay sharp at any size.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/ui/Sprites.h"

namespace portlot::art {

namespace {

using engine::SpriteDrawer;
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

// The image's colour made lighter or darker, in step with its brightness, so a car drawn in black
// (a model the album has not seen yet) stays one black silhouette.
vec4 Lit(vec4 tint, float keep, float add) {
  const float bright = std::max({tint.r, tint.g, tint.b});
  const glm::vec3 c = glm::vec3(tint) * keep + glm::vec3(add * bright);
  return {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), tint.a};
}

// A body seen from the side, its nose to the right, in parts of the picture's width (u) and
// height (v, from the top): the lower body, the cabin over it, the wheels under it.
struct Side {
  float x0, x1;        // the body's rear and front ends
  float belt, base;    // the top and the bottom of the lower body
  float roof;          // the top of the cabin
  float c0, c1;        // the cabin's foot, rear and front
  float t0, t1;        // the cabin's roof line, rear and front
  float wheel;         // wheel radius, as a part of the height
  float axles[3];      // wheel centres along u; a 0 is no wheel
  bool roofed = true;  // false: an open car with a windscreen
  enum Extra { None, Bed, Cargo, Windows, Spoiler } extra = None;
};

Side SideOf(std::string_view body) {
  // The sedan: a long bonnet, the cabin in the middle, a boot behind it.
  Side s{0.05f, 0.95f, 0.46f, 0.76f, 0.18f, 0.24f, 0.78f, 0.37f, 0.65f, 0.14f, {0.22f, 0.78f, 0}};
  if (body == "hatchback")
    s = {0.12f, 0.9f, 0.46f, 0.76f, 0.18f, 0.14f, 0.72f, 0.19f, 0.56f, 0.14f, {0.27f, 0.76f, 0}};
  else if (body == "wagon")
    s = {0.05f, 0.95f, 0.46f, 0.76f, 0.2f, 0.06f, 0.76f, 0.08f, 0.62f, 0.14f, {0.21f, 0.8f, 0}};
  else if (body == "coupe")
    s = {0.05f, 0.95f, 0.48f, 0.76f, 0.25f, 0.2f, 0.74f, 0.44f, 0.62f, 0.14f, {0.22f, 0.79f, 0}};
  else if (body == "sports")
    s = {0.03f, 0.97f, 0.55f, 0.78f, 0.36f, 0.3f, 0.7f, 0.43f, 0.58f, 0.13f, {0.2f, 0.8f, 0}, true, Side::Spoiler};
  else if (body == "suv")
    s = {0.06f, 0.94f, 0.42f, 0.7f, 0.1f, 0.08f, 0.72f, 0.1f, 0.62f, 0.17f, {0.22f, 0.78f, 0}};
  else if (body == "pickup")
    s = {0.04f, 0.96f, 0.44f, 0.72f, 0.13f, 0.42f, 0.74f, 0.44f, 0.65f, 0.16f, {0.2f, 0.8f, 0}, true, Side::Bed};
  else if (body == "van")
    s = {0.05f, 0.95f, 0.5f, 0.76f, 0.08f, 0.06f, 0.9f, 0.06f, 0.76f, 0.14f, {0.2f, 0.8f, 0}, true, Side::Windows};
  else if (body == "truck")
    s = {0.03f, 0.96f, 0.5f, 0.74f, 0.14f, 0.69f, 0.95f, 0.69f, 0.9f, 0.15f, {0.17f, 0.35f, 0.82f}, true, Side::Cargo};
  else if (body == "bus")
    s = {0.03f, 0.9f, 0.5f, 0.76f, 0.12f, 0.03f, 0.9f, 0.03f, 0.88f, 0.13f, {0.18f, 0.74f, 0}, true, Side::Windows};
  else if (body == "limousine")
    s = {0.02f, 0.98f, 0.5f, 0.76f, 0.27f, 0.2f, 0.8f, 0.28f, 0.7f, 0.12f, {0.14f, 0.86f, 0}, true, Side::Windows};
  else if (body == "microcar")
    s = {0.22f, 0.78f, 0.48f, 0.76f, 0.16f, 0.24f, 0.72f, 0.3f, 0.6f, 0.13f, {0.34f, 0.67f, 0}};
  else if (body == "roadster")
    s = {0.05f, 0.95f, 0.52f, 0.78f, 0.36f, 0.56f, 0.64f, 0.6f, 0.62f, 0.13f, {0.22f, 0.78f, 0}, false};
  return s;
}

void CarSide(SpritePainter& p, const vec4& r, vec4 tint, const Side& s) {
  auto at = [&r](float u, float v) { return vec2(r.x + r.z * u, r.y + r.w * v); };
  const vec4 glass = Lit(tint, 0.35f, 0.3f), tyre = Lit(tint, 0.2f, 0.02f), hub = Lit(tint, 0.3f, 0.4f);
  // A bus, a van or a truck's load box is taller than the cabin's line: drawn first, under it.
  if (s.extra == Side::Cargo) p.Rect(at(s.x0, 0.04f), at(s.c0 - 0.02f, s.base), Lit(tint, 0.6f, 0.35f), r.w * 0.03f);
  p.Rect(at(s.x0, s.belt), at(s.x1, s.base), tint, r.w * 0.07f);
  if (s.roofed) {
    p.Quad(at(s.c0, s.belt + 0.01f), at(s.t0, s.roof), at(s.t1, s.roof), at(s.c1, s.belt + 0.01f), tint);
    // The windows, inset from the cabin's edges, split by the door pillar.
    const float in = 0.035f, top = s.roof + 0.05f, foot = s.belt - 0.02f;
    const float k = (foot - top) / std::max(s.belt - s.roof, 0.01f);
    const float g0 = s.c0 + (s.t0 - s.c0) * (1.0f - k) + in, g1 = s.c1 + (s.t1 - s.c1) * (1.0f - k) - in;
    p.Quad(at(g0, foot), at(s.t0 + in, top), at(s.t1 - in, top), at(g1, foot), glass);
    const float mid = (s.t0 + s.t1) * 0.5f;
    p.Rect(at(mid - 0.012f, top), at(mid + 0.012f, foot), tint);
    if (s.extra == Side::Windows)
      for (float u : {(s.t0 + mid) * 0.5f, (mid + s.t1) * 0.5f})
        p.Rect(at(u - 0.01f, top), at(u + 0.01f, foot), tint);
  } else {
    // An open car: the windscreen leaning back and a head rest behind the seat.
    p.Quad(at(s.c1, s.belt), at(s.t0, s.roof), at(s.t1, s.roof), at(s.c1 + 0.04f, s.belt), glass);
    p.Rect(at(s.c0 - 0.12f, s.belt - 0.1f), at(s.c0 - 0.07f, s.belt + 0.01f), tint, r.w * 0.02f);
  }
  if (s.extra == Side::Bed) p.Rect(at(s.x0, s.belt - 0.06f), at(s.c0 - 0.01f, s.belt + 0.02f), tint);
  if (s.extra == Side::Spoiler) {
    p.Rect(at(s.x0 + 0.01f, s.belt - 0.09f), at(s.x0 + 0.14f, s.belt - 0.05f), tint);
    p.Rect(at(s.x0 + 0.05f, s.belt - 0.06f), at(s.x0 + 0.07f, s.belt + 0.01f), tint);
  }
  // Head and tail lamps.
  p.Rect(at(s.x1 - 0.035f, s.belt + 0.04f), at(s.x1, s.belt + 0.1f), Lit(tint, 0.2f, 0.9f));
  p.Rect(at(s.x0, s.belt + 0.04f), at(s.x0 + 0.03f, s.belt + 0.1f), Lit(tint, 0.5f, 0.25f));
  for (float u : s.axles) {
    if (u <= 0.0f) continue;
    p.Circle(at(u, s.base), r.w * s.wheel, tyre, 24);
    p.Circle(at(u, s.base), r.w * s.wheel * 0.45f, hub, 16);
  }
}

// A car of one body seen from the side, in the image's colour: "car:suv", "car:bus" ... The
// plain "car" (the garage's black car, the adverts' cars) is the sedan.
SpriteDrawer CarOf(std::string_view body) {
  const Side side = SideOf(body);
  return [side](SpritePainter& p, const vec4& r, vec4 tint) { CarSide(p, r, tint, side); };
}

bool RegisterSprites() {
  engine::RegisterSprite("coin", Coin);
  engine::RegisterSprite("crystal", Crystal);
  engine::RegisterSprite("key", Key);
  engine::RegisterSprite("car", CarOf("sedan"));
  for (const char* body : {"sedan", "hatchback", "wagon", "coupe", "sports", "suv", "pickup", "van", "truck", "bus",
                           "limousine", "microcar", "roadster"})
    engine::RegisterSprite(std::string("car:") + body, CarOf(body));
  return true;
}

const bool spritesRegistered = RegisterSprites();

}  // namespace

}  // namespace portlot::art
