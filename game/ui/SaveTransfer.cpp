#include "game/ui/SaveTransfer.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/Announcement.h"
#include "game/state/Language.h"
#include "game/state/SaveFiles.h"

namespace portlot {

namespace {
constexpr const char* kMainScene = "Port";

// The banner names the file in the player's language; the details of a refusal follow as the
// log has them.
void Tell(const saves::Outcome& outcome, const std::string& file, std::string_view doneKey,
          std::string_view refusedKey) {
  SaveTransfer::LastOutcome = outcome.message;
  SaveTransfer::LastOk = outcome.ok;
  Announcement::Post(fmt::format(fmt::runtime(SayInStoredLanguage(outcome.ok ? doneKey : refusedKey)), file,
                                 outcome.message));
}

// The path as typed; a bare name, or any relative path, lies in the save folder, where the
// game keeps its files whatever folder it was started from.
std::string Typed(const engine::Ref<engine::InputField>& field) {
  if (!field || field->text.empty()) return "";
  std::filesystem::path path = field->text;
  if (path.is_relative()) path = engine::Engine::Current().SaveDir() / path;
  return path.string();
}
}  // namespace

void SaveTransfer::Export() {
  const std::string file = Typed(Path);
  saves::Outcome outcome = file.empty() ? saves::Outcome{false, "no file was given"}
                                        : saves::Export(engine::Prefs(), file);
  engine::DebugLog("save: " + outcome.message);
  Tell(outcome, file, "saveExported", "saveNotExported");
}

void SaveTransfer::Import() {
  const std::string file = Typed(Path);
  // Checked now, so a wrong file is refused on the spot; replaced once the frame is over.
  const saves::SaveFile save = file.empty() ? saves::SaveFile{{}, "no file was given"} : saves::Read(file);
  if (!save.error.empty()) {
    const saves::Outcome refused{false, fmt::format("{}; the save is unchanged", save.error)};
    engine::DebugLog("save: " + (file.empty() ? std::string() : file + " was not imported: ") + refused.message);
    Tell(refused, file, "saveImported", "saveNotImported");
    return;
  }
  engine::Engine::Current().AtFrameEnd([file] { ImportNow(file, kMainScene); });
}

bool SaveTransfer::ImportNow(const std::string& file, const std::string& scene) {
  engine::Engine& engine = engine::Engine::Current();
  const saves::Outcome outcome = saves::Import(engine, file);
  // A file refused on reading started no new run and its scene is still there.
  if (!scene.empty() && !engine.world.Current()) engine.world.LoadSceneNow(scene);
  Tell(outcome, file, "saveImported", "saveNotImported");
  return outcome.ok;
}

namespace {
const auto reg = engine::Reflect<SaveTransfer>("SaveTransfer")
                     .Field("Path", &SaveTransfer::Path)
                     .Static("LastOutcome", &SaveTransfer::LastOutcome)
                     .Static("LastOk", &SaveTransfer::LastOk)
                     .Method("Export", &SaveTransfer::Export)
                     .Method("Import", &SaveTransfer::Import);
}

}  // namespace portlot
