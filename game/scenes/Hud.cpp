#include "game/scenes/Hud.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/render/MeshLook.h"
#include "game/content/Content.h"
#include "game/scenes/Adverts.h"
#include "game/scenes/Marathon.h"
#include "game/state/Language.h"
#include "game/state/SaveKeys.h"

#include "game/player/PhotoMode.h"
#include "game/state/Announcement.h"
#include "game/state/CoinText.h"
#include "game/state/DiamondsText.h"
#include "game/state/FreeSlots.h"
#include "game/state/KeyText.h"
#include "game/state/Quantity.h"
#include "game/state/SaveWarning.h"
#include "game/state/Stats.h"

namespace portlot::scenes {

using engine::Label;
using engine::Object;
using engine::UiRect;

bool InRussian() {
  return ShownLanguage() == Lang::Russian;
}

// Numbers and money inside the text follow the language it is being made in.
TextPair InBothLanguages(const std::function<std::string()>& make) {
  TextPair both;
  {
    MakingTextIn russian(Lang::Russian);
    both.ru = make();
  }
  MakingTextIn english(Lang::English);
  both.en = make();
  return both;
}

std::string Caption(std::string_view key) {
  return content::Get().texts.Text(key, InRussian());
}

UiRect Centre(float x, float y, float w, float h) {
  return UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}};
}

engine::Button& AddButton(Object& parent, std::string name, std::string text, const UiRect& rect) {
  auto& b = parent.AddChild(std::move(name)).Add<engine::Button>();
  b.text = std::move(text);
  b.rect = rect;
  return b;
}

Object& AddLook(Object& o, const char* shape, glm::vec3 color, glm::vec3 size) {
  auto& look = o.Add<engine::MeshLook>();
  look.shape = shape;
  look.color = color;
  look.size = size;
  return o;
}

Label& AddLabel(Object& parent, std::string name, std::string text, const UiRect& rect, float fontSize) {
  Object& o = parent.AddChild(std::move(name));
  auto& label = o.Add<Label>();
  label.text = std::move(text);
  label.rect = rect;
  label.fontSize = fontSize;
  return label;
}

portlot::TextLanguage& Localize(engine::UiElement& element, std::string_view key) {
  const auto& texts = content::Get().texts;
  return Localize(element, texts.Text(key, true), texts.Text(key, false));
}

portlot::TextLanguage& Localize(engine::UiElement& element, std::string textRu, std::string textEng) {
  auto& language = element.GetObject().Add<portlot::TextLanguage>();
  language.text = &element;
  SetElementText(element, InRussian() ? textRu : textEng);
  language.textRu = std::move(textRu);
  language.textEng = std::move(textEng);
  return language;
}

portlot::TextLanguage& Localize(engine::UiElement& element, const std::function<std::string()>& make) {
  TextPair both = InBothLanguages(make);
  return Localize(element, std::move(both.ru), std::move(both.en));
}

portlot::TMPLanguage& Localize(engine::Label3D& label, const std::function<std::string()>& make) {
  TextPair both = InBothLanguages(make);
  return Localize(label, std::move(both.ru), std::move(both.en));
}

portlot::TMPLanguage& Localize(engine::Label3D& label, std::string textRu, std::string textEng) {
  auto& language = label.GetObject().Add<portlot::TMPLanguage>();
  language.text = &label;
  label.text = InRussian() ? textRu : textEng;
  language.textRu = std::move(textRu);
  language.textEng = std::move(textEng);
  return language;
}

engine::Button& AddCaptionButton(Object& parent, std::string name, std::string_view key, const UiRect& rect) {
  engine::Button& b = AddButton(parent, std::move(name), "", rect);
  Localize(b, key);
  return b;
}

Label& AddCaptionLabel(Object& parent, std::string name, std::string_view key, const UiRect& rect, float fontSize) {
  Label& l = AddLabel(parent, std::move(name), "", rect, fontSize);
  Localize(l, key);
  return l;
}

