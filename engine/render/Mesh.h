#pragma once
// Procedural meshes: vertex-coloured triangles built from boxes, cylinders and grids on the CPU,
// then uploaded once. Nothing is loaded from files.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Gl.h"

namespace engine::render {

struct Vertex {
  glm::vec3 pos;
  glm::vec3 normal;
  glm::vec3 color;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  // A box from `min` to `max`, each face with its own normal.
  void Box(glm::vec3 min, glm::vec3 max, glm::vec3 color);
  // A box turned by `rotation` about its centre.
  void Box(glm::vec3 center, glm::vec3 half, glm::vec3 color, const glm::mat3& rotation);
  // A closed cylinder along the x axis (wheels, bollards lie on their side by default).
  void CylinderX(glm::vec3 center, float radius, float halfLength, glm::vec3 color, int segments = 14);
  // An upright cylinder.
  void CylinderY(glm::vec3 baseCenter, float radius, float height, glm::vec3 color, int segments = 12);
  // A flat grid facing up, `cells` squares a side (water that swells needs the vertices).
  void Grid(glm::vec3 min, glm::vec3 max, int cellsX, int cellsZ, glm::vec3 color);
  // A four-sided face; corners counter-clockwise seen from where `normal` points.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal, glm::vec3 color);
  void Append(const MeshData& other, const glm::mat4& transform);
  size_t Triangles() const { return indices.size() / 3; }
};

// A mesh on the GPU.
class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(const MeshData& data);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  void Draw() const;
  GLsizei IndexCount() const { return count_; }
  // A sphere around every vertex, in the mesh's own space: what the renderer tests against the
  // view to skip what is off screen, and sorts by to draw the nearest first.
  glm::vec3 Centre() const { return centre_; }
  float Radius() const { return radius_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei count_ = 0;
  glm::vec3 centre_{0.0f};
  float radius_ = 0.0f;
};

}  // namespace engine::render
