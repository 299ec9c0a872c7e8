// The scenery of the places around their yards, each drawn as one model: "scenery:desert",
// "scenery:airport", "scenery:stadium", "scenery:wasteland" and "scenery:deck"; and the small
// props of the driving course, "gate" and "cone". The yard's ground is 120 by 80 metres about the
// origin, its lots in a row along x at z = 0, the player coming from -z; every scenery leaves
// that room free and fills the view beyond it.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <utility>

#include "engine/render/Shapes.h"

namespace portlot::art {

namespace {

using engine::render::Look;
using engine::render::MeshData;
using engine::render::ShapeArt;
using glm::vec3;

constexpr float kPi = glm::pi<float>();

// A loop's count, as the float the places and shades below are reckoned in.
float AsFloat(int n) {
  return static_cast<float>(n);
}

vec3 Shade(vec3 c, float k) {
  return glm::clamp(c * k, vec3(0.0f), vec3(1.0f));
}

// A four-sided face whose front is the side `outward` points to.
void Face(MeshData& m, vec3 a, vec3 b, vec3 c, vec3 d, vec3 outward, vec3 color) {
  vec3 n = glm::cross(b - a, c - a);
  if (glm::length(n) < 1e-8f) n = glm::cross(c - a, d - a);
  if (glm::length(n) < 1e-8f) return;
  n = glm::normalize(n);
  if (glm::dot(n, outward) < 0.0f) {
    m.Quad(a, d, c, b, -n, color);
  } else {
    m.Quad(a, b, c, d, n, color);
  }
}

// A box turned about the vertical by `yaw` radians.
void TurnedBox(MeshData& m, vec3 centre, vec3 half, float yaw, vec3 color) {
  m.Box(centre, half, color, glm::mat3(glm::rotate(glm::mat4(1.0f), yaw, vec3(0, 1, 0))));
}

// A smooth mound (a dune, a heap of rubble) rising to `height` over an ellipse.
void Mound(MeshData& m, vec3 centre, float rx, float rz, float height, vec3 color, int rings = 6, int segments = 16) {
  auto at = [&](int ring, int seg) {
    const float r = static_cast<float>(ring) / static_cast<float>(rings);
    const float a = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
    const float h = height * std::cos(r * kPi * 0.5f) * std::cos(r * kPi * 0.5f);
    return centre + vec3(std::cos(a) * rx * r, h, std::sin(a) * rz * r);
  };
  for (int ring = 0; ring < rings; ++ring)
    for (int seg = 0; seg < segments; ++seg) {
      const vec3 a = at(ring, seg), b = at(ring + 1, seg), c = at(ring + 1, seg + 1), d = at(ring, seg + 1);
      const vec3 outward = glm::normalize((a + c) * 0.5f - (centre - vec3(0, height, 0)));
      const float light = 0.9f + 0.1f * static_cast<float>((ring + seg) % 2);
      Face(m, a, b, c, d, outward, Shade(color, light));
    }
}

// A half-cylinder roof along z, springing from height y0 over the width 2·r.
void Vault(MeshData& m, float x, float y0, float z0, float z1, float r, vec3 color, int segments = 10) {
  for (int i = 0; i < segments; ++i) {
    const float a0 = kPi * static_cast<float>(i) / AsFloat(segments),
                a1 = kPi * static_cast<float>(i + 1) / AsFloat(segments);
    const vec3 p0(x + std::cos(a0) * r, y0 + std::sin(a0) * r, z0), p1(x + std::cos(a1) * r, y0 + std::sin(a1) * r, z0);
    const vec3 mid(x + std::cos((a0 + a1) * 0.5f), y0 + std::sin((a0 + a1) * 0.5f), 0);
    Face(m, p0, p1, {p1.x, p1.y, z1}, {p0.x, p0.y, z1}, vec3(mid.x - x, mid.y - y0, 0),
         Shade(color, 0.85f + 0.15f * AsFloat(i % 2)));
    // The gable ends.
    for (float z : {z0, z1}) {
      const vec3 c(x, y0, z);
      Face(m, c, {p0.x, p0.y, z}, {p1.x, p1.y, z}, c, vec3(0, 0, z == z0 ? -1.0f : 1.0f), Shade(color, 0.7f));
    }
  }
}

// A simple tree: a trunk and a crown of boxes; bare when `leaves` is false.
void Tree(MeshData& m, vec3 at, float height, bool leaves, vec3 crown) {
  m.CylinderY(at, 0.18f, height, {0.35f, 0.25f, 0.15f}, 6);
  if (leaves) {
    m.Box(at + vec3(-1.4f, height - 0.6f, -1.4f), at + vec3(1.4f, height + 1.6f, 1.4f), crown);
  } else {
    for (int i = 0; i < 3; ++i)
      TurnedBox(m, at + vec3(0, height * (0.6f + 0.15f * AsFloat(i)), 0), {0.9f, 0.06f, 0.06f}, 1.1f * AsFloat(i),
                {0.3f, 0.22f, 0.15f});
  }
}

MeshData Desert(const Look& look) {
  MeshData m;
  const vec3 sand = look.color;
  // Dunes beyond the depot fence and along both flanks.
  for (int i = 0; i < 14; ++i) {
    const float x = -150.0f + 23.0f * AsFloat(i), z = 70.0f + 25.0f * std::sin(AsFloat(i) * 1.7f);
    Mound(m, {x, -0.2f, z}, 26.0f + 6.0f * AsFloat(i % 3), 16.0f, 7.0f + 4.0f * AsFloat(i % 4),
          Shade(sand, 0.95f + 0.04f * AsFloat(i % 2)));
  }
  for (float side : {-1.0f, 1.0f})
    for (int i = 0; i < 4; ++i)
      Mound(m, {side * (85.0f + 10.0f * AsFloat(i % 2)), -0.2f, -40.0f + 26.0f * AsFloat(i)}, 20.0f, 18.0f,
            6.0f + 2.0f * AsFloat(i), Shade(sand, 0.92f));
  // The desert depot: a long warehouse with a flat roof, loading doors and a painted band.
  const vec3 wall(0.86f, 0.78f, 0.62f), roof(0.55f, 0.5f, 0.45f);
  m.Box({-34, 0, 22}, {-4, 9, 34}, wall);
  m.Box({-34.3f, 9, 21.7f}, {-3.7f, 9.6f, 34.3f}, roof);
  m.Box({-34.05f, 6.5f, 21.9f}, {-3.95f, 7.3f, 34.1f}, {0.75f, 0.35f, 0.15f});
  for (float x = -30.0f; x < -6.0f; x += 7.0f)
    m.Box({x, 0, 21.85f}, {x + 4.5f, 5.5f, 22.0f}, {0.45f, 0.42f, 0.38f});
  // Fuel tanks and a water tower on stilts.
  for (int i = 0; i < 3; ++i) {
    m.CylinderY({8.0f + 7.0f * AsFloat(i), 0, 28}, 2.8f, 6.0f, {0.92f, 0.92f, 0.88f}, 16);
    m.CylinderY({8.0f + 7.0f * AsFloat(i), 6.0f, 28}, 2.9f, 0.3f, {0.7f, 0.3f, 0.15f}, 16);
  }
  for (float dx : {-1.6f, 1.6f})
    for (float dz : {-1.6f, 1.6f})
      m.Box({44 + dx - 0.15f, 0, 26 + dz - 0.15f}, {44 + dx + 0.15f, 12, 26 + dz + 0.15f}, {0.4f, 0.3f, 0.2f});
  m.CylinderY({44, 12, 26}, 3.0f, 4.0f, {0.55f, 0.42f, 0.28f}, 14);
  // Cacti and sun-bleached rocks about the yard's edges.
  const vec3 cactus(0.25f, 0.5f, 0.22f);
  const vec3 cacti[] = {{-52, 0, 12}, {-48, 0, -30}, {52, 0, -28}, {55, 0, 10}, {30, 0, 36}, {-55, 0, 30}};
  for (const vec3& c : cacti) {
    m.CylinderY(c, 0.35f, 4.2f, cactus, 8);
    m.Box(c + vec3(0.3f, 1.8f, -0.2f), c + vec3(1.3f, 2.2f, 0.2f), cactus);
    m.CylinderY(c + vec3(1.1f, 2.0f, 0), 0.22f, 1.6f, cactus, 6);
    m.Box(c + vec3(-1.1f, 2.4f, -0.2f), c + vec3(-0.3f, 2.8f, 0.2f), cactus);
    m.CylinderY(c + vec3(-1.0f, 2.6f, 0), 0.2f, 1.2f, cactus, 6);
  }
  for (int i = 0; i < 8; ++i)
    TurnedBox(m, {-50.0f + 14.0f * AsFloat(i), 0.4f, -36.0f + 3.0f * AsFloat(i % 3)}, {1.2f, 0.6f, 0.9f},
              0.7f * AsFloat(i), {0.7f, 0.6f, 0.48f});
  return m;
}

MeshData Airport(const Look& look) {
  MeshData m;
  const vec3 tarmac = Shade(look.color, 0.7f), white(0.95f, 0.95f, 0.92f);
  // The runway beyond the apron fence, with its centre line, edges and threshold bars.
  m.Box({-220, -0.02f, 52}, {220, 0.02f, 82}, tarmac);
  for (float x = -210.0f; x < 210.0f; x += 14.0f)
    m.Box({x, 0.02f, 66.6f}, {x + 7.0f, 0.04f, 67.4f}, white);
  for (float z : {53.0f, 80.4f})
    m.Box({-220, 0.02f, z}, {220, 0.04f, z + 0.6f}, white);
  for (float z = 55.0f; z < 79.0f; z += 2.5f)
    m.Box({-205, 0.02f, z}, {-195, 0.04f, z + 1.2f}, white);
  // Two arched hangars behind the apron, doors toward the yard.
  const vec3 hangar(0.62f, 0.66f, 0.7f);
  for (float x : {-36.0f, 12.0f}) {
    m.Box({x - 11, 0, 16}, {x + 11, 5, 38}, hangar);
    Vault(m, x, 5.0f, 16.0f, 38.0f, 11.0f, hangar, 12);
    m.Box({x - 8, 0, 15.9f}, {x + 8, 7, 16.0f}, {0.3f, 0.34f, 0.4f});
    m.Box({x - 3, 8.5f, 15.8f}, {x + 3, 10.0f, 15.9f}, {0.9f, 0.55f, 0.1f});
  }
  // The control tower at the east end: a shaft, the glass cab and its roof.
  m.CylinderY({48, 0, 30}, 2.2f, 22.0f, {0.85f, 0.85f, 0.82f}, 14);
  m.CylinderY({48, 22, 30}, 4.5f, 1.0f, {0.7f, 0.7f, 0.7f}, 14);
  m.CylinderY({48, 23, 30}, 4.2f, 3.2f, {0.2f, 0.45f, 0.6f}, 14);
  m.CylinderY({48, 26.2f, 30}, 4.8f, 0.6f, {0.3f, 0.3f, 0.32f}, 14);
  m.CylinderY({48, 26.8f, 30}, 0.1f, 4.0f, {0.8f, 0.1f, 0.1f}, 6);
  // An airliner waiting on the runway: fuselage, wings, tail and engines.
  const vec3 body(0.95f, 0.95f, 0.97f), livery(0.15f, 0.3f, 0.7f);
  m.CylinderX({-40, 4.0f, 67}, 2.2f, 19.0f, body, 16);
  m.CylinderX({-40, 3.0f, 67}, 2.25f, 19.05f, livery, 16);
  m.Box({-44, 3.2f, 49}, {-36, 3.7f, 85}, body);
  m.Box({-60, 4.0f, 66.7f}, {-55, 11.0f, 67.3f}, livery);
  m.Box({-60, 5.5f, 61}, {-56, 5.9f, 73}, body);
  for (float z : {58.0f, 76.0f})
    m.CylinderX({-40, 2.2f, z}, 1.0f, 2.0f, {0.5f, 0.52f, 0.55f}, 12);
  // Apron lights and a windsock by the fence.
  for (float x = -55.0f; x <= 55.0f; x += 11.0f)
    m.Box({x - 0.2f, 0, 41}, {x + 0.2f, 0.6f, 41.4f}, {0.95f, 0.8f, 0.2f});
  m.CylinderY({-52, 0, -30}, 0.1f, 6.0f, {0.6f, 0.6f, 0.6f}, 6);
  m.Box({-52, 5.4f, -30.2f}, {-49, 6.0f, -29.8f}, {0.95f, 0.45f, 0.1f});
  // Painted apron lines across the yard.
  for (float x = -50.0f; x <= 50.0f; x += 25.0f)
    m.Box({x - 0.15f, 0.005f, -38}, {x + 0.15f, 0.015f, 38}, {0.95f, 0.8f, 0.15f});
  return m;
}

MeshData Stadium(const Look& look) {
  MeshData m;
  const vec3 line(0.95f, 0.95f, 0.95f);
  // Mown stripes across the grass.
  for (float x = -56.0f; x < 56.0f; x += 16.0f)
    m.Box({x, 0.001f, -38}, {x + 8.0f, 0.004f, 38}, Shade(look.color, 1.12f));
  // Pitch markings on the grass: touch lines, halfway line, centre circle, boxes.
  for (float z : {-38.0f, 38.0f})
    m.Box({-58, 0.005f, z - 0.15f}, {58, 0.015f, z + 0.15f}, line);
  for (float x : {-58.0f, 58.0f, 0.0f})
    m.Box({x - 0.15f, 0.005f, -38}, {x + 0.15f, 0.015f, 38}, line);
  for (int i = 0; i < 40; ++i) {
    const float a = 2.0f * kPi * AsFloat(i) / 40.0f;
    TurnedBox(m, {std::cos(a) * 9.15f, 0.01f, std::sin(a) * 9.15f}, {0.75f, 0.005f, 0.15f}, -a + kPi * 0.5f, line);
  }
  for (float side : {-1.0f, 1.0f}) {
    const float x0 = side * 58.0f, x1 = side * 41.5f;
    m.Box({std::min(x0, x1), 0.005f, -20.3f}, {std::max(x0, x1), 0.015f, -20.0f}, line);
    m.Box({std::min(x0, x1), 0.005f, 20.0f}, {std::max(x0, x1), 0.015f, 20.3f}, line);
    m.Box({x1 - 0.15f, 0.005f, -20}, {x1 + 0.15f, 0.015f, 20}, line);
    // The goal: posts, crossbar and a net of dark bars.
    const float gx = side * 58.5f;
    for (float z : {-3.7f, 3.7f})
      m.Box({gx - 0.1f, 0, z - 0.1f}, {gx + 0.1f, 2.44f, z + 0.1f}, line);
    m.Box({gx - 0.1f, 2.34f, -3.7f}, {gx + 0.1f, 2.54f, 3.7f}, line);
    m.Box({gx + side * 2.0f - 0.05f, 0, -3.7f}, {gx + side * 2.0f + 0.05f, 2.0f, 3.7f}, {0.8f, 0.8f, 0.8f});
  }
  // The stands on all four sides: rising tiers of seats in club colours, a roof on the long ones.
  const vec3 seats[] = {{0.75f, 0.1f, 0.12f}, {0.1f, 0.2f, 0.7f}, {0.95f, 0.8f, 0.1f}};
  for (int tier = 0; tier < 8; ++tier) {
    const float t = static_cast<float>(tier), h = 1.2f * (t + 1.0f);
    const vec3 c = Shade(seats[tier % 3], 0.9f + 0.05f * AsFloat(tier % 2));
    m.Box({-70, 0, 44 + 2.2f * t}, {70, h, 46.2f + 2.2f * t}, c);
    m.Box({-70, 0, -46.2f - 2.2f * t}, {70, h, -44 - 2.2f * t}, c);
    m.Box({66 + 2.2f * t, 0, -42}, {68.2f + 2.2f * t, h, 42}, c);
    m.Box({-68.2f - 2.2f * t, 0, -42}, {-66 - 2.2f * t, h, 42}, c);
  }
  const vec3 steel(0.55f, 0.57f, 0.6f);
  for (float side : {-1.0f, 1.0f}) {
    const float zIn = side * 44.0f, zOut = side * 62.0f;
    m.Box({-70, 13.0f, std::min(zIn, zOut)}, {70, 13.6f, std::max(zIn, zOut)}, steel);
    for (float x = -66.0f; x <= 66.0f; x += 22.0f)
      m.Box({x - 0.3f, 0, zOut - 0.3f}, {x + 0.3f, 13.0f, zOut + 0.3f}, steel);
  }
  // Floodlight towers at the corners.
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      const vec3 base(sx * 78.0f, 0, sz * 58.0f);
      m.CylinderY(base, 0.6f, 30.0f, steel, 8);
      m.Box(base + vec3(-4, 30, -0.5f), base + vec3(4, 34, 0.5f), {0.95f, 0.95f, 0.85f});
    }
  // The scoreboard over the east stand.
  m.Box({82, 14, -8}, {83, 22, 8}, {0.08f, 0.08f, 0.1f});
  m.Box({81.9f, 15, -7}, {82.0f, 21, 7}, {0.2f, 0.7f, 0.3f});
  return m;
}

MeshData Wasteland(const Look& look) {
  MeshData m;
  const vec3 brick(0.55f, 0.3f, 0.22f), concrete(0.5f, 0.48f, 0.45f), soot(0.2f, 0.18f, 0.17f);
  // A ruined block: walls broken off at uneven heights, empty window holes, charred edges.
  for (int i = 0; i < 9; ++i) {
    const float x = -42.0f + 7.0f * AsFloat(i), h = 3.0f + static_cast<float>((i * 5) % 7) * 1.3f;
    m.Box({x, 0, 26}, {x + 6.2f, h, 27}, i % 3 == 2 ? concrete : brick);
    m.Box({x + 2.0f, h * 0.45f, 25.95f}, {x + 3.8f, h * 0.45f + 1.4f, 26.0f}, soot);
    if (i % 2 == 0) m.Box({x, h, 26}, {x + 2.5f, h + 1.2f, 27}, Shade(brick, 0.8f));
  }
  for (int i = 0; i < 4; ++i) {
    const float z = 27.0f + 3.0f * AsFloat(i);
    m.Box({-42, 0, z}, {-41, 8.0f - 1.5f * AsFloat(i), z + 3}, brick);
  }
  // The shell of a tower: columns and broken floors, one slab hanging down.
  for (float x : {18.0f, 26.0f, 34.0f})
    for (float z : {24.0f, 32.0f})
      m.Box({x - 0.4f, 0, z - 0.4f}, {x + 0.4f, x == 34.0f ? 9.0f : 15.0f, z + 0.4f}, concrete);
  m.Box({17.5f, 5, 23.5f}, {34.5f, 5.4f, 32.5f}, concrete);
  m.Box({17.5f, 10, 23.5f}, {27, 10.4f, 32.5f}, concrete);
  m.Box({30, 7.7f, 30}, {3.0f, 0.2f, 2.0f}, concrete, glm::mat3(glm::rotate(glm::mat4(1.0f), 0.5f, vec3(0, 0, 1))));
  // Rubble heaps and scattered blocks.
  const vec3 heaps[] = {{-20, 0, 18}, {6, 0, 20}, {45, 0, 14}, {-50, 0, -10}, {50, 0, -25}, {-30, 0, -34}};
  for (int i = 0; i < 6; ++i) {
    Mound(m, heaps[i], 5.0f, 4.0f, 1.8f + 0.3f * AsFloat(i), Shade(look.color, 0.8f), 4, 12);
    for (int k = 0; k < 4; ++k)
      TurnedBox(m, heaps[i] + vec3(-3.0f + 2.0f * AsFloat(k), 0.35f, 1.5f * AsFloat(k % 2)), {0.6f, 0.35f, 0.4f},
                0.9f * AsFloat(i + k), k % 2 ? brick : concrete);
  }
  // Rusted car wrecks and barrels.
  const vec3 rust(0.45f, 0.22f, 0.1f);
  const vec3 wrecks[] = {{-54, 0, 20}, {52, 0, 30}, {-12, 0, 34}, {40, 0, -34}};
  for (int i = 0; i < 4; ++i) {
    TurnedBox(m, wrecks[i] + vec3(0, 0.55f, 0), {2.1f, 0.5f, 0.9f}, 0.6f * AsFloat(i), rust);
    TurnedBox(m, wrecks[i] + vec3(0.3f, 1.3f, 0), {1.0f, 0.3f, 0.8f}, 0.6f * AsFloat(i), Shade(rust, 0.7f));
  }
  for (int i = 0; i < 6; ++i)
    m.CylinderY({-56.0f + 2.0f * AsFloat(i % 3), 0, -30.0f + 1.6f * AsFloat(i / 3)}, 0.4f, 1.0f, {0.35f, 0.3f, 0.12f},
                10);
  // Dead trees, and a power pylon leaning over.
  const vec3 trees[] = {{-36, 0, -28}, {30, 0, 38}, {56, 0, 2}, {-58, 0, 0}};
  for (const vec3& t : trees)
    Tree(m, t, 6.0f, false, {});
  m.Box({-4, 9, 36}, {0.5f, 9.0f, 0.5f}, {0.35f, 0.35f, 0.37f},
        glm::mat3(glm::rotate(glm::mat4(1.0f), 0.25f, vec3(0, 0, 1))));
  m.Box({-6.2f, 16.5f, 36}, {3.0f, 0.25f, 0.25f}, {0.35f, 0.35f, 0.37f},
        glm::mat3(glm::rotate(glm::mat4(1.0f), 0.25f, vec3(0, 0, 1))));
  // Far hills of spoil on the horizon.
  for (int i = 0; i < 8; ++i)
    Mound(m, {-140.0f + 40.0f * AsFloat(i), -0.2f, 80.0f + 10.0f * AsFloat(i % 2)}, 30.0f, 18.0f,
          9.0f + 3.0f * AsFloat(i % 3), Shade(look.color, 0.75f));
  return m;
}

MeshData Deck(const Look& look) {
  MeshData m;
  const float hx = look.size.x * 0.5f, hz = look.size.z * 0.5f;
  const vec3 deck = look.color, hull(0.12f, 0.16f, 0.22f), boot(0.6f, 0.12f, 0.1f), white(0.93f, 0.93f, 0.9f);
  // The hull under the deck, black above the red waterline, and the pointed bow to the east.
  m.Box({-hx, -9.0f, -hz}, {hx, -0.01f, hz}, hull);
  m.Box({-hx - 0.05f, -9.0f, -hz - 0.05f}, {hx + 0.05f, -6.5f, hz + 0.05f}, boot);
  const vec3 tip(hx + 22.0f, 0, 0);
  for (float y : {-0.01f})
    Face(m, {hx, y, -hz}, {hx, y, hz}, tip + vec3(0, y, 0), tip + vec3(0, y, 0), vec3(0, 1, 0), deck);
  for (float side : {-1.0f, 1.0f}) {
    const vec3 a(hx, -9.0f, side * hz), b(hx, -0.01f, side * hz), c = tip + vec3(0, -0.01f, 0),
                                                                  d = tip + vec3(0, -9.0f, 0);
    Face(m, a, b, c, d, vec3(0.4f, 0, side), hull);
  }
  // Steel deck plates, hatch covers and the stowed containers on the north side.
  for (float x = -hx + 4.0f; x < hx - 2.0f; x += 8.0f)
    m.Box({x, 0.0f, -hz + 0.5f}, {x + 0.08f, 0.02f, hz - 0.5f}, Shade(deck, 0.8f));
  const vec3 boxes[] = {
      {0.2f, 0.35f, 0.6f}, {0.7f, 0.2f, 0.15f}, {0.2f, 0.5f, 0.3f}, {0.85f, 0.6f, 0.15f}, {0.9f, 0.9f, 0.88f}};
  int n = 0;
  for (float x = -hx + 26.0f; x < hx - 8.0f; x += 13.2f, ++n)
    for (int level = 0; level < 1 + n % 2; ++level) {
      const float y = 2.6f * AsFloat(level);
      m.Box({x, y, hz - 4.5f}, {x + 6.0f, y + 2.55f, hz - 2.0f}, boxes[(n * 3 + level) % 5]);
    }

  // Railings along both sides.
  for (float side : {-1.0f, 1.0f}) {
    const float z = side * (hz - 0.15f);
    m.Box({-hx, 1.05f, z - 0.05f}, {hx, 1.15f, z + 0.05f}, white);
    for (float x = -hx; x <= hx; x += 2.5f)
      m.Box({x - 0.04f, 0, z - 0.04f}, {x + 0.04f, 1.1f, z + 0.04f}, white);
  }
  // The bridge at the stern (west): decks of cabins with windows, the wheelhouse, the funnel.
  for (int level = 0; level < 4; ++level) {
    const float y = 3.0f * AsFloat(level), inset = 0.8f * AsFloat(level);
    m.Box({-hx + 2.0f + inset, y, -hz + 4.0f + inset}, {-hx + 16.0f - inset, y + 3.0f, hz - 4.0f - inset}, white);
    for (float z = -hz + 5.0f + inset; z < hz - 5.0f - inset; z += 2.2f)
      m.Box({-hx + 16.0f - inset, y + 1.2f, z}, {-hx + 16.05f - inset, y + 2.2f, z + 1.2f}, {0.15f, 0.25f, 0.35f});
  }
  m.Box({-hx + 6.0f, 12.0f, -hz - 1.0f}, {-hx + 14.0f, 14.5f, hz + 1.0f}, white);
  m.Box({-hx + 14.0f, 12.6f, -hz - 0.9f}, {-hx + 14.05f, 14.0f, hz + 0.9f}, {0.15f, 0.25f, 0.35f});
  m.Box({-hx + 3.0f, 12.0f, -2.5f}, {-hx + 7.0f, 20.0f, 2.5f}, {0.75f, 0.15f, 0.12f});
  m.Box({-hx + 3.0f, 18.0f, -2.55f}, {-hx + 7.0f, 19.0f, 2.55f}, white);
  // A mast with its cross-tree at the bow, and a deck crane midships.
  m.CylinderY({hx + 4.0f, 0, 0}, 0.35f, 14.0f, Shade(deck, 1.2f), 8);
  m.Box({hx + 3.8f, 11.0f, -3.0f}, {hx + 4.2f, 11.4f, 3.0f}, Shade(deck, 1.2f));
  m.CylinderY({hx - 8.0f, 0, -hz + 3.0f}, 1.0f, 9.0f, {0.9f, 0.7f, 0.1f}, 10);
  m.Box({hx - 8.5f, 8.0f, -hz + 3.0f}, {hx - 7.5f, 8.8f, 6.0f}, {0.9f, 0.7f, 0.1f});
  return m;
}

// The Port's ground markings, flat and casting no shadow: the haul road from the west gate past
// the lots' fronts with its zebra crossing, the crane rails and the truck lane along the quay,
// and the painted container slots of the empty stacking ground behind the lots. The yard is
// `size.x` by `size.z` metres about the origin, the quay at +z. Nothing is painted on a lot.
MeshData YardMarks(const Look& look) {
  MeshData m;
  const float hx = look.size.x * 0.5f, hz = look.size.z * 0.5f, y = 0.01f;
  const vec3 white(0.88f, 0.88f, 0.85f), yellow(0.92f, 0.74f, 0.12f), bed(0.3f, 0.3f, 0.31f), rail(0.62f, 0.6f, 0.58f);
  // The haul road: two solid edges, a dashed middle, arrows each way, a crossing at the start.
  for (float z : {-8.8f, -13.6f})
    m.Box({-hx, 0, z - 0.1f}, {hx, y, z + 0.1f}, white);
  for (float x = -hx + 1.0f; x < hx - 3.0f; x += 6.0f)
    if (std::abs(x + 1.5f) > 4.0f) m.Box({x, 0, -11.28f}, {x + 3.0f, y, -11.12f}, white);
  for (float x : {-48.0f, 28.0f})
    for (float side : {-1.0f, 1.0f}) {
      const float z = -11.2f + side * 1.2f, dir = side;
      m.Box({x - 1.2f, 0, z - 0.12f}, {x + 1.2f, y, z + 0.12f}, white);
      const float tip = x + dir * 2.2f, back = x + dir * 1.2f;
      Face(m, {back, y, z - 0.5f}, {back, y, z + 0.5f}, {tip, y, z}, {tip, y, z}, {0, 1, 0}, white);
    }
  for (float x = -3.5f; x <= 3.5f; x += 1.0f)
    m.Box({x - 0.3f, 0, -13.4f}, {x + 0.3f, y, -9.0f}, white);
  // The stop line along the lots' fronts, where the walk to a container's doors begins.
  m.Box({-hx + 4.0f, 0, -6.05f}, {hx - 4.0f, y, -5.9f}, yellow);

  // The crane rails along the quay, where the gantry cranes' legs stand, and the truck lane
  // between the rails and the stacking ground.
  for (float z : {hz - 9.0f, hz - 1.5f}) {
    m.Box({-hx, 0, z - 0.45f}, {hx, y, z + 0.45f}, bed);
    for (float d : {-0.3f, 0.3f})
      m.Box({-hx, 0, z + d - 0.05f}, {hx, 0.06f, z + d + 0.05f}, rail);
  }
  m.Box({-hx, 0, hz - 13.0f}, {hx, y, hz - 12.8f}, yellow);
  for (float x = -hx + 1.0f; x < hx - 3.0f; x += 6.0f)
    m.Box({x, 0, hz - 16.2f}, {x + 3.0f, y, hz - 16.05f}, white);

  // The stacking ground behind the lots: two rows of numbered slots waiting for containers.
  for (int row = 0; row < 2; ++row) {
    const float z0 = 13.0f + 4.0f * AsFloat(row), z1 = z0 + 2.9f;
    for (float x = -30.0f; x < 38.0f; x += 6.8f) {
      m.Box({x, 0, z0}, {x + 6.5f, y, z0 + 0.12f}, white);
      m.Box({x, 0, z1 - 0.12f}, {x + 6.5f, y, z1}, white);
      m.Box({x, 0, z0}, {x + 0.12f, y, z1}, white);
      m.Box({x + 6.38f, 0, z0}, {x + 6.5f, y, z1}, white);
    }
  }
  // Yellow hatching where the cranes' legs cross the lane: keep clear.
  for (float cx : {-(hx - 8.0f), hx - 8.0f})
    for (float x = cx - 5.0f; x < cx + 5.0f; x += 1.2f)
      Face(m, {x, y, hz - 12.6f}, {x + 0.5f, y, hz - 12.6f}, {x + 1.1f, y, hz - 9.6f}, {x + 0.6f, y, hz - 9.6f},
           {0, 1, 0}, yellow);
  return m;
}

// A stack of shipped containers, `levels` high, its 6 m length along x, its corner at `at`.
void ContainerStack(MeshData& m, vec3 at, int levels, vec3 color) {
  for (int level = 0; level < levels; ++level) {
    const vec3 c = Shade(color, 1.0f - 0.08f * AsFloat(level % 2));
    const float y = 2.6f * AsFloat(level);
    m.Box(at + vec3(0, y, 0), at + vec3(6.0f, y + 2.55f, 2.45f), c);
    m.Box(at + vec3(-0.04f, y + 2.45f, -0.04f), at + vec3(6.04f, y + 2.6f, 2.49f), Shade(c, 0.7f));
    // The doors' end in a darker shade, so a stack reads as containers and not as one block.
    Face(m, at + vec3(6.01f, y + 0.1f, 0.1f), at + vec3(6.01f, y + 0.1f, 2.35f), at + vec3(6.01f, y + 2.4f, 2.35f),
         at + vec3(6.01f, y + 2.4f, 0.1f), {1, 0, 0}, Shade(c, 0.75f));
  }
}

// One block of stacks: `columns` along x by `rows` along z, heights from the pattern.
void StackBlock(MeshData& m, vec3 corner, int columns, int rows, int seed) {
  const vec3 colors[] = {{0.2f, 0.35f, 0.6f},  {0.65f, 0.2f, 0.15f}, {0.2f, 0.5f, 0.3f},
                         {0.8f, 0.55f, 0.15f}, {0.5f, 0.5f, 0.52f},  {0.55f, 0.25f, 0.5f}};
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) {
      const int n = seed + i * 5 + j * 3;
      ContainerStack(m, corner + vec3(6.4f * AsFloat(i), 0, 2.7f * AsFloat(j)), 1 + (n * 7) % 3, colors[n % 6]);
    }
}

