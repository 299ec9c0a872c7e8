/*
 * Lets a bot play a scene at a fixed step of a sixtieth of a second with no waiting between
 * frames, then reports game time, wall time and memory. RunAutoplay builds the engine, loads the
 * scene and prints the summary; PlayWithBot holds the loop and needs a scene already loaded.
 * Memory is read for the whole process, so the figures include more than the engine's own share.
 */
#include "app/Autoplay.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "game/bot/Bot.h"

namespace portlot::app {

namespace {

// The highest resident memory of this process so far, in kilobytes.
long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss is already in kilobytes, so it needs no conversion to match ResidentKb.
  return usage.ru_maxrss;
}

// The resident memory of this process now, in kilobytes.
long ResidentKb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  // atol skips the blanks after the label and stops at the unit: "VmRSS:   51200 kB" gives 51200.
  // Without such a line the result stays 0.
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atol(line + 6);
  std::fclose(f);
  return kb;
}

}  // namespace

AutoplayRun PlayWithBot(engine::Engine& engine, std::optional<double> seconds, std::ostream* progress) {
  // The bot sits at the screen: adverts run their seconds and it closes them, as a player would.
  engine.adverts.house.SetPlayerPresent(true);
  engine.log.KeepLines(false);
  constexpr double dt = 1.0 / 60.0, kHour = 3600.0;
  const auto start = std::chrono::steady_clock::now();
  // The engine may have run before this call, so the limit and the hourly marks count from here,
  // not from zero.
  const double started = engine.time.time;
  bot::Bot player;
  bot::HeadlessHands hands;
  AutoplayRun run;
  double nextReport = started + kHour;
  // The 1e-9 absorbs rounding: sixtieths that add up to a hair under the limit count as having
  // reached it, instead of costing one more frame.
  while (!player.Done() && (!seconds || engine.time.time - started + 1e-9 < *seconds)) {
    engine.Frame(dt);
    // The bot looks at the frame just simulated, so what its hands do takes effect from the next
    // one.
    hands.Apply(engine, player.Step(engine));
    if (engine.time.time >= nextReport) {
      // Zero marks the figure as not yet taken, so only the first hourly mark sets it, whether or
      // not progress is printed.
      if (run.firstHourPeakKb == 0) run.firstHourPeakKb = PeakResidentKb();
      if (progress)
        *progress << fmt::format("[{:.0f} h] {}: {}; memory {} kB\n", (engine.time.time - started) / kHour,
                                 engine.world.CurrentName(), bot::Bot::Progress(), ResidentKb())
                  << std::flush;
      // Stepping from the due time, not from the current time, keeps the marks on whole hours.
      nextReport += kHour;
    }
  }
  run.gameSeconds = engine.time.time - started;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.marathonOver = player.Done();
  run.peakKb = PeakResidentKb();
  return run;
}

int RunAutoplay(const CommandLine& cl, std::ostream& out) {
  engine::Engine engine({cl.saveDir, cl.seed, false});
  if (!engine.world.LoadSceneNow(cl.scene)) {
    out << fmt::format("portlot: there is no scene \"{}\"\n", cl.scene);
    return 2;
  }
  out << "autoplay: " << bot::Bot::Progress() << "\n" << std::flush;
  const AutoplayRun run = PlayWithBot(engine, cl.seconds, &out);
  out << fmt::format("autoplay: {} {:.0f} s of game time ({:.2f} h) in {:.1f} s of wall time, {:.0f} times real time\n",
                     run.marathonOver ? "marathon over after" : "stopped after", run.gameSeconds,
                     run.gameSeconds / 3600.0, run.wallSeconds,
                     run.wallSeconds > 0.0 ? run.gameSeconds / run.wallSeconds : 0.0);
  out << "autoplay: " << bot::Bot::Progress() << "\n";
  out << fmt::format("autoplay: peak memory {} kB, {} kB after the first hour\n", run.peakKb, run.firstHourPeakKb);
  return 0;
}

}  // namespace portlot::app
