#include "game/ui/Menu.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/render/Quality.h"
#include "engine/ui/Elements.h"
#include "game/state/SaveKeys.h"

namespace portlot {

namespace {
void Show(engine::Ref<engine::Object>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}
}  // namespace

void Menu::OnCreate() {
  Show(Pause, false);
  Show(Settings, false);
  Show(MoneyPlusMenu, false);
  // The quality the player chose last time, before the scene's first frame is drawn.
  auto& store = engine::Prefs();
  if (store.HasKey(keys::kQualityLevel)) {
    const int last = static_cast<int>(engine::QualityLevels().size()) - 1;
    const int level = std::clamp(store.GetInt(keys::kQualityLevel, engine::GetQualityLevel()), 0, last);
    if (level != engine::GetQualityLevel()) engine::GetPlatform().SetQualityLevel(level);
  }
  if (quality) quality->value = engine::GetQualityLevel();
}

void Menu::OnFrame() {
  // Escape (or Start) first closes the panel on top; only when it closed none does it pause.
  if (engine::GetInput().GetKeyDown(engine::Key::Escape) && !engine::BackClosedPanel()) OpenPause();
}

void Menu::OpenPause() {
  Show(Pause, true);
}
void Menu::ClosePause() {
  Show(Pause, false);
}
// The quality choice shows the level the game draws at now.
void Menu::OpenSet() {
  if (quality) quality->value = engine::GetQualityLevel();
  Show(Settings, true);
}
void Menu::CloseSet() {
  Show(Settings, false);
}
void Menu::OpenPlus() {
  Show(MoneyPlusMenu, true);
}
void Menu::ClosePlus() {
  Show(MoneyPlusMenu, false);
}

// The choice applies at once and is kept for the next start.
void Menu::checkdropdown() {
  if (!quality) return;
  engine::GetPlatform().SetQualityLevel(quality->value);
  engine::Prefs().SetInt(keys::kQualityLevel, engine::GetQualityLevel());
}

void Menu::YouTube() {
  engine::GetPlatform().OpenUrl(YouTubeLink);
}
void Menu::Discord() {
  engine::GetPlatform().OpenUrl(DiscordLink);
}

namespace {
const auto reflectedMenu = engine::Reflect<Menu>("Menu")
                               .Field("Pause", &Menu::Pause)
                               .Field("Settings", &Menu::Settings)
                               .Field("quality", &Menu::quality)
                               .Field("MoneyPlusMenu", &Menu::MoneyPlusMenu)
                               .Field("YouTubeLink", &Menu::YouTubeLink)
                               .Field("DiscordLink", &Menu::DiscordLink)
                               .Method("OpenPause", &Menu::OpenPause)
                               .Method("ClosePause", &Menu::ClosePause)
                               .Method("OpenSet", &Menu::OpenSet)
                               .Method("CloseSet", &Menu::CloseSet)
                               .Method("OpenPlus", &Menu::OpenPlus)
                               .Method("ClosePlus", &Menu::ClosePlus)
                               .Method("checkdropdown", &Menu::checkdropdown)
                               .Method("YouTube", &Menu::YouTube)
                               .Method("Discord", &Menu::Discord);
}

}  // namespace portlot
