// portlot: the game's entry point.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/SaveCommands.h"
#include "app/Scenario.h"
#include "app/Window.h"
#ifdef PORTLOT_WEB_PAGE
#include "app/web/WebMain.h"
#endif

// Parses the arguments, runs the one handler the chosen mode names, and turns its outcome into the
// exit status: 2 when the arguments are refused, 1 when a handler throws a standard exception or a
// scenario fails, otherwise 0 or the status the handler returns.
int main(int argc, char** argv) {
  using portlot::app::CommandLine;
  // Leaves out argv[0], so with argc 3 the parser sees argv[1] and argv[2].
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = portlot::app::ParseCommandLine(args, error);
  if (!cl) {
    std::cerr << "portlot: " << error << "\n\n" << portlot::app::UsageText();
    return 2;
  }
  try {
    switch (cl->mode) {
      case CommandLine::Mode::Help:
        std::cout << portlot::app::UsageText();
        return 0;
      case CommandLine::Mode::ScenarioHelp:
        std::cout << portlot::app::ScenarioHelp();
        return 0;
      case CommandLine::Mode::Version:
        std::cout << "portlot " << PORTLOT_VERSION << "\n";
        return 0;
      case CommandLine::Mode::Scenario: {
        auto totals = portlot::app::RunScenarios(cl->scenarioFiles, cl->saveDir, std::cout);
        return totals.failed == 0 ? 0 : 1;
      }
      case CommandLine::Mode::Screenshot:
        return portlot::app::RunScreenshot(*cl, std::cout);
      // The build decides which of the two window handlers is compiled in; the mode is the same
      // for both.
      case CommandLine::Mode::Window:
#ifdef PORTLOT_WEB_PAGE
        return portlot::app::RunWebPage(*cl, std::cout);
#else
        return portlot::app::RunWindow(*cl, std::cout);
#endif
      case CommandLine::Mode::ExportSave:
      case CommandLine::Mode::ImportSave:
        return portlot::app::RunSaveCommand(*cl, std::cout, std::cerr);
      case CommandLine::Mode::Headless:
        // The last argument is true exactly when the command line set no seconds.
        return portlot::app::RunHeadless(*cl, std::cout, !cl->seconds.has_value());
    }
  } catch (const std::exception& e) {
    std::cerr << "portlot: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
