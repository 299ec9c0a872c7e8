/*
 * Keeps In and the button in step with the trigger events; objects with another tag change
 * neither, and In is still kept when no button is wired.
 */
#include "game/player/PointBuy.h"

#include "engine/core/Reflection.h"

namespace portlot {

void PointBuy::OnCreate() {
  if (Button) Button->SetActive(false);
}

void PointBuy::OnTriggerEnter(engine::Object& other) {
  if (other.tag != "Player") return;
  In = true;
  if (Button) Button->SetActive(true);
}

void PointBuy::OnTriggerExit(engine::Object& other) {
  if (other.tag != "Player") return;
  In = false;
  if (Button) Button->SetActive(false);
}

namespace {
const auto reflectedPointBuy =
    engine::Reflect<PointBuy>("PointBuy").Field("Button", &PointBuy::Button).Field("In", &PointBuy::In);
}

}  // namespace portlot
