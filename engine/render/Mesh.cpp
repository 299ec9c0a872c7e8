/*
 * Builds coloured triangle lists on the CPU and copies them into OpenGL buffers for indexed
 * drawing. The shape methods append to the same two vectors and offset their indices by the vertex
 * count found at the time, so shapes can be added in any order. Their triangles wind
 * counter-clockwise seen from outside. A Mesh keeps only GL names, an index count and a bounding
 * sphere, so the MeshData may go once it is built. Building and drawing a Mesh need a current GL
 * context, and so does destroying one that was built from data.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::render {

void MeshData::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal, glm::vec3 color) {
  const auto base = static_cast<uint32_t>(vertices.size());
  for (const glm::vec3& p : {a, b, c, d})
    vertices.push_back({p, normal, color});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshData::Box(glm::vec3 lo, glm::vec3 hi, glm::vec3 color) {
  const glm::vec3 c = (lo + hi) * 0.5f;
  Box(c, (hi - lo) * 0.5f, color, glm::mat3(1.0f));
}

// Corners are signs of the half extents, turned by r and then moved: with no turn, a half of (1,
// 2, 3) puts P(1, -1, 1) at center + (1, -2, 3). N applies r directly, which is right only while r
// is a pure rotation.
void MeshData::Box(glm::vec3 center, glm::vec3 half, glm::vec3 color, const glm::mat3& r) {
  auto P = [&](float x, float y, float z) { return center + r * (glm::vec3(x, y, z) * half); };
  auto N = [&](float x, float y, float z) { return glm::normalize(r * glm::vec3(x, y, z)); };
  Quad(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), N(1, 0, 0), color);
  Quad(P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1), N(-1, 0, 0), color);
  Quad(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), N(0, 1, 0), color);
  Quad(P(-1, -1, 1), P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), N(0, -1, 0), color);
  Quad(P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), N(0, 0, 1), color);
  Quad(P(1, -1, -1), P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), N(0, 0, -1), color);
}

// Each segment adds a flat side and a wedge of both caps, 10 vertices and 4 triangles, so the
// default 14 give 140 and 56. At least three segments are needed: with two, d0 and d1 are opposite
// and their sum has no direction.
void MeshData::CylinderX(glm::vec3 center, float radius, float halfLength, glm::vec3 color, int segments) {
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
    const glm::vec3 d0(0, std::cos(a0), std::sin(a0)), d1(0, std::cos(a1), std::sin(a1));
    const glm::vec3 l(-halfLength, 0, 0), h(halfLength, 0, 0);
    Quad(center + l + d0 * radius, center + l + d1 * radius, center + h + d1 * radius, center + h + d0 * radius,
         glm::normalize(d0 + d1), color);
    // Read after Quad has added its four vertices; taken earlier, the cap indices would point into
    // the side.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({center + h, {1, 0, 0}, color * 0.8f});
    vertices.push_back({center + h + d0 * radius, {1, 0, 0}, color * 0.8f});
    vertices.push_back({center + h + d1 * radius, {1, 0, 0}, color * 0.8f});
    vertices.push_back({center + l, {-1, 0, 0}, color * 0.8f});
    vertices.push_back({center + l + d1 * radius, {-1, 0, 0}, color * 0.8f});
    vertices.push_back({center + l + d0 * radius, {-1, 0, 0}, color * 0.8f});
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 3, base + 4, base + 5});
  }
}

// Builds the sides and the top cap; no triangle closes the bottom.
void MeshData::CylinderY(glm::vec3 base0, float radius, float height, glm::vec3 color, int segments) {
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  const glm::vec3 up(0, height, 0);
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
    const glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    Quad(base0 + d0 * radius, base0 + d1 * radius, base0 + up + d1 * radius, base0 + up + d0 * radius,
         glm::normalize(d0 + d1), color);
    const auto b = static_cast<uint32_t>(vertices.size());
    vertices.push_back({base0 + up, {0, 1, 0}, color});
    vertices.push_back({base0 + up + d0 * radius, {0, 1, 0}, color});
    vertices.push_back({base0 + up + d1 * radius, {0, 1, 0}, color});
    indices.insert(indices.end(), {b, b + 1, b + 2});
  }
}

// The height comes from lo.y alone. Both cell counts must be at least 1, as they are divisors
// below.
void MeshData::Grid(glm::vec3 lo, glm::vec3 hi, int cellsX, int cellsZ, glm::vec3 color) {
  const auto base = static_cast<uint32_t>(vertices.size());
  for (int z = 0; z <= cellsZ; ++z)
    for (int x = 0; x <= cellsX; ++x) {
      const float fx = static_cast<float>(x) / static_cast<float>(cellsX);
      const float fz = static_cast<float>(z) / static_cast<float>(cellsZ);
      vertices.push_back({{lo.x + (hi.x - lo.x) * fx, lo.y, lo.z + (hi.z - lo.z) * fz}, {0, 1, 0}, color});
    }
  const auto row = static_cast<uint32_t>(cellsX + 1);
  for (uint32_t z = 0; z < static_cast<uint32_t>(cellsZ); ++z)
    for (uint32_t x = 0; x < static_cast<uint32_t>(cellsX); ++x) {
      // Vertices lie row after row along x: with cellsX 4 a row is 5, so cell x 2, z 1 has i =
      // base + 7 and its triangles use 7, 12, 13 and 7, 13, 8 past base.
      const uint32_t i = base + z * row + x;
      indices.insert(indices.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
    }
}

void MeshData::Append(const MeshData& other, const glm::mat4& t) {
  const auto base = static_cast<uint32_t>(vertices.size());
  // The inverse transpose keeps normals perpendicular under uneven scaling, where t itself would
  // tilt them; t must be invertible.
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(t)));
  for (const Vertex& v : other.vertices)
    vertices.push_back({glm::vec3(t * glm::vec4(v.pos, 1.0f)), glm::normalize(n * v.normal), v.color});
  for (uint32_t i : other.indices)
    indices.push_back(base + i);
}

Mesh::Mesh(const MeshData& data) : count_(static_cast<GLsizei>(data.indices.size())) {
  if (!data.vertices.empty()) {
    // The sphere is centred on the bounding box and reaches the farthest vertex, so it holds them
    // all but need not be the smallest. With no vertices, centre and radius stay zero.
    glm::vec3 lo = data.vertices[0].pos, hi = lo;
    for (const Vertex& v : data.vertices)
      lo = glm::min(lo, v.pos), hi = glm::max(hi, v.pos);
    centre_ = (lo + hi) * 0.5f;
    for (const Vertex& v : data.vertices)
      radius_ = std::max(radius_, glm::length(v.pos - centre_));
  }
  glGenVertexArrays(1, &vao_);
  // Bound first, because the vertex array records the index buffer and the attribute layout that
  // Draw relies on.
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  // Unbound so that a later index buffer binding does not replace the one recorded here.
  glBindVertexArray(0);
}

Mesh::~Mesh() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The null pointer means offset zero in the recorded index buffer. vao_ stays bound afterwards.
void Mesh::Draw() const {
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::render
