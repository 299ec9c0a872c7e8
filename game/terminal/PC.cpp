/*
 * Runs the terminal: its panels, the buying of places and the garage, and the journey to a chosen
 * place. A purchase passes Affords, takes the coins, hides its buy button and saves the new
 * balance and the ownership key, which OnCreate looks for when a terminal next comes up. A journey
 * goes from a Choose method through the shared Choose into the LoadScene routine, and ends when
 * PressToScene lets the loaded scene take over. Button lists count from 0, while stored place
 * numbers count from 1.
 */
#include "game/terminal/PC.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/marathon/Marafon.h"
#include "game/state/Announcement.h"
#include "game/state/CoinText.h"
#include "game/state/FreeSlots.h"
#include "game/state/Language.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"

namespace portlot {

namespace {
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

void ShowAt(const std::vector<engine::Ref<engine::Object>>& list, int index, bool shown) {
  // An index beyond the list is ignored, so a scene may wire fewer buttons than there are places.
  if (index >= 0 && static_cast<size_t>(index) < list.size()) Show(list[static_cast<size_t>(index)], shown);
}

// Takes a place number from 1 to 7. The table holds functions that return references, so the
// marker itself is reached, not a copy.
int& OwnedMarker(int location) {
  static constexpr int& (*markers[])() = {&PC::Buy1S, &PC::Buy2S, &PC::Buy3S, &PC::Buy4S,
                                          &PC::Buy5S, &PC::Buy6S, &PC::Buy7S};
  return markers[location - 1]();
}

void StoreOwned(int location) {
  // Stores whatever the marker holds at the moment. OnCreate asks only whether the key exists, so
  // even a stored 0 means owned.
  engine::Prefs().SetInt(keys::BuyPlace(location), OwnedMarker(location));
}
}  // namespace

void PC::OnCreate() {
  engine::Engine::Current().time.targetFrameRate = kTargetFrameRate;
  Show(LoadingScreen, false);
  Show(Place_Menu, false);
  Show(Parking_Menu, false);
  // Owned places: nothing left to buy. Each terminal that comes up counts a visit to every
  // owned desert, airport and stadium for the marathon.
  for (int location = 1; location <= kPlaces; ++location) {
    // The key's presence alone decides; the place number is one more than its button's index, so
    // place 1 hides button 0.
    if (!engine::Prefs().HasKey(keys::BuyPlace(location))) continue;
    HideBuy(location - 1);
    if (location == 2) Marafon::Raise(Marafon::MapPustinya(), keys::kMapPustinya);
    if (location == 3) Marafon::Raise(Marafon::MapAiroport(), keys::kMapAiroport);
    if (location == 4) Marafon::Raise(Marafon::MapStadium(), keys::kMapStadium);
  }
  // Every place can be chosen but the one the player came to.
  if (Choosest() >= 1 && Choosest() <= kPlaces)
    for (int i = 0; i < kPlaces; ++i)
      ShowAt(ButtonChoose, i, i != Choosest() - 1);
}

// This and the methods down to CloseAccount each switch a single panel and leave the others as
// they are, so opening one does not close another.
void PC::Open() {
  Show(PC_Menu, true);
}
void PC::Close() {
  Show(PC_Menu, false);
}
void PC::OpenPlace() {
  Show(Place_Menu, true);
}
void PC::ClosePlace() {
  Show(Place_Menu, false);
}
void PC::OpenParking() {
  Show(Parking_Menu, true);
}
void PC::CloseParking() {
  Show(Parking_Menu, false);
}
void PC::OpenAccount() {
  Show(Account_Menu, true);
}
void PC::CloseAccount() {
  Show(Account_Menu, false);
}

void PC::HideBuy(int index) {
  ShowAt(ButtonBuy, index, false);
}

// Purchases: too few coins buys nothing, and the banner says why.
bool PC::Affords(int Price) {
  // A price that AcceptPrice turns down ends the purchase without the banner below, which is kept
  // for a lack of coins.
  if (!AcceptPrice(Price, "Terminal")) return false;
  // A balance exactly equal to the price is enough.
  if (CoinText::Coin() >= Price) return true;
  Announcement::Post(SayInStoredLanguage("notEnoughMoneyPlace"));
  return false;
}

// The buying methods share this order: nothing changes until Affords agrees, and the balance is
// saved only after TakeCoins, so the save does not keep the amount from before the purchase.
void PC::Buy1(int Price) {
  if (!Affords(Price)) return;
  wallet::TakeCoins(Price);
  HideBuy(0);
  engine::Prefs().SetInt(keys::kCoins, CoinText::Coin());
  StoreOwned(1);
}

void PC::Buy2(int Price) {
  if (!Affords(Price)) return;
  // The purchase itself counts for the marathon, since OnCreate counted only the places already
  // owned when this terminal came up.
  Marafon::MapPustinya() += 1;
  wallet::TakeCoins(Price);
  HideBuy(1);
  engine::Prefs().SetInt(keys::kCoins, CoinText::Coin());
  StoreOwned(2);
}

void PC::Buy3(int Price) {
  if (!Affords(Price)) return;
  wallet::TakeCoins(Price);
  // Counts the airport at once, as Buy2 does for the desert.
  Marafon::MapAiroport() += 1;
  HideBuy(2);
  engine::Prefs().SetInt(keys::kCoins, CoinText::Coin());
  StoreOwned(3);
}

void PC::Buy4(int Price) {
  if (!Affords(Price)) return;
  wallet::TakeCoins(Price);
  // Counts the stadium at once, in the same way.
  Marafon::MapStadium() += 1;
  HideBuy(3);
  engine::Prefs().SetInt(keys::kCoins, CoinText::Coin());
  StoreOwned(4);
}

// The garage comes with all its slots free.
void PC::BuyParking(int Price) {
  if (!Affords(Price)) return;
  // The running count and the stored one are set to the same number, so the garage has the same
  // free slots now and after a reload.
  FreeSlots::FreeSlot() = kParkingSlots;
  engine::Prefs().SetInt(keys::kFree, kParkingSlots);
  wallet::TakeCoins(Price);
  HideBuy(kParkingIndex);
  engine::Prefs().SetInt(keys::kCoins, CoinText::Coin());
  // The garage is place 5 among the ownership keys, the same number ChooseParking stores as the
  // chosen place.
  StoreOwned(5);
}

void PC::Choose(int index, std::initializer_list<int> shown) {
  // Both checks come before any change, because the steps after them alter the buttons and the
  // saved place. The index is tested first, as it is then used to read the list.
  if (index < 0 || static_cast<size_t>(index) >= SceneName.size()) {
    engine::DebugLog(fmt::format("Terminal: place {} has no scene", index));
    return;
  }
  // A place whose scene cannot be loaded leaves the terminal as it was: the player stays, so
  // the place last chosen and the travel buttons stay too.
  const std::string& target = SceneName[static_cast<size_t>(index)];
  if (!engine::World::SceneExists(target)) {
    engine::DebugLog(fmt::format("Terminal: there is no scene \"{}\" to travel to", target));
    return;
  }
  // Kept in a member because LoadScene takes no argument and reads the name from there.
  sceneName = target;
  ShowAt(ButtonChoose, index, false);
  for (int i : shown)
    ShowAt(ButtonChoose, i, true);
  // Stored from 1: index 2 is kept as 3, and OnCreate subtracts 1 again to find the button to
  // hide. The choice is saved before loading starts, not when the new scene takes over.
  Choosest() = index + 1;
  engine::Prefs().SetInt(keys::kChoosests, index + 1);
  StartRoutine(LoadScene());
}

// Each of these wrappers passes its own index and the buttons to bring back, so that a place
// chosen earlier can be chosen again.
void PC::Choose1() {
  Choose(0, {1, 2, 3, 4});
}
void PC::Choose2() {
  Choose(1, {0, 2, 3, 4});
}
void PC::Choose3() {
  Choose(2, {0, 1, 3, 4});
}
void PC::Choose4() {
  Choose(3, {0, 1, 2, 4});
}
void PC::ChooseParking() {
  Choose(4, {0, 1, 2, 3});
}
void PC::Choose5() {
  Choose(5, {0, 1, 2, 4});
}
void PC::Choose6() {
  Choose(6, {0, 1, 2, 4});
}

// The chosen scene loads behind the loading screen while this one goes on; it takes over only
// when the player presses the ready button.
engine::Routine PC::LoadScene() {
  async = engine::GetWorld().LoadSceneAsync(sceneName);
  // With no load started the routine ends before the loading screen is shown, so the player is not
  // left in front of it.
  if (!async) {
    engine::DebugLog(fmt::format("Terminal: there is no scene \"{}\" to travel to", sceneName));
    co_return;
  }
  Show(LoadingScreen, true);
  // Hidden for the first frame, so the ready button cannot be pressed before the hold below is
  // set.
  Show(ButtonReadyToLoad, false);
  Show(LoadingText, true);
  Show(ReadyText, false);
  co_await engine::NextFrame();
  // From here the new scene waits for PressToScene. The handle is tested again because it is a
  // member and a frame has passed since it was set.
  if (async) async->allowActivation = false;
  // Once Continue is up the screen no longer says it is loading.
  Show(ButtonReadyToLoad, true);
  // The texts change one frame after the start, without asking how far the load has come.
  Show(LoadingText, false);
  Show(ReadyText, true);
}

void PC::PressToScene() {
  // Lifts the hold set in LoadScene. Before any journey has begun there is no handle, and a press
  // does nothing.
  if (async) async->allowActivation = true;
}

namespace {
// The place markers and the chosen place are registered as static accessors, since they are shared
// by all terminals, while the panels and buttons belong to each component.
const auto reflectedPC = engine::Reflect<PC>("PC")
                             .Field("PC_Menu", &PC::PC_Menu)
                             .Field("Place_Menu", &PC::Place_Menu)
                             .Field("Parking_Menu", &PC::Parking_Menu)
                             .Field("Account_Menu", &PC::Account_Menu)
                             .Field("SceneName", &PC::SceneName)
                             .Field("ButtonChoose", &PC::ButtonChoose)
                             .Field("ButtonBuy", &PC::ButtonBuy)
                             .Field("sceneName", &PC::sceneName)
                             .Field("LoadingScreen", &PC::LoadingScreen)
                             .Field("ButtonReadyToLoad", &PC::ButtonReadyToLoad)
                             .Field("LoadingText", &PC::LoadingText)
                             .Field("ReadyText", &PC::ReadyText)
                             .Static("Choosest", &PC::Choosest)
                             .Static("Buy1S", &PC::Buy1S)
                             .Static("Buy2S", &PC::Buy2S)
                             .Static("Buy3S", &PC::Buy3S)
                             .Static("Buy4S", &PC::Buy4S)
                             .Static("Buy5S", &PC::Buy5S)
                             .Static("Buy6S", &PC::Buy6S)
                             .Static("Buy7S", &PC::Buy7S)
                             .Method("Open", &PC::Open)
                             .Method("Close", &PC::Close)
                             .Method("OpenPlace", &PC::OpenPlace)
                             .Method("ClosePlace", &PC::ClosePlace)
                             .Method("OpenParking", &PC::OpenParking)
                             .Method("CloseParking", &PC::CloseParking)
                             .Method("OpenAccount", &PC::OpenAccount)
                             .Method("CloseAccount", &PC::CloseAccount)
                             .Method("Choose1", &PC::Choose1)
                             .Method("Choose2", &PC::Choose2)
                             .Method("Choose3", &PC::Choose3)
                             .Method("Choose4", &PC::Choose4)
                             .Method("ChooseParking", &PC::ChooseParking)
                             .Method("Choose5", &PC::Choose5)
                             .Method("Choose6", &PC::Choose6)
                             .Method("Buy1", &PC::Buy1)
                             .Method("Buy2", &PC::Buy2)
                             .Method("Buy3", &PC::Buy3)
                             .Method("Buy4", &PC::Buy4)
                             .Method("BuyParking", &PC::BuyParking)
                             .Method("PressToScene", &PC::PressToScene);
}

}  // namespace portlot
