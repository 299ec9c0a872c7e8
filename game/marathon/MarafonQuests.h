#pragma once
// The marathon's track: the three quests of each level 1 to 9 and what each level-up resets and
// stores. Both tables name counters by the class-wide values of Marafon and their save keys.
#include <array>
#include <string_view>

#include "game/marathon/Marafon.h"
#include "game/state/SaveKeys.h"

namespace portlot::marathon {

inline constexpr int kLastLevel = 10;   // the end of the track: no quests there
inline constexpr int kQuestLevels = 9;  // levels 1 to 9 carry quests
inline constexpr int kQuests = 27;      // quest indices 1 to 27, three per level
inline constexpr int kExpPerLevel = 10'000;
inline constexpr int kExpTotal = kExpPerLevel * kQuestLevels;

// A counter of the marathon (its accessor in the run's state) and the key it is stored under.
using CounterValue = int& (*)();
struct Counter {
  CounterValue value;
  std::string_view key;
};

inline constexpr Counter kOpenRu{&Marafon::OpenRuContainers, keys::kOpenRuContainers};
inline constexpr Counter kOpenCh{&Marafon::OpenChContainers, keys::kOpenChContainers};
inline constexpr Counter kOpenAm{&Marafon::OpenAmContainers, keys::kOpenAmContainers};
inline constexpr Counter kOpenDu{&Marafon::OpenDuContainers, keys::kOpenDuContainers};
inline constexpr Counter kOpenJa{&Marafon::OpenJaContainers, keys::kOpenJaContainers};
inline constexpr Counter kOpenRe{&Marafon::OpenReContainers, keys::kOpenReContainers};
inline constexpr Counter kOpenVo{&Marafon::OpenVoContainers, keys::kOpenVoContainers};
inline constexpr Counter kTime{&Marafon::TimePlayed, keys::kMarafonTimePlayed};
inline constexpr Counter kTaken{&Marafon::TakenCars, keys::kTakenCars};
inline constexpr Counter k20kk{&Marafon::Car20kk, keys::kCar20kk};
inline constexpr Counter k40kk{&Marafon::Car40kk, keys::kCar40kk};
inline constexpr Counter k200kk{&Marafon::Car200kk, keys::kCar200kk};
inline constexpr Counter k500k{&Marafon::Car500k, keys::kCar500k};
inline constexpr Counter kSell{&Marafon::SellOnParking, keys::kSellOnParking};
inline constexpr Counter kPustinya{&Marafon::MapPustinya, keys::kMapPustinya};
inline constexpr Counter kAiroport{&Marafon::MapAiroport, keys::kMapAiroport};
inline constexpr Counter kStadium{&Marafon::MapStadium, keys::kMapStadium};

struct Quest {
  int level;
  int q;  // index into the per-quest arrays of Marafon
  Counter counter;
  int target;
  std::string_view suffix;  // after the counter in the progress text
  int exp;
};

// In level order, three per level, in the order their panel shows them.
inline constexpr std::array<Quest, kQuests> kTrack{{
    {1, 1, kOpenRu, 10, " / 10", 4000},  {1, 2, kTime, 60, " / 60", 4000},    {1, 3, kOpenDu, 1, " / 1", 2000},
    {2, 4, kOpenAm, 10, " / 10", 4000},  {2, 5, kPustinya, 1, " / 1", 2000},  {2, 6, k20kk, 1, " / 1", 4000},
    {3, 7, kTime, 120, " / 120", 6000},  {3, 8, kOpenDu, 10, " / 10", 2000},  {3, 9, kTaken, 10, " / 10", 2000},
    {4, 10, kOpenRe, 1, " / 1", 7000},   {4, 11, kSell, 1, " / 1", 1000},     {4, 12, kOpenJa, 25, " / 25", 2000},
    {5, 13, kOpenCh, 20, " / 20", 3000}, {5, 14, kOpenRu, 20, " / 20", 3000}, {5, 15, kOpenDu, 20, " / 20", 4000},
    {6, 16, kTime, 150, " / 150", 5000}, {6, 17, kTaken, 50, " / 50", 3000},  {6, 18, k40kk, 1, " / 1", 2000},
    {7, 19, kOpenVo, 1, " / 1", 3000},   {7, 20, k500k, 1, " / 1", 2000},     {7, 21, kOpenDu, 50, " / 50", 5000},
    {8, 22, kTime, 60, " / 60", 1000},   {8, 23, k200kk, 1, " / 1", 7000},    {8, 24, kAiroport, 1, " / 1", 2000},
    {9, 25, kTime, 200, " / 200", 1000}, {9, 26, kOpenRe, 5, " / 5", 7000},   {9, 27, kStadium, 1, " / 1", 2000},
}};

// What leaving a level does: the counters set to 0 in memory, then those written (after "Exp"),
// in this order. A counter reset but not written keeps its stored value.
struct LevelUp {
  int from;
  std::array<CounterValue, 6> resets;  // nullptr past the last
  std::array<Counter, 6> writes;       // value nullptr past the last
};

inline constexpr Counter kNone{nullptr, ""};

inline constexpr std::array<LevelUp, kQuestLevels> kLevelUps{{
    {1,
     {kOpenRu.value, kOpenDu.value, kTime.value, kOpenAm.value, k20kk.value, nullptr},
     {kTime, kOpenDu, kOpenRu, k20kk, kOpenAm, kNone}},
    {2,
     {k20kk.value, kPustinya.value, kOpenDu.value, kOpenAm.value, kTime.value, kTaken.value},
     {k20kk, kPustinya, kOpenAm, kOpenDu, kTime, kTaken}},
    {3,
     {kOpenRe.value, kOpenDu.value, kTime.value, kTaken.value, kSell.value, kOpenJa.value},
     {kOpenRe, kOpenDu, kTime, kSell, kOpenJa, kTaken}},
    {4,
     {kOpenRe.value, kSell.value, kOpenJa.value, kOpenCh.value, kOpenRu.value, kOpenDu.value},
     {kOpenRe, kSell, kOpenJa, kOpenCh, kOpenRu, kOpenDu}},
    {5,
     {kOpenCh.value, kOpenRu.value, kOpenDu.value, kTime.value, kTaken.value, k40kk.value},
     {kOpenCh, kOpenRu, kOpenDu, kTaken, k40kk, kTime}},
    {6,
     {kTaken.value, k40kk.value, kOpenVo.value, kTime.value, k500k.value, kOpenDu.value},
     {kTaken, kTime, k40kk, kOpenVo, k500k, kOpenDu}},
    {7,
     {kOpenDu.value, k200kk.value, k500k.value, kOpenVo.value, kTime.value, nullptr},
     {kTime, k200kk, kOpenVo, k500k, kOpenDu, kNone}},
    {8,
     {kAiroport.value, k200kk.value, kTime.value, kOpenRe.value, nullptr, nullptr},
     {kTime, kOpenRe, k200kk, kNone, kNone, kNone}},
    {9,
     {kStadium.value, kOpenRe.value, kTime.value, nullptr, nullptr, nullptr},
     {kTime, kOpenRe, kStadium, kNone, kNone, kNone}},
}};

}  // namespace portlot::marathon
