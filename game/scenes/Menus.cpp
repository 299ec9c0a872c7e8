// The menus of every playing scene, built under its HUD object: the menu button and the pause
// panel, the settings (graphics quality, scene resolution, language, sound, the two links), the money-plus panel
// opened from the "+" by the coins, the no-connection cover, and the hidden promo-code menu that
// ten presses of the wallet's coin open.
#include <string>

#include "engine/render/Quality.h"
#include "engine/ui/Elements.h"
#include "game/content/Content.h"
#include "game/scenes/Hud.h"
#include "game/state/Money.h"
#include "game/ui/CheatMenu.h"
#include "game/ui/ConnectionChecker.h"
#include "game/ui/LocalizationManager.h"
#include "game/ui/Menu.h"
#include "game/ui/SaveTransfer.h"
#include "game/ui/SceneResolution.h"
#include "game/ui/SoundVolume.h"

namespace portlot::scenes {

using engine::Object;
using engine::UiRect;

namespace {

constexpr glm::vec4 kPanelColor{0.06f, 0.09f, 0.13f, 1.0f};
// Nothing is drawn over the no-connection cover.
constexpr int kLayerNoConnection = engine::kLayerAdvert + 10;

Object& AddMenuPanel(Object& hud, std::string name, const UiRect& rect, std::string_view title, float titleY) {
  Object& o = hud.AddChild(std::move(name));
  auto& panel = o.Add<engine::Panel>();
  panel.rect = rect;
  panel.color = kPanelColor;
  AddCaptionLabel(o, "Title", title, Centre(0, titleY, rect.size.x - 80.0f, 80), 56);
  return o;
}

// The settings panel is a list: each row its label on the left and its control on the right,
// Close at the bottom. Rows by their centre's height on the panel.
constexpr float kSettingsTop = -290.0f;  // the title
constexpr float kRowQuality = -210.0f;
constexpr float kRowSceneScale = -132.0f;
constexpr float kRowLanguage = -54.0f;
constexpr float kRowSound = 24.0f;
constexpr float kRowLinks = 102.0f;
constexpr float kRowSaveFile = 180.0f;
constexpr float kRowSaveButtons = 255.0f;
constexpr float kRowSaveStatus = 308.0f;
constexpr float kRowClose = 385.0f;
constexpr float kRowHeight = 68.0f;  // a row's control, with a gap to the next row
// The two columns: labels from the left edge, controls in the right part.
constexpr float kLabelX = -290.0f, kLabelWidth = 370.0f;
constexpr float kControlX = 205.0f, kControlWidth = 500.0f;
constexpr float kHalfLeftX = kControlX - kControlWidth / 4.0f - 5.0f;
constexpr float kHalfRightX = kControlX + kControlWidth / 4.0f + 5.0f;
constexpr float kHalfWidth = kControlWidth / 2.0f - 10.0f;

void AddRowLabel(Object& settings, std::string name, std::string_view key, float y) {
  AddCaptionLabel(settings, std::move(name), key, Centre(kLabelX, y, kLabelWidth, kRowHeight), 38).align =
      engine::Label::Align::Left;
}

// The save carried to and from a file: its path, then export and import, and what came of it.
void AddSaveFile(Object& settings) {
  auto& transfer = settings.Add<SaveTransfer>();
  AddRowLabel(settings, "SaveFileLabel", "saveFile", kRowSaveFile);
  auto& field = settings.AddChild("SaveFile").Add<engine::InputField>();
  field.rect = Centre(kControlX, kRowSaveFile, kControlWidth, 64);
  Localize(field, "saveFilePlaceholder");
  transfer.Path = &field;
  auto& exportButton =
      AddCaptionButton(settings, "ExportSave", "exportSave", Centre(kHalfLeftX, kRowSaveButtons, kHalfWidth, 70));
  exportButton.Bind(transfer, "Export");
  auto& importButton =
      AddCaptionButton(settings, "ImportSave", "importSave", Centre(kHalfRightX, kRowSaveButtons, kHalfWidth, 70));
  importButton.Bind(transfer, "Import");
  transfer.ExportButton = &exportButton;
  transfer.ImportButton = &importButton;
  transfer.Status = &AddLabel(settings, "SaveStatus", "", Centre(0, kRowSaveStatus, 920, 36), 28);
}

// The scene's resolution: automatic or fixed, and the scale drawn at now beside it.
void AddSceneResolution(Object& settings, SceneResolution& row) {
  AddRowLabel(settings, "SceneScaleLabel", "sceneScale", kRowSceneScale);
  auto& choice = settings.AddChild("SceneScale").Add<engine::Dropdown>();
  choice.rect = Centre(kControlX - 75.0f, kRowSceneScale, kControlWidth - 150.0f, kRowHeight);
  Localize(choice, "sceneScaleLevels");
  row.choice = &choice;
  row.now = &AddLabel(settings, "SceneScaleNow", "100 %",
                      Centre(kControlX + kControlWidth / 2.0f - 65.0f, kRowSceneScale, 130, kRowHeight), 36);
}

void BuildSettings(Object& settings, Menu& menu, LocalizationManager& language, SoundVolume& sound,
                   SceneResolution& resolution) {
  AddRowLabel(settings, "QualityLabel", "quality", kRowQuality);
  Object& qualityObject = settings.AddChild("Quality");
  auto& quality = qualityObject.Add<engine::Dropdown>();
  quality.rect = Centre(kControlX, kRowQuality, kControlWidth, kRowHeight);
  Localize(quality, "qualityLevels");
  // The choice shows the level the game draws at now; a new choice applies at once.
  quality.value = engine::GetQualityLevel();
  quality.onChanged = [ref = engine::Ref<Menu>(menu)](int) {
    if (ref) ref->checkdropdown();
  };
  menu.quality = &quality;
  AddSceneResolution(settings, resolution);

  AddRowLabel(settings, "LanguageLabel", "language", kRowLanguage);
  auto& russian = AddCaptionButton(settings, "Russian", "languageRussian",
                                   Centre(kHalfLeftX, kRowLanguage, kHalfWidth, kRowHeight));
  russian.Bind(language, "Ru");
  auto& english = AddCaptionButton(settings, "English", "languageEnglish",
                                   Centre(kHalfRightX, kRowLanguage, kHalfWidth, kRowHeight));
  english.Bind(language, "Eng");
  language.RuButton = &russian;
  language.EngButton = &english;

  AddRowLabel(settings, "SoundLabel", "sound", kRowSound);
  Object& volumeObject = settings.AddChild("Volume");
  auto& slider = volumeObject.Add<engine::Slider>();
  slider.rect = Centre(kControlX, kRowSound, kControlWidth, 60);
  sound.slider = &slider;

  AddRowLabel(settings, "LinksLabel", "links", kRowLinks);
  AddCaptionButton(settings, "YouTube", "youTube", Centre(kHalfLeftX, kRowLinks, kHalfWidth, kRowHeight))
      .Bind(menu, "YouTube");
  AddCaptionButton(settings, "Discord", "discord", Centre(kHalfRightX, kRowLinks, kHalfWidth, kRowHeight))
      .Bind(menu, "Discord");
  AddSaveFile(settings);
  AddCaptionButton(settings, "Close", "close", Centre(0, kRowClose, 400, 90)).Bind(menu, "CloseSet");
}

void BuildPromo(Object& hud, CheatMenu& cheat) {
  // The hidden spot: the wallet's coin, pressable but not drawn as a button.
  auto& spot = AddButton(hud, "CoinSpot", "", UiRect{{1.0f, 0.0f}, {0.5f, 0.5f}, {-480.0f, 52.0f}, {64.0f, 64.0f}});
  spot.color = {1.0f, 1.0f, 1.0f, 0.0f};
  spot.Bind(cheat, "Click");

  Object& codes = AddMenuPanel(hud, "PasswordMenu", Centre(0, 0, 820, 460), "promoTitle", -150);
  Object& fieldObject = codes.AddChild("Field");
  auto& field = fieldObject.Add<engine::InputField>();
  field.rect = Centre(0, -30, 640, 90);
  Localize(field, "promoPlaceholder");
  field.onSubmit = [ref = engine::Ref<CheatMenu>(cheat)](const std::string&) {
    if (ref) ref->Enter();
  };
  AddCaptionButton(codes, "Enter", "promoEnter", Centre(-160, 120, 300, 90)).Bind(cheat, "Enter");
  AddCaptionButton(codes, "Close", "close", Centre(160, 120, 300, 90)).Bind(cheat, "Close");

  // The second panel: a million coins in hand for testing the economy. Nothing in the game
  // shows it.
  Object& extra = hud.AddChild("CheatMenuC");
  auto& extraPanel = extra.Add<engine::Panel>();
  extraPanel.rect = Centre(0, 300, 560, 200);
  extraPanel.color = kPanelColor;
  auto& money = AddButton(extra, "Money", "", Centre(-120, 300, 240, 90));
  Localize(money, [] { return std::string("+").append(Money(CheatMenu::kMoneyCoins)); });
  money.Bind(cheat, "Money");
  AddCaptionButton(extra, "Close", "close", Centre(140, 300, 220, 90)).Bind(cheat, "Close");

  cheat.PasswordMenu = &codes;
  cheat.Field = &field;
  cheat.CheatMenuC = &extra;
}

}  // namespace

void AddMenus(Object& hud) {
  const content::Settings& settings = content::Get().settings;
  Object& services = hud.AddChild("Menus");
  auto& language = services.Add<LocalizationManager>();
  auto& menu = services.Add<Menu>();
  menu.YouTubeLink = settings.youTube;
  menu.DiscordLink = settings.discord;
  auto& connection = services.Add<ConnectionChecker>();
  auto& cheat = services.Add<CheatMenu>();
  auto& sound = services.Add<SoundVolume>();
  auto& resolution = services.Add<SceneResolution>();

  AddCaptionButton(hud, "MenuButton", "menu", UiRect{{0.0f, 0.0f}, {0.0f, 0.0f}, {380.0f, 24.0f}, {200.0f, 90.0f}})
      .Bind(menu, "OpenPause");
  AddButton(hud, "MoneyPlus", "+", UiRect{{1.0f, 0.0f}, {1.0f, 0.0f}, {-548.0f, 22.0f}, {84.0f, 64.0f}})
      .Bind(menu, "OpenPlus");

  Object& pause = AddMenuPanel(hud, "Pause", Centre(0, 0, 700, 560), "pause", -190);
  AddCaptionButton(pause, "Close", "continue", Centre(0, -50, 480, 100)).Bind(menu, "ClosePause");
  AddCaptionButton(pause, "Settings", "settings", Centre(0, 80, 480, 100)).Bind(menu, "OpenSet");
  menu.Pause = &pause;

  // Low enough to leave the wallet in view, short enough to stay whole on a wide phone's screen.
  Object& settingsPanel = AddMenuPanel(hud, "Settings", Centre(0, 65, 1000, 810), "settings", kSettingsTop);
  BuildSettings(settingsPanel, menu, language, sound, resolution);
  menu.Settings = &settingsPanel;

  Object& plus = AddMenuPanel(hud, "MoneyPlusMenu", Centre(0, 0, 820, 520), "moneyPlus", -180);
  AddCaptionButton(plus, "Close", "close", Centre(0, 180, 400, 90)).Bind(menu, "ClosePlus");
  menu.MoneyPlusMenu = &plus;

  BuildPromo(hud, cheat);

  // The no-connection cover: the whole screen, over everything, while there is no internet.
  Object& offline = hud.AddChild("NoConnection");
  auto& cover = offline.Add<engine::Panel>();
  cover.rect.fillScreen = true;
  cover.layer = kLayerNoConnection;
  cover.color = {0.03f, 0.04f, 0.06f, 1.0f};
  AddCaptionLabel(offline, "Title", "noConnectionTitle", Centre(0, -60, 1400, 100), 64);
  AddCaptionLabel(offline, "Text", "noConnection", Centre(0, 50, 1400, 80), 40);
  offline.SetActive(false);
  connection.Menu = &offline;
}

}  // namespace portlot::scenes
