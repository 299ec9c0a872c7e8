#include "app/Window.h"

#include "app/Headless.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Autoplay.h"
#include "engine/platform/Events.h"
#include "engine/platform/FramePacer.h"
#include "engine/render/Png.h"
#include "engine/render/Quality.h"
#include "engine/ui/Elements.h"
#include "game/bot/Bot.h"
#include "game/content/Content.h"

namespace portlot::app {

using engine::platform::Window;
using engine::platform::WindowOptions;
using engine::render::Target;

std::unique_ptr<View> View::Open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<View> view(new View());
  view->window_ = Window::Open(options, error);
  if (!view->window_) return nullptr;
  std::string note;
  std::filesystem::path fontFile;
  try {
    fontFile = engine::render::FontFile(portlot::content::Dir());
  } catch (const portlot::content::ContentError& e) {
    error = e.what();
    return nullptr;
  }
  if (!view->renderer_->Init(options.api, fontFile, note)) {
    error = "cannot draw: " + note;
    return nullptr;
  }
  view->note_ = note;
  view->uiRenderer_ = std::make_unique<engine::render::UiRenderer>();
  auto& font = view->renderer_->GetFont();
  view->ui_ = std::make_unique<engine::UiDrawer>(font.Atlas(), font.Face());
  return view;
}

View::~View() {
  // GL objects go before the context that holds them.
  ui_.reset();
  uiRenderer_.reset();
  renderer_.reset();
}

void View::Draw(const Target& target, double time, double dt, const engine::UiInput& input) {
  const engine::Scene* scene = engine::Engine::Exists() ? engine::GetWorld().Current() : nullptr;
  // The interface's panels and controls as the last frame laid them out keep the scene's labels
  // from under them; a whole-screen dimmer does not count.
  std::vector<glm::vec4> covered;
  for (const engine::DrawnElement& e : ui_->Drawn()) {
    const bool wholeScreen =
        e.rect.z >= static_cast<float>(target.width) && e.rect.w >= static_cast<float>(target.height);
    if (!wholeScreen && e.takesPointer) covered.push_back(e.rect);
  }
  renderer_->SetInterface(std::move(covered));
  renderer_->Render(scene, target, time, dt);
  ui_->overlay = engine::Engine::Exists() ? engine::Engine::Current().adverts.Overlay() : nullptr;
  ui_->Frame(scene, target.width, target.height, dt, input);
  uiDrawCalls_ = uiRenderer_->Draw(renderer_->TexturedProgram(), ui_->DrawData(), target);
}

namespace {

engine::render::RgbImage Capture(const engine::render::OffscreenTarget& target, int width, int height) {
  engine::render::RgbImage image;
  image.width = width;
  image.height = height;
  image.rgb = target.ReadRgb();
  return image;
}

View* OffscreenView(std::string& error) {
  static std::unique_ptr<View> view;
  if (!view) {
    engine::platform::UseOffscreenDriver();
    WindowOptions options;
    options.hidden = true;
    options.width = 64;
    options.height = 64;
    view = View::Open(options, error);
  }
  return view.get();
}

}  // namespace

namespace {
ShotReport lastShot;
}

const ShotReport& LastShot() {
  return lastShot;
}

bool OffscreenDrawingAvailable(std::string& why) {
  return OffscreenView(why) != nullptr;
}

bool TakeScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) {
  View* view = OffscreenView(error);
  if (!view) return false;
  view->GetWindow().MakeCurrent();
  engine::render::OffscreenTarget target(width, height);
  const double time = engine::Engine::Exists() ? engine::GetTime().time : 0.0;
  // The first interface frame only lays out; the second is the one shown.
  view->Draw(target.AsTarget(), time, 0.0, {});
  view->Draw(target.AsTarget(), time, 0.0, {});
  lastShot = ShotReport{width, height, view->Ui().Drawn(), view->GetRenderer().Stats()};
  if (file.empty()) return true;  // only what was drawn is wanted
  return engine::render::WritePng(file, Capture(target, width, height), error);
}

