#pragma once
// The album of the 86 car models, opened from the account panel: each model the player has seen
// revealed shows its picture in its own paint, its name, body, price and how many times it came;
// the others stand as dark silhouettes. Paged, 24 models to a page. The open album is filled
// again in the next frame after a switch of the language.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Elements.h"
#include "game/state/Language.h"

namespace portlot {

class Album : public engine::Component {
 public:
  engine::Ref<engine::Object> Menu;     // the album panel
  engine::Ref<engine::Object> Behind;   // the account panel, hidden while the album is up
  engine::Ref<engine::Label> Count;     // "Album · N / 86"
  engine::Ref<engine::Label> PageText;  // "1 / 4"
  // Each cell holds an image "Look" and the labels "Name", "Detail" and "Seen".
  std::vector<engine::Ref<engine::Object>> Cells;
  int Page = 0;
  int Seen = 0;  // models seen, as last shown

  static constexpr int kPerPage = 24;

  void OnFrame() override;
  void Open();
  void Close();
  void NextPage();
  void PreviousPage();
  int Pages() const;

 private:
  void Fill();
  std::optional<Lang> filledIn_;  // the language of the texts filled last; none before the first
};

}  // namespace portlot
