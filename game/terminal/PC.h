#pragma once
// The in-game computer. Its panels sell the places and the parking garage for coins and travel
// between scenes: the chosen scene loads in the background behind a loading screen, and the
// player switches to it with the ready button. It also keeps the place last chosen and counts
// visits to the owned places for the marathon.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/state/GameState.h"
#include "game/state/SaveKeys.h"

namespace portlot {

class PC : public engine::Component {
 public:
  engine::Ref<engine::Object> PC_Menu;
  engine::Ref<engine::Object> Place_Menu;
  engine::Ref<engine::Object> Parking_Menu;
  engine::Ref<engine::Object> Account_Menu;
  std::vector<std::string> SceneName;                     // by place index 0 to 6
  std::vector<engine::Ref<engine::Object>> ButtonChoose;  // travel button of each place
  std::vector<engine::Ref<engine::Object>> ButtonBuy;     // buy button of each place
  std::string sceneName;                                  // the scene being loaded
  engine::Ref<engine::Object> LoadingScreen;
  engine::Ref<engine::Object> ButtonReadyToLoad;
  // The loading screen's words: "Loading..." until Continue is up, then what Continue does.
  engine::Ref<engine::Object> LoadingText;
  engine::Ref<engine::Object> ReadyText;
  std::shared_ptr<engine::SceneLoad> async;

  // Location number (1 to 7) of the place last chosen
  static int& Choosest() { return GameState::Current().pc.Choosest; }
  static int& Buy1S() { return GameState::Current().pc.Buy1S; }
  static int& Buy2S() { return GameState::Current().pc.Buy2S; }
  static int& Buy3S() { return GameState::Current().pc.Buy3S; }
  static int& Buy4S() { return GameState::Current().pc.Buy4S; }
  static int& Buy5S() { return GameState::Current().pc.Buy5S; }
  static int& Buy6S() { return GameState::Current().pc.Buy6S; }
  static int& Buy7S() { return GameState::Current().pc.Buy7S; }

  static constexpr int kPlaces = 7;
  static constexpr int kParkingIndex = 4;
  static constexpr int kTargetFrameRate = 120;
  static constexpr int kParkingSlots = keys::kGarageSlots;

  void OnCreate() override;

  void Open();
  void Close();
  void OpenPlace();
  void ClosePlace();
  void OpenParking();
  void CloseParking();
  void OpenAccount();
  void CloseAccount();

  void Choose1();
  void Choose2();
  void Choose3();
  void Choose4();
  void ChooseParking();
  void Choose5();
  void Choose6();

  void Buy1(int Price);
  void Buy2(int Price);
  void Buy3(int Price);
  void Buy4(int Price);
  void BuyParking(int Price);

  void PressToScene();
  engine::Routine LoadScene();

 private:
  // Whether the coins cover the price; if not, the banner tells the player.
  static bool Affords(int Price);
  void Choose(int index, std::initializer_list<int> shown);
  void HideBuy(int index);
};

}  // namespace portlot
