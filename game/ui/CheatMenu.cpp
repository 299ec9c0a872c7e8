#include "game/ui/CheatMenu.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Secret.h"
#include "game/content/Content.h"
#include "game/state/Announcement.h"
#include "game/state/CoinText.h"
#include "game/state/Language.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"

namespace portlot {

void CheatMenu::OnCreate() {
  if (CheatMenuC) CheatMenuC->SetActive(false);
  if (PasswordMenu) PasswordMenu->SetActive(false);
}

void CheatMenu::OnFrame() {
  if (clickk == kPressesToOpen) {
    if (PasswordMenu) PasswordMenu->SetActive(true);
    clickk = 0;
  }
}

void CheatMenu::Click() {
  clickk = WrapAdd(clickk, 1);
}

void CheatMenu::Open() {
  if (PasswordMenu) PasswordMenu->SetActive(true);
}

void CheatMenu::Close() {
  if (CheatMenuC) CheatMenuC->SetActive(false);
  if (PasswordMenu) PasswordMenu->SetActive(false);
}

void CheatMenu::Enter() {
  if (!Field) return;
  // Exactly as typed: no trimming, letter case counts. A text that is no code says so on the
  // banner and changes nothing else: the menu stays open with the text as typed, to be mended.
  // An empty field (nothing typed yet) says nothing. Each code is checked against its hash in
  // this frame (about a tenth of a second a code: the player has just confirmed, and the result
  // shows at once); a text that cannot be a code costs no hash at all.
  const std::string typed = Field->text;
  if (typed.empty()) return;
  if (!content::IsPromoCodeForm(typed)) return SayUnknown();
  const content::Settings& settings = content::Get().settings;
  for (const content::PromoCode& code : settings.promoCodes) {
    if (!engine::MatchesSecret(code.hash, typed)) continue;
    auto& store = engine::Prefs();
    const std::string usedKey = code.keyPrefix + typed;
    if (store.HasKey(usedKey)) {
      Announcement::Post(settings.promoUsedMessage);
    } else {
      wallet::AddCoins(code.coins);
      store.SetInt(usedKey, 0);
      store.SetInt(keys::kCoins, CoinText::Coin());
      Announcement::Post(code.message);
    }
    Close();
    return;
  }
  SayUnknown();
}

void CheatMenu::SayUnknown() {
  Announcement::Post(SayInStoredLanguage("promoUnknown"));
}

void CheatMenu::Money() {
  wallet::AddCoins(kMoneyCoins);
}

namespace {
const auto reflectedCheatMenu = engine::Reflect<CheatMenu>("CheatMenu")
                                    .Field("clickk", &CheatMenu::clickk)
                                    .Field("CheatMenuC", &CheatMenu::CheatMenuC)
                                    .Field("PasswordMenu", &CheatMenu::PasswordMenu)
                                    .Field("Field", &CheatMenu::Field)
                                    .Method("Click", &CheatMenu::Click)
                                    .Method("Open", &CheatMenu::Open)
                                    .Method("Close", &CheatMenu::Close)
                                    .Method("Enter", &CheatMenu::Enter)
                                    .Method("Money", &CheatMenu::Money);
}

}  // namespace portlot
