#include "app/Autoplay.h"

#include <sys/resource.h>

#include <chrono>
#include <ostream>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "game/bot/Bot.h"

namespace portlot::app {

namespace {

// The highest resident memory of this process so far, in kilobytes.
long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int RunAutoplay(const CommandLine& cl, std::ostream& out) {
  engine::Engine engine({cl.saveDir, cl.seed, false});
  if (!engine.world.LoadSceneNow(cl.scene)) {
    out << fmt::format("portlot: there is no scene \"{}\"\n", cl.scene);
    return 2;
  }
  constexpr double dt = 1.0 / 60.0, kHour = 3600.0;
  const auto start = std::chrono::steady_clock::now();
  bot::Bot player;
  bot::HeadlessHands hands;
  double nextReport = kHour;
  long firstHourKb = 0;
  out << "autoplay: " << bot::Bot::Progress() << "\n" << std::flush;
  while (!player.Done() && (!cl.seconds || engine.time.time + 1e-9 < *cl.seconds)) {
    engine.Frame(dt);
    hands.Apply(engine, player.Step(engine));
    if (engine.time.time >= nextReport) {
      if (firstHourKb == 0) firstHourKb = PeakResidentKb();
      out << fmt::format("[{:.0f} h] {}\n", engine.time.time / kHour, bot::Bot::Progress()) << std::flush;
      nextReport += kHour;
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double game = engine.time.time;
  out << fmt::format("autoplay: {} {:.0f} s of game time ({:.2f} h) in {:.1f} s of wall time, {:.0f} times real time\n",
                     player.Done() ? "marathon over after" : "stopped after", game, game / kHour, wall,
                     wall > 0.0 ? game / wall : 0.0);
  out << fmt::format("autoplay: {}; {} buttons pressed\n", bot::Bot::Progress(), player.Presses());
  out << fmt::format("autoplay: peak memory {} kB, {} kB after the first hour\n", PeakResidentKb(), firstHourKb);
  return 0;
}

}  // namespace portlot::app
