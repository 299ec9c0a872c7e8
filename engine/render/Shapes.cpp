/*
 * Keeps one process-wide table of model builders by name and turns a name and a look into a mesh,
 * with a plain box as the fallback.
 */
#include "engine/render/Shapes.h"

#include <map>

namespace engine::render {

namespace {

std::map<std::string, ShapeArt, std::less<>>& Registered() {
  static std::map<std::string, ShapeArt, std::less<>> shapes;
  return shapes;
}

MeshData PlainBox(const Look& look) {
  MeshData m;
  // Length runs along z and width along x: a size of (6, 2, 3) spans -1 to 1 in x, 0 to 3 in y and
  // -3 to 3 in z.
  const float hz = look.size.x * 0.5f, hx = look.size.y * 0.5f;
  m.Box({-hx, 0, -hz}, {hx, look.size.z, hz}, look.color);
  return m;
}

}  // namespace

void RegisterShape(std::string name, ShapeArt art) {
  Registered()[std::move(name)] = std::move(art);
}

// The colon belongs to the key: "car:sedan" looks up "car:" and leaves "sedan". `variant` points
// into the caller's `name`, so it lasts only as long as that text.
const ShapeArt* FindShape(std::string_view name, std::string_view& variant) {
  const auto& shapes = Registered();
  variant = {};
  if (auto it = shapes.find(name); it != shapes.end()) return &it->second;
  const size_t colon = name.find(':');
  if (colon == std::string_view::npos) return nullptr;
  if (auto it = shapes.find(name.substr(0, colon + 1)); it != shapes.end()) {
    variant = name.substr(colon + 1);
    return &it->second;
  }
  return nullptr;
}

MeshData BuildShape(std::string_view name, const Look& look) {
  std::string_view variant;
  const ShapeArt* art = FindShape(name, variant);
  if (!art || !art->build) return PlainBox(look);
  return art->build(variant, look);
}

}  // namespace engine::render
