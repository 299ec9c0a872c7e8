/*
 * Polls the store for the owned marker and switches the row over when it appears; the owned flag
 * then ends the polling.
 */
#include "game/terminal/PlaceRow.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"

namespace portlot {

void PlaceRow::Check() {
  // Only the marker's presence counts, not the value stored under it; a row with an empty Marker
  // is never marked from here.
  if (!owned && !Marker.empty() && engine::Prefs().HasKey(Marker)) MarkOwned();
}

void PlaceRow::MarkOwned() {
  owned = true;
  if (Choose) Choose->interactable = true;
  if (Buy) Buy->SetActive(false);
  if (sayOwned) sayOwned();
}

namespace {
const auto reflectedPlaceRow = engine::Reflect<PlaceRow>("PlaceRow")
                                   .Field("Choose", &PlaceRow::Choose)
                                   .Field("Buy", &PlaceRow::Buy)
                                   .Field("Marker", &PlaceRow::Marker)
                                   .Field("owned", &PlaceRow::owned)
                                   .Method("MarkOwned", &PlaceRow::MarkOwned);
}

}  // namespace portlot
