/*
 * Supplies what sets the crystal container apart from the shared purchase code: its scene setup,
 * its car draw, the counters it touches and its reveal log. OnCreate puts the scene objects in
 * their starting state and OnFrame keeps the language string current for lang(). PickCar,
 * KindCounters and Revealed are private hooks, opened to CarOffer and CarPurchase by friendship.
 * The registration at the end gives the engine access to the members by name.
 */
#include "game/yard/ContainerEx.h"

#include "engine/Engine.h"
#include "game/marathon/Marafon.h"
#include "game/state/SaveKeys.h"

namespace portlot {

void ContainerEx::OnCreate() {
  // Lot's Dispawner tests this flag when a container's time runs out. While it is true, the lot
  // waits one second and starts another full lifetime, so clearing the flag does not free the lot
  // at once.
  Opening = true;  // never removed from its lot until its car is sold or delivered
  ShowObject(ButtonSell, false);
  ShowObject(Zakrivashka, false);
  ShowObject(SellMenu, false);
  ShowObject(ObjectTexts2, false);
  // The lookup overwrites any Player loaded through the registered field.
  Player = engine::GetWorld().FindWithTag("Player");
}

// Reading the setting each frame lets a language switch reach lang() without an event.
void ContainerEx::OnFrame() {
  language = engine::Prefs().GetString(keys::kLanguage);
}

// The crystal container draws its car evenly as the doors open; the roll table is not used.
int ContainerEx::PickCar() const {
  // The upper bound is excluded, so this gives 0 to 5 whatever the length of the list. With four
  // cars, draws 3, 4 and 5 all fall on the last one, which CrystalOdds shows as a share of 3 out
  // of 6. OddsPanel passes the same kChoices to CrystalOdds, so a change to this draw must be made
  // there too, or the shown chances stop matching.
  return engine::Rand().Range(0, kChoices);
}

// A span owns nothing, so the array has to be static to outlive the call. Each entry ties a
// Marafon member to its own save key; keep the two in step when adding one.
std::span<const KindCounter> ContainerEx::KindCounters() {
  static constexpr KindCounter kinds[] = {{&Marafon::OpenReContainers, keys::kOpenReContainers},
                                          {&Marafon::OpenVoContainers, keys::kOpenVoContainers}};
  return kinds;
}

// The crystal reveal marks its steps in the debug log, once per reveal; no price class counts it.
void ContainerEx::Revealed(const CarsPrefabsEx&) {
  engine::DebugLog("nol");
  engine::DebugLog("odin");
  engine::DebugLog("dwa");
}

namespace {
// The constant exists for the side effect of its initialiser, which registers the class. B,
// numberplate, region and NumberCost are functions returning references into GameState::Current(),
// hence Static and not Field.
const auto reflectedContainerEx = engine::Reflect<ContainerEx>("ContainerEx")
                                      .Field("ContNum", &ContainerEx::ContNum)
                                      .Field("N", &ContainerEx::N)
                                      .Field("ObjectTexts1", &ContainerEx::ObjectTexts1)
                                      .Field("ObjectTexts2", &ContainerEx::ObjectTexts2)
                                      .Field("animation", &ContainerEx::animation)
                                      .Field("ButtonBuy", &ContainerEx::ButtonBuy)
                                      .Field("Opredelator", &ContainerEx::Opredelator)
                                      .Field("BuyMenu", &ContainerEx::BuyMenu)
                                      .Field("Zakrivashka", &ContainerEx::Zakrivashka)
                                      .Field("ButtonSell", &ContainerEx::ButtonSell)
                                      .Field("SellMenu", &ContainerEx::SellMenu)
                                      .Field("price", &ContainerEx::price)
                                      .Field("priceN", &ContainerEx::priceN)
                                      .Field("SellName", &ContainerEx::SellName)
                                      .Field("SellCost", &ContainerEx::SellCost)
                                      .Field("SellTotal", &ContainerEx::SellTotal)
                                      .Field("name", &ContainerEx::name)
                                      .Field("Player", &ContainerEx::Player)
                                      .Field("TeleportPos", &ContainerEx::TeleportPos)
                                      .Field("Burst", &ContainerEx::Burst)
                                      .Field("language", &ContainerEx::language)
                                      .Field("car", &ContainerEx::car)
                                      .Field("Opening", &ContainerEx::Opening)
                                      .Field("OpenedO", &ContainerEx::OpenedO)
                                      .Static("B", &ContainerEx::B)
                                      .Static("numberplate", &ContainerEx::numberplate)
                                      .Static("region", &ContainerEx::region)
                                      .Static("NumberCost", &ContainerEx::NumberCost)
                                      .Method("Open", &ContainerEx::Open)
                                      .Method("Close", &ContainerEx::Close)
                                      .Method("Buy", &ContainerEx::Buy)
                                      .Method("OpenSell", &ContainerEx::OpenSell)
                                      .Method("CloseSell", &ContainerEx::CloseSell)
                                      .Method("Sell", &ContainerEx::Sell)
                                      .Method("Take", &ContainerEx::Take);
}

}  // namespace portlot
