#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include <CLI/CLI.hpp>

#include "engine/render/Quality.h"

namespace portlot::app {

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

// What each value may be. Each returns the message for a value it refuses, or "" and stores it.
std::string Seconds(const std::string& v, CommandLine& cl) {
  double s = 0;
  if (!ParseDouble(v, s) || s < 0) return "--seconds needs a number of seconds, not \"" + v + "\"";
  cl.seconds = s;
  return "";
}

std::string Quality(const std::string& v, CommandLine& cl) {
  const std::vector<std::string> names = engine::QualityNames();
  for (size_t n = 0; n < names.size(); ++n) {
    if (v == names[n] || v == std::to_string(n)) {
      cl.quality = static_cast<int>(n);
      return "";
    }
  }
  std::string known;
  for (const std::string& name : names)
    known += (known.empty() ? "" : ", ") + name;
  return "--quality needs one of " + known + " (or their numbers from 0), not \"" + v + "\"";
}

std::string WindowSize(const std::string& v, CommandLine& cl) {
  const size_t x = v.find('x');
  int w = 0, h = 0;
  if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 || h < 64 ||
      w > 16384 || h > 16384)
    return "--window-size needs a width and a height from 64 to 16384, such as 2400x1080, not \"" + v + "\"";
  cl.windowWidth = w;
  cl.windowHeight = h;
  return "";
}

// Any 32-bit value, signed or not, and wider unsigned ones; a negative one seeds as its 32-bit
// pattern (-1 as 4294967295).
std::string Seed(const std::string& v, CommandLine& cl) {
  int32_t negative = 0;
  uint64_t seed = 0;
  if (v.rfind('-', 0) == 0 && ParseInt(v, negative))
    seed = static_cast<uint32_t>(negative);
  else if (!ParseInt(v, seed))
    return "--seed needs a whole number from -2147483648 to 18446744073709551615, not \"" + v + "\"";
  cl.seed = seed;
  return "";
}

std::string Frames(const std::string& v, CommandLine& cl) {
  int frames = 0;
  if (!ParseInt(v, frames) || frames < 1) return "--frames needs a whole number of at least 1, not \"" + v + "\"";
  cl.frames = frames;
  return "";
}

// A name that may not be empty: an empty save folder would quietly mean the player's own.
std::function<std::string(const std::string&, CommandLine&)> NotEmpty(const char* option, const char* what,
                                                                      std::string CommandLine::*field) {
  return [option, what, field](const std::string& v, CommandLine& cl) -> std::string {
    if (v.empty()) return std::string(option) + " needs " + what + ", not an empty name";
    cl.*field = v;
    return "";
  };
}

std::string Anything(const std::string& v, std::string& field) {
  field = v;
  return "";
}

// The help's layout: today's usage lines first, then what the game is, the options in one
// column, and the scenario runner.
class Help : public CLI::Formatter {
 public:
  Help() { column_width(24); }
  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode mode) const override {
    std::ostringstream out;
    out << "Usage: portlot [options]\n"
           "       portlot scenario FILE... [--save-dir DIR]\n\n"
        << app->get_description() << "\n"
        << make_groups(app, mode);
    for (const CLI::App* sub : app->get_subcommands({}))
      CLI::detail::format_help(out, sub->get_name() + " FILE...", sub->get_description(), column_width_);
    return out.str();
  }
};

// The options, their values and their help, in one table that both parses and prints the help.
// A value that is refused sets `error` to our own message; CLI11 is told only that it failed.
struct Parser {
  CLI::App app{"Buy shipping containers in a seaport yard, open them on the cars inside, sell or keep them.",
               "portlot"};
  CLI::App* scenario = nullptr;
  CommandLine cl;
  std::string error;
  bool help = false, version = false, headless = false;
  std::string exportFile, importFile;
  std::vector<std::string> files;

