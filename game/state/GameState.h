#pragma once
// The game's state for one run: every value the game's classes share between their instances
// (the wallet, the marathon's counters, the plate being drawn, the places owned ...), grouped by
// the class that owns it, with the value a new game starts from. The running engine holds one;
// a restart, an imported save and a second game in the same process each get a fresh one, so
// no run ever sees another's coins or counters. Each class reaches its values through accessors
// under the game's own names (CoinText::Coin(), Marafon::lvl() ...), which the reflection
// registry and the scenarios use too.
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Ref.h"
#include "game/state/SaveKeys.h"

namespace portlot {

namespace garage {
class SellCar;
class SlotParking;
}  // namespace garage

struct GameState {
  // The running game's state (made at its first use in the run). Inline: the game reads its
  // values through it many times a frame.
  static GameState& Current() { return engine::Engine::Current().RunState<GameState>(); }

  struct {
    int Coin = 0;
  } coinText;
  struct {
    int Diamonds = 0;
  } diamondsText;
  struct {
    int Key = 0;
  } keyText;
  struct {
    int FreeSlot = 0;
  } freeSlots;
  struct {
    std::vector<int> Int = std::vector<int>(keys::kModelCount, 0);
  } quantity;
  struct {
    int CountedFrame = 0;
  } playClock;
  struct {
    std::optional<std::string> takeText;
  } announcement;

  struct {
    int OpenRuContainers = 0;
    int OpenDuContainers = 0;
    int OpenAmContainers = 0;
    int OpenJaContainers = 0;
    int OpenChContainers = 0;
    int OpenReContainers = 0;
    int OpenVoContainers = 0;
    int TimePlayed = 0;
    int TakenCars = 0;
    int MapPustinya = 0;
    int MapAiroport = 0;
    int MapStadium = 0;
    int Car20kk = 0;
    int Car40kk = 0;
    int Car200kk = 0;
    int Car500k = 0;
    int SellOnParking = 0;
    int lvl = 1;
    int exp = 0;
  } marafon;
  struct {
    int Prize1 = 0;
    int Prize2 = 0;
    int Prize3 = 0;
    int Prize4 = 0;
    int Prize5 = 0;
    int Prize6 = 0;
    int Prize7 = 0;
    int Prize8 = 0;
    int Prize9 = 0;
    int Prize10 = 0;
    int NumberCost = 1'000'000;
    std::string numberplate = "PG";
  } marafonPrizes;

  struct {
    engine::Ref<engine::Object> B;
    int ContCount = 0;
    std::string numberplate;
    std::string region;
    int NumberCost = 0;
  } container;
  struct {
    engine::Ref<engine::Object> B;
    std::string numberplate;
    std::string region;
    int NumberCost = 0;
  } containerEx;
  struct {
    bool Go = false;
    int Cost = 0;
    int Drawn = 0;
    int LastCost = 0;
    int Claimed = 0;
  } plate;
  struct {
    int TakeInt = 0;
    int giveInt = 0;
  } carsRandomNumber;
  struct {
    bool ShouldSpawn = false;
  } spawnLot;
  struct {
    bool ShouldSpawn = false;
  } spawnLotEx;

  struct {
    int Choosest = 1;
    int Buy1S = 0;
    int Buy2S = 0;
    int Buy3S = 0;
    int Buy4S = 0;
    int Buy5S = 0;
    int Buy6S = 0;
    int Buy7S = 0;
  } pc;

  struct {
    int Number = 0;
    engine::Ref<garage::SellCar> sellCar;
  } slotParking;
  struct {
    engine::Ref<garage::SlotParking> ParkingScript;
  } sellCar;
  struct {
    std::vector<int> SaveCount;
  } saveCars;

  struct {
    bool _timerOn = true;
  } timePlayed;
  struct {
    bool _timerOn = true;
  } simpleTimer;
  struct {
    float time = 0.0f;
    float _timeLeft = 0.0f;
    bool _timerOn = true;
  } timeMoney;

  struct {
    bool ShowGoGo = false;
  } mobAdsSimple;
  struct {
    bool ShowGoGo = false;
  } mobAdsBackup;
  struct {
    std::string LastOutcome;
    bool LastOk = false;
  } saveTransfer;
};

}  // namespace portlot
