/*
 * Keeps one scene current, builds scenes by name from a process-wide catalogue, and runs component
 * hooks and coroutines over it. Destroy, LoadScene and LoadSceneAsync just record a request;
 * EndFrame carries the requests out, so objects and scenes are not removed while hooks or routines
 * are being walked. LoadSceneNow and Unload act at once. Tasks and component lists hold raw
 * pointers into the scene, so they are emptied before the objects they point to are deleted.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <map>

#include "engine/core/Component.h"

namespace engine {

namespace {
// The map is created on first use, so scenes can be registered from static initialisers in any
// order.
std::map<std::string, World::SceneBuilder>& Catalogue() {
  static std::map<std::string, World::SceneBuilder> catalogue;
  return catalogue;
}

// Game time is a sum of frame lengths; a wait counts as over when it is this close to its end.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

World::World(Time& time) : time_(time) {}

World::~World() {
  Unload();
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
  // A second registration under the same name replaces the first builder.
  Catalogue()[name] = std::move(builder);
}

bool World::SceneExists(const std::string& name) {
  return Catalogue().count(name) > 0;
}

std::vector<std::string> World::SceneNames() {
  std::vector<std::string> names;
  for (auto& [name, builder] : Catalogue())
    names.push_back(name);
  return names;
}

const std::string& World::CurrentName() const {
  static const std::string none;
  return current_ ? current_->Name() : none;
}

std::unique_ptr<Scene> World::Build(const std::string& name) {
  auto scene = std::make_unique<Scene>(*this, name);
  // Throws for an unknown name, so callers check SceneExists first. The scene is not yet current
  // while its builder runs.
  Catalogue().at(name)(*scene);
  return scene;
}

void World::Activate(std::unique_ptr<Scene> scene) {
  Unload();
  current_ = std::move(scene);
  // Flushed after the scene has become current, so code run by component creation already finds it
  // through the world.
  current_->FlushCreations();
}

bool World::LoadSceneNow(const std::string& name) {
  if (!SceneExists(name)) return false;
  // A load queued earlier in this frame would otherwise replace the new scene in EndFrame.
  pendingLoad_.clear();
  Activate(Build(name));
  return true;
}

bool World::LoadScene(const std::string& name) {
  if (!SceneExists(name)) return false;
  // The last request in a frame wins; an earlier queued name is overwritten.
  pendingLoad_ = name;
  return true;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
  if (!SceneExists(name)) return nullptr;
  // A new request discards a scene already built for the previous one, whose handle is not updated
  // any more.
  staged_.reset();
  asyncLoad_ = std::make_shared<SceneLoad>();
  asyncLoad_->scene = name;
  return asyncLoad_;
}

void World::Unload() {
  // Destroying a suspended coroutine runs the destructors of its locals, so this happens while the
  // scene's objects still exist.
  for (Task& t : tasks_)
    if (t.handle) t.handle.destroy();
  tasks_.clear();
  pendingDestroy_.clear();
  current_.reset();
}

Object* World::Instantiate(const Template* prototype, Object* parent) {
  if (!prototype || !prototype->build) return nullptr;
  Scene* scene = parent ? &parent->GetScene() : current_.get();
  if (!scene) return nullptr;
  // Marks where this instance's components start in the pending list: with 3 already waiting, the
  // flush begins at index 3 and leaves those alone.
  const size_t from = scene->pending_.size();
  Object& root = scene->CreateObject(prototype->name, parent);
  root.kind = prototype->kind;
  prototype->build(root);
  // A scene still being built is skipped here; Activate flushes it as a whole.
  if (scene == current_.get()) scene->FlushCreations(from);
  return &root;
}

void World::Destroy(Object* object) {
  // An object already marked is ignored, so it is not queued twice.
  if (!object || object->IsDestroyed()) return;
  object->MarkDestroyed();
  pendingDestroy_.emplace_back(object);
}

namespace {
// Depth first, a parent before its children. A hidden or destroyed object is skipped together with
// everything below it.
Object* FindIn(const std::vector<std::unique_ptr<Object>>& objects, const std::function<bool(const Object&)>& match) {
  for (auto& o : objects) {
    if (!o->ActiveSelf() || o->IsDestroyed()) continue;
    if (match(*o)) return o.get();
    if (Object* found = FindIn(o->Children(), match)) return found;
  }
  return nullptr;
}
}  // namespace

Object* World::FindWithTag(std::string_view tag) const {
  if (!current_) return nullptr;
  return FindIn(current_->Roots(), [&](const Object& o) { return o.tag == tag; });
}

Object* World::Find(std::string_view name) const {
  if (!current_) return nullptr;
  return FindIn(current_->Roots(), [&](const Object& o) { return o.name == name; });
}

// Walks one name per level. For "/Car/Door" the parts are characters 1 to 3 and 5 to 8, then pos
// becomes 10, past the size of 9, and the loop ends. At each level the first live match is taken,
// without going back to try a sibling of the same name.
Object* World::FindPath(std::string_view path) const {
  if (!current_ || path.empty() || path.front() != '/') return nullptr;
  Object* at = nullptr;
  size_t pos = 1;
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(pos, end - pos);
    Object* next = nullptr;
    if (!at) {
      for (auto& r : current_->Roots())
        if (r->name == part && !r->IsDestroyed()) {
          next = r.get();
          break;
        }
    } else {
      for (auto& c : at->Children())
        if (c->name == part && !c->IsDestroyed()) {
          next = c.get();
          break;
        }
    }
    if (!next) return nullptr;
    at = next;
    pos = end + 1;
  }
  return at;
}

std::vector<Component*> World::ComponentsOfClass(std::string_view className) const {
  std::vector<Component*> found;
  if (!current_) return found;
  for (const auto* list : {&current_->created_, &current_->pending_})
    for (Component* c : *list)
      if (!c->GetObject().IsDestroyed() && c->ClassName() == className) found.push_back(c);
  return found;
}

void World::FlushCreations() {
  if (current_) current_->FlushCreations();
}

void World::ForEachActive(void (Component::*hook)()) {
  if (!current_) return;
  auto& list = current_->hooked_;
  // The count is fixed first, so components added by a hook wait for the next pass. Access is by
  // index because such an addition can move the list's storage.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    const Object& o = c->GetObject();
    if (c->enabled && !o.IsDestroyed() && o.ActiveInHierarchy()) (c->*hook)();
  }
}

void World::RunPhysicsStep() {
  ForEachActive(&Component::OnPhysicsStep);
}
void World::RunFrameHooks() {
  ForEachActive(&Component::OnFrame);
}

// Runs the routine up to its first wait straight away. A routine that fails or finishes there is
// destroyed and never becomes a task; a failure is rethrown to the caller.
void World::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  handle.resume();
  if (auto failure = handle.promise().failure) {
    handle.destroy();
    std::rethrow_exception(failure);
  }
  if (handle.done()) {
    handle.destroy();
    return;
  }
  // A routine runs at most once per frame: this frame's run was its start.
  tasks_.push_back(Task{handle, owner.Life(), &owner, time_.frameCount});
}

void World::RunRoutines() {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    Task& t = tasks_[i];
    // The life token is tested before the component pointer, which may no longer be valid once its
    // owner is gone.
    if (!t.handle || !t.owner->alive || t.component->GetObject().IsDestroyed()) continue;
    if (t.lastFrame == time_.frameCount) continue;
    const auto& p = t.handle.promise();
    const bool due = (p.waitKind == Routine::WaitKind::Seconds && time_.time + kTimeEpsilon >= p.resumeAt) ||
                     (p.waitKind == Routine::WaitKind::Frame && time_.frameCount > p.waitFrame);
    if (!due) continue;
    // Written before resuming, because t may dangle afterwards; from there on the task is reached
    // again through tasks_[i].
    t.lastFrame = time_.frameCount;
    Routine::Handle h = t.handle;
    h.resume();  // may start routines of its own, which grow tasks_
    if (auto failure = h.promise().failure) {
      h.destroy();
      // Cleared so that neither Unload nor PurgeDestroyed destroys the same coroutine twice.
      tasks_[i].handle = nullptr;
      std::rethrow_exception(failure);
    }
    if (h.done()) {
      h.destroy();
      tasks_[i].handle = nullptr;
    }
  }
  std::erase_if(tasks_, [](const Task& t) { return !t.handle; });
}

void World::PurgeDestroyed() {
  if (pendingDestroy_.empty()) return;
  // Routines of destroyed objects end without running further.
  for (Task& t : tasks_)
    if (t.handle && (!t.owner->alive || t.component->GetObject().IsDestroyed())) {
      t.handle.destroy();
      t.handle = nullptr;
    }
  std::erase_if(tasks_, [](const Task& t) { return !t.handle; });
  if (current_) {
    auto gone = [](Component* c) { return c->GetObject().IsDestroyed(); };
    std::erase_if(current_->created_, gone);
    std::erase_if(current_->hooked_, gone);
    if (std::erase_if(current_->pending_, gone) > 0) ++current_->pendingVersion_;
  }
  // Taken out first, so a Destroy called from a destructor starts a new list for the next purge
  // instead of growing this one.
  auto doomed = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (Ref<Object>& ref : doomed)
    if (Object* o = ref.Get()) o->GetScene().Detach(*o);  // the returned owner deletes it
}

void World::EndFrame() {
  PurgeDestroyed();
  if (!pendingLoad_.empty()) {
    asyncLoad_.reset();
    staged_.reset();
    // The name is taken and cleared before building, so a LoadScene made by the new scene's own
    // set-up survives until the next EndFrame.
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    Activate(Build(name));
    return;
  }
  if (asyncLoad_) {
    // Building and activation fall in separate calls: one EndFrame builds and sets 0.9, and a
    // later one activates if allowed.
    if (!staged_) {
      staged_ = Build(asyncLoad_->scene);
      asyncLoad_->progress = 0.9f;
    } else if (asyncLoad_->allowActivation) {
      // Held locally, so a new async load started during activation keeps its own handle.
      auto load = std::move(asyncLoad_);
      Activate(std::move(staged_));
      load->progress = 1.0f;
      load->isDone = true;
    }
  }
}

}  // namespace engine
