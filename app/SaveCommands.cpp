/*
 * Exports or imports the save through an engine that is built but never runs a frame, and turns
 * the outcome into a message and an exit code.
 */
#include "app/SaveCommands.h"

#include "engine/Engine.h"
#include "game/state/SaveFiles.h"

namespace portlot::app {

int RunSaveCommand(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  engine::Engine engine({cl.saveDir, cl.seed, false});
  const saves::Outcome outcome = cl.mode == CommandLine::Mode::ExportSave ? saves::Export(engine.store(), cl.saveFile)
                                                                          : saves::Import(engine, cl.saveFile);
  // Only an export is logged here; the import branch leaves the log alone.
  if (cl.mode == CommandLine::Mode::ExportSave) engine.log.Write("save: " + outcome.message);
  (outcome.ok ? out : err) << "portlot: " << outcome.message << "\n";
  return outcome.ok ? 0 : 1;
}

}  // namespace portlot::app