// Where the yard's floodlight masts stand, for a yard of that size: by the stack blocks' inner
// corners and at the back corners.
std::array<vec3, 4> YardMasts(vec3 size) {
  const float hx = size.x * 0.5f;
  return {vec3(-hx + 22.5f, 0, 8.0f), vec3(hx - 17.0f, 0, 8.0f), vec3(-hx + 1.5f, 0, -30.0f),
          vec3(hx - 1.5f, 0, -30.0f)};
}

// A rubber-tyred gantry crane over the stacking ground: two leg frames `span` apart along z, a
// trolley on its beams. `at` is the foot of its near left leg; it straddles 7 m along x.
void Gantry(MeshData& m, vec3 at, float span, float height) {
  const vec3 yellow(0.92f, 0.7f, 0.1f), tyre(0.1f, 0.1f, 0.11f), cab(0.3f, 0.32f, 0.35f);
  for (float dx : {0.0f, 7.0f}) {
    for (float dz : {0.0f, span}) {
      m.Box(at + vec3(dx - 0.3f, 0.9f, dz - 0.3f), at + vec3(dx + 0.3f, height, dz + 0.3f), yellow);
      m.CylinderX(at + vec3(dx, 0.45f, dz - 0.6f), 0.45f, 0.25f, tyre, 10);
      m.CylinderX(at + vec3(dx, 0.45f, dz + 0.6f), 0.45f, 0.25f, tyre, 10);
      m.Box(at + vec3(dx - 0.35f, 0.7f, dz - 1.1f), at + vec3(dx + 0.35f, 1.0f, dz + 1.1f), yellow);
    }
    m.Box(at + vec3(dx - 0.4f, height, -0.4f), at + vec3(dx + 0.4f, height + 1.0f, span + 0.4f), yellow);
    m.Box(at + vec3(dx - 0.25f, 3.0f, 0.0f), at + vec3(dx + 0.25f, 3.5f, span), yellow);
  }
  m.Box(at + vec3(-0.4f, height + 1.0f, -0.4f), at + vec3(7.4f, height + 1.5f, 0.4f), yellow);
  m.Box(at + vec3(-0.4f, height + 1.0f, span - 0.4f), at + vec3(7.4f, height + 1.5f, span + 0.4f), yellow);
  // The trolley and the spreader hanging from it over a slot.
  const float mid = span * 0.45f;
  m.Box(at + vec3(-0.2f, height + 1.0f, mid - 1.2f), at + vec3(7.2f, height + 1.8f, mid + 1.2f), cab);
  for (float dx : {2.0f, 5.0f})
    m.Box(at + vec3(dx - 0.03f, 6.2f, mid - 0.03f), at + vec3(dx + 0.03f, height + 1.0f, mid + 0.03f), cab);
  m.Box(at + vec3(0.4f, 5.9f, mid - 1.3f), at + vec3(6.6f, 6.2f, mid + 1.3f), yellow);
}

