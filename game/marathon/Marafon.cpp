#include "game/marathon/Marafon.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"

namespace portlot {

void Marafon::Raise(int& counter, std::string_view key) {
  counter = WrapAdd(counter, 1);
  engine::Prefs().SetInt(key, counter);
}

void Marafon::OnCreate() {
  auto& p = engine::Prefs();
  lvl = p.GetInt(keys::kLvl, lvl);
  exp = p.GetInt(keys::kExp, exp);
  OpenRuContainers = p.GetInt(keys::kOpenRuContainers, OpenRuContainers);
  OpenChContainers = p.GetInt(keys::kOpenChContainers, OpenChContainers);
  OpenAmContainers = p.GetInt(keys::kOpenAmContainers, OpenAmContainers);
  OpenDuContainers = p.GetInt(keys::kOpenDuContainers, OpenDuContainers);
  OpenJaContainers = p.GetInt(keys::kOpenJaContainers, OpenJaContainers);
  OpenReContainers = p.GetInt(keys::kOpenReContainers, OpenReContainers);
  OpenVoContainers = p.GetInt(keys::kOpenVoContainers, OpenVoContainers);
  TimePlayed = p.GetInt(keys::kMarafonTimePlayed, TimePlayed);
  TakenCars = p.GetInt(keys::kTakenCars, TakenCars);
  Car20kk = p.GetInt(keys::kCar20kk, Car20kk);
  Car40kk = p.GetInt(keys::kCar40kk, Car40kk);
  Car200kk = p.GetInt(keys::kCar200kk, Car200kk);
  Car500k = p.GetInt(keys::kCar500k, Car500k);
  SellOnParking = p.GetInt(keys::kSellOnParking, SellOnParking);
}

namespace {
const auto reg = engine::Reflect<Marafon>("Marafon")
                     .Static("lvl", &Marafon::lvl)
                     .Static("exp", &Marafon::exp)
                     .Static("OpenRuContainers", &Marafon::OpenRuContainers)
                     .Static("OpenChContainers", &Marafon::OpenChContainers)
                     .Static("OpenAmContainers", &Marafon::OpenAmContainers)
                     .Static("OpenDuContainers", &Marafon::OpenDuContainers)
                     .Static("OpenJaContainers", &Marafon::OpenJaContainers)
                     .Static("OpenReContainers", &Marafon::OpenReContainers)
                     .Static("OpenVoContainers", &Marafon::OpenVoContainers)
                     .Static("TimePlayed", &Marafon::TimePlayed)
                     .Static("TakenCars", &Marafon::TakenCars)
                     .Static("Car20kk", &Marafon::Car20kk)
                     .Static("Car40kk", &Marafon::Car40kk)
                     .Static("Car200kk", &Marafon::Car200kk)
                     .Static("Car500k", &Marafon::Car500k)
                     .Static("SellOnParking", &Marafon::SellOnParking)
                     .Static("MapPustinya", &Marafon::MapPustinya)
                     .Static("MapAiroport", &Marafon::MapAiroport)
                     .Static("MapStadium", &Marafon::MapStadium);
}

}  // namespace portlot
