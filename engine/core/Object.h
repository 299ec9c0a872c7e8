#pragma once
// A scene object: a name, a tag, shown or hidden, a place in the hierarchy, a transform and
// the components that give it behaviour. Objects are owned by their parent (or their scene when
// they are roots) and are only destroyed at the end of a frame.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Scene;

enum class Space { Self, World };

class Object : public Living {
 public:
  Object(Scene& scene, std::string name);
  ~Object() override;

  std::string name;
  std::string tag;
  // The kind written after the name in the object's text form, "Name (Kind)".
  std::string kind = "Object";

  // Shown or hidden. An object is seen (and its components run) only when it and all its
  // parents are shown.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool shown);
  // When the object was last shown (hidden, then shown again), counted across the run; 0 when it
  // has been shown since it was made. The interface draws what was shown last on top.
  uint64_t ShownOrder() const { return shownOrder_; }

  // Hierarchy.
  Object* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Object* Child(size_t index) const;
  Object* FindChild(std::string_view childName) const;
  const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }
  // Moves the object under a new parent (nullptr: a root of its scene). keepWorld keeps its
  // place in the world; otherwise its local values become offsets from the new parent.
  void SetParent(Object* newParent, bool keepWorld = true);
  // Creates a child object at the end of this object's children.
  Object& AddChild(std::string childName);

  // Transform: local values relative to the parent, world values derived from them.
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalToWorld() const;
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 LossyScale() const;
  // Euler angles in degrees, applied Z, then X, then Y; readings are in [0, 360).
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 Forward() const;  // +Z of the object in the world
  glm::vec3 Right() const;    // +X
  glm::vec3 Up() const;       // +Y
  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});

  // Components.
  template <class T, class... Args>
  T& Add(Args&&... args);
  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  Component* GetByClassName(std::string_view className) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // "Name (Kind)", as the game writes a scene object as text.
  std::string ToString() const;
  // "/Root/Child/Name": the path the scenario runner and the log use.
  std::string Path() const;

  Scene& GetScene() const { return *scene_; }
  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class Scene;
  friend class World;
  Component& Attach(std::unique_ptr<Component> component, const std::type_info& type);
  static void HierarchyChanged();

 public:
  // Moves on whenever an object anywhere is shown, hidden or moved to another parent.
  static uint64_t HierarchyGeneration();

 private:
  void MarkDestroyed();

  Scene* scene_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool destroyed_ = false;
  uint64_t shownOrder_ = 0;
  // ActiveInHierarchy is asked for every component in every hook: the answer is kept until an
  // object anywhere is shown, hidden or moved to another parent.
  mutable uint64_t activeGeneration_ = 0;
  mutable bool activeInHierarchy_ = false;
};

// Euler conversions shared by objects and cameras: degrees, Z then X then Y.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

// Turning from one orientation toward another by t (clamped to 0..1), along the shorter way:
// normalised linear interpolation (cheap, what followers use each frame) and spherical (even
// angular speed).
glm::quat LerpRotation(const glm::quat& from, const glm::quat& to, float t);
glm::quat SlerpRotation(const glm::quat& from, const glm::quat& to, float t);
// The orientation whose forward (+Z) points along `direction`, with `up` as near up as it can be.
glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {
template <class T, class... Args>
T& Object::Add(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T&>(Attach(std::move(component), typeid(T)));
}
}  // namespace engine
