// Frames as the player gets them: drawn into a real window and swapped onto the display, on
// whatever GL the machine has (Mesa's software renderer here), through the game's own window
// loop with the game playing. Every scene kind (the Port, a place, the garage, the race track),
// at 1280 x 720 and at a phone's 2400 x 1080, at each quality level, with the scene drawn at full
// resolution and with the automatic scale; ten repetitions each. A run checks at its end that it
// measured what its name says: the window still has its size and the scene is still the one named.
//
// The passes (shadows, the scene, its labels, the scaling up, the interface, the swap) are timed
// apart in runs of their own, each finished before the next starts.
//
// Needs a display (./bench.sh starts a virtual one); without one every run says so and is skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/Window.h"
#include "engine/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Quality.h"
#include "engine/ui/Joystick.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Size {
  int width, height;
};
const Size kSizes[] = {{1280, 720}, {2400, 1080}};
const char* const kScenes[] = {"Port", "Desert", "Parking", "Port_race"};
constexpr int kFramesPerRepetition = 20;

std::filesystem::path BenchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "portlot-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// One shown window per size, kept for the whole program (a window and its GL context cost more
// to make than many frames).
portlot::app::View* WindowOfSize(Size size, std::string& error) {
  static std::map<std::pair<int, int>, std::unique_ptr<portlot::app::View>> views;
  auto& view = views[{size.width, size.height}];
  if (!view) {
    engine::platform::WindowOptions options;
    options.width = size.width;
    options.height = size.height;
    options.vsync = false;  // the cost of a frame, not the display's pace
    options.title = fmt::format("Portlot bench {}x{}", size.width, size.height);
    view = portlot::app::View::Open(options, error);
  }
  if (view) view->GetWindow().MakeCurrent();
  return view.get();
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double LoadAverage() {
  double load[1] = {0.0};
  return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

// The player walks (or drives) a wide curve with the camera turning, so the view changes.
void KeepMoving(engine::Engine& e) {
  if (auto* stick = e.world.FindComponent<engine::FixedJoystick>()) stick->SetInput({0.2f, 1.0f});
  e.input.SetAxis("Look X", 0.15f);
}

struct Config {
  std::string scene;
  Size size;
  int level;
  bool automatic;
  float fixed = 1.0f;  // the scene's fixed scale when not automatic
};

// Where the automatic scale settled for a configuration, so each repetition starts settled.
std::map<std::string, float>& Settled() {
  static std::map<std::string, float> settled;
  return settled;
}

// A whole window frame: events, the game's frame, the scene and the interface drawn, the swap.
void BM_WindowFrame(benchmark::State& state, Config c) {
  std::string error;
  portlot::app::View* view = WindowOfSize(c.size, error);
  if (!view) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    if (!e.world.LoadSceneNow(c.scene)) {
      state.SkipWithError("no such scene");
      return;
    }
    engine::SetQualityLevel(c.level);
    engine::SetSceneScaleChoice({c.automatic, 1.0f});
    portlot::app::WindowLoop loop(e, *view, {false, [&e] { KeepMoving(e); }});
    const std::string key = fmt::format("{}/{}x{}/{}", c.scene, c.size.width, c.size.height, c.level);
    auto settled = Settled().find(key);
    if (c.automatic && settled != Settled().end()) loop.SceneScale().Reset(settled->second);
    // The first run of an automatic configuration lets the scale settle from full resolution.
    const int warmUp = c.automatic && settled == Settled().end() ? 240 : 24;
    for (int i = 0; i < warmUp; ++i)
      loop.Step();
    const double startTime = e.time.time;
    const glm::vec3 eyeBefore = view->GetRenderer().Eye();
    double cpu = 0.0, scale = 0.0, load = LoadAverage();
    int frames = 0;
    for (auto _ : state) {
      const double cpu0 = ProcessCpuSeconds();
      loop.Step();
      cpu += ProcessCpuSeconds() - cpu0;
      scale += view->GetRenderer().Stats().sceneScale;
      ++frames;
    }
    if (c.automatic) Settled()[key] = loop.SceneScale().Scale();
    const glm::ivec2 drawn = view->GetWindow().DrawableSize();
    if (drawn.x != c.size.width || drawn.y != c.size.height)
      state.SkipWithError(fmt::format("the window became {}x{}", drawn.x, drawn.y).c_str());
    else if (e.world.CurrentName() != c.scene)
      state.SkipWithError(("the scene became " + e.world.CurrentName()).c_str());
    else if (e.time.time <= startTime)
      state.SkipWithError("the game stood still");
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3 / frames);
    state.counters["scene_scale"] = scale / frames;
    state.counters["load"] = load;
    state.counters["view_moved"] = view->GetRenderer().Eye() != eyeBefore;
    state.counters["draw_calls"] = view->GetRenderer().Stats().drawCalls + view->UiDrawCalls();
    state.SetLabel(fmt::format("{} {}x{} {} {}", c.scene, c.size.width, c.size.height,
                               engine::QualityLevels()[static_cast<size_t>(c.level)].name,
                               c.automatic ? "automatic" : "full"));
  }
  engine::SetQualityLevel(2);
  engine::SetSceneScaleChoice({});
  engine::SetAutomaticSceneScale(1.0f);
  std::filesystem::remove_all(dir);
}

