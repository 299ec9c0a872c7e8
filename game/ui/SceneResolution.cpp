/*
 * Turns the stored percent into one of the offered options at creation and hands it to the engine
 * as the scene scale. Later picks go through Choose, which applies and stores them. The label is
 * fed by the scale the engine reports, not by the choice, so under automatic it can differ from
 * `percent`.
 */
#include "game/ui/SceneResolution.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/render/Quality.h"
#include "game/state/SaveKeys.h"

namespace portlot {

namespace {
void Apply(int percent) {
  engine::SceneScaleChoice c;
  c.automatic = percent == SceneResolution::kAutomatic;
  // Automatic is stored as 0, which would divide to a scale of zero, so 1.0 goes along instead; 85
  // gives 0.85.
  c.fixed = c.automatic ? 1.0f : static_cast<float>(percent) / 100.0f;
  engine::SetSceneScaleChoice(c);
}
}  // namespace

int SceneResolution::OptionOf(int storedPercent) {
  if (storedPercent <= kAutomatic) return 0;
  int best = 1;
  // Starts past automatic, or a stored 20 would land on 0 instead of 50. The strict comparison
  // keeps the earlier option on a tie: 60 gives 70.
  for (int i = 1; i < static_cast<int>(kOptions.size()); ++i)
    if (std::abs(kOptions[static_cast<size_t>(i)] - storedPercent) <
        std::abs(kOptions[static_cast<size_t>(best)] - storedPercent))
      best = i;
  return best;
}

void SceneResolution::OnCreate() {
  const int option = OptionOf(engine::Prefs().GetInt(keys::kSceneScale, kAutomatic));
  percent = kOptions[static_cast<size_t>(option)];
  // The rounded percent is applied but not written back; the store changes only in Choose.
  Apply(percent);
  if (choice) {
    choice->value = option;
    choice->onChanged = [self = engine::Ref<SceneResolution>(this)](int index) {
      if (self) self->Choose(index);
    };
  }
  OnFrame();
}

void SceneResolution::OnFrame() {
  if (!now || !now->GetObject().ActiveInHierarchy()) return;
  const std::string shown = std::to_string(static_cast<int>(std::lround(engine::SceneScaleNow() * 100.0f))) + " %";
  if (now->text != shown) now->text = shown;
}

void SceneResolution::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(kOptions.size())) return;
  percent = kOptions[static_cast<size_t>(index)];
  Apply(percent);
  engine::Prefs().SetInt(keys::kSceneScale, percent);
  if (choice && choice->value != index) choice->value = index;
}

namespace {
const auto reflectedSceneResolution = engine::Reflect<SceneResolution>("SceneResolution")
                                          .Field("choice", &SceneResolution::choice)
                                          .Field("now", &SceneResolution::now)
                                          .Field("percent", &SceneResolution::percent)
                                          .Method("Choose", &SceneResolution::Choose);
}

}  // namespace portlot
