/*
 * Answers the buttons around the driving scene, either loading a scene or switching the error
 * panel.
 */
#include "game/terminal/Drive.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/SaveKeys.h"

namespace portlot {

void Drive::Upravluat() {
  // Asked afresh at every press, so a prize taken since the last try opens the way without any
  // reset of this component.
  if (engine::Prefs().HasKey(keys::Prize(kDrivePrize))) {
    engine::GetWorld().LoadScene(kRaceScene);
    return;
  }
  if (Oshibka) Oshibka->SetActive(true);
}

void Drive::CloseOshibka() {
  if (Oshibka) Oshibka->SetActive(false);
}

void Drive::Exit() {
  engine::GetWorld().LoadScene(kMainScene);
}

namespace {
const auto reflectedDrive = engine::Reflect<Drive>("Drive")
                                .Field("Oshibka", &Drive::Oshibka)
                                .Method("Upravluat", &Drive::Upravluat)
                                .Method("CloseOshibka", &Drive::CloseOshibka)
                                .Method("Exit", &Drive::Exit);
}

}  // namespace portlot
