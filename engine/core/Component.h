#pragma once
// A behaviour attached to a scene object and driven by the engine's hooks (the frame contract):
// construction wiring, creation, physics steps, trigger enter and exit, and each frame.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
struct ClassInfo;

class Component : public Living {
 public:
  Component() = default;
  ~Component() override = default;

  Object& GetObject() const { return *object_; }
  // The registered class name ("CoinText"), or the C++ type name when unregistered.
  const std::string& ClassName() const;
  const ClassInfo* Info() const { return info_; }

  // A component that is switched off gets no frame or physics hooks.
  bool enabled = true;
  bool Created() const { return created_; }

  // Starts a routine now: it runs at once up to its first wait, then the engine resumes it. It
  // belongs to this component and ends when the component's object is destroyed.
  void StartRoutine(Routine routine);

  // Hooks, in the order the engine calls them over a component's life.
  virtual void OnConstruct() {}  // when added: wiring to its own object only
  virtual void OnCreate() {}     // once, after every object of its scene or instance exists
  virtual void OnPhysicsStep() {}
  virtual void OnTriggerEnter(Object& /*other*/) {}
  virtual void OnTriggerExit(Object& /*other*/) {}
  virtual void OnFrame() {}

 protected:
  // For the engine's plain-data kinds (interface elements, 3D labels, looks), which have no
  // frame or physics-step hooks: the world then passes them by in every frame.
  void NoFrameHooks() { frameHooks_ = false; }

 private:
  friend class Object;
  friend class Scene;
  friend class World;
  Object* object_ = nullptr;
  const ClassInfo* info_ = nullptr;
  bool created_ = false;
  bool frameHooks_ = true;
};

}  // namespace engine
