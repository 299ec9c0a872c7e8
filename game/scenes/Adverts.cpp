#include "game/scenes/Adverts.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/ads/HouseScreen.h"
#include "engine/ui/Elements.h"
#include "game/content/Content.h"
#include "game/scenes/Hud.h"
#include "game/state/SaveKeys.h"
#include "game/terminal/Drive.h"
#include "game/terminal/PC.h"
#include "game/ui/MobAdsBackup.h"
#include "game/ui/MobAdsRewarded.h"
#include "game/ui/MobAdsSimple.h"

namespace portlot::scenes {

using engine::Object;
using engine::UiRect;

void AddAdverts(Object& hud) {
  const content::AdvertSettings& ids = content::Get().adverts;
  Object& adverts = hud.AddChild("Adverts");
  adverts.Add<MobAdsSimple>(ids.firstAdUnitId, ids.firstKeyword);
  adverts.Add<MobAdsBackup>(ids.secondInterstitialBlockId);
  auto& rewarded = adverts.Add<MobAdsRewarded>(ids.secondRewardedBlockId);

  // The offer under the wallet and the photo button, and on the money-plus panel, shown only
  // while an advert is ready to be watched.
  auto offer = [&](Object& parent, const char* name, const UiRect& rect) -> Object& {
    auto& button = AddCaptionButton(parent, name, "rewardOffer", rect);
    button.color = {0.13f, 0.58f, 0.3f, 1.0f};
    button.Bind(rewarded, "ShowRewardedAd");
    button.GetObject().SetActive(false);
    return button.GetObject();
  };
  rewarded.Button = &offer(hud, "RewardedOffer", UiRect{{1.0f, 0.0f}, {1.0f, 0.0f}, {-16.0f, 384.0f}, {420.0f, 84.0f}});
  if (Object* plus = hud.FindChild("MoneyPlusMenu"))
    rewarded.Button2 = &offer(*plus, "RewardedOffer", Centre(0, 10, 620, 110));
}

namespace {

// A part of an advert's picture: a rectangle placed from the picture's centre.
UiRect At(const UiRect& area, float x, float y, float w, float h) {
  return UiRect{area.anchor, {0.5f, 0.5f}, {area.position.x + x, area.position.y + y}, {w, h}};
}

void Box(Object& parent, const UiRect& area, float x, float y, float w, float h, glm::vec4 color) {
  auto& panel = parent.AddChild("Box").Add<engine::Panel>();
  panel.rect = At(area, x, y, w, h);
  panel.color = color;
}

void Sprite(Object& parent, const UiRect& area, const char* sprite, float x, float y, float w, float h,
            glm::vec4 tint) {
  auto& image = parent.AddChild("Sprite").Add<engine::Image>();
  image.sprite = sprite;
  image.rect = At(area, x, y, w, h);
  image.color = tint;
}

// The garage: three bays under the lights, a car in each, and the count of bays.
void Garage(Object& p, const UiRect& a) {
  Box(p, a, 0, 60, 1200, 440, {0.16f, 0.18f, 0.22f, 1.0f});
  for (int i = 0; i < 4; ++i)
    Box(p, a, -540.0f + 360.0f * static_cast<float>(i), 80, 14, 380, {0.95f, 0.85f, 0.3f, 1.0f});
  const std::array<glm::vec4, 3> paint{{{0.85f, 0.2f, 0.2f, 1}, {0.25f, 0.55f, 0.95f, 1}, {0.95f, 0.95f, 0.95f, 1}}};
  for (int i = 0; i < 3; ++i)
    Sprite(p, a, "car", -360.0f + 360.0f * static_cast<float>(i), 130, 300, 170, paint[static_cast<size_t>(i)]);
  Box(p, a, 0, -210, 220, 120, {0.2f, 0.45f, 0.9f, 1.0f});
  auto& sign = p.AddChild("Sign").Add<engine::Label>();
  sign.text = "P 24";
  sign.rect = At(a, 0, -210, 220, 120);
  sign.fontSize = 80.0f;
}

// The places: a sunny sky over the sand, containers standing ready.
void Places(Object& p, const UiRect& a) {
  Box(p, a, 0, -60, 1200, 440, {0.45f, 0.72f, 0.95f, 1.0f});
  Box(p, a, 0, 200, 1200, 160, {0.9f, 0.75f, 0.45f, 1.0f});
  Sprite(p, a, "coin", 420, -170, 160, 160, {1.0f, 1.0f, 0.6f, 1.0f});
  const std::array<glm::vec4, 3> colors{{{0.8f, 0.25f, 0.2f, 1}, {0.2f, 0.5f, 0.8f, 1}, {0.25f, 0.6f, 0.3f, 1}}};
  for (int i = 0; i < 3; ++i)
    Box(p, a, -380.0f + 300.0f * static_cast<float>(i), 90, 260, 150, colors[static_cast<size_t>(i)]);
  Sprite(p, a, "car", -300, 200, 260, 140, {0.1f, 0.1f, 0.12f, 1.0f});
}

// The marathon: ten steps up to the prize.
void Marathon(Object& p, const UiRect& a) {
  for (int i = 0; i < 10; ++i) {
    const float h = 40.0f + 36.0f * static_cast<float>(i);
    const float t = static_cast<float>(i) / 9.0f;
    Box(p, a, -495.0f + 110.0f * static_cast<float>(i), 250.0f - h * 0.5f, 96, h,
        {0.35f + 0.6f * t, 0.3f + 0.4f * t, 0.85f - 0.6f * t, 1.0f});
  }
  Sprite(p, a, "crystal", 495, -200, 130, 130, {1, 1, 1, 1});
  Sprite(p, a, "coin", 280, -160, 90, 90, {1, 1, 1, 1});
  Sprite(p, a, "key", -380, -150, 160, 90, {1, 1, 1, 1});
}

// The driving scene: a car on the harbour track, the chequered flag ahead.
void Driving(Object& p, const UiRect& a) {
  Box(p, a, 0, 80, 1200, 300, {0.2f, 0.21f, 0.23f, 1.0f});
  for (int i = 0; i < 6; ++i)
    Box(p, a, -500.0f + 200.0f * static_cast<float>(i), 80, 110, 16, {0.95f, 0.95f, 0.95f, 1.0f});
  Sprite(p, a, "car", -150, 30, 460, 250, {0.9f, 0.15f, 0.15f, 1.0f});
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      Box(p, a, 380.0f + 50.0f * static_cast<float>(col), -200.0f + 50.0f * static_cast<float>(row), 50, 50,
          (row + col) % 2 ? glm::vec4(0.05f, 0.05f, 0.05f, 1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
  Box(p, a, 352, -100, 8, 300, {0.8f, 0.8f, 0.8f, 1.0f});
}

struct Creative {
  const char* name;
  const char* title;
  const char* text;
  glm::vec4 background;
  void (*picture)(Object&, const UiRect&);
};
constexpr std::array<Creative, 4> kCreatives{{
    {"garage", "houseAdGarage", "houseAdGarageText", {0.07f, 0.1f, 0.16f, 1.0f}, Garage},
    {"places", "houseAdPlaces", "houseAdPlacesText", {0.55f, 0.32f, 0.12f, 1.0f}, Places},
    {"marathon", "houseAdMarathon", "houseAdMarathonText", {0.22f, 0.1f, 0.32f, 1.0f}, Marathon},
    {"driving", "houseAdDriving", "houseAdDrivingText", {0.06f, 0.25f, 0.14f, 1.0f}, Driving},
}};

enum CreativeIndex { kGarageAdvert = 0, kPlacesAdvert = 1, kMarathonAdvert = 2, kDrivingAdvert = 3 };

// A Russian place name inside a list starts with a small letter ("Пустыня, аэропорт"); an English
// one keeps its capital.
std::string InList(const std::string& name, bool russian, bool first) {
  std::string out = name;
  if (!russian || first || out.size() < 2) return out;
  const auto lead = static_cast<unsigned char>(out[0]), next = static_cast<unsigned char>(out[1]);
  if (lead == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А to П
    out[1] = static_cast<char>(next + 0x20);
  } else if (lead == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р to Я
    out[0] = static_cast<char>(0xD1);
    out[1] = static_cast<char>(next - 0x20);
  }
  return out;
}

// The places on sale at the computer that the player does not own yet, as the advert names them.
std::string PlacesToBuy() {
  const bool russian = InRussian();
  const auto& places = content::Get().places;
  std::string list;
  for (size_t i = 0; i < places.size(); ++i) {
    const content::Place& place = places[i];
    if (place.price <= 0 || place.prize != 0 || place.owned || static_cast<int>(i) == PC::kParkingIndex) continue;
    if (engine::Prefs().HasKey(keys::BuyPlace(static_cast<int>(i) + 1))) continue;
    list += (list.empty() ? "" : ", ") + InList(place.Name(russian), russian, list.empty());
  }
  return list;
}

// The house adverts never offer what the player already has: the garage once bought, the places
// once all of them are, the driving scene once the marathon's key is won.
bool AdvertShows(int index) {
  if (!engine::Engine::Exists()) return true;
  engine::Store& prefs = engine::Prefs();
  switch (index) {
    case kGarageAdvert:
      return !prefs.HasKey(keys::BuyPlace(PC::kParkingIndex + 1));
    case kPlacesAdvert:
      return !PlacesToBuy().empty();
    case kDrivingAdvert:
      return !prefs.HasKey(keys::Prize(Drive::kDrivePrize));
    default:
      return true;
  }
}

std::string AdvertText(int index, const Creative& c) {
  if (index != kPlacesAdvert) return Caption(c.text);
  return fmt::format(fmt::runtime(Caption(c.text)), fmt::arg("places", PlacesToBuy()));
}

engine::ads::HouseCreatives HouseAdverts() {
  engine::ads::HouseCreatives out;
  for (const Creative& c : kCreatives)
    out.names.push_back(c.name);
  out.make = [](int index, bool rewarded) {
    const size_t at = static_cast<size_t>(index) % kCreatives.size();
    const Creative& c = kCreatives[at];
    // A rewarded advert tells the player what watching it to the end pays.
    return engine::ads::HouseCreative{Caption(c.title),
                                      rewarded ? Caption("rewardedAdText") : AdvertText(static_cast<int>(at), c),
                                      c.background, c.picture};
  };
  out.shows = AdvertShows;
  out.mark = "AD";
  out.close = "\u00d7";
  // A watched rewarded advert is worth coins to the game (what it pays is the game's to say).
  out.reward = {1, "coins"};
  return out;
}

// The house network serves these; they are the game's own, so they are advertsRegistered at start-up.
const bool advertsRegistered = (engine::ads::RegisterHouseCreatives(HouseAdverts()), true);

}  // namespace
}  // namespace portlot::scenes
