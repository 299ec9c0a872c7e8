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

namespace portlot {

class Marafon : public engine::Component {
 public:
  static inline int OpenRuContainers = 0;
  static inline int OpenDuContainers = 0;
  static inline int OpenAmContainers = 0;
  static inline int OpenJaContainers = 0;
  static inline int OpenChContainers = 0;
  static inline int OpenReContainers = 0;
  static inline int OpenVoContainers = 0;
  static inline int TimePlayed = 0;
  static inline int TakenCars = 0;
  static inline int MapPustinya = 0;
  static inline int MapAiroport = 0;
  static inline int MapStadium = 0;
  static inline int Car20kk = 0;
  static inline int Car40kk = 0;
  static inline int Car200kk = 0;
  static inline int Car500k = 0;
  static inline int SellOnParking = 0;
  static inline int lvl = 1;
  static inline int exp = 0;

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
  void CloseAd();
  // Ten thousand experience at once, in memory only.
  void Expii();

 private:
  void RunLevel(int level);
  void LevelUp(int from);
};

}  // namespace portlot