// A truck waiting on the quay lane with a container on its trailer, its cab toward +x.
void Truck(MeshData& m, vec3 at) {
  const vec3 cab(0.15f, 0.35f, 0.65f), chassis(0.15f, 0.15f, 0.16f), tyre(0.07f, 0.07f, 0.08f);
  const vec3 box(0.7f, 0.22f, 0.16f), glass(0.2f, 0.3f, 0.4f);
  m.Box(at + vec3(-7.0f, 0.9f, -1.1f), at + vec3(3.0f, 1.2f, 1.1f), chassis);
  m.Box(at + vec3(3.0f, 0.6f, -1.2f), at + vec3(5.4f, 3.4f, 1.2f), cab);
  m.Box(at + vec3(5.4f, 2.0f, -1.0f), at + vec3(5.42f, 3.1f, 1.0f), glass);
  m.Box(at + vec3(-6.8f, 1.2f, -1.22f), at + vec3(2.6f, 3.8f, 1.22f), box);
  m.Box(at + vec3(-6.85f, 3.7f, -1.25f), at + vec3(2.65f, 3.85f, 1.25f), Shade(box, 0.7f));
  for (float x : {-5.8f, -4.6f, 1.5f, 4.4f})
    for (float side : {-1.0f, 1.0f})
      m.CylinderX(at + vec3(x, 0.5f, side * 0.95f), 0.5f, 0.15f, tyre, 10);
}

