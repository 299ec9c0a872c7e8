// The yard's models: its ground, the quay and the sea around it, the lots, the containers with
// their doors, the cars by body, the worker in the orange jacket, the garage's bays, the
// terminal's desk, lamps and buoys. Every model stands on its origin and faces +z; "ground" and
// "water" take their x and z extents from size.x and size.z.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/Shapes.h"

namespace portlot::art {

namespace {

using engine::render::Limb;
using engine::render::Look;
using engine::render::MeshData;
using engine::render::ShapeArt;
using glm::vec3;

vec3 Shaded(vec3 c, float k) {
  return glm::clamp(c * k, vec3(0.0f), vec3(1.0f));
}

// A six-sided solid whose top may be shorter than its bottom (windscreens, cab roofs): the bottom
// spans z0..z1 at y0, the top zt0..zt1 at y1, half widths hb and ht.
void Prism(MeshData& m, float hb, float ht, float z0, float z1, float zt0, float zt1, float y0, float y1, vec3 color) {
  const vec3 b0(-hb, y0, z0), b1(hb, y0, z0), b2(hb, y0, z1), b3(-hb, y0, z1);
  const vec3 t0(-ht, y1, zt0), t1(ht, y1, zt0), t2(ht, y1, zt1), t3(-ht, y1, zt1);
  auto face = [&](vec3 a, vec3 b, vec3 c, vec3 d) {
    vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-6f) n = glm::cross(c - a, d - a);
    m.Quad(a, b, c, d, glm::normalize(n), color);
  };
  face(t0, t3, t2, t1);  // top
  face(b0, b1, b2, b3);  // bottom
  face(b3, b2, t2, t3);  // front (+z)
  face(b1, b0, t0, t1);  // rear (-z)
  face(b2, b1, t1, t2);  // right (+x)
  face(b0, b3, t3, t0);  // left (-x)
}

MeshData Ground(const Look& look) {
  MeshData m;
  const float hx = look.size.x * 0.5f, hz = look.size.z * 0.5f;
  // The edge of the yard: the four sides of a slab under the tiles. The tiles are its top, so
  // no pixel of the yard is drawn twice.
  const vec3 edge = Shaded(look.color, 0.75f);
  const float y0 = -1.0f, y1 = 0.0f;
  m.Quad({hx, y0, -hz}, {hx, y1, -hz}, {hx, y1, hz}, {hx, y0, hz}, {1, 0, 0}, edge);
  m.Quad({-hx, y0, hz}, {-hx, y1, hz}, {-hx, y1, -hz}, {-hx, y0, -hz}, {-1, 0, 0}, edge);
  m.Quad({-hx, y0, hz}, {hx, y0, hz}, {hx, y1, hz}, {-hx, y1, hz}, {0, 0, 1}, edge);
  m.Quad({hx, y0, -hz}, {-hx, y0, -hz}, {-hx, y1, -hz}, {hx, y1, -hz}, {0, 0, -1}, edge);
  // Concrete slabs in two shades, so the eye can judge distance and movement.
  const int tilesX = 12, tilesZ = 8;
  for (int i = 0; i < tilesX; ++i)
    for (int j = 0; j < tilesZ; ++j) {
      const float x0 = -hx + look.size.x * static_cast<float>(i) / tilesX;
      const float x1 = -hx + look.size.x * static_cast<float>(i + 1) / tilesX;
      const float z0 = -hz + look.size.z * static_cast<float>(j) / tilesZ;
      const float z1 = -hz + look.size.z * static_cast<float>(j + 1) / tilesZ;
      const vec3 c = Shaded(look.color, ((i + j) % 2) ? 1.0f : 0.93f);
      m.Quad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {0, 1, 0}, c);
    }
  return m;
}

// How far the land and the sea reach around a yard: out to where the camera stops drawing, so
// a camera by a fence or over the quay edge looks at land or sea, never at nothing.
constexpr float kSurroundReach = 400.0f;

// An upward face over x0..x1, z0..z1 at height y.
void FlatRect(MeshData& m, float x0, float x1, float z0, float z1, float y, vec3 color) {
  if (x1 <= x0 || z1 <= z0) return;
  m.Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {0, 1, 0}, color);
}