int RunScreenshot(const CommandLine& cl, std::ostream& out) {
  // Ctrl-C and SIGTERM stop the frames at once, and no picture is written. Caught before the
  // display library starts, which would otherwise take them for a close box nothing reads here.
  CatchInterrupts();
  engine::Engine engine({cl.saveDir, cl.seed, true});
  if (!engine.world.LoadSceneNow(cl.scene)) {
    out << fmt::format("portlot: there is no scene \"{}\"\n", cl.scene);
    return 2;
  }
  // After the scene has put back the player's saved quality: the command line's is for this run.
  if (cl.quality) engine::SetQualityLevel(*cl.quality);
  std::string error;
  View* view = OffscreenView(error);
  if (!view) {
    out << "portlot: cannot take a screenshot: " << error << "\n";
    return 1;
  }
  if (!view->Note().empty()) engine.log.Write(view->Note());
  constexpr int kWidth = 1280, kHeight = 720;
  engine::render::OffscreenTarget target(kWidth, kHeight);
  constexpr double dt = 1.0 / 60.0;
  for (int i = 0; i < cl.frames; ++i) {
    if (Interrupted()) {
      out << fmt::format("portlot: interrupted after {} of {} frames; no picture written\n", i, cl.frames);
      return 130;
    }
    engine.Frame(dt);
    view->Draw(target.AsTarget(), engine.time.time, dt, {});
    view->Ui().RunPresses();
  }
  view->Draw(target.AsTarget(), engine.time.time, 0.0, {});
  if (!engine::render::WritePng(cl.screenshotFile, Capture(target, kWidth, kHeight), error)) {
    out << "portlot: " << error << "\n";
    return 1;
  }
  const auto& stats = view->GetRenderer().Stats();
  out << fmt::format("portlot: wrote {} ({}x{}, {} frames of \"{}\", {} draw calls)\n", cl.screenshotFile, kWidth,
                     kHeight, cl.frames, engine.world.CurrentName(), stats.drawCalls + view->UiDrawCalls());
  return 0;
}

WindowLoop::WindowLoop(engine::Engine& engine, View& view, Options options)
    : engine_(engine), view_(view), options_(options) {
  engine::SetAutomaticSceneScale(sceneScale_.Scale());
  stick_.hit = [&view](glm::vec2 p) { return view.Ui().OnJoystick(p); };
  stick_.drag = [&view](glm::vec2 p) { view.Ui().DragJoystick(p); };
  stick_.release = [&view] { view.Ui().ReleaseJoystick(); };
  stick_.gamepad = [&view](glm::vec2 v) { view.Ui().PushJoystick(v); };
  pacer_.Tick();
}

bool WindowLoop::Step() {
  const auto start = engine::platform::FramePacer::Clock::now();
  Window& window = view_.GetWindow();
  const glm::ivec2 drawable = window.DrawableSize(), size = window.Size();
  if (size.x > 0) pump_.SetPixelScale(glm::vec2(drawable) / glm::vec2(size));
  auto takes = [this](glm::vec2 p) { return view_.Ui().TakesPointer(p); };
  window.SetSyncToDisplay(engine_.time.targetFrameRate <= 0);
  const bool running = pump_.Pump(engine_.input, takes, stick_, view_.Ui().Typing());
  if (options_.afterEvents) options_.afterEvents();
  const double dt = pacer_.Tick();
  lastInterval_ = dt;
  engine_.Frame(dt > 0.0 ? dt : 1e-4);
  view_.Draw(Target{0, drawable.x, drawable.y}, engine_.time.time, dt, pump_.Ui());
  // Where the swap waits for the display it would hide the cost; the finished drawing shows it.
  if (window.SyncedToDisplay())
    view_.GetRenderer().Finish();
  else
    window.Swap();
  lastFrameSeconds_ = std::chrono::duration<double>(engine::platform::FramePacer::Clock::now() - start).count();
  if (window.SyncedToDisplay()) window.Swap();
  SteerSceneScale(window);
  view_.Ui().RunPresses();
  const int target = engine_.time.targetFrameRate;
  if (options_.pace)
    pacer_.Wait(target > 0 ? engine::platform::FramePacer::HeldRate(target, window.RefreshRate()) : target,
                window.SyncedToDisplay(), window.RefreshRate());
  return running;
}

void WindowLoop::SteerSceneScale(Window& window) {
  engine::render::Renderer& renderer = view_.GetRenderer();
  const engine::SceneScaleChoice choice = engine::GetSceneScaleChoice();
  if (choice.automatic) {
    sceneScale_.SetTargetFps(
        engine::platform::FramePacer::HeldRate(engine_.time.targetFrameRate, window.RefreshRate()));
    const double budget = 1.0 / sceneScale_.GetOptions().targetFps;
    const auto& level = engine::QualityLevels()[static_cast<size_t>(engine::GetQualityLevel())];
    sceneScale_.SetSmoothingAvailable(level.msaaSamples > 0);
    renderer.SetDynamicScale(sceneScale_.Feed(options_.judgeByInterval ? JudgedSeconds(budget) : lastFrameSeconds_));
    renderer.SetDynamicSmoothing(sceneScale_.Smoothing());
    engine::SetAutomaticSceneScale(sceneScale_.Scale());
  } else {
    // Back to automatic, the scale starts from the picture the player has now.
    sceneScale_.Reset(choice.fixed);
    renderer.SetDynamicScale(choice.fixed);
    renderer.SetDynamicSmoothing(true);
  }
}

// In the browser a frame's cost shows only as the time between frames, and that never drops
// below the display's period, so it cannot tell how much room there is. Late frames (well past
// the budget) are judged by that time and cut the scale; on-time frames by their own cost, so the
// scale grows again. A cut from late frames holds growth back for a while, longer each time, so
// the scale settles just under what the machine can draw instead of pumping up and down.
double WindowLoop::JudgedSeconds(double budget) {
  const double now = engine_.time.time;
  if (lastInterval_ > budget * 1.25) {
    if (now >= growBlockedUntil_) {
      growBlockedUntil_ = now + growBackoff_;
      growBackoff_ = std::min(growBackoff_ * 2.0, 60.0);
    }
    return lastInterval_;
  }
  // Within the dead band: neither a cut nor growth.
  if (now < growBlockedUntil_) return budget * engine::render::DynamicResolution::kAim * 0.9;
  return lastFrameSeconds_;
}

