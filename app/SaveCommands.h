#pragma once
// `portlot --export-save FILE` and `portlot --import-save FILE`: the save carried to and from a
// JSON file, without starting the game.
#include <ostream>

#include "app/CommandLine.h"

namespace portlot::app {

// 0 when the file was written or imported; 1, with what is wrong on `err`, when not.
int RunSaveCommand(const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace portlot::app
