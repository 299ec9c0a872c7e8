// "Parking": the garage. One row of 24 numbered parking bays in a hall (walls, pillars, a ceiling
// with a lamp over every bay), every car parked nose first so its plate faces the camera; the view
// moves along the row (drag, keys, stick) and each bay's button along the bottom of the screen
// travels with its bay. The object "Canvas" holds the wallet, the banner and the garage display
// that fills the bays with the stored cars; each bay has its sale zone with its button, and the
// sale panel of the car standing in it. The terminal stands past the last bay. The cars' plate and
// region labels are the scene's only 3D labels, in slot order: the garage scenarios read them that
// way.
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLook.h"
#include "engine/ui/Elements.h"
#include "game/content/Content.h"
#include "game/garage/GarageView.h"
#include "game/garage/SaveCars.h"
#include "game/garage/SellCar.h"
#include "game/garage/SlotParking.h"
#include "game/scenes/Hud.h"
#include "game/scenes/Templates.h"
#include "game/scenes/Terminal.h"
#include "game/state/Language.h"
#include "game/state/SaveKeys.h"

namespace portlot::scenes {
namespace {

using engine::Button;
using engine::Object;
using engine::UiRect;
using garage::SellCar;
using garage::SlotParking;

constexpr float kBayWidth = 4.0f;
constexpr int kBays = SlotParking::kSlots;

// Seen from the camera, bay 1 is on the left and the row runs on to the right (toward -x).
float BayAlong(int n) {
  return ((kBays - 1) / 2.0f - static_cast<float>(n)) * kBayWidth;
}

// The camera stands behind the row, as far back and as high as keeps a plate readable.
constexpr float kCameraBack = 8.0f, kCameraHeight = 4.0f;
const glm::vec3 kLookAt{0.0f, 0.8f, 0.0f};
constexpr float kPlateLine = 2.5f;  // where the rear plates stand, along z
constexpr float kFieldOfView = 60.0f;
constexpr float kCeiling = 4.8f;  // above the camera, so the hall's roof closes the view

// Bay n (0 to 23): its place in the world, and its button along the bottom of the screen.
Object& BuildSlot(engine::Scene& scene, int n) {
  Object& slot = scene.CreateObject("Slot" + std::to_string(n + 1));
  slot.localPosition = {BayAlong(n), 0.0f, 0.0f};
  // Cars stand nose first, their plates toward the camera.
  slot.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  auto& sale = slot.Add<SellCar>();
  AddLook(slot, "slot", {0.9f, 0.9f, 0.9f}, {6.0f, kBayWidth - 0.1f, 0.01f});  // the painted bay

  Object& zone = slot.AddChild("SellTrigger");
  // A yellow strip across the bay's aisle end: the car here is for sale.
  AddLook(zone, "zone", {0.95f, 0.85f, 0.2f}, {0.5f, kBayWidth - 0.6f, 0.02f});
  zone.localPosition = {0.0f, 0.0f, 2.6f};
  // Placed along the bottom under its bay by the view, which moves it with the bay.
  Button& open = AddButton(zone, "Button", "", UiRect{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {220.0f, 90.0f}});
  open.Bind(sale, "Open");
  Localize(open, [n] { return Caption(content::text::kSlot) + std::to_string(n + 1); });
  Object& check = zone.AddChild("SellCheck");  // the bay's lamp: lit while its car is for sale
  AddLook(check, "lamp", {0.2f, 0.9f, 0.3f}, {0.2f, 0.2f, 1.2f});
  check.localPosition = {kBayWidth / 2.0f - 0.3f, 0.0f, 0.0f};

  Object& menu = slot.AddChild("Menu");
  auto& panel = menu.Add<engine::Panel>();
  panel.rect = Centre(0, -60, 900, 560);
  panel.color = {0.06f, 0.09f, 0.13f, 0.94f};
  AddCaptionLabel(menu, "Title", "yourCar", Centre(0, -270, 820, 70), 48);
  sale.name = &AddLabel(menu, "Name", "", Centre(0, -180, 820, 60), 40);
  sale.price = &AddLabel(menu, "Price", "", Centre(0, -110, 820, 60), 40);
  sale.pricenumber = &AddLabel(menu, "PriceNumber", "", Centre(0, -40, 820, 60), 40);
  AddCaptionButton(menu, "Sell", "sell", Centre(-160, 100, 280, 110)).Bind(sale, "Sell");
  AddCaptionButton(menu, "Close", "close", Centre(160, 100, 280, 110)).Bind(sale, "Close");

  sale.Menu = &menu;
  sale.Button = &open.GetObject();
  sale.SellTrigger = &zone;
  sale.SellCheck = &check;
  return slot;
}

void BuildParking(engine::Scene& scene) {
  const content::Content& data = content::Get();
  Object& canvas = BuildHud(scene, "Canvas");
  AddCaptionLabel(canvas, "Title", content::text::kParking,
                  UiRect{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {700.0f, 70.0f}}, 52);
  auto& parking = canvas.Add<SlotParking>();
  canvas.AddChild("CarsIcons").Add<garage::SaveCars>();

  const content::Place* place = data.FindPlace("Parking");
  AddLook(scene.CreateObject("Ground"), "ground", place ? place->ground : glm::vec3(0.3f),
          {kBayWidth * kBays + 24.0f, 1.0f, 30.0f});
  // The hall around the row: walls, pillars, the ceiling and its lights (drawn only).
  AddLook(scene.CreateObject("Hall"), "garage", {0.62f, 0.62f, 0.6f}, {kBayWidth * kBays, kCeiling, 1.0f});

  Object& camera = scene.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.kind = "Camera";
  camera.Add<engine::Camera>().fieldOfView = kFieldOfView;
  auto& view = camera.Add<garage::GarageView>();
  for (int n = 0; n < kBays; ++n) {
    Object& slot = BuildSlot(scene, n);
    parking.Slot.emplace_back(&slot);
    parking.isFull.push_back(false);
    view.bayAlong.push_back(BayAlong(n));
    view.Buttons.emplace_back(slot.Get<SellCar>()->Button->Get<Button>());
  }
  for (int m = 0; m < content::kModelCount; ++m)
    parking.Car.push_back(CarTemplate(m));

  AddTerminal(scene, {BayAlong(kBays - 1) - kBayWidth - 2.0f, 0.0f, 0.0f});

  // The view starts on the first bays; it reaches from there to the last ones. A metre along
  // the row at the plates' distance makes this many reference pixels on the screen.
  camera.localPosition = {0.0f, kCameraHeight, kCameraBack};
  camera.LookAt(kLookAt);
  const float plateDistance = glm::length(glm::vec2(kCameraBack - kPlateLine, kCameraHeight - 0.5f));
  view.buttonsPerMetre =
      engine::kReferenceHeight / (2.0f * plateDistance * std::tan(glm::radians(kFieldOfView) * 0.5f));
  view.maxAlong = BayAlong(0) - kBayWidth;
  view.minAlong = BayAlong(kBays - 1) + kBayWidth;
  view.along = view.maxAlong;
}

const bool parkingRegistered = (engine::World::RegisterScene("Parking", BuildParking), true);

}  // namespace
}  // namespace portlot::scenes