// A floodlight mast: a tall pole with a frame of lamps on top.
void Mast(MeshData& m, vec3 at, float height) {
  const vec3 steel(0.55f, 0.56f, 0.58f), lamp(2.2f, 2.15f, 1.9f);
  m.CylinderY(at, 0.28f, height, steel, 8);
  m.Box(at + vec3(-1.6f, height, -0.25f), at + vec3(1.6f, height + 0.2f, 0.25f), steel);
  for (float x = -1.4f; x < 1.5f; x += 0.7f)
    m.Box(at + vec3(x, height - 0.45f, -0.3f), at + vec3(x + 0.5f, height, 0.3f), lamp);
}

// The Port's props around the yard, drawn as one model: the stack blocks on both sides of the
// stacking ground, floodlight masts, the fences along the sides with their lamps, and the yard's
// gate in the west fence with its barrier and the guard's booth outside. The stack blocks stand
// where the scene puts their colliders; everything else stands on a fence line or outside it.
MeshData YardProps(const Look& look) {
  MeshData m;
  const float hx = look.size.x * 0.5f, hz = look.size.z * 0.5f;
  StackBlock(m, {-hx + 3.0f, 0, 9.0f}, 3, 5, 1);
  StackBlock(m, {hx - 16.0f, 0, 9.0f}, 2, 5, 4);
  Gantry(m, {4.5f, 0, 11.4f}, 10.0f, 11.0f);
  Truck(m, {-12.0f, 0, hz - 14.5f});
  // (The scene's colliders stand where the blocks, masts, gantry legs and truck stand: see
  // PortScene.)
  for (vec3 at : YardMasts(look.size))
    Mast(m, at, 18.0f);

  // The side fences: posts, two rails, and a lamp on every fifth post leaning over the yard.
  const vec3 post(0.45f, 0.47f, 0.5f), gatePaint(0.9f, 0.75f, 0.1f), red(0.8f, 0.12f, 0.1f);
  const float gate0 = -17.0f, gate1 = -5.5f;  // the gate's opening in the west fence, on the road
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (hx + 0.4f);
    int n = 0;
    for (float z = -hz + 2.0f; z < hz - 1.0f; z += 4.0f, ++n) {
      if (side < 0 && z > gate0 - 1.0f && z < gate1 + 1.0f) continue;
      m.Box({x - 0.06f, 0, z - 0.06f}, {x + 0.06f, 2.4f, z + 0.06f}, post);
      if (n % 5 == 2) {
        m.Box({x - 0.08f, 0, z - 0.08f}, {x + 0.08f, 7.0f, z + 0.08f}, post);
        m.Box({std::min(x, x - side * 1.6f), 6.9f, z - 0.08f}, {std::max(x, x - side * 1.6f), 7.05f, z + 0.08f}, post);
        const float lx = x - side * 1.6f;
        m.Box({lx - 0.35f, 6.75f, z - 0.2f}, {lx + 0.35f, 6.9f, z + 0.2f}, {2.0f, 1.95f, 1.7f});
      }
    }
    for (float h : {1.1f, 2.3f}) {
      if (side < 0) {
        m.Box({x - 0.04f, h, -hz + 2.0f}, {x + 0.04f, h + 0.06f, gate0}, post);
        m.Box({x - 0.04f, h, gate1}, {x + 0.04f, h + 0.06f, hz - 2.0f}, post);
      } else {
        m.Box({x - 0.04f, h, -hz + 2.0f}, {x + 0.04f, h + 0.06f, hz - 2.0f}, post);
      }
    }
  }
  // The gate: two striped pillars, a barrier arm half raised, the guard's booth outside.
  const float gx = -hx - 0.4f;
  for (float z : {gate0, gate1}) {
    m.Box({gx - 0.45f, 0, z - 0.45f}, {gx + 0.45f, 3.6f, z + 0.45f}, Shade(post, 1.2f));
    for (float yb = 0.4f; yb < 3.4f; yb += 0.8f)
      m.Box({gx - 0.46f, yb, z - 0.46f}, {gx + 0.46f, yb + 0.4f, z + 0.46f}, gatePaint);
  }
  m.Box({gx - 0.3f, 3.6f, gate0 - 0.45f}, {gx + 0.3f, 4.2f, gate1 + 0.45f}, gatePaint);
  const glm::mat3 raised = glm::mat3(glm::rotate(glm::mat4(1.0f), 0.55f, vec3(1, 0, 0)));
  for (int i = 0; i < 5; ++i) {
    const float along = 0.6f + 1.1f * AsFloat(i);
    const vec3 centre = vec3(gx - 1.2f, 1.1f, gate0 + 0.6f) + raised * vec3(0, 0, along);
    m.Box(centre, {0.06f, 0.06f, 0.55f}, i % 2 ? vec3(0.95f) : red, raised);
  }
  m.Box({gx - 1.5f, 0, gate0 + 0.3f}, {gx - 0.9f, 1.2f, gate0 + 0.9f}, Shade(post, 0.8f));
  const vec3 booth(0.85f, 0.85f, 0.8f), glass(0.25f, 0.4f, 0.55f);
  m.Box({gx - 5.5f, 0, gate0 - 4.5f}, {gx - 2.5f, 2.7f, gate0 - 1.5f}, booth);
  m.Box({gx - 5.7f, 2.7f, gate0 - 4.7f}, {gx - 2.3f, 2.95f, gate0 - 1.3f}, Shade(red, 0.9f));
  m.Box({gx - 2.49f, 1.1f, gate0 - 4.1f}, {gx - 2.45f, 2.2f, gate0 - 1.9f}, glass);
  m.Box({gx - 5.1f, 1.1f, gate0 - 1.49f}, {gx - 2.9f, 2.2f, gate0 - 1.45f}, glass);
  return m;
}

