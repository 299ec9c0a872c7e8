#include "game/scenes/Adverts.h"

#include <array>

#include "engine/ads/HouseScreen.h"
#include "engine/ui/Elements.h"
#include "game/content/Content.h"
#include "game/scenes/Hud.h"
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

engine::ads::HouseCreatives HouseAdverts() {
  engine::ads::HouseCreatives out;
  for (const Creative& c : kCreatives)
    out.names.push_back(c.name);
  out.make = [](int index, bool rewarded) {
    const Creative& c = kCreatives[static_cast<size_t>(index) % kCreatives.size()];
    // A rewarded advert tells the player what watching it to the end pays.
    return engine::ads::HouseCreative{Caption(c.title), Caption(rewarded ? "rewardedAdText" : c.text), c.background,
                                      c.picture};
  };
  out.mark = "AD";
  out.close = "\u00d7";
  // A watched rewarded advert is worth coins to the game (what it pays is the game's to say).
  out.reward = {1, "coins"};
  return out;
}

// The house network serves these; they are the game's own, so they are registered at start-up.
const bool registered = (engine::ads::RegisterHouseCreatives(HouseAdverts()), true);

}  // namespace
}  // namespace portlot::scenes
