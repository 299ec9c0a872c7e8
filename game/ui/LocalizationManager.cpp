#include "game/ui/LocalizationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/SaveKeys.h"

namespace portlot {

void LocalizationManager::OnCreate() {
  auto& store = engine::Prefs();
  if (!store.HasKey(keys::kLanguage)) {
    const std::string system = engine::GetPlatform().SystemLanguage();
    if (system == "ru" || system == "uk") Ru();
    else Eng();
  }
  language = store.GetString(keys::kLanguage);
  if (language == "Russian") Ru();
  else Eng();
}

void LocalizationManager::Ru() { engine::Prefs().SetString(keys::kLanguage, "Russian"); }
void LocalizationManager::Eng() { engine::Prefs().SetString(keys::kLanguage, "English"); }

namespace {
const auto reg = engine::Reflect<LocalizationManager>("LocalizationManager")
                     .Field("language", &LocalizationManager::language)
                     .Method("Ru", &LocalizationManager::Ru)
                     .Method("Eng", &LocalizationManager::Eng);
}

}  // namespace portlot
