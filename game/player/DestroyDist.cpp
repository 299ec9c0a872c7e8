/*
 * Switches the wired object on and off from trigger events: it starts off, events from objects
 * with another tag are ignored, and an unwired reference makes the calls do nothing.
 */
#include "game/player/DestroyDist.h"

#include "engine/core/Reflection.h"

namespace portlot {

void DestroyDist::OnCreate() {
  if (Object) Object->SetActive(false);
}

void DestroyDist::OnTriggerEnter(engine::Object& other) {
  if (other.tag == "Player" && Object) Object->SetActive(true);
}

void DestroyDist::OnTriggerExit(engine::Object& other) {
  if (other.tag == "Player" && Object) Object->SetActive(false);
}

namespace {
const auto reflectedDestroyDist = engine::Reflect<DestroyDist>("DestroyDist").Field("Object", &DestroyDist::Object);
}

}  // namespace portlot
