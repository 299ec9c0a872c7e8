/*
 * Builds the object tree and derives world transforms from it. Only local values are stored: each
 * world reading walks up the parents, and each world setter converts back through the parent's
 * inverse, so a direct write to a local field shows at once in the object and its children. The
 * one cached answer is whether an object is active, and a counter shared by all objects makes it
 * stale. Quaternion and Euler helpers at the end serve the rotation methods.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {}

Object::~Object() {
  // Components go first so that none outlives the object it points at.
  components_.clear();
  children_.clear();
}

namespace {
// Moves on whenever an object is shown, hidden or moved to another parent.
uint64_t hierarchyGeneration = 1;
}  // namespace

void Object::HierarchyChanged() {
  ++hierarchyGeneration;
}
uint64_t Object::HierarchyGeneration() {
  return hierarchyGeneration;
}

// The cached answer holds while its generation matches the shared counter. The counter starts at 1
// and the cache at 0, so the first call computes it. Any code that changes the active flag or the
// parent must call HierarchyChanged, or old answers stay.
bool Object::ActiveInHierarchy() const {
  if (activeGeneration_ != hierarchyGeneration) {
    activeInHierarchy_ = active_ && (!parent_ || parent_->ActiveInHierarchy());
    activeGeneration_ = hierarchyGeneration;
  }
  return activeInHierarchy_;
}

void Object::SetActive(bool shown) {
  static uint64_t shows = 0;
  if (shown == active_) return;
  // Only a change from hidden to shown takes a new number, and the count is shared by all objects,
  // so a larger number means shown later.
  if (shown) shownOrder_ = ++shows;
  active_ = shown;
  HierarchyChanged();
}

Object* Object::Child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

Object* Object::FindChild(std::string_view childName) const {
  for (auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

Object& Object::AddChild(std::string childName) {
  return scene_->CreateObject(std::move(childName), this);
}

void Object::SetParent(Object* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  for (Object* p = newParent; p; p = p->parent_)
    if (p == this) return;  // never under one of its own children
  // World values are read before the move because they are computed through the old parent.
  const glm::vec3 worldPos = Position();
  const glm::quat worldRot = Rotation();
  const glm::vec3 worldScale = LossyScale();
  std::unique_ptr<Object> self = scene_->Detach(*this);
  parent_ = newParent;
  HierarchyChanged();
  if (newParent) {
    newParent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = newParent ? newParent->LossyScale() : glm::vec3(1.0f);
    // Undoes the new parent's scale axis by axis: a world scale of 2 under a parent scaled by 4
    // becomes 0.5. This needs a parent scale without zeros.
    localScale = worldScale / parentScale;
  }
}

glm::mat4 Object::LocalToWorld() const {
  // Translation times rotation times scale, written out: the rotation's columns scaled, the
  // position as the last column (the same numbers as multiplying the three matrices).
  glm::mat4 local = glm::mat4_cast(localRotation);
  local[0] *= localScale.x;
  local[1] *= localScale.y;
  local[2] *= localScale.z;
  local[3] = glm::vec4(localPosition, 1.0f);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

glm::vec3 Object::Position() const {
  // The object's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return parent_ ? glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Object::SetPosition(const glm::vec3& world) {
  localPosition = parent_ ? glm::vec3(glm::inverse(parent_->LocalToWorld()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Object::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation : localRotation;
}

void Object::SetRotation(const glm::quat& world) {
  // World is parent times local, so the parent's inverse goes on the left. Normalising keeps
  // rounding errors from building up over repeated sets.
  localRotation = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

glm::vec3 Object::LossyScale() const {
  // A plain product per axis that ignores rotation, so it can differ from the matrix when a turned
  // child sits under an unevenly scaled parent.
  return parent_ ? parent_->LossyScale() * localScale : localScale;
}

glm::vec3 Object::EulerAngles() const {
  return EulerFromQuat(Rotation());
}
void Object::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(QuatFromEuler(degrees));
}
glm::vec3 Object::LocalEulerAngles() const {
  return EulerFromQuat(localRotation);
}
void Object::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation = QuatFromEuler(degrees);
}

glm::vec3 Object::Forward() const {
  return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Object::Right() const {
  return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Object::Up() const {
  return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

void Object::Translate(const glm::vec3& delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Object::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat turn = QuatFromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left to turn about the world's.
    localRotation = glm::normalize(localRotation * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void Object::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  const glm::vec3 dir = worldPoint - Position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, worldUp));
}

glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& worldUp) {
  if (glm::dot(direction, direction) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 dir = glm::normalize(direction);
  glm::vec3 up = worldUp;
  // An up vector parallel to the direction gives no sideways axis, so another is chosen. Looking
  // straight up with +Y as up has a dir.y of 1, so +Z is used instead.
  if (glm::length(glm::cross(dir, up)) < 1e-6f) up = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  // Our objects look along +Z with +X to the right: the left-handed look rotation.
  return glm::quatLookAtLH(dir, glm::normalize(up));
}

glm::quat LerpRotation(const glm::quat& from, const glm::quat& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;  // the shorter way round
  // The blend falls inside the unit sphere and must be normalised: halfway between orientations 90
  // degrees apart its length is about 0.92.
  const glm::quat q = from * (1.0f - t) + target * t;
  return glm::normalize(q);
}

glm::quat SlerpRotation(const glm::quat& from, const glm::quat& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
  return glm::normalize(glm::slerp(from, target, t));
}

Component* Object::GetByClassName(std::string_view className) const {
  for (auto& c : components_)
    if (c->ClassName() == className) return c.get();
  return nullptr;
}

void Object::MarkDestroyed() {
  destroyed_ = true;
  for (auto& c : children_)
    c->MarkDestroyed();
}

std::string Object::ToString() const {
  return name + " (" + kind + ")";
}

std::string Object::Path() const {
  return (parent_ ? parent_->Path() : std::string()) + "/" + name;
}

Component& Object::Attach(std::unique_ptr<Component> component, const std::type_info& type) {
  // The owner and class info are set before Register and OnConstruct, so both see a component that
  // knows its object. The reference stays valid as the list grows, since only the owning pointers
  // move.
  component->object_ = this;
  component->info_ = Registry::Get().FindByType(type);
  Component& c = *component;
  components_.push_back(std::move(component));
  scene_->Register(c);
  c.OnConstruct();
  return c;
}

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

namespace {
// Brings an angle into [0, 360): -90 becomes 270. Values from 359.9995 up read as 0, so rounding
// just below zero does not show as nearly a full turn.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 359.9995f) d = 0.0f;
  return d;
}
}  // namespace

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[col][row]; the rotation is Ry * Rx * Rz.
  const float m12 = m[2][1];
  // This element is minus the sine of the X angle. Rounding can push it slightly past 1, where
  // asin would return NaN, hence the clamp.
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With X near 90 or -90 degrees, Y and Z turn about the same axis and only their combination
    // can be recovered. Z is set to 0 and Y takes it all: angles (90, 30, 10) read back as (90,
    // 20, 0), the same rotation.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine
