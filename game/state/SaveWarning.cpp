#include "game/state/SaveWarning.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/content/Content.h"
#include "game/state/Language.h"
#include "game/state/SaveKeys.h"

namespace portlot {

namespace {
const char* TextKey(engine::Store::Problem problem) {
  using P = engine::Store::Problem;
  switch (problem) {
    case P::kNone:
      return nullptr;
    case P::kDiskFull:
      return "notSavedDiskFull";
    case P::kReadOnly:
      return "notSavedReadOnly";
    case P::kLocked:
      return "notSavedLocked";
    case P::kFailing:
      return "notSavedFailing";
  }
  return nullptr;
}
}  // namespace

void SaveWarning::OnCreate() {
  // A save written anew before this scene was told by the strip of the scene before.
  seenWrittenAnew_ = engine::Prefs().TimesWrittenAnew();
  // The browser's refusal is told once, in the scene where the game starts.
  seenMayBeCleared_ = engine::Prefs().StorageMayBeCleared() && engine::GetTime().time > writtenAnewSeconds;
  OnFrame();
}

void SaveWarning::OnFrame() {
  const engine::Store& store = engine::Prefs();
  const double now = engine::GetTime().time;
  if (store.TimesWrittenAnew() != seenWrittenAnew_) {
    seenWrittenAnew_ = store.TimesWrittenAnew();
    noticeUntil_ = now + writtenAnewSeconds;
    notice_ = "saveWrittenAnew";
  }
  if (store.StorageMayBeCleared() && !seenMayBeCleared_) {
    seenMayBeCleared_ = true;
    noticeUntil_ = now + writtenAnewSeconds;
    notice_ = "storageMayBeCleared";
  }
  // Progress not being saved outweighs the notices.
  const char* key = TextKey(store.SaveProblem());
  if (key == nullptr && now < noticeUntil_) key = notice_;
  if (Strip) Strip->SetActive(key != nullptr);
  if (key == nullptr || !Text) return;
  // A warning about lost progress is never left unsaid: an unknown language reads English.
  const bool russian = LangOf(store.GetString(keys::kLanguage)) == Lang::Russian;
  Text->text = content::Get().texts.Text(key, russian);
}

namespace {
const auto reflectedSaveWarning = engine::Reflect<SaveWarning>("SaveWarning")
                                      .Field("Strip", &SaveWarning::Strip)
                                      .Field("Text", &SaveWarning::Text)
                                      .Field("writtenAnewSeconds", &SaveWarning::writtenAnewSeconds);
}

}  // namespace portlot
