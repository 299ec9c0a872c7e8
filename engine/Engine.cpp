#include "engine/Engine.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "engine/ui/Elements.h"

namespace engine {

double CurrentGameTime() {
  return Engine::Exists() ? Engine::Current().time.time : 0.0;
}
uint64_t CurrentFrameNumber() {
  return Engine::Exists() ? Engine::Current().time.frameCount : 0;
}

std::filesystem::path Engine::DefaultSaveDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "portlot";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "portlot";
  return std::filesystem::current_path() / "portlot-save";
}

Engine::Engine(EngineOptions options) : world(time), previous_(current_), uncaughtAtStart_(std::uncaught_exceptions()) {
  current_ = this;
  world.Provide(&physics);
  world.Provide(&audio);
  saveDir_ = options.saveDir.empty() ? DefaultSaveDir() : options.saveDir;
  std::error_code ec;
  std::filesystem::create_directories(saveDir_, ec);
  log.SetEcho(options.echoLog);
  // Beside the save, under names of its own: the log and its older files (portlot.log.1 ...)
  // never start like the save's files and backups (prefs.sqlite3...).
  log.OpenFile(saveDir_ / "portlot.log");
  const uint64_t seed =
      options.seed ? options.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  random.Seed(seed);
  OpenStore();
}

Engine::~Engine() {
  // An error leaving the game (from a button pressed between frames, say) takes its unfinished
  // frame with it: the clean exit below saves only the frames that ended.
  if (std::uncaught_exceptions() > uncaughtAtStart_) store_->DiscardFrame();
  world.Unload();
  store_.reset();  // a clean exit commits what is pending
  current_ = previous_;
}

void Engine::NoEngine() {
  throw std::logic_error("no engine is running");
}

void Engine::MakeRunState(const std::type_info& type, void* (*make)(), void (*destroy)(void*)) {
  if (runState_ && *runStateType_ != type)
    throw std::logic_error(std::string("the run already holds a state of another type than ") + type.name());
  if (!runState_) runState_ = std::unique_ptr<void, void (*)(void*)>(make(), destroy);
  runStateType_ = &type;
}

void Engine::OpenStore() {
  store_ = Store::Open(StoreFile(), [this](const std::string& line) { log.Write(line); });
}

void Engine::Frame(double dt) {
  try {
    RunFrame(dt);
  } catch (const std::exception& error) {
    DropFrame(error.what());
    throw;
  }
}

void Engine::DropFrame(std::string_view why) {
  // Half a frame never reaches the save: the game stops with the state of the last frame that
  // ended.
  const bool changed = store_->HasPending();
  store_->DiscardFrame();
  log.Write(std::string("a fault stopped the frame (") + std::string(why) + ")" +
            (changed ? "; its changes to the save were dropped" : ""));
}

void Engine::RunFrame(double dt) {
  time.deltaTime = dt;
  time.time += dt;
  ++time.frameCount;
  // The advert networks' callbacks and events reach the game here, between frames.
  adverts.Pump(time.time);
  world.FlushCreations();
  // Escape (or the gamepad's B) closes the panel on top before the game sees the key; while an
  // advert covers the screen, that is the advert's.
  HandleBackKey(adverts.Overlay() ? adverts.Overlay() : world.Current(), input.GetKeyDown(Key::Escape));
  time.physicsAccumulator += dt;
  while (time.physicsAccumulator + 1e-9 >= Time::kFixedStep) {
    time.physicsAccumulator -= Time::kFixedStep;
    world.RunPhysicsStep();
    physics.Step(world.Current(), Time::kFixedStep);
    for (auto& step : physicsSteppers)
      step();
  }
  world.RunFrameHooks();
  world.RunRoutines();
  world.EndFrame();
  for (auto& watch : frameEndWatchers)
    watch();
  store_->CommitFrame();
  input.EndFrame();
  std::vector<std::function<void()>> actions;
  actions.swap(atFrameEnd_);
  for (auto& action : actions)
    action();
}

void Engine::Restart(const std::function<void()>& whileClosed) {
  world.Unload();
  adverts.Restart();
  // The new run starts from the game's defaults, made at its first use.
  runState_.reset();
  runStateType_ = nullptr;
  store_.reset();
  if (whileClosed) whileClosed();
  OpenStore();
  time = Time{};
  input.Clear();
  audio.Clear();
}

}  // namespace engine
