#pragma once
// The odds panel of a container's buy menu: every car the container can open on, with its chance
// and price, and what the container returns on average (cars and plate) against its price. The
// figures come from the container's own list and draw each time the panel opens; an open panel
// is drawn again in the next frame after a switch of the language.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Elements.h"
#include "game/state/Language.h"
#include "game/yard/Container.h"
#include "game/yard/ContainerEx.h"

namespace portlot {

class OddsPanel : public engine::Component {
 public:
  engine::Ref<engine::Object> Menu;     // the panel itself
  engine::Ref<engine::Object> BuyMenu;  // hidden while the panel is up, back when it closes
  engine::Ref<Container> Coin;          // the container whose odds are shown: one of the two
  engine::Ref<ContainerEx> Crystal;
  engine::Ref<engine::Label> Heading;
  engine::Ref<engine::Label> Summary;
  std::vector<engine::Ref<engine::Object>> Rows;  // each with the labels "Name", "Chance", "Price"
  std::string TitleRu;                            // the container's name in each language
  std::string TitleEng;
  std::string Title;  // ... in the language shown
  int Price = 0;      // coins, or crystals for a crystal container

  // What the panel shows, for tests and the inspector.
  std::vector<int> Models;
  std::vector<int> Shares;  // draws out of OutOf
  int OutOf = 0;
  double ExpectedCars = 0.0;
  double ExpectedPlate = 0.0;
  double ExpectedReturn = 0.0;

  void OnFrame() override;
  void Open();
  void Close();

 private:
  void Draw();
  std::optional<Lang> drawnIn_;  // the language of the texts drawn last; none before the first
};

}  // namespace portlot