  // An option that takes one value. `needs` names what it takes, for the messages.
  void Value(const char* name, const char* label, const char* needs, const char* description,
             std::function<std::string(const std::string&, CommandLine&)> accept) {
    const std::string option = name;
    app.add_option(name)
        ->description(description)
        ->type_name(label)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::Validator(
            [this, option, needs, accept](std::string& v) -> std::string {
              // CLI11 takes the next argument as the value even when it is an option; a
              // forgotten value would otherwise take the option's name.
              std::string why =
                  v.rfind("--", 0) == 0 ? option + " needs " + needs + ", not the option \"" + v + "\"" : accept(v, cl);
              if (!why.empty() && error.empty()) error = why;
              return why;
            },
            ""));
    needs_[option] = needs;
  }

  Parser() {
    app.formatter(std::make_shared<Help>());
    app.set_help_flag();  // ours below, so that `scenario --help` can print the scenario commands
    app.allow_extras();
    app.add_flag("--headless", headless, "run without a window")->disable_flag_override();
    Value("--seconds", "S", "a number of seconds", "stop after S seconds of game time", Seconds);
    Value("--scene", "NAME", "a scene name", "the scene to start in (default: Port)",
          [](const std::string& v, CommandLine& c) { return Anything(v, c.scene); });
    Value("--screenshot", "FILE", "a file name", "render offscreen and write a PNG (with --frames N)",
          [](const std::string& v, CommandLine& c) { return Anything(v, c.screenshotFile); });
    Value("--frames", "N", "a number of frames", "frames to run before the screenshot (default 1)", Frames);
    Value("--save-dir", "DIR", "a folder", "keep the save and the log in DIR instead of the player's data folder",
          NotEmpty("--save-dir", "a folder", &CommandLine::saveDir));
    Value("--seed", "N", "a number",
          "seed the random generator: any 32-bit value (a negative one as its\n"
          "32-bit pattern) or a wider unsigned one (default: from the clock)",
          Seed);
    app.add_flag("--autoplay", cl.autoplay,
                 "the game plays by itself, through the stick and the buttons on screen,\n"
                 "until the marathon is over (headless: as fast as it can)")
        ->disable_flag_override();
    Value("--quality", "LEVEL", "a quality level",
          "graphics quality: Low, Medium or High (or 0, 1, 2); shadows from Medium", Quality);
    Value("--window-size", "WxH", "a size such as 2400x1080", "open the window at W x H pixels (default 1280x720)",
          WindowSize);
    Value("--export-save", "FILE", "a file name", "write every key of the save to FILE (JSON) and stop",
          [this](const std::string& v, CommandLine& c) {
            std::string why = NotEmpty("--export-save", "a file name", &CommandLine::saveFile)(v, c);
            if (why.empty()) exportFile = v;
            return why;
          });
    Value("--import-save", "FILE", "a file name",
          "check FILE and make it the save (the old one is kept beside it) and stop",
          [this](const std::string& v, CommandLine& c) {
            std::string why = NotEmpty("--import-save", "a file name", &CommandLine::saveFile)(v, c);
            if (why.empty()) importFile = v;
            return why;
          });
    app.add_flag("--help", help, "show this help")->disable_flag_override();
    app.add_flag("-h", help)->group("")->disable_flag_override();
    app.add_flag("--version", version, "show the version")->disable_flag_override();

    scenario = app.add_subcommand("scenario",
                                  "play scripted scenario files headless, each in a fresh save folder\n"
                                  "unless --save-dir is given; exits 0 only when every expectation holds");
    scenario->set_help_flag();
    scenario->fallthrough();  // the game's options after `scenario` are still the game's
    scenario->allow_extras();
    scenario->add_option("FILE", files);
  }

  // CLI11 names the option first in its message ("--quality: 1 required LEVEL missing", "headless
  // was given a disallowed flag override"); ours says what the option needs.
  std::string Mismatch(const std::string& what) const {
    for (auto& [option, needs] : needs_)
      if (what.rfind(option + ":", 0) == 0) return option + " needs " + needs;
    for (const std::string flag : {"--headless", "--autoplay", "--help", "-h", "--version"})
      if (what.rfind(flag.substr(flag.find_first_not_of('-')) + " was given", 0) == 0) return flag + " takes no value";
    return what;
  }

  std::optional<CommandLine> Parse(std::vector<std::string> args) {
    // "--seconds=" gives an empty value, as --seconds "" does; CLI11 would take the next argument.
    for (size_t i = 0; i < args.size(); ++i) {
      if (args[i].size() > 3 && args[i].back() == '=' && needs_.count(args[i].substr(0, args[i].size() - 1))) {
        args[i].pop_back();
        args.insert(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, "");
        ++i;
      }
    }
    try {
      std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last first
      app.parse(args);
    } catch (const CLI::ArgumentMismatch& e) {
      if (error.empty()) error = Mismatch(e.what());
      return std::nullopt;
    } catch (const CLI::ParseError& e) {
      if (error.empty()) error = e.what();
      return std::nullopt;
    }
    if (help) {
      cl.mode = scenario->parsed() ? CommandLine::Mode::ScenarioHelp : CommandLine::Mode::Help;
      return cl;
    }
    if (version) {
      cl.mode = CommandLine::Mode::Version;
      return cl;
    }
    for (const std::string& extra : app.remaining(true)) {
      error = "unknown option \"" + extra + "\"";
      return std::nullopt;
    }
    if (app.count("--export-save") + app.count("--import-save") > 1) {
      error = "--export-save and --import-save take one file, once";
      return std::nullopt;
    }
    cl.scenarioFiles = files;
    if (!exportFile.empty())
      cl.mode = CommandLine::Mode::ExportSave;
    else if (!importFile.empty())
      cl.mode = CommandLine::Mode::ImportSave;
    else if (scenario->parsed())
      cl.mode = CommandLine::Mode::Scenario;
    else if (!cl.screenshotFile.empty() || app.count("--screenshot"))
      cl.mode = CommandLine::Mode::Screenshot;
    else if (headless)
      cl.mode = CommandLine::Mode::Headless;
    if (cl.mode == CommandLine::Mode::Scenario && cl.scenarioFiles.empty()) {
      error = "scenario needs at least one file";
      return std::nullopt;
    }
    return cl;
  }

 private:
  std::map<std::string, std::string> needs_;
};

}  // namespace

std::string UsageText() {
  Parser parser;
  return parser.app.help();
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Parser parser;
  auto cl = parser.Parse(args);
  if (!cl) error = parser.error;
  return cl;
}

}  // namespace portlot::app