// The land beyond a yard's back and side fences (the quay's side, +z, is the water's), with the
// quay wall carried on along the sides. It meets the yard's slab edge and never lies under it.
MeshData Apron(const Look& look) {
  MeshData m;
  const float hx = look.size.x * 0.5f, hz = look.size.z * 0.5f, far = kSurroundReach;
  const vec3 land = Shaded(look.color, 0.82f);
  FlatRect(m, -far, far, -far, -hz, 0.0f, land);
  FlatRect(m, hx, far, -hz, hz, 0.0f, land);
  FlatRect(m, -far, -hx, -hz, hz, 0.0f, land);
  m.Box({hx, -3.0f, hz - 0.6f}, {far, -0.01f, hz}, Shaded(look.color, 0.8f));
  m.Box({-far, -3.0f, hz - 0.6f}, {-hx, -0.01f, hz}, Shaded(look.color, 0.8f));
  return m;
}

// The harbour around the yard: the quay wall, bollards, cranes, stacked containers, lamps.
MeshData Quay(const Look& look) {
  MeshData m;
  const float hx = look.size.x * 0.5f, hz = look.size.z * 0.5f;
  // The quay wall down to the water, and its yellow safety line.
  m.Box({-hx, -3.0f, hz - 0.6f}, {hx, -0.01f, hz}, Shaded(look.color, 0.8f));
  m.Box({-hx, 0.0f, hz - 1.2f}, {hx, 0.015f, hz - 1.0f}, {0.9f, 0.75f, 0.1f});
  // Bollards along the edge.
  for (float x = -hx + 4.0f; x < hx; x += 10.0f)
    m.CylinderY({x, 0, hz - 0.4f}, 0.18f, 0.55f, {0.15f, 0.15f, 0.17f});
  // Two gantry cranes at the ends of the quay.
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (hx - 8.0f);
    const vec3 red(0.75f, 0.18f, 0.12f);
    for (float dx : {-3.0f, 3.0f})
      for (float z : {hz - 9.0f, hz - 1.5f})
        m.Box({x + dx - 0.3f, 0, z - 0.3f}, {x + dx + 0.3f, 16.0f, z + 0.3f}, red);
    m.Box({x - 3.6f, 16.0f, hz - 12.0f}, {x + 3.6f, 17.2f, hz + 22.0f}, red);
    m.Box({x - 1.5f, 14.0f, hz + 4.0f}, {x + 1.5f, 16.0f, hz + 7.0f}, {0.85f, 0.85f, 0.8f});
  }
  // Stacks of shipped containers along the back fence.
  const vec3 stackColors[] = {
      {0.2f, 0.35f, 0.6f}, {0.65f, 0.2f, 0.15f}, {0.2f, 0.5f, 0.3f}, {0.8f, 0.55f, 0.15f}, {0.5f, 0.5f, 0.52f}};
  int n = 0;
  for (float x = -hx + 6.0f; x < hx - 6.0f; x += 6.6f) {
    const int levels = 1 + (n * 7 % 3);
    for (int level = 0; level < levels; ++level) {
      const vec3 c = stackColors[(n * 3 + level) % 5];
      const float y = 2.6f * static_cast<float>(level);
      m.Box({x - 3.0f, y, -hz + 1.5f}, {x + 3.0f, y + 2.55f, -hz + 4.0f}, c);
      m.Box({x - 3.05f, y + 2.45f, -hz + 1.45f}, {x + 3.05f, y + 2.6f, -hz + 4.05f}, Shaded(c, 0.7f));
    }
    ++n;
  }
  // Lamp posts along the yard road.
  for (float x = -hx + 10.0f; x < hx; x += 20.0f) {
    m.CylinderY({x, 0, -hz + 8.0f}, 0.1f, 7.0f, {0.3f, 0.3f, 0.32f}, 8);
    m.Box({x - 0.5f, 6.9f, -hz + 7.7f}, {x + 0.5f, 7.1f, -hz + 8.6f}, {0.9f, 0.9f, 0.8f});
  }
  return m;
}

MeshData Lot(const Look& look) {
  MeshData m;
  const float hz = look.size.x * 0.5f, hx = look.size.y * 0.5f, w = 0.15f, y = 0.012f;
  m.Box({-hx, 0, -hz}, {hx, y * 0.5f, hz}, Shaded(look.color, 0.35f) + vec3(0.2f));
  m.Box({-hx, 0, -hz}, {-hx + w, y, hz}, look.color);
  m.Box({hx - w, 0, -hz}, {hx, y, hz}, look.color);
  m.Box({-hx, 0, hz - w}, {hx, y, hz}, look.color);
  m.Box({-hx, 0, -hz}, {-hx + 0.8f, y, -hz + w}, look.color);
  m.Box({hx - 0.8f, 0, -hz}, {hx, y, -hz + w}, look.color);
  return m;
}

