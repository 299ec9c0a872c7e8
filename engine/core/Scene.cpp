/*
 * Owns a scene's object tree and moves its components from waiting to created. A registered
 * component waits in pending_ until a flush finds its object active, then joins created_, and
 * hooked_ too if it has frame hooks, before its creation hook runs.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

Scene::Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Scene::~Scene() {
  // The raw pointer lists are emptied before the objects go, so none is left pointing at a
  // destroyed component.
  created_.clear();
  hooked_.clear();
  pending_.clear();
  roots_.clear();
}

Object& Scene::CreateObject(std::string name, Object* parent) {
  auto object = std::make_unique<Object>(*this, std::move(name));
  Object& ref = *object;
  object->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(object));
  return ref;
}

void Scene::FlushCreations(size_t from) {
  if (from >= pending_.size()) return;
  const uint64_t generation = Object::HierarchyGeneration();
  if (from == 0 && pendingVersion_ == quietVersion_ && generation == quietGeneration_) return;
  // Works on a copy because OnCreate may register more components, which land in pending_ and wait
  // for a later pass.
  std::vector<Component*> batch(pending_.begin() + static_cast<std::ptrdiff_t>(from), pending_.end());
  pending_.resize(from);
  const uint64_t version = ++pendingVersion_;
  for (Component* c : batch) {
    Object& o = c->GetObject();
    if (o.IsDestroyed()) continue;
    if (!o.ActiveInHierarchy()) {
      pending_.push_back(c);
      continue;
    }
    c->created_ = true;
    created_.push_back(c);
    if (c->frameHooks_) hooked_.push_back(c);
    c->OnCreate();
  }
  // Quiet only when no creation hook showed, hid, moved or added anything meanwhile.
  const bool quiet = from == 0 && pendingVersion_ == version && Object::HierarchyGeneration() == generation;
  // All ones marks the scene as not quiet, so the next full pass runs.
  quietVersion_ = quiet ? version : ~uint64_t{0};
  quietGeneration_ = generation;
}

std::unique_ptr<Object> Scene::Detach(Object& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const std::unique_ptr<Object>& o) { return o.get() == &object; });
  std::unique_ptr<Object> owned = std::move(*it);
  // The slot is already empty, so erasing it does not destroy the object, which now belongs to the
  // caller.
  siblings.erase(it);
  object.parent_ = nullptr;
  Object::HierarchyChanged();
  return owned;
}

}  // namespace engine
