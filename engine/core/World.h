#pragma once
// The live game world: the current scene, scene loading by name, templates and instances,
// deferred destruction, look-ups, and the routine scheduler.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// A template: a builder that an instance is created from. Its text form is "Name (Kind)" like an
// object's, so a car template can be shown by name without creating it.
struct Template {
  std::string name;
  std::string kind = "Object";
  std::function<void(Object& root)> build;  // fills the fresh root object: fields, children
  std::string ToString() const { return name + " (" + kind + ")"; }
};
using TemplateRef = std::shared_ptr<const Template>;

// A background scene load: progress, and an activation gate held back until released.
struct SceneLoad {
  std::string scene;
  float progress = 0.0f;  // 0.9 once the scene is built and waiting for activation, 1 when done
  bool allowActivation = true;
  bool isDone = false;
};

class World {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  explicit World(Time& time);
  ~World();

  // The scene catalogue, filled by the game's scene builders at start-up.
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool SceneExists(const std::string& name);
  static std::vector<std::string> SceneNames();

  Scene* Current() const { return current_.get(); }
  const std::string& CurrentName() const;

  // Replaces the current scene right now: the scene exists when this returns. False (and
  // nothing changes) when no scene has that name.
  bool LoadSceneNow(const std::string& name);
  // Immediate load as a component asks for it: at the end of the current frame.
  bool LoadScene(const std::string& name);
  // Starts building a scene in the background; it replaces the current one at the end of the
  // first frame in which it is built and allowed to activate.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  // Destroys the current scene and every routine of it (used by a restart and at shutdown).
  void Unload();

  // Creates an instance of a template: a root of the current scene, or a child of `parent` with
  // the template's placement taken relative to the parent. Nullptr for an empty template.
  Object* Instantiate(const Template* prototype, Object* parent = nullptr);
  Object* Instantiate(const TemplateRef& prototype, Object* parent = nullptr) {
    return Instantiate(prototype.get(), parent);
  }
  // Marks the object and everything under it; it is removed at the end of the frame.
  void Destroy(Object* object);

  // Look-ups among shown objects of the current scene.
  Object* FindWithTag(std::string_view tag) const;
  Object* Find(std::string_view name) const;
  // "/Root/Child/Name" from the scene root, shown or hidden.
  Object* FindPath(std::string_view path) const;
  // Live components of a registered class, in creation order (then those not yet created).
  std::vector<Component*> ComponentsOfClass(std::string_view className) const;
  template <class T>
  T* FindComponent() const {
    if (!current_) return nullptr;
    for (Component* c : current_->created_)
      if (auto* t = dynamic_cast<T*>(c); t && !c->GetObject().IsDestroyed()) return t;
    return nullptr;
  }

  // The frame, in the engine's order.
  void FlushCreations();
  void RunPhysicsStep();
  void RunFrameHooks();
  void RunRoutines();
  void EndFrame();  // destroys, scene changes

  void StartRoutine(Component& owner, Routine routine);
  size_t RoutineCount() const { return tasks_.size(); }

  const Time& GetTime() const { return time_; }
  // The services this world's components reach (the physics world, the mixer), handed over by
  // the engine that owns them both; null for a service the world was not given.
  template <typename Service>
  void Provide(Service* service) {
    services_[std::type_index(typeid(Service))] = service;
  }
  template <typename Service>
  Service* Find() const {
    auto it = services_.find(std::type_index(typeid(Service)));
    return it == services_.end() ? nullptr : static_cast<Service*>(it->second);
  }

 private:
  std::unordered_map<std::type_index, void*> services_;
  struct Task {
    Routine::Handle handle;
    std::shared_ptr<LifeToken> owner;
    Component* component;
    uint64_t lastFrame;
  };
  void ForEachActive(void (Component::*hook)());
  void PurgeDestroyed();
  void DropTasksOf(const Scene& scene);
  std::unique_ptr<Scene> Build(const std::string& name);
  void Activate(std::unique_ptr<Scene> scene);

  Time& time_;
  std::unique_ptr<Scene> current_;
  std::vector<Task> tasks_;
  std::vector<Ref<Object>> pendingDestroy_;
  std::string pendingLoad_;
  std::shared_ptr<SceneLoad> asyncLoad_;
  std::unique_ptr<Scene> staged_;
};

}  // namespace engine