// A bay number painted on a wall facing +z, in seven-segment strokes: digits `height` tall whose
// first stands toward +x (seen from the garage's camera, +x is the left), centred on `centre`.
void WallNumber(MeshData& m, int number, vec3 centre, float height, vec3 color) {
  // Segments a to g of each digit: top, upper right, lower right, bottom, lower left, upper
  // left, middle.
  static constexpr unsigned char kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
  const std::string digits = std::to_string(number);
  const float w = height * 0.55f, t = height * 0.14f, gap = height * 0.25f;
  const float total = AsFloat(static_cast<int>(digits.size())) * (w + gap) - gap;
  // Along the reader's right, which is -x.
  auto stroke = [&](float left, float u0, float v0, float u1, float v1) {
    const float x0 = left - u0, x1 = left - u1, y0 = centre.y + v0, y1 = centre.y + v1, z = centre.z;
    Face(m, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {0, 0, 1}, color);
  };
  float left = centre.x + total * 0.5f;
  for (char c : digits) {
    const unsigned mask = kSegments[c - '0'];
    const float h = height * 0.5f;
    if (mask & 0x01) stroke(left, 0, h - t, w, h);
    if (mask & 0x02) stroke(left, w - t, 0, w, h);
    if (mask & 0x04) stroke(left, w - t, -h, w, 0);
    if (mask & 0x08) stroke(left, 0, -h, w, -h + t);
    if (mask & 0x10) stroke(left, 0, -h, t, 0);
    if (mask & 0x20) stroke(left, 0, 0, t, h);
    if (mask & 0x40) stroke(left, 0, -t * 0.5f, w, t * 0.5f);
    left -= w + gap;
  }
}

