#include "game/ui/LocalizationManager.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/Language.h"
#include "game/state/SaveKeys.h"
#include "game/ui/TMPLanguage.h"
#include "game/ui/TextLanguage.h"

namespace portlot {

void LocalizationManager::OnCreate() {
  auto& store = engine::Prefs();
  if (!store.HasKey(keys::kLanguage)) {
    const std::string system = engine::GetPlatform().SystemLanguage();
    if (system == "ru" || system == "uk")
      Ru();
    else
      Eng();
  }
  language = store.GetString(keys::kLanguage);
  if (language == "Russian")
    Ru();
  else
    Eng();
}

void LocalizationManager::OnFrame() {
  std::string now;
  ReadLanguage(now);
  if (followed_ == now) return;
  followed_ = now;
  MarkChosen(now);
  // Shown texts follow by themselves this frame; hidden ones (their components wait to be
  // created, or get no frame hooks) are given the new language here, once per switch.
  auto& world = engine::GetWorld();
  for (engine::Component* c : world.ComponentsOfClass("TextLanguage"))
    if (auto* text = dynamic_cast<TextLanguage*>(c)) text->Refresh();
  for (engine::Component* c : world.ComponentsOfClass("TMPLanguage"))
    if (auto* text = dynamic_cast<TMPLanguage*>(c)) text->Refresh();
}

// A value the game does not know leaves the buttons as they were, like every label.
void LocalizationManager::MarkChosen(std::string_view stored) {
  const Lang lang = LangOf(stored);
  if (lang == Lang::Other) return;
  const glm::vec4 plain{1.0f, 1.0f, 1.0f, 1.0f};
  if (RuButton) RuButton->color = lang == Lang::Russian ? kChosenColor : plain;
  if (EngButton) EngButton->color = lang == Lang::English ? kChosenColor : plain;
}

void LocalizationManager::Ru() {
  engine::Prefs().SetString(keys::kLanguage, "Russian");
}
void LocalizationManager::Eng() {
  engine::Prefs().SetString(keys::kLanguage, "English");
}

namespace {
const auto reflectedLocalizationManager = engine::Reflect<LocalizationManager>("LocalizationManager")
                                              .Field("language", &LocalizationManager::language)
                                              .Field("RuButton", &LocalizationManager::RuButton)
                                              .Field("EngButton", &LocalizationManager::EngButton)
                                              .Method("Ru", &LocalizationManager::Ru)
                                              .Method("Eng", &LocalizationManager::Eng);
}

}  // namespace portlot
