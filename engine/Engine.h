#pragma once
// The engine: owns the world, the store, the log, the random generator, input and time, and
// runs one frame in the order of the frame contract. Game code reaches the services through the
// short forms at the bottom.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/ads/Adverts.h"
#include "engine/audio/Audio.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Services.h"
#include "engine/store/Store.h"

namespace engine {

struct EngineOptions {
  std::filesystem::path saveDir;  // empty: the player's data folder for "portlot"
  uint64_t seed = 0;              // 0: seeded from the clock
  bool echoLog = true;            // copy log lines to standard error
};

class Engine {
  // The game's state for this run, of a type only the game knows (see RunState). Declared first
  // so that it outlives everything else the engine holds, whose last hooks may still read it.
  std::unique_ptr<void, void (*)(void*)> runState_{nullptr, nullptr};
  const std::type_info* runStateType_ = nullptr;

 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current() {
    if (!current_) NoEngine();
    return *current_;
  }
  static bool Exists() { return current_ != nullptr; }
  // $XDG_DATA_HOME/portlot, or ~/.local/share/portlot.
  static std::filesystem::path DefaultSaveDir();

  Time time;
  Log log;
  Random random;
  Input input;
  Audio audio;
  Physics physics;  // before the world, so that the world's colliders leave it first
  World world;
  ads::Adverts adverts{world};  // after the world, which the advert on screen is built against

  Store& store() { return *store_; }
  // The device's services; headless until the window installs the desktop's.
  PlatformServices& platform() { return *platform_; }
  void SetPlatform(std::unique_ptr<PlatformServices> services) { platform_ = std::move(services); }
  const std::filesystem::path& SaveDir() const { return saveDir_; }
  std::filesystem::path StoreFile() const { return saveDir_ / "prefs.sqlite3"; }

  // One frame of `dt` seconds: creations, physics steps, frame hooks, routines, destroys and
  // scene changes, then the frame's store writes committed as one transaction.
  void Frame(double dt);
  // Drops the changes to the save made since the last frame ended, with a log line: a hook or
  // a button that failed half way (the frame's own faults are dropped by Frame itself).
  void DropFrame(std::string_view why);
  // The game's state for this run: made from T's defaults at its first use in the run, dropped by
  // a restart and with the engine, so each run (and each engine in one process) starts afresh.
  // A run holds one such state; asking for another type is a fault.
  template <class T>
  T& RunState() {
    if (runStateType_ != &typeid(T)) [[unlikely]]
      MakeRunState(
          typeid(T), [] { return static_cast<void*>(new T()); }, [](void* p) { delete static_cast<T*>(p); });
    return *static_cast<T*>(runState_.get());
  }
  // A new run: the scene is unloaded, the run's state dropped, the store closed and reopened.
  // `whileClosed` runs while the store file is closed (to put another save in its place).
  void Restart(const std::function<void()>& whileClosed = {});
  // Runs `action` once at the end of the current frame, after its store commit: for what may not
  // happen in the middle of one (a new run started from a button).
  void AtFrameEnd(std::function<void()> action) { atFrameEnd_.push_back(std::move(action)); }
  // Services that step with physics (the physics world) and run at the frame's end.
  std::vector<std::function<void()>> physicsSteppers;
  // Called at the end of each frame, just before its changes are saved (tests watch what each
  // frame leaves in the store).
  std::vector<std::function<void()>> frameEndWatchers;

 private:
  [[noreturn]] static void NoEngine();
  void MakeRunState(const std::type_info& type, void* (*make)(), void (*destroy)(void*));
  void OpenStore();
  void RunFrame(double dt);
  std::filesystem::path saveDir_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<PlatformServices> platform_ = std::make_unique<HeadlessPlatform>();
  std::vector<std::function<void()>> atFrameEnd_;
  Engine* previous_;
  static inline Engine* current_ = nullptr;  // the engine the running game belongs to
  int uncaughtAtStart_;
};

inline Store& Prefs() {
  return Engine::Current().store();
}
inline World& GetWorld() {
  return Engine::Current().world;
}
inline const Time& GetTime() {
  return Engine::Current().time;
}
inline Random& Rand() {
  return Engine::Current().random;
}
inline Input& GetInput() {
  return Engine::Current().input;
}
inline Audio& GetAudio() {
  return Engine::Current().audio;
}
inline Physics& GetPhysics() {
  return Engine::Current().physics;
}
inline PlatformServices& GetPlatform() {
  return Engine::Current().platform();
}
inline void DebugLog(std::string_view line) {
  Engine::Current().log.Write(line);
}
inline ads::FirstNetwork& FirstAdNetwork() {
  return Engine::Current().adverts.First();
}
inline ads::SecondNetwork& SecondAdNetwork() {
  return Engine::Current().adverts.Second();
}

}  // namespace engine
