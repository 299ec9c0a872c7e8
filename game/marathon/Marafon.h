#pragma once
// The marathon's counters of what the player does: containers opened per kind, cars taken, price
// classes revealed, garage sales, play time. Raised by the yard and the garage, read by the
// marathon's quests.
#include <string_view>

#include "engine/core/Component.h"

namespace portlot {

class Marafon : public engine::Component {
 public:
  static inline int lvl = 1;
  static inline int exp = 0;
  static inline int OpenRuContainers = 0;
  static inline int OpenChContainers = 0;
  static inline int OpenAmContainers = 0;
  static inline int OpenDuContainers = 0;
  static inline int OpenJaContainers = 0;
  static inline int OpenReContainers = 0;
  static inline int OpenVoContainers = 0;
  static inline int TimePlayed = 0;
  static inline int TakenCars = 0;
  static inline int Car20kk = 0;
  static inline int Car40kk = 0;
  static inline int Car200kk = 0;
  static inline int Car500k = 0;
  static inline int SellOnParking = 0;
  static inline int MapPustinya = 0;
  static inline int MapAiroport = 0;
  static inline int MapStadium = 0;

  // Adds one to a counter and stores the new value under its key at once.
  static void Raise(int& counter, std::string_view key);

  // Loads every stored counter (not the map counters, which each run rebuilds).
  void OnCreate() override;
};

}  // namespace portlot
