#include "game/ui/SaveTransfer.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Background.h"
#include "engine/core/Reflection.h"
#include "game/state/Announcement.h"
#include "game/state/Language.h"
#include "game/state/SaveFiles.h"

namespace portlot {

namespace {
constexpr const char* kMainScene = "Port";

// What the work off the frame hands back: an export's outcome, or an import's file as read.
struct Result {
  saves::Outcome outcome;
  saves::SaveFile save;
};

// The banner names the file in the player's language; the details of a refusal follow as the
// log has them.
void Tell(const saves::Outcome& outcome, const std::string& file, std::string_view doneKey,
          std::string_view refusedKey) {
  SaveTransfer::LastOutcome() = outcome.message;
  SaveTransfer::LastOk() = outcome.ok;
  Announcement::Post(
      fmt::format(fmt::runtime(SayInStoredLanguage(outcome.ok ? doneKey : refusedKey)), file, outcome.message));
}

void TellImported(const saves::Outcome& outcome, const std::string& file, const std::string& scene) {
  // A file refused on reading started no new run and its scene is still there.
  if (!scene.empty() && !engine::GetWorld().Current()) engine::GetWorld().LoadSceneNow(scene);
  Tell(outcome, file, "saveImported", "saveNotImported");
}

void TellNotImported(const std::string& file, const std::string& error) {
  engine::DebugLog("save: " + (file.empty() ? error + "; the save is unchanged" : saves::NotImported(file, error)));
  Tell({false, error + "; the save is unchanged"}, file, "saveImported", "saveNotImported");
}

// The path as typed; a bare name, or any relative path, lies in the save folder, where the
// game keeps its files whatever folder it was started from.
saves::Located Typed(const engine::Ref<engine::InputField>& field) {
  return saves::InSaveFolder(engine::Engine::Current().SaveDir(), field ? field->text : "");
}
}  // namespace

struct SaveTransfer::Work {
  Work(bool isImport, std::string named, std::function<Result()> run)
      : importing(isImport), file(std::move(named)), job(std::move(run)) {}
  bool importing;
  std::string file;  // as the banner names it
  engine::Background<Result> job;
};

SaveTransfer::SaveTransfer() = default;
SaveTransfer::~SaveTransfer() = default;

void SaveTransfer::Export() {
  if (work_) return;  // one file at a time; the panel says it is working
  const saves::Located file = Typed(Path);
  if (!file.error.empty()) {
    engine::DebugLog("save: " + file.error);
    Tell({false, file.error}, "", "saveExported", "saveNotExported");
    return;
  }
  // A copy of the save as it stands: the frames go on changing the store while the file is written.
  Begin(std::make_unique<Work>(false, file.path.string(), [entries = engine::Prefs().Entries(), path = file.path] {
    return Result{saves::Export(entries, path), {}};
  }));
}

void SaveTransfer::Import() {
  if (work_) return;
  // In the browser the player picks the file; it is copied into the save folder and read there.
  const std::filesystem::path picked = engine::Engine::Current().SaveDir() / "picked-save.json";
  if (engine::GetPlatform().PickFile(picked, [self = engine::Ref<SaveTransfer>(this), picked] {
        if (self && !self->work_) self->ImportFrom(picked);
      }))
    return;
  const saves::Located file = Typed(Path);
  if (!file.error.empty()) return TellNotImported("", file.error);
  ImportFrom(file.path);
}

void SaveTransfer::ImportFrom(const std::filesystem::path& file) {
  Begin(std::make_unique<Work>(true, file.string(), [path = file] { return Result{{}, saves::Read(path)}; }));
}

void SaveTransfer::Begin(std::unique_ptr<Work> work) {
  work_ = std::move(work);
  ShowWorking(true);
  StartRoutine(Watch(++serial_));
}

// Looks in on the work once a frame, hidden panel or not, and tells its outcome when it is done:
// in a later frame than the press, however quick the work.
engine::Routine SaveTransfer::Watch(uint64_t serial) {
  do {
    co_await engine::NextFrame();
    if (!work_ || serial_ != serial) co_return;  // told already (Finish)
    ShowWorking(true);                           // in the language chosen meanwhile
  } while (!work_->job.Done());
  Deliver();
}

void SaveTransfer::Finish() {
  if (work_) Deliver();
}

void SaveTransfer::Deliver() {
  const std::unique_ptr<Work> work = std::move(work_);
  ShowWorking(false);
  Result result = work->job.Take();
  if (!work->importing) {
    engine::DebugLog("save: " + result.outcome.message);
    Tell(result.outcome, work->file, "saveExported", "saveNotExported");
    // In the browser the file also goes to the player, as a download.
    if (result.outcome.ok) engine::GetPlatform().OfferFile(work->file);
    return;
  }
  if (!result.save.error.empty()) return TellNotImported(work->file, result.save.error);
  // The file was found sound: it replaces the save once the frame is over.
  auto save = std::make_shared<saves::SaveFile>(std::move(result.save));
  engine::Engine::Current().AtFrameEnd([file = work->file, save] {
    TellImported(saves::Replace(engine::Engine::Current(), file, *save), file, kMainScene);
  });
}

void SaveTransfer::ShowWorking(bool working) {
  if (Status) Status->text = working ? SayInStoredLanguage("saveWorking") : "";
  for (engine::Button* button : {ExportButton.Get(), ImportButton.Get()})
    if (button) button->interactable = !working;
}

bool SaveTransfer::ImportNow(const std::string& file, const std::string& scene) {
  const saves::Outcome outcome = saves::Import(engine::Engine::Current(), file);
  TellImported(outcome, file, scene);
  return outcome.ok;
}

namespace {
const auto reflectedSaveTransfer = engine::Reflect<SaveTransfer>("SaveTransfer")
                                       .Field("Path", &SaveTransfer::Path)
                                       .Field("Status", &SaveTransfer::Status)
                                       .Field("ExportButton", &SaveTransfer::ExportButton)
                                       .Field("ImportButton", &SaveTransfer::ImportButton)
                                       .Static("LastOutcome", &SaveTransfer::LastOutcome)
                                       .Static("LastOk", &SaveTransfer::LastOk)
                                       .Method("Export", &SaveTransfer::Export)
                                       .Method("Import", &SaveTransfer::Import)
                                       .Method("Finish", &SaveTransfer::Finish);
}

}  // namespace portlot
