#pragma once
// The coin label and the coin balance `Coin` that every part of the game spends and earns.
#include "engine/core/Component.h"
#include "engine/ui/Elements.h"
#include "game/state/GameState.h"
#include "game/state/Money.h"

namespace portlot {

class CoinText : public engine::Component {
 public:
  // The coin balance, stored under "Coins"
  static int& Coin() { return GameState::Current().coinText.Coin; }

  // Beyond these bounds the balance has wrapped; the guard sets it to the top value.
  static constexpr int kGuardHigh = wallet::kCoinLimit;
  static constexpr int kGuardLow = -1'499'999'999;
  static constexpr int kNewGameCoins = 10'000'000;

  // The balance as the guard leaves it.
  static int Guarded(int coins) { return coins > kGuardHigh || coins < kGuardLow ? kGuardHigh : coins; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::Label> label_;
};

}  // namespace portlot
