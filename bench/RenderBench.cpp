// Drawing the Port yard at 1280 x 720 on whatever GL the machine has (Mesa's software renderer
// here), at each graphics quality level, while the game plays on: the time of a whole frame
// (scene, shadows, labels, interface, finished on the GPU), and the draw calls it takes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/Window.h"
#include "engine/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Quality.h"
#include "engine/ui/Joystick.h"

namespace {

std::filesystem::path BenchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "portlot-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

portlot::app::View* SharedView(std::string& error) {
  static std::unique_ptr<portlot::app::View> view;
  if (!view) {
    engine::platform::UseOffscreenDriver();
    engine::platform::WindowOptions options;
    options.hidden = true;
    options.width = options.height = 64;
    view = portlot::app::View::Open(options, error);
  }
  return view.get();
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A frame as the player sees it: the game advances a frame (outside the timing), the character
// walks a circle with the camera turning behind it, and the yard is drawn whole (shadows, the
// scene, its labels, the interface) and finished, so the rasterizer's threads are in the time.
// cpu_ms is what every thread of the process spent per frame, the drawing threads included.
void BM_PortFrame(benchmark::State& state, int level) {
  std::string error;
  portlot::app::View* view = SharedView(error);
  if (!view) {
    state.SkipWithError(("no offscreen GL context: " + error).c_str());
    return;
  }
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    e.world.LoadSceneNow("Port");
    auto* stick = e.world.FindComponent<engine::FixedJoystick>();
    if (!stick) {
      state.SkipWithError("the Port has no joystick");
      return;
    }
    stick->SetInput({0.2f, 1.0f});
    e.input.SetAxis("Look X", 0.15f);
    for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60.0);
    engine::SetQualityLevel(level);
    engine::render::OffscreenTarget target(1280, 720);
    for (int i = 0; i < 3; ++i) view->Draw(target.AsTarget(), e.time.time, 1.0 / 60.0, {});
    glFinish();
    const glm::vec3 eyeBefore = view->GetRenderer().Eye();
    const double startTime = e.time.time;
    double cpu = 0.0;
    for (auto _ : state) {
      state.PauseTiming();
      e.Frame(1.0 / 60.0);
      state.ResumeTiming();
      const double cpu0 = ProcessCpuSeconds();
      view->Draw(target.AsTarget(), e.time.time, 1.0 / 60.0, {});
      glFinish();
      cpu += ProcessCpuSeconds() - cpu0;
    }
    if (e.time.time <= startTime || view->GetRenderer().Eye() == eyeBefore)
      state.SkipWithError("the game or the camera stood still");
    const auto& stats = view->GetRenderer().Stats();
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = stats.drawCalls + view->UiDrawCalls();
    state.counters["shadow_calls"] = stats.shadowDrawCalls;
    state.counters["culled"] = stats.culled;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["scene_w"] = stats.sceneWidth;
    state.SetLabel(engine::QualityLevels()[static_cast<size_t>(level)].name);
  }
  engine::SetQualityLevel(2);
  std::filesystem::remove_all(dir);
}

// The yard without drawing its interface or waiting for the GPU: what the CPU spends gathering
// and submitting a frame.
void BM_PortSceneSubmit(benchmark::State& state) {
  std::string error;
  portlot::app::View* view = SharedView(error);
  if (!view) {
    state.SkipWithError(("no offscreen GL context: " + error).c_str());
    return;
  }
  const auto dir = BenchDir();
  {
    engine::Engine e({dir, 1, false});
    e.world.LoadSceneNow("Port");
    for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60.0);
    engine::SetQualityLevel(0);
    engine::render::OffscreenTarget target(64, 36);
    for (auto _ : state) view->GetRenderer().Render(e.world.Current(), target.AsTarget(), e.time.time, 1.0 / 60.0);
    glFinish();
  }
  engine::SetQualityLevel(2);
  std::filesystem::remove_all(dir);
}

BENCHMARK_CAPTURE(BM_PortFrame, Low, 0)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PortFrame, Medium, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PortFrame, High, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PortSceneSubmit)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
