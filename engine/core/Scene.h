#pragma once
// One loaded scene: its root objects and its components in creation order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class World;

class Scene {
 public:
  Scene(World& world, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  // Interface elements below this layer are neither drawn nor pressed (photo mode hides the
  // interface but its own buttons and the banner). See engine/ui/Elements.h.
  int interfaceFloor = 0;
  World& GetWorld() const { return world_; }

  // Creates an object: a root of the scene, or the last child of `parent`.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }

  // Components whose creation hook has run, in creation order, then those still waiting for
  // their object to be shown.
  const std::vector<Component*>& Created() const { return created_; }
  const std::vector<Component*>& Pending() const { return pending_; }

 private:
  friend class Object;
  friend class World;
  void Register(Component& component) {
    pending_.push_back(&component);
    ++pendingVersion_;
  }
  // Runs the creation hook of waiting components from index `from` of the waiting list whose
  // objects are shown; the others keep waiting.
  void FlushCreations(size_t from = 0);
  std::unique_ptr<Object> Detach(Object& object);

  World& world_;
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Component*> created_;
  // The created components with per-frame hooks, in creation order: what each frame walks.
  std::vector<Component*> hooked_;
  std::vector<Component*> pending_;
  // A full pass that left every waiting component under a hidden object, with nothing shown,
  // moved or added since, has nothing to create: the next pass is skipped.
  uint64_t pendingVersion_ = 0;
  uint64_t quietVersion_ = ~uint64_t{0}, quietGeneration_ = 0;
};

}  // namespace engine
