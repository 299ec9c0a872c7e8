#pragma once
// The settings panel's save file: a path field with an export and an import button. The file is
// written or read off the frame, so the window keeps drawing however large the file: meanwhile
// the panel says it is working and its buttons start nothing more. An export then says on the
// banner what it did; an import that is refused says what is wrong and changes nothing, and a
// sound one replaces the save at the end of the frame and starts the game again from the main
// scene on it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"
#include "game/state/GameState.h"

namespace portlot {

class SaveTransfer : public engine::Component {
 public:
  engine::Ref<engine::InputField> Path;  // the file, as the player typed it
  engine::Ref<engine::Label> Status;     // says the file work is under way
  engine::Ref<engine::Button> ExportButton;
  engine::Ref<engine::Button> ImportButton;

  // What the last export or import did (kept across the new run an import starts).
  static std::string& LastOutcome() { return GameState::Current().saveTransfer.LastOutcome; }
  static bool& LastOk() { return GameState::Current().saveTransfer.LastOk; }

  SaveTransfer();
  ~SaveTransfer() override;  // waits for the file work under way, and drops its outcome

  void Export();
  void Import();
  bool Working() const { return work_ != nullptr; }
  // Waits for the file work under way and tells its outcome now, as its frame would have: a run
  // that must know the outcome at once (a scenario) asks for it.
  void Finish();

  // The import itself, between frames: the save is replaced and a new run begins on it; with
  // `scene`, that scene is loaded and the banner says what happened.
  static bool ImportNow(const std::string& file, const std::string& scene = "");

 private:
  struct Work;
  void Begin(std::unique_ptr<Work> work);
  void ImportFrom(const std::filesystem::path& file);
  void Deliver();
  void ShowWorking(bool working);
  engine::Routine Watch(uint64_t serial);

  std::unique_ptr<Work> work_;
  uint64_t serial_ = 0;
};

}  // namespace portlot