void SceneScaleSummary::Add(float scale, bool multisampledFrame) {
  now = scale;
  lowest = std::min(lowest, scale);
  highest = std::max(highest, scale);
  ++frames;
  if (multisampledFrame) ++multisampled;
}

std::string SceneScaleSummary::Text() const {
  const auto percent = [](float s) { return static_cast<int>(std::lround(s * 100.0f)); };
  std::string text = fmt::format("{}, {} % (from {} % to {} %)", automatic ? "automatic" : "fixed", percent(now),
                                 percent(lowest), percent(highest));
  if (frames > 0 && (levelMultisamples || multisampled > 0))
    text += fmt::format(", multisampled in {} % of frames",
                        percent(static_cast<float>(multisampled) / static_cast<float>(frames)));
  return text;
}

void StartSound(engine::Engine& engine, View& view) {
  std::string noSound;
  if (auto sound = engine::SdlAudioOutput::Open(noSound))
    engine.audio.SetOutput(std::move(sound));
  else
    engine.log.Write(noSound + "; playing silently");
  view.GetRenderer().onDoorsOpen = [&engine](const engine::Object& o) {
    engine.audio.PlayOneShot(engine::AudioClip{"doors", 1.7f}, 1.0f, engine.time.time, o.Path());
  };
  view.Ui().onPress = [&engine](const engine::Button&) {
    engine.audio.PlayOneShot(engine::AudioClip{"click", 0.03f}, 0.6f, engine.time.time, "/");
  };
}

int RunWindow(const CommandLine& cl, std::ostream& out) {
  engine::Engine engine({cl.saveDir, cl.seed, true});
  // The player's machine answers for the language, the network and the browser.
  engine.SetPlatform(std::make_unique<engine::DesktopPlatform>());
  if (!engine.world.LoadSceneNow(cl.scene)) {
    out << fmt::format("portlot: there is no scene \"{}\"\n", cl.scene);
    return 2;
  }
  // After the scene has put back the player's saved quality: the command line's is for this run.
  if (cl.quality) engine::SetQualityLevel(*cl.quality);
  std::string error;
  WindowOptions options;
  options.width = cl.windowWidth;
  options.height = cl.windowHeight;
  auto view = View::Open(options, error);
  if (!view) {
    out << "portlot: " << error
        << "\nportlot: with no display, play with --headless, or draw a picture with --screenshot FILE\n";
    return 1;
  }
  if (!view->Note().empty()) engine.log.Write(view->Note());
  Window& window = view->GetWindow();
  engine.log.Write("window: " + window.Describe());
  engine.log.KeepLines(false);  // the log file has every line; memory need not keep them for hours
  // A player is at the screen: adverts stay up until closed.
  engine.adverts.house.SetPlayerPresent(true);
  StartSound(engine, *view);
  engine::platform::Autoplay autoplay;
  bot::Bot player;  // with --autoplay: the bot plays, through the mouse on the stick and the buttons
  WindowLoop loop(engine, *view);
  SceneScaleSummary scale;
  scale.lowest = scale.highest = -1.0f;
  bool running = true;
  while (running && (!cl.seconds || engine.time.time + 1e-9 < *cl.seconds)) {
    if (cl.autoplay) {
      const bot::Hands hands = player.Step(engine);
      autoplay.Step(view->Ui().Drawn(), hands.stick, hands.press);
    }
    running = loop.Step();
    const auto& stats = view->GetRenderer().Stats();
    if (scale.lowest < 0.0f) scale.lowest = scale.highest = stats.sceneScale;
    scale.Add(stats.sceneScale, stats.multisampled);
  }
  scale.automatic = engine::GetSceneScaleChoice().automatic;
  scale.levelMultisamples = engine::QualityLevels()[static_cast<size_t>(engine::GetQualityLevel())].msaaSamples > 0;
  const glm::ivec2 drawn = window.DrawableSize();
  view->GetRenderer().onDoorsOpen = nullptr;
  view->Ui().onPress = nullptr;
  engine.audio.SetOutput(nullptr);
  out << fmt::format(
      "portlot: played {} frames ({:.1f} s) of \"{}\"{}\n", engine.time.frameCount, engine.time.time,
      engine.world.CurrentName(),
      cl.autoplay ? fmt::format(", {} buttons pressed by autoplay; {}", autoplay.ButtonsPressed(), bot::Bot::Progress())
                  : "");
  out << fmt::format("portlot: window {}x{}, scene drawn at {}\n", drawn.x, drawn.y, scale.Text());
  return 0;
}

}  // namespace portlot::app
