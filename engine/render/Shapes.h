#pragma once
// The procedural models of the yard, built from a MeshLook's shape, colours and size. Sizes are
// length (z), width (x) and height (y) in metres; "ground" and "water" take their x and z
// extents from size.x and size.z. Every model stands on its origin and faces +z.
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine::render {

struct Look {
  glm::vec3 color{0.7f};
  glm::vec3 accent{0.2f};
  glm::vec3 size{1.0f};
};

// Everything but the moving parts below.
MeshData BuildShape(std::string_view shape, const Look& look);

// A container without its doors; the open end faces -z.
MeshData ContainerBody(const Look& look);
// One door leaf, hinged on the origin and reaching along +x; mirrored for the other leaf.
MeshData ContainerDoor(const Look& look);

// A car of a body kind ("sedan", "pickup", ...); unknown kinds are drawn as a sedan.
MeshData CarBody(std::string_view body, const Look& look);

// The character in parts, each built about its joint so it can swing.
enum class CharacterPart { Torso, Head, LeftArm, RightArm, LeftLeg, RightLeg, Count };
MeshData CharacterMesh(CharacterPart part, const Look& look);
// Where each joint sits on a character of height `height`.
glm::vec3 CharacterJoint(CharacterPart part, float height);

}  // namespace engine::render