// A container without its doors; the open end faces -z.
MeshData ContainerBody(const Look& look) {
  MeshData m;
  const float hz = look.size.x * 0.5f, hx = look.size.y * 0.5f, h = look.size.z;
  const vec3 c = look.color, dark = Shaded(c, 0.72f), inside = Shaded(c, 0.45f), frame = Shaded(c, 0.5f);
  const float t = 0.06f;
  m.Box({-hx, 0, -hz}, {hx, 0.12f, hz}, frame);                                  // floor frame
  m.Box({-hx + t, 0.12f, -hz}, {hx - t, 0.14f, hz - t}, {0.35f, 0.25f, 0.15f});  // wooden floor
  m.Box({-hx, h - 0.1f, -hz}, {hx, h, hz}, c);                                   // roof
  m.Box({-hx, 0, hz - t}, {hx, h, hz}, c);                                       // closed end
  for (float side : {-1.0f, 1.0f}) {
    const float x0 = side < 0 ? -hx : hx - t, x1 = side < 0 ? -hx + t : hx;
    m.Box({x0, 0.12f, -hz}, {x1, h - 0.1f, hz}, c);
    m.Box({side < 0 ? -hx + t : hx - t - 0.005f, 0.14f, -hz + 0.1f},
          {side < 0 ? -hx + t + 0.005f : hx - t, h - 0.1f, hz - t}, inside);
    // Corrugation: ridges along the side walls.
    for (float z = -hz + 0.35f; z < hz - 0.3f; z += 0.32f) {
      const float xo = side < 0 ? -hx - 0.03f : hx;
      m.Box({xo, 0.15f, z}, {xo + 0.03f, h - 0.14f, z + 0.14f}, dark);
    }
  }
  // The corner posts and rails in a darker steel.
  for (float x : {-hx, hx - 0.14f})
    for (float z : {-hz, hz - 0.14f})
      m.Box({x, 0, z}, {x + 0.14f, h, z + 0.14f}, frame);
  m.Box({-hx, h - 0.22f, -hz - 0.02f}, {hx, h, -hz + 0.14f}, frame);
  return m;
}

// One door leaf, hinged on the origin and reaching along +x; mirrored for the other leaf.
MeshData ContainerDoor(const Look& look) {
  MeshData m;
  const float w = look.size.y * 0.5f - 0.14f, h = look.size.z - 0.22f;
  const vec3 c = Shaded(look.color, 0.95f), bar = {0.55f, 0.55f, 0.58f};
  m.Box({0, 0.12f, -0.06f}, {w, h, 0.0f}, c);
  for (float x = 0.12f; x < w - 0.1f; x += 0.28f)
    m.Box({x, 0.25f, -0.09f}, {x + 0.12f, h - 0.12f, -0.06f}, Shaded(c, 0.8f));
  // Locking bars with their handles.
  for (float x : {w * 0.35f, w * 0.8f}) {
    m.Box({x - 0.025f, 0.15f, -0.13f}, {x + 0.025f, h - 0.05f, -0.08f}, bar);
    m.Box({x - 0.02f, 1.0f, -0.2f}, {x + 0.18f, 1.05f, -0.13f}, bar);
  }
  return m;
}

