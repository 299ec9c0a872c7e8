// "Port": the main yard. Coin lots along the quay, the crystal lots at its end, the plate
// generator and the roll table, the character, the wallet and the banner, and the yard's dressing
// around them.
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshLook.h"
#include "engine/ui/Elements.h"
#include "game/content/Content.h"
#include "game/marathon/MarafonPrizes.h"
#include "game/scenes/DriveGate.h"
#include "game/scenes/Hud.h"
#include "game/scenes/PortPlayer.h"
#include "game/scenes/Terminal.h"
#include "game/scenes/Yard.h"
#include "game/timers/SimpleTimer.h"
#include "game/timers/SimpleTimerTip.h"

namespace portlot::scenes {
namespace {

using engine::Object;

constexpr int kCoinLots = 6;
constexpr float kLotSpacing = 9.0f;

// The welcome tip of a run's first ten seconds in the yard, with its countdown.
void AddYardTip(Object& canvas) {
  Object& tip = canvas.AddChild("YardTip");
  tip.Add<SimpleTimerTip>();
  auto& panel = tip.Add<engine::Panel>();
  panel.rect = engine::UiRect{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -200.0f}, {960.0f, 110.0f}};
  panel.color = {0.05f, 0.08f, 0.12f, 0.8f};
  AddCaptionLabel(tip, "Text", "yardTip",
                  engine::UiRect{{0.5f, 1.0f}, {0.5f, 1.0f}, {-70.0f, -200.0f}, {780.0f, 100.0f}}, 32);
  engine::Label& countdown =
      AddLabel(tip, "SimpleTimer", "00 : 10",
               engine::UiRect{{0.5f, 1.0f}, {0.5f, 1.0f}, {400.0f, -200.0f}, {140.0f, 100.0f}}, 38);
  countdown.GetObject().Add<SimpleTimer>().TextT = &countdown;
}

// The yard's dressing: its ground markings and its props (stack blocks, floodlight masts, the side
// fences and the gate), drawn as two models, and the solid ground of what stands inside the
// fences. The blocks and masts stand where the scenery draws them, clear of the lots, their
// fronts and the walk between them.
void AddYardDressing(engine::Scene& scene, glm::vec3 groundSize) {
  AddLook(scene.CreateObject("YardMarks"), "yard:marks", {1.0f, 1.0f, 1.0f}, groundSize);
  AddLook(scene.CreateObject("YardProps"), "yard:props", {1.0f, 1.0f, 1.0f}, groundSize);
  const float hx = groundSize.x * 0.5f;
  auto solid = [&scene](const char* name, glm::vec3 at, glm::vec3 size) {
    Object& o = scene.CreateObject(name);
    o.localPosition = at;
    o.Add<engine::Collider>().Box(size, {0.0f, size.y * 0.5f, 0.0f});
  };
  // Three columns by five rows of stacks in the west, two by five in the east.
  solid("StacksWest", {-hx + 3.0f + 9.4f, 0.0f, 9.0f + 6.625f}, {18.8f, 7.8f, 13.25f});
  solid("StacksEast", {hx - 16.0f + 6.2f, 0.0f, 9.0f + 6.625f}, {12.4f, 7.8f, 13.25f});
  const glm::vec3 masts[] = {
      {-hx + 22.5f, 0.0f, 8.0f}, {hx - 17.0f, 0.0f, 8.0f}, {-hx + 1.5f, 0.0f, -30.0f}, {hx - 1.5f, 0.0f, -30.0f}};
  for (const glm::vec3& at : masts)
    solid("Mast", at, {0.6f, 18.0f, 0.6f});
  // The gantry's four legs over the stacking ground and the truck on the quay lane.
  for (float dx : {0.0f, 7.0f})
    for (float dz : {0.0f, 10.0f})
      solid("GantryLeg", {4.5f + dx, 0.0f, 11.4f + dz}, {0.8f, 11.0f, 2.4f});
  solid("Truck", {-12.0f - 1.0f, 0.0f, groundSize.z * 0.5f - 14.5f}, {12.6f, 3.9f, 2.6f});
}

// The champion's mural on the quay: the decoration of the marathon's ninth prize.
Object& AddOboi(engine::Scene& scene) {
  Object& mural = AddLook(scene.CreateObject("Oboi"), "mural", {0.95f, 0.55f, 0.1f}, {14.0f, 0.3f, 5.0f});
  mural.localPosition = {0.0f, 0.0f, -22.0f};
  Object& title = mural.AddChild("Title");
  title.localPosition = {0.0f, 3.2f, 0.2f};
  title.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  auto& text = title.Add<engine::Label3D>();
  Localize(text, [] { return Caption("marathonChampion"); });
  text.height = 0.9f;
  return mural;
}

void BuildPort(engine::Scene& scene) {
  const content::Content& data = content::Get();
  Object& canvas = BuildHud(scene, "Canvas");
  AddYardTip(canvas);

  AddLook(scene.CreateObject("Ground"), "ground", {0.42f, 0.44f, 0.46f}, {120.0f, 1.0f, 80.0f});
  Object& water = AddLook(scene.CreateObject("Water"), "water", {0.1f, 0.3f, 0.45f}, {200.0f, 1.0f, 120.0f});
  // The harbour's scenery around the yard: quay wall, cranes, stacked containers (drawn only).
  AddLook(scene.CreateObject("Quay"), "quay", {0.42f, 0.44f, 0.46f}, {120.0f, 1.0f, 80.0f});
  AddLook(scene.CreateObject("Land"), "apron", {0.42f, 0.44f, 0.46f}, {120.0f, 1.0f, 80.0f});
  water.localPosition = {0.0f, -1.5f, 70.0f};

  Object& player = BuildPortPlayer(scene);
  AddBackStacks(scene, {120.0f, 1.0f, 80.0f});
  AddYardDressing(scene, {120.0f, 1.0f, 80.0f});

  AddYardGame(scene, {-8.0f, 2.0f, -16.0f});

  // One crystal lot per crystal kind, at the far end of the quay.
  std::vector<int> crystalKinds;
  for (const content::CrystalKind& kind : data.crystalKinds)
    crystalKinds.push_back(kind.contNum);
  AddLots(scene, player, data.coinTemplates, kCoinLots, crystalKinds, {-kLotSpacing * kCoinLots / 2.0f, 0.0f, 0.0f},
          kLotSpacing);
  AddTerminal(scene, {8.0f, 0.0f, -16.0f});  // the computer by the yard gate
  AddDriveGate(scene);
  canvas.FindChild("Marafon")->Get<MarafonPrizes>()->Oboi = &AddOboi(scene);
}

const bool portRegistered = (engine::World::RegisterScene("Port", BuildPort), true);

}  // namespace
}  // namespace portlot::scenes
