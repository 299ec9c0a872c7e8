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
    case P::kNone: return nullptr;
    case P::kDiskFull: return "notSavedDiskFull";
    case P::kReadOnly: return "notSavedReadOnly";
    case P::kLocked: return "notSavedLocked";
    case P::kFailing: return "notSavedFailing";
  }
  return nullptr;
}
}  // namespace

void SaveWarning::OnCreate() { OnFrame(); }

void SaveWarning::OnFrame() {
  const char* key = TextKey(engine::Prefs().SaveProblem());
  if (Strip) Strip->SetActive(key != nullptr);
  if (key == nullptr || !Text) return;
  // A warning about lost progress is never left unsaid: an unknown language reads English.
  const bool russian = LangOf(engine::Prefs().GetString(keys::kLanguage)) == Lang::Russian;
  Text->text = content::Get().texts.Text(key, russian);
}

namespace {
const auto reg = engine::Reflect<SaveWarning>("SaveWarning")
                     .Field("Strip", &SaveWarning::Strip)
                     .Field("Text", &SaveWarning::Text);
}

}  // namespace portlot