Object& BuildHud(engine::Scene& scene, const std::string& name) {
  Object& hud = scene.CreateObject(name);
  hud.Add<FreeSlots>();
  hud.Add<Quantity>();
  hud.Add<PlayClock>();

  // Wallet along the top right: coins, crystals, keys, each with its picture, on a dark strip
  // that keeps them readable over the sky.
  auto& back = hud.AddChild("WalletBack").Add<engine::Panel>();
  back.rect = UiRect{{1.0f, 0.0f}, {1.0f, 0.0f}, {-16.0f, 14.0f}, {520.0f, 196.0f}};
  back.color = {0.04f, 0.06f, 0.09f, 0.55f};
  auto wallet = [&](const char* objectName, const char* sprite, float y) -> Label& {
    Label& l = AddLabel(hud, objectName, "", UiRect{{1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, y}, {420.0f, 56.0f}}, 40.0f);
    l.align = Label::Align::Right;
    auto& icon = hud.AddChild(std::string(objectName) + "Icon").Add<engine::Image>();
    icon.sprite = sprite;
    icon.rect = UiRect{{1.0f, 0.0f}, {0.5f, 0.5f}, {-480.0f, y + 28.0f}, {44.0f, 44.0f}};
    return l;
  };
  wallet("CoinText", "coin", 24.0f).GetObject().Add<CoinText>();
  wallet("DiamondsText", "crystal", 84.0f).GetObject().Add<DiamondsText>();
  wallet("KeyText", "key", 144.0f).GetObject().Add<KeyText>();

  // The banner across the top middle, hidden until a message comes: below the income timer's
  // strip and narrow enough to pass between the buttons down both sides, so a sale's message
  // never hides the countdown, on a laptop, a wide phone or a small netbook screen.
  Object& holder = hud.AddChild("Announcement");
  auto& banner = holder.Add<Announcement>();
  Object& menu = holder.AddChild("AnnouncementMenu");
  auto& panel = menu.Add<engine::Panel>();
  panel.rect = UiRect{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 290.0f}, {960.0f, 110.0f}};
  // Opaque, and above every menu: a message is always readable, never mixed with what is behind.
  panel.color = {0.05f, 0.08f, 0.12f, 1.0f};
  panel.layer = engine::kLayerBanner;
  Label& text = AddLabel(menu, "AnnouncementText", "", panel.rect, 40.0f);
  banner.AnnouncementMenu = &menu;
  banner.AnnouncementText = &text;

  AddMarathon(hud);

  // Along the bottom middle, only while the game cannot save: the player must know that
  // progress is not being kept, and why.
  Object& warningHolder = hud.AddChild("SaveWarning");
  auto& warning = warningHolder.Add<SaveWarning>();
  Object& strip = warningHolder.AddChild("SaveWarningStrip");
  auto& stripPanel = strip.Add<engine::Panel>();
  stripPanel.rect = UiRect{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {1000.0f, 90.0f}};
  stripPanel.color = {0.45f, 0.06f, 0.04f, 0.9f};
  warning.Strip = &strip;
  warning.Text = &AddLabel(strip, "SaveWarningText", "", stripPanel.rect, 30.0f);
  strip.SetActive(false);

  // Photo mode under the wallet: the button (or P) frees the camera and brings it back.
  const content::PhotoMode& free = content::Get().photoMode;
  auto& photo = hud.Add<PhotoMode>();
  photo.speed = free.speed;
  photo.xSensitivity = free.xSensitivity;
  photo.ySensitivity = free.ySensitivity;
  const UiRect photoRect{{1.0f, 0.0f}, {1.0f, 0.0f}, {-16.0f, 290.0f}, {240.0f, 84.0f}};
  auto& enterPhoto = AddCaptionButton(hud, "PhotoButton", content::text::kPhoto, photoRect);
  enterPhoto.Bind(photo, "Toggle");
  // In the same place while the camera flies, in the colour of a mode that is on.
  auto& leavePhoto = AddCaptionButton(hud, "PhotoBackButton", content::text::kPhotoBack, photoRect);
  leavePhoto.color = {0.86f, 0.46f, 0.1f, 1.0f};
  leavePhoto.Bind(photo, "Toggle");
  // Below it, the photo of the view as it is. Both stay over the bare scene, with the banner.
  auto& savePhoto = AddCaptionButton(hud, "PhotoSaveButton", "photoSave",
                                     UiRect{{1.0f, 0.0f}, {1.0f, 0.0f}, {-16.0f, 390.0f}, {240.0f, 84.0f}});
  savePhoto.Bind(photo, "Save");
  leavePhoto.layer = savePhoto.layer = engine::kLayerPhoto;
  photo.EnterButton = &enterPhoto.GetObject();
  photo.LeaveButton = &leavePhoto.GetObject();
  photo.SaveButton = &savePhoto.GetObject();
  AddMenus(hud);
  AddAdverts(hud);
  return hud;
}

}  // namespace portlot::scenes
