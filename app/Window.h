#pragma once
// The game in a window: the window loop, offscreen screenshots, and the view that draws the
// current scene (3D, then the interface) for both.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/platform/Events.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/ImGuiDraw.h"

namespace engine {
class Engine;
}

namespace portlot::app {

// A window (shown, or hidden for offscreen work) with everything that draws into it.
class View {
 public:
  // Nullptr and `error` when no window or GL context can be made.
  static std::unique_ptr<View> Open(const engine::platform::WindowOptions& options, std::string& error);
  ~View();

  // Draws the current scene into the target and builds the interface; `ui` is this frame's input.
  void Draw(const engine::render::Target& target, double time, double dt, const engine::UiInput& ui);
  engine::platform::Window& GetWindow() { return *window_; }
  engine::render::Renderer& GetRenderer() { return *renderer_; }
  engine::UiDrawer& Ui() { return *ui_; }
  int UiDrawCalls() const { return uiDrawCalls_; }
  // A note for the log (a missing font), empty when all is well.
  const std::string& Note() const { return note_; }

 private:
  View() = default;
  std::unique_ptr<engine::platform::Window> window_;
  std::unique_ptr<engine::render::Renderer> renderer_ = std::make_unique<engine::render::Renderer>();
  std::unique_ptr<engine::render::UiRenderer> uiRenderer_;
  std::unique_ptr<engine::UiDrawer> ui_;
  int uiDrawCalls_ = 0;
  std::string note_;
};

// One frame of the window's loop at a time: the waiting events read (keys, mouse, touch,
// gamepad), a frame of the game run, drawn and shown, and the buttons pressed in it run. The
// game's window runs it; tests drive it with SDL's own events.
//
// Each frame's cost (from its start to the finished swap, or to the finished drawing where the
// swap waits for the display) feeds the automatic scene scale, which holds the display's rate.
class WindowLoop {
 public:
  struct Options {
    bool pace = true;  // false: no sleeping between frames (a benchmark measuring the cost)
    // Runs after the events are read, before the game's frame: a benchmark's player holding
    // the controls.
    std::function<void()> afterEvents;
    // The browser: the drawing happens after the frame, out of sight, so the frame's own cost
    // says nothing of it; the time between frames does (see SteerSceneScale).
    bool judgeByInterval = false;
  };
  WindowLoop(engine::Engine& engine, View& view) : WindowLoop(engine, view, Options{}) {}
  WindowLoop(engine::Engine& engine, View& view, Options options);
  // False when the player closed the window.
  bool Step();
  // Back after a pause (a hidden browser tab): the time away is no frame's time.
  void Resume() { pacer_.Tick(); }
  engine::render::DynamicResolution& SceneScale() { return sceneScale_; }
  // The last frame's cost in seconds, as fed to the scene scale.
  double LastFrameSeconds() const { return lastFrameSeconds_; }

 private:
  engine::Engine& engine_;
  View& view_;
  Options options_;
  engine::platform::EventPump pump_;
  engine::platform::FramePacer pacer_;
  engine::platform::StickHooks stick_;
  engine::render::DynamicResolution sceneScale_;
  double lastFrameSeconds_ = 0.0;
  double lastInterval_ = 0.0;      // the time since the frame before, for judgeByInterval
  double growBlockedUntil_ = 0.0;  // game time until which a browser's scale may not grow
  double growBackoff_ = 4.0;       // how long the next block lasts
  void SteerSceneScale(engine::platform::Window& window);
  double JudgedSeconds(double budget);
};

// The scene scale of a window run, for its closing line: "automatic, 62 % (from 45 % to 100 %)".
struct SceneScaleSummary {
  bool automatic = true;
  float now = 1.0f, lowest = 1.0f, highest = 1.0f;
  // Frames seen, and of those the ones the scene was multisampled in (said where the level
  // multisamples at all).
  int frames = 0, multisampled = 0;
  bool levelMultisamples = false;
  void Add(float scale, bool multisampledFrame = false);
  std::string Text() const;
};

// Sound for a window's game: the game's one-shots on the sound device (silence, said in the log,
// when there is none), the doors as they swing, a click for each press.
void StartSound(engine::Engine& engine, View& view);

// `portlot`: plays in a window until it is closed (or for cl.seconds). Returns the exit code.
int RunWindow(const CommandLine& cl, std::ostream& out);
// `portlot --screenshot FILE --frames N`: runs N frames offscreen, then writes the PNG.
int RunScreenshot(const CommandLine& cl, std::ostream& out);

// What the last screenshot showed on screen, for tests.
struct ShotReport {
  int width = 0, height = 0;
  std::vector<engine::DrawnElement> ui;
  engine::render::FrameStats stats;
};
// Renders the current scene of the running engine offscreen into a PNG (the scenario command
// "screenshot"). False and `error` when it cannot. With an empty file name nothing is written;
// LastShot() still tells what was drawn.
bool TakeScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);
// Whether offscreen drawing works here (a GL context on SDL's offscreen driver); `why` if not.
bool OffscreenDrawingAvailable(std::string& why);
// What the latest TakeScreenshot drew.
const ShotReport& LastShot();

}  // namespace portlot::app
