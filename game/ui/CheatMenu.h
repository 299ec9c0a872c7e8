#pragma once
// The hidden promo-code menu. Ten presses of a hidden spot (the coin of the wallet) open it; the
// player types a code and confirms. Each known code pays its coins once per installation and is
// remembered in the store; the result is announced on the banner, and so is a text that is no
// code. The game knows the codes only by their memory-hard hashes (settings.json).
#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot {

class CheatMenu : public engine::Component {
 public:
  static constexpr int kPressesToOpen = 10;
  static constexpr int kMoneyCoins = 1'000'000;

  int clickk = 0;                            // presses of the hidden spot since the menu last opened by count
  engine::Ref<engine::Object> CheatMenuC;    // a second panel, closed with the code menu
  engine::Ref<engine::Object> PasswordMenu;  // the code menu: the field and its confirm button
  engine::Ref<engine::InputField> Field;     // where the code is typed

  void OnCreate() override;
  void OnFrame() override;

  void Click();
  void Open();
  void Close();
  void Enter();
  // A million coins in hand, not stored: the next coin label to load forgets them.
  void Money();

 private:
  // "Unknown code", in the player's language.
  static void SayUnknown();
};

}  // namespace portlot
