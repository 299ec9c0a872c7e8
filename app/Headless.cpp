/*
 * Runs a scene's frames at a fixed step without a window, paced by the steady clock when realTime
 * is set and as fast as possible otherwise. A signal only raises a flag, which the loop reads
 * between frames, so the closing summary is printed after an interrupt too. ScreenText walks the
 * current scene's objects to give that summary and the periodic reports their text.
 */
#include "app/Headless.h"
#include "app/Autoplay.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <ostream>
#include <thread>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/ui/Elements.h"

namespace portlot::app {

namespace {
std::atomic<bool> interrupted{false};
void OnSignal(int) {
  // A signal handler may do very little; storing a flag is enough, and the loop does the rest.
  interrupted = true;
}
}  // namespace

void CatchInterrupts() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

bool Interrupted() {
  return interrupted;
}

namespace {

void CollectText(const engine::Object& o, std::string& out) {
  // Returning here leaves out the whole branch, so a label under a hidden parent is not listed
  // even if it is active itself.
  if (!o.ActiveSelf() || o.IsDestroyed()) return;
  if (auto* label = o.Get<engine::Label>(); label && !label->text.empty()) {
    if (!out.empty()) out += " | ";
    out += label->text;
  }
  for (auto& c : o.Children())
    CollectText(*c, out);
}
}  // namespace

std::string ScreenText() {
  std::string out;
  if (auto* scene = engine::GetWorld().Current())
    for (auto& root : scene->Roots())
      CollectText(*root, out);
  return out;
}

int RunHeadless(const CommandLine& cl, std::ostream& out, bool realTime) {
  if (cl.autoplay) return RunAutoplay(cl, out);
  engine::Engine engine({cl.saveDir, cl.seed, true});
  if (!engine.world.LoadSceneNow(cl.scene)) {
    out << fmt::format("portlot: there is no scene \"{}\"\n", cl.scene);
    return 2;
  }
  CatchInterrupts();
  constexpr double dt = 1.0 / 60.0;
  const auto frameLength = std::chrono::duration<double>(dt);
  auto next = std::chrono::steady_clock::now();
  double lastReport = 0.0;
  // The small tolerance keeps rounding in the summed steps from adding a frame past the limit.
  while (!interrupted && (!cl.seconds || engine.time.time + 1e-9 < *cl.seconds)) {
    engine.Frame(dt);
    if (realTime) {
      if (engine.time.time - lastReport >= 5.0) {
        lastReport = engine.time.time;
        out << fmt::format("[{:.0f} s] {}\n", engine.time.time, ScreenText()) << std::flush;
      }
      // The deadline moves by one frame length from the last deadline, not from now, so a slow
      // frame is made up by shorter sleeps after it.
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameLength);
      std::this_thread::sleep_until(next);
    }
  }
  out << fmt::format("portlot: ran {} frames ({:.2f} s of game time) of \"{}\"\n", engine.time.frameCount,
                     engine.time.time, engine.world.CurrentName());
  out << "on screen: " << ScreenText() << "\n";
  out << "save folder: " << engine.SaveDir().string() << "\n";
  return 0;
}

}  // namespace portlot::app
