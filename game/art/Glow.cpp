// The light of a reveal: "burst", the rays that leave a container's doors as they open on a car,
// and "sparks", the ring of sparks that rises round a car of the top classes. Both are made of
// thin boxes in a colour brighter than paint, so the sun cannot dull them, and cast no shadow.
// The burst's rays leave its origin along -z (out of the doors), reaching size.z; the ring's
// radius is half of size.x.
#include <cmath>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Shapes.h"

namespace portlot::art {

namespace {

using engine::render::Look;
using engine::render::MeshData;
using engine::render::ShapeArt;
using glm::vec3;

constexpr float kTau = 6.2831853f;
constexpr float kGlow = 1.35f;  // how far past paint the light's colour goes

// A turn that takes +z to `d`.
glm::mat3 Facing(vec3 d) {
  const vec3 z = glm::normalize(d);
  const vec3 x = glm::normalize(glm::cross(vec3(0.0f, 1.0f, 0.0f), z));
  return glm::mat3(x, glm::cross(z, x), z);
}

MeshData Burst(const Look& look) {
  MeshData m;
  const vec3 light = look.color * kGlow;
  const float reach = look.size.z;
  constexpr int kRays = 14;
  for (int i = 0; i < kRays; ++i) {
    const float a = kTau * (static_cast<float>(i) + 0.5f) / kRays;
    // Long and short rays by turns, fanned wide so they read as light from the whole doorway.
    const float length = reach * (i % 2 == 0 ? 1.0f : 0.62f);
    const vec3 d = glm::normalize(vec3(std::cos(a) * 0.9f, std::sin(a) * 0.9f, -1.0f));
    // They start clear of the doorway's middle, where the car stands.
    const float thick = 0.018f * reach, from = 0.3f * reach;
    m.Box(d * (from + length * 0.5f), vec3(thick, thick, length * 0.5f), light, Facing(d));
  }
  return m;
}

MeshData Sparks(const Look& look) {
  MeshData m;
  const vec3 light = look.color * kGlow;
  const float radius = look.size.x * 0.5f;
  constexpr int kSparks = 12;
  const glm::mat3 diamond =
      glm::mat3(glm::vec3(0.7071f, 0.7071f, 0.0f), glm::vec3(-0.7071f, 0.7071f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  for (int i = 0; i < kSparks; ++i) {
    const float a = kTau * static_cast<float>(i) / kSparks;
    const float y = static_cast<float>(i % 3) * 0.35f;
    const float s = i % 2 == 0 ? 0.14f : 0.09f;
    m.Box(vec3(std::cos(a) * radius, y, std::sin(a) * radius), vec3(s, s, s * 0.4f), light,
          Facing(vec3(std::cos(a), 0.0f, std::sin(a))) * diamond);
  }
  return m;
}

ShapeArt Light(MeshData (*build)(const Look&)) {
  ShapeArt art;
  art.build = [build](std::string_view, const Look& look) { return build(look); };
  art.castsShadow = false;
  return art;
}

bool RegisterGlow() {
  engine::render::RegisterShape("burst", Light(Burst));
  engine::render::RegisterShape("sparks", Light(Sparks));
  return true;
}

const bool glowRegistered = RegisterGlow();

}  // namespace

}  // namespace portlot::art
