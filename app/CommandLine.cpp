#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "engine/render/Quality.h"

namespace portlot::app {

const char* UsageText() {
  return R"(Usage: portlot [options]
       portlot scenario FILE... [--save-dir DIR]

Buy shipping containers in a seaport yard, open them on the cars inside, sell or keep them.

Options:
  --headless            run without a window
  --seconds S           stop after S seconds of game time
  --scene NAME          the scene to start in (default: Port)
  --screenshot FILE     render offscreen and write a PNG (with --frames N)
  --frames N            frames to run before the screenshot (default 1)
  --save-dir DIR        keep the save and the log in DIR instead of the player's data folder
  --seed N              seed the random generator, any 32-bit value (default: from the clock)
  --autoplay            the game plays by itself, through the stick and the buttons on screen,
                        until the marathon is over (headless: as fast as it can)
  --quality LEVEL       graphics quality: Low, Medium or High (or 0, 1, 2); shadows from Medium
  --window-size WxH     open the window at W x H pixels (default 1280x720)
  --export-save FILE    write every key of the save to FILE (JSON) and stop
  --import-save FILE    check FILE and make it the save (the old one is kept beside it) and stop
  --help                show this help
  --version             show the version

scenario FILE...        play scripted scenario files headless, each in a fresh save folder
                        unless --save-dir is given; exits 0 only when every expectation holds
)";
}

namespace {
bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}
template <class T>
bool ParseInt(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  bool headless = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option's value; the next option is not one (a forgotten value would take its name).
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      if (args[i + 1].rfind("--", 0) == 0) {
        error = a + " needs " + what + ", not the option \"" + args[i + 1] + "\"";
        return nullptr;
      }
      return &args[++i];
    };
    if (cl.mode == CommandLine::Mode::Scenario && a.rfind("--", 0) != 0) {
      cl.scenarioFiles.push_back(a);
    } else if (a == "scenario") {
      cl.mode = CommandLine::Mode::Scenario;
    } else if (a == "--help" || a == "-h") {
      cl.mode = CommandLine::Mode::Help;
      return cl;
    } else if (a == "--version") {
      cl.mode = CommandLine::Mode::Version;
      return cl;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--autoplay") {
      cl.autoplay = true;
    } else if (a == "--quality") {
      const std::string* v = value("a quality level");
      if (!v) return std::nullopt;
      const std::vector<std::string> names = engine::QualityNames();
      int level = -1;
      for (size_t n = 0; n < names.size(); ++n)
        if (*v == names[n] || *v == std::to_string(n)) level = static_cast<int>(n);
      if (level < 0) {
        std::string known;
        for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
        error = "--quality needs one of " + known + " (or their numbers from 0), not \"" + *v + "\"";
        return std::nullopt;
      }
      cl.quality = level;
    } else if (a == "--window-size") {
      const std::string* v = value("a size such as 2400x1080");
      if (!v) return std::nullopt;
      const size_t x = v->find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384) {
        error = "--window-size needs a width and a height from 64 to 16384, such as 2400x1080, not \"" + *v + "\"";
        return std::nullopt;
      }
      cl.windowWidth = w;
      cl.windowHeight = h;
    } else if (a == "--export-save" || a == "--import-save") {
      const std::string* v = value("a file name");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = a + " needs a file name, not an empty name";
        return std::nullopt;
      }
      if (!cl.saveFile.empty()) {
        error = "--export-save and --import-save take one file, once";
        return std::nullopt;
      }
      cl.saveFile = *v;
      cl.mode = a == "--export-save" ? CommandLine::Mode::ExportSave : CommandLine::Mode::ImportSave;
    } else if (a == "--seconds") {
      const std::string* v = value("a number of seconds");
      double s = 0;
      if (!v) return std::nullopt;
      if (!ParseDouble(*v, s) || s < 0) {
        error = "--seconds needs a number of seconds, not \"" + *v + "\"";
        return std::nullopt;
      }
      cl.seconds = s;
    } else if (a == "--scene") {
      const std::string* v = value("a scene name");
      if (!v) return std::nullopt;
      cl.scene = *v;
    } else if (a == "--save-dir") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      // An empty name would quietly mean the player's own save folder.
      if (v->empty()) {
        error = "--save-dir needs a folder, not an empty name";
        return std::nullopt;
      }
      cl.saveDir = *v;
    } else if (a == "--seed") {
      const std::string* v = value("a number");
      if (!v) return std::nullopt;
      // Any 32-bit value, signed or not, and wider unsigned ones; a negative one seeds as its
      // 32-bit pattern (-1 as 4294967295).
      int32_t negative = 0;
      if (v->rfind('-', 0) == 0 && ParseInt(*v, negative)) {
        cl.seed = static_cast<uint32_t>(negative);
      } else if (!ParseInt(*v, cl.seed)) {
        error = "--seed needs a whole number from -2147483648 to 18446744073709551615, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      const std::string* v = value("a file name");
      if (!v) return std::nullopt;
      cl.screenshotFile = *v;
      if (cl.mode != CommandLine::Mode::Scenario) cl.mode = CommandLine::Mode::Screenshot;
    } else if (a == "--frames") {
      const std::string* v = value("a number of frames");
      if (!v) return std::nullopt;
      if (!ParseInt(*v, cl.frames) || cl.frames < 1) {
        error = "--frames needs a whole number of at least 1, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  if (cl.mode == CommandLine::Mode::Scenario && cl.scenarioFiles.empty()) {
    error = "scenario needs at least one file";
    return std::nullopt;
  }
  if (headless && cl.mode == CommandLine::Mode::Window) cl.mode = CommandLine::Mode::Headless;
  return cl;
}

}  // namespace portlot::app
