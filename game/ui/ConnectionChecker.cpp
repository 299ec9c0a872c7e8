/*
 * Sets the panel from the platform's answer in every frame and remembers nothing, so a panel
 * hidden elsewhere while offline comes back.
 */
#include "game/ui/ConnectionChecker.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"

namespace portlot {

void ConnectionChecker::OnFrame() {
  const bool offline = engine::GetPlatform().InternetReachability() == engine::Reachability::NotReachable;
  if (Menu) Menu->SetActive(offline);
}

namespace {
const auto reflectedConnectionChecker =
    engine::Reflect<ConnectionChecker>("ConnectionChecker").Field("Menu", &ConnectionChecker::Menu);
}

}  // namespace portlot