// The parking garage's hall around its row of bays: the concrete floor's markings, the back wall
// with the bays' numbers, pillars and beams, the ceiling with a light over every bay, the end
// walls with their doors. The row runs along x about the origin, `size.x` metres of 4 m bays,
// bay 1 at +x; the cars' noses point to -z, the camera stands on the aisle side (+z). `size.y`
// is the ceiling's height. Nothing of it stands in a bay or in front of one.
MeshData Garage(const Look& look) {
  MeshData m;
  constexpr float kBay = 4.0f, kBack = -4.6f, kFront = 16.0f;
  const float row = look.size.x, half = row * 0.5f, ceiling = look.size.y;
  const int bays = static_cast<int>(row / kBay + 0.5f);
  const float east = half + 8.0f, west = -half - 11.0f;
  // The sun does not reach the walls: their paint is as bright as the hall's lamps make it.
  constexpr float kLamplight = 1.9f;
  const vec3 concrete = look.color * kLamplight, paint = vec3(0.2f, 0.36f, 0.62f) * kLamplight;
  const vec3 yellow = vec3(0.95f, 0.78f, 0.12f) * kLamplight, dark(0.1f, 0.1f, 0.11f);
  const vec3 white = vec3(0.95f, 0.95f, 0.92f) * kLamplight * 1.3f, lamp(3.6f, 3.5f, 3.1f);
  const vec3 steel = vec3(0.5f, 0.52f, 0.55f) * kLamplight, floorYellow(0.95f, 0.78f, 0.12f), floorWhite(0.92f);

  // The back wall behind the cars' noses: concrete over a blue band, a yellow and black kerb.
  m.Box({west, 0, kBack - 0.4f}, {east, ceiling, kBack}, concrete);
  m.Box({west, 0.3f, kBack}, {east, 1.4f, kBack + 0.02f}, paint);
  m.Box({west, 1.4f, kBack}, {east, 1.5f, kBack + 0.02f}, white);
  m.Box({west, 0, kBack}, {east, 0.3f, kBack + 0.3f}, dark);
  for (float x = west; x < east; x += 0.8f) {
    const float x1 = std::min(x + 0.4f, east), z = kBack + 0.305f;
    Face(m, {x, 0.02f, z}, {x1, 0.02f, z}, {x1, 0.28f, z}, {x, 0.28f, z}, {0, 0, 1}, yellow);
  }
  // Each bay's number over its nose, as the players count them.
  for (int n = 0; n < bays; ++n)
    WallNumber(m, n + 1, {half - kBay * (AsFloat(n) + 0.5f), 2.55f, kBack + 0.03f}, 0.95f, white);

  // Pillars on every second bay line against the wall, with a beam under the ceiling from each.
  for (int n = 0; n <= bays; n += 2) {
    const float x = half - kBay * AsFloat(n);
    m.Box({x - 0.35f, 0, kBack}, {x + 0.35f, ceiling, kBack + 0.5f}, Shade(concrete, 1.08f));
    m.Box({x - 0.36f, 0.3f, kBack + 0.5f}, {x + 0.36f, 1.1f, kBack + 0.51f}, yellow);
    for (float y = 0.45f; y < 1.1f; y += 0.3f)
      m.Box({x - 0.36f, y, kBack + 0.51f}, {x + 0.36f, y + 0.12f, kBack + 0.52f}, dark);
    m.Box({x - 0.3f, ceiling - 0.55f, kBack}, {x + 0.3f, ceiling, kFront}, Shade(concrete, 0.9f));
  }
  // The ceiling, a lamp hung over every bay, and the pipes along the wall.
  m.Box({west, ceiling, kBack - 0.4f}, {east, ceiling + 0.3f, kFront}, Shade(concrete, 0.6f));
  for (int n = 0; n < bays; ++n) {
    const float x = half - kBay * (AsFloat(n) + 0.5f);
    m.Box({x - 0.3f, ceiling - 0.42f, -3.2f}, {x + 0.3f, ceiling - 0.36f, 0.2f}, lamp);
    m.Box({x - 0.36f, ceiling - 0.36f, -3.3f}, {x + 0.36f, ceiling - 0.3f, 0.3f}, steel);
    m.Box({x - 0.03f, ceiling - 0.3f, -1.6f}, {x + 0.03f, ceiling, -1.5f}, steel);
  }
  for (float y : {ceiling - 0.9f, ceiling - 1.2f})
    m.CylinderX({(west + east) * 0.5f, y, kBack + 0.25f}, 0.11f, (east - west) * 0.5f,
                y > ceiling - 1.0f ? steel : paint, 8);

  // The end walls, a door in each, the way out lit green over the east one.
  for (float x : {east, west}) {
    const float out = x > 0 ? 0.4f : -0.4f;
    m.Box({std::min(x, x + out), 0, kBack - 0.4f}, {std::max(x, x + out), ceiling, kFront}, concrete);
    const float face = x > 0 ? x - 0.02f : x + 0.02f;
    m.Box({std::min(face, x), 0, 4.0f}, {std::max(face, x), 2.6f, 7.0f}, Shade(steel, 0.8f));
    m.Box({std::min(face, x), 0.3f, kBack}, {std::max(face, x), 1.4f, kFront}, paint);
  }
  m.Box({east - 0.05f, 2.9f, 4.8f}, {east, 3.3f, 6.2f}, {0.4f, 2.6f, 0.8f});

  // The floor: the aisle's edge line and a row of arrows along it, the way cars drive in.
  m.Box({west, 0, 3.25f}, {east, 0.012f, 3.4f}, floorYellow);
  m.Box({west, 0, 7.4f}, {east, 0.012f, 7.55f}, floorYellow);
  for (float x = half - 6.0f; x > -half; x -= 16.0f) {
    m.Box({x - 1.2f, 0, 5.35f}, {x, 0.012f, 5.65f}, floorWhite);
    Face(m, {x - 1.2f, 0.012f, 4.9f}, {x - 1.2f, 0.012f, 6.1f}, {x - 2.0f, 0.012f, 5.5f}, {x - 2.0f, 0.012f, 5.5f},
         {0, 1, 0}, floorWhite);
  }
  return m;
}

