#include "game/ui/Menu.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Elements.h"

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
}

void Menu::OnFrame() {
  // Escape (or Start) first closes the panel on top; only when it closed none does it pause.
  if (engine::GetInput().GetKeyDown(engine::Key::Escape) && !engine::BackClosedPanel()) OpenPause();
}

void Menu::OpenPause() { Show(Pause, true); }
void Menu::ClosePause() { Show(Pause, false); }
void Menu::OpenSet() { Show(Settings, true); }
void Menu::CloseSet() { Show(Settings, false); }
void Menu::OpenPlus() { Show(MoneyPlusMenu, true); }
void Menu::ClosePlus() { Show(MoneyPlusMenu, false); }

void Menu::checkdropdown() {
  if (quality) engine::GetPlatform().SetQualityLevel(quality->value);
}

void Menu::YouTube() { engine::GetPlatform().OpenUrl(YouTubeLink); }
void Menu::Discord() { engine::GetPlatform().OpenUrl(DiscordLink); }

namespace {
const auto reg = engine::Reflect<Menu>("Menu")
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
