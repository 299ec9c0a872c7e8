// "Parking": the garage. Two rows of twelve parking bays face each other across the aisle; the
// object "Canvas" holds the wallet, the banner and the garage display that fills the bays with
// the stored cars. Each bay has its sale zone with a button along the bottom of the screen, and
// the sale panel of the car standing in it. The terminal stands at the end of the aisle.
// The cars' plate and region labels are the scene's only 3D labels, in slot order: the garage
// scenarios read them that way.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/MeshLook.h"
#include "engine/ui/Elements.h"
#include "game/garage/SaveCars.h"
#include "game/garage/SellCar.h"
#include "game/garage/SlotParking.h"
#include "game/scenes/Content.h"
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

constexpr int kPerRow = 12;
constexpr float kBayWidth = 4.0f;
constexpr float kAisle = 5.0f;

// Bay n (0 to 23): its place in the world, and its button in the strip along the bottom.
Object& BuildSlot(engine::Scene& scene, int n, const std::string& slotText) {
  const int row = n / kPerRow, column = n % kPerRow;
  Object& slot = scene.CreateObject("Slot" + std::to_string(n + 1));
  // Seen from the camera behind the first row, bay 1 is on the left, like its button.
  const float x = ((kPerRow - 1) / 2.0f - static_cast<float>(column)) * kBayWidth;
  slot.localPosition = {x, 0.0f, row == 0 ? kAisle : -kAisle};
  // Cars stand nose to the aisle.
  slot.SetLocalEulerAngles({0.0f, row == 0 ? 180.0f : 0.0f, 0.0f});
  auto& sale = slot.Add<SellCar>();
  AddLook(slot, "slot", {0.9f, 0.9f, 0.9f}, {6.0f, kBayWidth - 0.1f, 0.01f});  // the painted bay

  Object& zone = slot.AddChild("SellTrigger");
  // A yellow strip across the bay's aisle end: the car here is for sale.
  AddLook(zone, "zone", {0.95f, 0.85f, 0.2f}, {0.5f, kBayWidth - 0.6f, 0.02f});
  zone.localPosition = {0.0f, 0.0f, 2.6f};
  Button& open = AddButton(zone, "Button", slotText + std::to_string(n + 1),
                           UiRect{{0.0f, 1.0f},
                                  {0.0f, 1.0f},
                                  {40.0f + 152.0f * static_cast<float>(column),
                                   -150.0f + 96.0f * static_cast<float>(row)},
                                  {140.0f, 84.0f}});
  open.Bind(sale, "Open");
  Object& check = zone.AddChild("SellCheck");  // the bay's lamp: lit while its car is for sale
  AddLook(check, "lamp", {0.2f, 0.9f, 0.3f}, {0.2f, 0.2f, 1.2f});
  check.localPosition = {kBayWidth / 2.0f - 0.3f, 0.0f, 0.0f};

  Object& menu = slot.AddChild("Menu");
  auto& panel = menu.Add<engine::Panel>();
  panel.rect = Centre(0, -60, 900, 560);
  panel.color = {0.06f, 0.09f, 0.13f, 0.94f};
  AddLabel(menu, "Title", Caption("yourCar"), Centre(0, -270, 820, 70), 48);
  sale.name = &AddLabel(menu, "Name", "", Centre(0, -180, 820, 60), 40);
  sale.price = &AddLabel(menu, "Price", "", Centre(0, -110, 820, 60), 40);
  sale.pricenumber = &AddLabel(menu, "PriceNumber", "", Centre(0, -40, 820, 60), 40);
  AddButton(menu, "Sell", Caption("sell"), Centre(-160, 100, 280, 110)).Bind(sale, "Sell");
  AddButton(menu, "Close", Caption("close"), Centre(160, 100, 280, 110)).Bind(sale, "Close");

  sale.Menu = &menu;
  sale.Button = &open.GetObject();
  sale.SellTrigger = &zone;
  sale.SellCheck = &check;
  return slot;
}

void BuildParking(engine::Scene& scene) {
  const content::Content& data = content::Get();
  Object& canvas = BuildHud(scene, "Canvas");
  AddLabel(canvas, "Title", Caption(content::text::kParking),
           UiRect{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {700.0f, 70.0f}}, 52);
  auto& parking = canvas.Add<SlotParking>();
  canvas.AddChild("CarsIcons").Add<garage::SaveCars>();

  const content::Place* place = data.FindPlace("Parking");
  AddLook(scene.CreateObject("Ground"), "ground", place ? place->ground : glm::vec3(0.3f),
          {kBayWidth * kPerRow + 12.0f, 1.0f, 2.0f * kAisle + 16.0f});

  const std::string slotText = Caption(content::text::kSlot);
  for (int n = 0; n < SlotParking::kSlots; ++n) {
    parking.Slot.emplace_back(&BuildSlot(scene, n, slotText));
    parking.isFull.push_back(false);
  }
  for (int m = 0; m < content::kModelCount; ++m)
    parking.Car.push_back(CarTemplate(m));

  AddTerminal(scene, {-(kBayWidth * kPerRow / 2.0f + 3.0f), 0.0f, 0.0f});

  // The view over the first bays, from behind them so the plates of their cars face the camera.
  Object& camera = scene.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.kind = "Camera";
  const float firstBays = (kPerRow - 1) / 2.0f * kBayWidth - 1.9f * kBayWidth;
  camera.localPosition = {firstBays, 6.0f, kAisle + 9.5f};
  camera.LookAt({firstBays, 0.6f, kAisle});
}

const bool registered = (engine::World::RegisterScene("Parking", BuildParking), true);

}  // namespace
}  // namespace portlot::scenes