// A car of a body kind ("sedan", "pickup", ...); unknown kinds are drawn as a sedan.
MeshData CarBody(std::string_view body, const Look& look) {
  MeshData m;
  const float L = look.size.x, W = look.size.y, H = look.size.z;
  const float hz = L * 0.5f, hx = W * 0.5f;
  const vec3 paint = look.color;
  const vec3 glass = glm::mix(look.accent, vec3(0.08f, 0.12f, 0.18f), 0.7f);
  const vec3 trim = look.accent, tyre(0.07f, 0.07f, 0.08f);

  struct Shape {
    float hood, trunk;  // parts of the length ahead of and behind the cabin
    float belt;         // top of the lower body, as a part of the height
    float rake;         // how far the screens lean, as a part of the length
    float clearance;
    bool roof = true;
    bool bed = false;    // pickups: an open load bed behind the cab
    bool cargo = false;  // trucks: a tall box behind the cab
  };
  Shape s{0.3f, 0.25f, 0.55f, 0.08f, 0.12f};
  const std::string b(body);
  if (b == "microcar")
    s = {0.12f, 0.08f, 0.5f, 0.06f, 0.11f};
  else if (b == "hatchback")
    s = {0.28f, 0.06f, 0.55f, 0.08f, 0.12f};
  else if (b == "wagon")
    s = {0.27f, 0.04f, 0.55f, 0.06f, 0.12f};
  else if (b == "coupe")
    s = {0.33f, 0.24f, 0.58f, 0.12f, 0.11f};
  else if (b == "sports")
    s = {0.38f, 0.18f, 0.6f, 0.14f, 0.08f};
  else if (b == "roadster")
    s = {0.36f, 0.22f, 0.62f, 0.06f, 0.09f, false};
  else if (b == "suv")
    s = {0.24f, 0.05f, 0.55f, 0.05f, 0.2f};
  else if (b == "pickup")
    s = {0.24f, 0.45f, 0.55f, 0.04f, 0.2f, true, true};
  else if (b == "van")
    s = {0.12f, 0.0f, 0.45f, 0.05f, 0.14f};
  else if (b == "truck")
    s = {0.05f, 0.62f, 0.45f, 0.02f, 0.16f, true, false, true};
  else if (b == "bus")
    s = {0.02f, 0.0f, 0.35f, 0.01f, 0.12f};
  else if (b == "limousine")
    s = {0.24f, 0.2f, 0.58f, 0.05f, 0.11f};

  const float clear = H * s.clearance, belt = H * s.belt;
  const float wheelR = std::clamp(H * 0.22f, 0.28f, 0.6f);
  // Lower body, with a slight lean at the nose.
  Prism(m, hx, hx, -hz, hz, -hz, hz - L * 0.03f, clear, belt, paint);
  // Bumpers and sills in the trim colour.
  m.Box({-hx - 0.02f, clear - 0.02f, hz - 0.12f}, {hx + 0.02f, clear + 0.18f, hz + 0.04f}, trim);
  // The rear bumper sits behind the plate board, so the plate shows on every body height.
  m.Box({-hx - 0.02f, clear - 0.02f, -hz - 0.005f}, {hx + 0.02f, clear + 0.18f, -hz + 0.12f}, trim);
  // The cabin: glass with pillars and a painted roof.
  const float c0 = -hz + L * s.trunk, c1 = hz - L * s.hood, rake = L * s.rake;
  const float cabTop = H, hw = hx * 0.92f;
  if (s.roof) {
    Prism(m, hw, hw * 0.92f, c0, c1, c0 + rake * (s.bed ? 0.1f : 0.6f), c1 - rake, belt, cabTop - 0.05f, glass);
    Prism(m, hw * 0.93f, hw * 0.9f, c0 + rake * (s.bed ? 0.1f : 0.6f) + 0.02f, c1 - rake - 0.02f,
          c0 + rake * (s.bed ? 0.1f : 0.6f) + 0.05f, c1 - rake - 0.05f, cabTop - 0.06f, cabTop, paint);
    // Door pillars.
    const float mid = (c0 + c1) * 0.5f;
    for (float side : {-1.0f, 1.0f})
      m.Box({side * hw - 0.03f, belt, mid - 0.05f}, {side * hw + 0.03f, cabTop - 0.06f, mid + 0.05f}, paint);
    if (b == "bus" || b == "van")
      for (float z = c0 + 1.2f; z < c1 - 0.8f; z += 1.3f)
        for (float side : {-1.0f, 1.0f})
          m.Box({side * hw - 0.03f, belt, z - 0.07f}, {side * hw + 0.03f, cabTop - 0.06f, z + 0.07f}, paint);
  } else {
    // An open car: a windscreen frame and the seats.
    Prism(m, hw, hw, c1 - 0.12f, c1, c1 - 0.35f, c1 - 0.25f, belt, belt + H * 0.28f, glass);
    m.Box({-hw * 0.8f, belt - 0.1f, c0 + 0.2f}, {hw * 0.8f, belt + 0.25f, c0 + 0.5f}, trim);
  }
  if (s.bed) {
    const float top = s.cargo ? H : belt + 0.25f;
    if (s.cargo) {
      m.Box({-hx, clear + 0.2f, -hz}, {hx, top, c0 - 0.15f}, Shaded(trim, 0.8f) + vec3(0.25f));
    } else {
      m.Box({-hx, belt, -hz}, {-hx + 0.06f, top, c0}, paint);
      m.Box({hx - 0.06f, belt, -hz}, {hx, top, c0}, paint);
      m.Box({-hx, belt, -hz}, {hx, top, -hz + 0.06f}, paint);
    }
  }
  // Lamps: white at the front, red at the back.
  for (float side : {-1.0f, 1.0f}) {
    m.Box({side * (hx - 0.28f) - 0.16f, belt - 0.22f, hz - 0.02f},
          {side * (hx - 0.28f) + 0.16f, belt - 0.08f, hz + 0.02f}, {1.0f, 0.97f, 0.85f});
    m.Box({side * (hx - 0.22f) - 0.14f, belt - 0.2f, -hz - 0.02f},
          {side * (hx - 0.22f) + 0.14f, belt - 0.08f, -hz + 0.02f}, {0.85f, 0.08f, 0.06f});
  }
  // The white licence plate board at the back, where the plate labels go.
  m.Box({-0.42f, 0.37f, -hz - 0.015f}, {0.46f, 0.53f, -hz + 0.01f}, {0.95f, 0.95f, 0.95f});
  // Wheels, with rims in the trim colour; long cars get a second rear axle.
  std::vector<float> axles{hz - L * 0.18f, -hz + L * 0.18f};
  if (L > 6.5f) axles.push_back(-hz + L * 0.32f);
  for (float z : axles)
    for (float side : {-1.0f, 1.0f}) {
      m.CylinderX({side * (hx - 0.12f), wheelR, z}, wheelR, 0.13f, tyre);
      m.CylinderX({side * (hx - 0.12f) + side * 0.01f, wheelR, z}, wheelR * 0.55f, 0.13f,
                  Shaded(trim, 0.7f) + vec3(0.2f), 10);
    }
  return m;
}