// A start or check gate of the driving course: two posts and a banner across.
MeshData Gate(const Look& look) {
  MeshData m;
  const float half = look.size.y * 0.5f, h = look.size.z;
  for (float x : {-half, half})
    m.Box({x - 0.3f, 0, -0.3f}, {x + 0.3f, h, 0.3f}, {0.9f, 0.9f, 0.9f});
  m.Box({-half, h - 1.2f, -0.15f}, {half, h, 0.15f}, look.color);
  for (float x = -half; x < half; x += 2.0f)
    m.Box({x, h - 1.2f, -0.18f}, {x + 1.0f, h - 0.6f, 0.18f}, Shade(look.color, 0.4f));
  return m;
}

MeshData Cone(const Look& look) {
  MeshData m;
  m.Box({-0.3f, 0, -0.3f}, {0.3f, 0.06f, 0.3f}, Shade(look.color, 0.6f));
  for (int i = 0; i < 4; ++i) {
    const float r = 0.22f - 0.05f * AsFloat(i);
    m.CylinderY({0, 0.06f + 0.17f * AsFloat(i), 0}, r, 0.17f, i % 2 ? vec3(0.95f) : look.color, 10);
  }
  return m;
}

bool RegisterScenery() {
  const std::pair<const char*, MeshData (*)(const Look&)> models[] = {
      {"gate", Gate},
      {"cone", Cone},
      {"scenery:desert", Desert},
      {"scenery:airport", Airport},
      {"scenery:stadium", Stadium},
      {"scenery:wasteland", Wasteland},
      {"scenery:deck", Deck},
  };
  for (const auto& model : models) {
    ShapeArt art;
    art.build = [build = model.second](std::string_view, const Look& look) { return build(look); };
    engine::render::RegisterShape(model.first, std::move(art));
  }
  ShapeArt props;
  props.build = [](std::string_view, const Look& look) { return YardProps(look); };
  engine::render::RegisterShape("yard:props", std::move(props));
  ShapeArt marks;
  marks.build = [](std::string_view, const Look& look) { return YardMarks(look); };
  marks.castsShadow = false;
  engine::render::RegisterShape("yard:marks", std::move(marks));
  // The garage's hall casts no shadow: under its roof the sun would leave the bays in the dark.
  ShapeArt garage;
  garage.build = [](std::string_view, const Look& look) { return Garage(look); };
  garage.castsShadow = false;
  engine::render::RegisterShape("garage", std::move(garage));
  return true;
}

const bool sceneryRegistered = RegisterScenery();

}  // namespace

}  // namespace portlot::art
