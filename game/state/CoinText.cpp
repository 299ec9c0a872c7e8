#include "game/state/CoinText.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"

namespace portlot {

void CoinText::OnCreate() {
  label_ = GetObject().Get<engine::Label>();
  // A new game starts with ten million; each coin label reloads the stored balance.
  Coin() = kNewGameCoins;
  Coin() = engine::Prefs().GetInt(keys::kCoins, Coin());
}

void CoinText::OnFrame() {
  if (label_) label_->text = Money(Coin());
  // The guard changes the balance in memory only; the next sale or purchase stores it.
  Coin() = Guarded(Coin());
}

namespace {
const auto reflectedCoinText = engine::Reflect<CoinText>("CoinText").Static("Coin", &CoinText::Coin);
}

}  // namespace portlot
