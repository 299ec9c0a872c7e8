#pragma once
// The marathon: ten levels, nine of them with three quests each. Each quest watches one of the
// counters of what the player does (containers opened per kind, play time, cars taken to the
// garage, places owned, price classes revealed, garage sales); a counter at its target completes
// the quest and grants its experience. A level's quests add up to 10,000 experience, and the
// level goes up when the experience equals ten thousand times the level. The level, the
// experience and the counters are class-wide: the yard, the garage, the terminal and the play
// timer raise them, every marathon in every scene reads them.
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/ui/Elements.h"
#include "game/state/GameState.h"

namespace portlot {

class Marafon : public engine::Component {
 public:
  static int& OpenRuContainers() { return GameState::Current().marafon.OpenRuContainers; }
  static int& OpenDuContainers() { return GameState::Current().marafon.OpenDuContainers; }
  static int& OpenAmContainers() { return GameState::Current().marafon.OpenAmContainers; }
  static int& OpenJaContainers() { return GameState::Current().marafon.OpenJaContainers; }
  static int& OpenChContainers() { return GameState::Current().marafon.OpenChContainers; }
  static int& OpenReContainers() { return GameState::Current().marafon.OpenReContainers; }
  static int& OpenVoContainers() { return GameState::Current().marafon.OpenVoContainers; }
  static int& TimePlayed() { return GameState::Current().marafon.TimePlayed; }
  static int& TakenCars() { return GameState::Current().marafon.TakenCars; }
  static int& MapPustinya() { return GameState::Current().marafon.MapPustinya; }
  static int& MapAiroport() { return GameState::Current().marafon.MapAiroport; }
  static int& MapStadium() { return GameState::Current().marafon.MapStadium; }
  static int& Car20kk() { return GameState::Current().marafon.Car20kk; }
  static int& Car40kk() { return GameState::Current().marafon.Car40kk; }
  static int& Car200kk() { return GameState::Current().marafon.Car200kk; }
  static int& Car500k() { return GameState::Current().marafon.Car500k; }
  static int& SellOnParking() { return GameState::Current().marafon.SellOnParking; }
  static int& lvl() { return GameState::Current().marafon.lvl; }
  static int& exp() { return GameState::Current().marafon.exp; }

  // Wired by the scene. The per-quest arrays use indices 1 to 27, LvlChalenges 1 to 9.
  engine::Ref<engine::Object> Ad;
  engine::Ref<engine::Object> MarafonMenu;
  engine::Ref<engine::Label> LvlText;
  std::vector<engine::Ref<engine::Object>> LvlChalenges;
  std::vector<engine::Ref<engine::Object>> ifCompleted;
  std::vector<engine::Ref<engine::Label>> QuestsTexts;
  std::vector<bool> Completed;
  std::vector<engine::Ref<engine::Slider>> QuestsSliders;
  std::vector<engine::Ref<engine::Slider>> ExpSliders;
  engine::Ref<engine::Label> ExpText;
  engine::AudioClip din;
  engine::Ref<engine::AudioSource> audio;

  // Adds one to a counter and stores the new value under its key at once.
  static void Raise(int& counter, std::string_view key);

  void OnConstruct() override;
  void OnCreate() override;
  void OnFrame() override;

  void Open();
  void Close();
  // Hides the introduction, for good in this save.
  void CloseAd();
  // Ten thousand experience at once, in memory only.
  void Expii();

 private:
  void RunLevel(int level);
  void LevelUp(int from);
};

}  // namespace portlot