// Where each joint sits on a character of height `h`.
glm::vec3 CharacterJoint(Limb part, float h) {
  switch (part) {
    case Limb::Torso:
      return {0, h * 0.5f, 0};
    case Limb::Head:
      return {0, h * 0.84f, 0};
    case Limb::LeftArm:
      return {-h * 0.14f, h * 0.8f, 0};
    case Limb::RightArm:
      return {h * 0.14f, h * 0.8f, 0};
    case Limb::LeftLeg:
      return {-h * 0.06f, h * 0.5f, 0};
    case Limb::RightLeg:
      return {h * 0.06f, h * 0.5f, 0};
    default:
      return {0, 0, 0};
  }
}

// The character in parts, each built about its joint so it can swing.
MeshData CharacterMesh(Limb part, const Look& look) {
  MeshData m;
  const float h = look.size.z;
  const vec3 shirt = look.color, trousers = look.accent, skin(0.93f, 0.76f, 0.6f);
  switch (part) {
    case Limb::Torso:
      m.Box({-h * 0.11f, 0, -h * 0.06f}, {h * 0.11f, h * 0.31f, h * 0.06f}, shirt);
      m.Box({-h * 0.115f, -h * 0.02f, -h * 0.065f}, {h * 0.115f, h * 0.03f, h * 0.065f}, trousers);
      break;
    case Limb::Head:
      m.Box({-h * 0.065f, 0, -h * 0.065f}, {h * 0.065f, h * 0.14f, h * 0.065f}, skin);
      m.Box({-h * 0.07f, h * 0.11f, -h * 0.07f}, {h * 0.07f, h * 0.16f, h * 0.07f}, {0.95f, 0.7f, 0.1f});  // hard hat
      break;
    case Limb::LeftArm:
    case Limb::RightArm:
      m.Box({-h * 0.03f, -h * 0.33f, -h * 0.03f}, {h * 0.03f, 0, h * 0.03f}, shirt);
      m.Box({-h * 0.028f, -h * 0.37f, -h * 0.028f}, {h * 0.028f, -h * 0.33f, h * 0.028f}, skin);
      break;
    case Limb::LeftLeg:
    case Limb::RightLeg:
      m.Box({-h * 0.045f, -h * 0.47f, -h * 0.045f}, {h * 0.045f, 0, h * 0.045f}, trousers);
      m.Box({-h * 0.05f, -h * 0.5f, -h * 0.06f}, {h * 0.05f, -h * 0.46f, h * 0.08f}, {0.2f, 0.15f, 0.1f});
      break;
    default:
      break;
  }
  return m;
}

