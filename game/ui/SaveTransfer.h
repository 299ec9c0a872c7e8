#pragma once
// The settings panel's save file: a path field with an export and an import button. An export
// writes the save to the file at once; an import is checked at once (a refusal says what is
// wrong on the banner and changes nothing) and, when sound, replaces the save at the end of the
// frame and starts the game again from the main scene on it.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"
#include "game/state/GameState.h"

namespace portlot {

class SaveTransfer : public engine::Component {
 public:
  engine::Ref<engine::InputField> Path;  // the file, as the player typed it

  // What the last export or import did (kept across the new run an import starts).
  static std::string& LastOutcome() { return GameState::Current().saveTransfer.LastOutcome; }
  static bool& LastOk() { return GameState::Current().saveTransfer.LastOk; }

  void Export();
  void Import();

  // The import itself, between frames: the save is replaced and a new run begins on it; with
  // `scene`, that scene is loaded and the banner says what happened.
  static bool ImportNow(const std::string& file, const std::string& scene = "");
};

}  // namespace portlot