// The frame's passes one by one, each finished before the next: what each costs at full scale.
void BM_Passes(benchmark::State& state, Config c) {
  std::string error;
  portlot::app::View* view = WindowOfSize(c.size, error);
  if (!view) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    e.world.LoadSceneNow(c.scene);
    engine::SetQualityLevel(c.level);
    engine::SetSceneScaleChoice({c.automatic, c.fixed});
    KeepMoving(e);
    engine::render::Renderer& renderer = view->GetRenderer();
    const engine::render::Target target{0, c.size.width, c.size.height};
    for (int i = 0; i < 5; ++i) {
      e.Frame(1.0 / 60.0);
      view->Draw(target, e.time.time, 1.0 / 60.0, {});
      view->GetWindow().Swap();
    }
    renderer.timePasses = true;
    double shadow = 0, scene = 0, labels = 0, upscale = 0, ui = 0, swap = 0;
    for (auto _ : state) {
      e.Frame(1.0 / 60.0);
      renderer.Finish();
      const auto t0 = Clock::now();
      view->Draw(target, e.time.time, 1.0 / 60.0, {});
      renderer.Finish();
      const auto t1 = Clock::now();
      view->GetWindow().Swap();
      renderer.Finish();
      const auto t2 = Clock::now();
      const auto& s = renderer.Stats();
      shadow += s.shadowMs;
      scene += s.sceneMs;
      labels += s.labelsMs;
      upscale += s.upscaleMs;
      ui += std::chrono::duration<double, std::milli>(t1 - t0).count() - s.shadowMs - s.sceneMs - s.labelsMs -
            s.upscaleMs;
      swap += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    renderer.timePasses = false;
    const double n = static_cast<double>(state.iterations());
    state.counters["shadow_ms"] = shadow / n;
    state.counters["scene_ms"] = scene / n;
    state.counters["labels_ms"] = labels / n;
    state.counters["upscale_ms"] = upscale / n;
    state.counters["ui_ms"] = ui / n;
    state.counters["swap_ms"] = swap / n;
    state.counters["load"] = LoadAverage();
  }
  engine::SetQualityLevel(2);
  engine::SetSceneScaleChoice({});
  std::filesystem::remove_all(dir);
}

// The yard without drawing its interface or waiting for the GPU: what the CPU spends gathering
// and submitting a frame.
void BM_PortSceneSubmit(benchmark::State& state) {
  std::string error;
  portlot::app::View* view = WindowOfSize({1280, 720}, error);
  if (!view) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    e.world.LoadSceneNow("Port");
    for (int i = 0; i < 30; ++i)
      e.Frame(1.0 / 60.0);
    engine::SetQualityLevel(0);
    engine::render::OffscreenTarget target(64, 36);
    for (auto _ : state)
      view->GetRenderer().Render(e.world.Current(), target.AsTarget(), e.time.time, 1.0 / 60.0);
    view->GetRenderer().Finish();
  }
  engine::SetQualityLevel(2);
  std::filesystem::remove_all(dir);
}

// Median and spread (the largest repetition less the smallest) of the ten repetitions.
void WithSpread(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
  b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

void Register() {
  const std::vector<std::string> levels = engine::QualityNames();
  for (const char* scene : kScenes)
    for (Size size : kSizes)
      for (int level = 0; level < static_cast<int>(levels.size()); ++level)
        for (bool automatic : {false, true}) {
          const std::string name = fmt::format("BM_WindowFrame/{}/{}x{}/{}/{}", scene, size.width, size.height,
                                               levels[static_cast<size_t>(level)], automatic ? "auto" : "full");
          auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_WindowFrame, Config{scene, size, level, automatic});
          b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFramesPerRepetition)->Repetitions(10);
          b->ReportAggregatesOnly(true);
          WithSpread(b);
        }
  // At full resolution, and at the automatic scale's floor: what is left when the scene's pixels
  // are as few as they get.
  for (Size size : kSizes)
    for (int level = 0; level < static_cast<int>(levels.size()); ++level)
      for (float fixed : {1.0f, engine::kLowestSceneScale}) {
        const std::string name = fmt::format("BM_Passes/Port/{}x{}/{}/{}", size.width, size.height,
                                             levels[static_cast<size_t>(level)], fixed < 1.0f ? "floor" : "full");
        auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Passes, Config{"Port", size, level, false, fixed});
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFramesPerRepetition)->Repetitions(3);
        b->ReportAggregatesOnly(true);
      }
  benchmark::RegisterBenchmark("BM_PortSceneSubmit", BM_PortSceneSubmit)->Unit(benchmark::kMicrosecond)->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