MeshData Water(const Look& look) {
  MeshData m;
  const float hx = look.size.x * 0.5f, hz = look.size.z * 0.5f, far = kSurroundReach;
  m.Grid({-hx, 0, -hz}, {hx, 0, hz}, 80, 48, look.color);
  // The open sea beyond the swell, out to the horizon on the three sides away from the land.
  FlatRect(m, -far, -hx, -hz, far, 0.0f, look.color);
  FlatRect(m, hx, far, -hz, far, 0.0f, look.color);
  FlatRect(m, -hx, hx, hz, far, 0.0f, look.color);
  return m;
}

// A parking bay: painted lines around a darker floor.
MeshData Slot(const Look& look) {
  MeshData m;
  const float hz = look.size.x * 0.5f, hx = look.size.y * 0.5f;
  m.Box({-hx, 0, -hz}, {hx, 0.01f, hz}, Shaded(look.color, 0.4f));
  m.Box({-hx, 0, -hz}, {-hx + 0.12f, 0.02f, hz}, look.color);
  m.Box({hx - 0.12f, 0, -hz}, {hx, 0.02f, hz}, look.color);
  m.Box({-hx, 0, hz - 0.12f}, {hx, 0.02f, hz}, look.color);
  return m;
}

// A desk with a monitor, its screen lit on both faces so it reads from any side.
MeshData Terminal(const Look& look) {
  MeshData m;
  const float hz = look.size.x * 0.5f, hx = look.size.y * 0.5f;
  const float desk = 0.8f, top = 1.5f;
  m.Box({-hx, 0, -hz}, {hx, desk, hz}, look.color);
  m.Box({-0.06f, desk, -0.06f}, {0.06f, desk + 0.2f, 0.06f}, {0.15f, 0.15f, 0.17f});
  m.Box({-hx * 0.8f, desk + 0.2f, -0.05f}, {hx * 0.8f, top, 0.05f}, {0.12f, 0.12f, 0.14f});
  m.Box({-hx * 0.72f, desk + 0.27f, -0.07f}, {hx * 0.72f, top - 0.07f, 0.07f}, {0.25f, 0.75f, 1.0f});
  return m;
}

MeshData Lamp(const Look& look) {
  MeshData m;
  const float hz = look.size.x * 0.5f, hx = look.size.y * 0.5f;
  m.Box({-hx, 0, -hz}, {hx, look.size.z, hz}, glm::min(look.color * 1.3f, vec3(1.0f)));
  return m;
}

MeshData Buoy(const Look& look) {
  MeshData m;
  const float hx = look.size.y * 0.5f;
  m.CylinderY({0, -0.3f, 0}, hx, look.size.z * 0.6f, look.color);
  m.CylinderY({0, look.size.z * 0.3f, 0}, hx * 0.5f, look.size.z * 0.45f, {0.95f, 0.95f, 0.95f}, 8);
  return m;
}

// A plain model of the look alone.
ShapeArt Plain(MeshData (*build)(const Look&)) {
  ShapeArt art;
  art.build = [build](std::string_view, const Look& look) { return build(look); };
  return art;
}

// Flat on the ground: it casts no shadow.
ShapeArt Flat(MeshData (*build)(const Look&)) {
  ShapeArt art = Plain(build);
  art.castsShadow = false;
  return art;
}

bool RegisterShapes() {
  using engine::render::RegisterShape;
  RegisterShape("ground", Flat(Ground));
  RegisterShape("apron", Flat(Apron));
  RegisterShape("lot", Flat(Lot));
  RegisterShape("slot", Flat(Slot));
  ShapeArt water = Flat(Water);
  water.wave = 0.08f;
  water.shine = 1.0f;
  RegisterShape("water", water);
  RegisterShape("quay", Plain(Quay));
  RegisterShape("terminal", Plain(Terminal));
  RegisterShape("lamp", Plain(Lamp));
  RegisterShape("buoy", Plain(Buoy));

  ShapeArt container = Plain(ContainerBody);
  container.doorLeaf = ContainerDoor;
  container.doorHinge = [](const Look& look) { return vec3(-(look.size.y * 0.5f - 0.07f), 0.0f, -look.size.x * 0.5f); };
  RegisterShape("container", container);

  ShapeArt car;
  car.build = CarBody;
  car.shine = 1.0f;
  RegisterShape("car:", car);

  ShapeArt worker;
  worker.limb = CharacterMesh;
  worker.joint = [](Limb limb, const Look& look) { return CharacterJoint(limb, look.size.z); };
  RegisterShape("capsule", worker);
  return true;
}

const bool shapesRegistered = RegisterShapes();

}  // namespace

}  // namespace portlot::art
