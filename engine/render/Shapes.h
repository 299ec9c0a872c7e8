#pragma once
// The models the renderer draws, by the name a MeshLook gives: the game registers a builder for
// each of its models once, at start-up, and the renderer asks for them by name. A model may be
// plain, have two doors that swing open on its Animator's "Open" trigger, or be a figure whose
// limbs walk and jump as its Animator says. A name nobody registered is drawn as a plain box of
// the look's size and colour. Sizes are length (z), width (x) and height (y) in metres.
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine::render {

struct Look {
  glm::vec3 color{0.7f};
  glm::vec3 accent{0.2f};
  glm::vec3 size{1.0f};
};

// The limbs of a figure, each built about its joint so it can swing.
enum class Limb { Torso, Head, LeftArm, RightArm, LeftLeg, RightLeg, Count };

struct ShapeArt {
  // The model; `variant` is what follows the registered prefix (see RegisterShape), else empty.
  std::function<MeshData(std::string_view variant, const Look&)> build;
  bool castsShadow = true;
  float wave = 0.0f;   // how far the surface swells (water)
  float shine = 0.0f;  // share of the sun's highlight: paint and water shine, concrete does not
  // Doors: one leaf hinged on its origin, reaching along +x, and where the left leaf's hinge sits
  // on the model; the right leaf is the left one mirrored across x = 0.
  std::function<MeshData(const Look&)> doorLeaf;
  std::function<glm::vec3(const Look&)> doorHinge;
  // A figure: each limb's mesh, and where its joint sits on the figure.
  std::function<MeshData(Limb, const Look&)> limb;
  std::function<glm::vec3(Limb, const Look&)> joint;
};

// Registers the model of a name. A name ending in ':' covers every name that starts with it
// ("car:" covers "car:sedan"), the rest handed to the builder; an exact name wins over a prefix.
// A second registration of a name replaces the first.
void RegisterShape(std::string name, ShapeArt art);
// The registered model of a name, and the variant its prefix leaves; null when there is none.
const ShapeArt* FindShape(std::string_view name, std::string_view& variant);
// The model's mesh (for a figure or a model with doors: its body); a plain box when unregistered.
MeshData BuildShape(std::string_view name, const Look& look);

}  // namespace engine::render
