/*
 * Works out a container's odds and writes them into the panel's rows and summary. Open draws and
 * then swaps the buy menu for the panel, Close swaps them back, and OnFrame draws again when the
 * language changes while the panel is up. Draw does all the work: it gets the odds from the
 * container's car list, copies them to the public figures and fills the labels. The stored
 * drawnIn_ tells OnFrame which language is on screen.
 */
#include "game/yard/OddsPanel.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/content/Content.h"
#include "game/state/Language.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "game/yard/Odds.h"

namespace portlot {

namespace {
std::string Text(std::string_view key) {
  return SayInStoredLanguage(key);
}

// "2.1 %", and "2,1 %" in Russian.
std::string Percent(double value) {
  return FormatDecimal(value, 1, StoredLanguageIsRussian() ? Lang::Russian : Lang::English) + " %";
}

// A missing row, child or label is skipped quietly, so a row may leave out a column.
void SetLabel(engine::Object* row, const char* child, std::string text) {
  engine::Object* o = row ? row->FindChild(child) : nullptr;
  if (auto* label = o ? o->Get<engine::Label>() : nullptr) label->text = std::move(text);
}
}  // namespace

void OddsPanel::OnFrame() {
  if (!Menu || !Menu->ActiveSelf()) return;
  const Lang now = LangOf(engine::Prefs().GetString(keys::kLanguage));
  // An empty drawnIn_ means the menu was made active without Open. A setting that maps to
  // Lang::Other leaves the drawn texts alone.
  if (!drawnIn_ || (now != Lang::Other && now != *drawnIn_)) Draw();
}

void OddsPanel::Open() {
  // Drawing first keeps the figures of an earlier opening from showing.
  Draw();
  if (BuyMenu) BuyMenu->SetActive(false);
  if (Menu) Menu->SetActive(true);
}

void OddsPanel::Draw() {
  drawnIn_ = LangOf(engine::Prefs().GetString(keys::kLanguage));
  const bool russian = *drawnIn_ == Lang::Russian;
  // With both names empty, a Title set from outside is kept.
  if (!TitleRu.empty() || !TitleEng.empty()) Title = russian ? TitleRu : TitleEng;
  const bool crystal = !Coin && Crystal;
  // Coin wins if both containers are set, and the crystal flag follows the same order so the
  // summary's currency fits the list. With neither, the default Odds has no lines and every row is
  // hidden.
  Odds odds = Coin ? CoinOdds(Coin->car) : Crystal ? CrystalOdds(Crystal->car, ContainerEx::kChoices) : Odds{};
  Models.clear();
  Shares.clear();
  for (const OddsLine& line : odds.lines) {
    Models.push_back(line.model);
    Shares.push_back(line.share);
  }
  OutOf = odds.outOf;
  ExpectedCars = odds.expectedCars;
  ExpectedPlate = odds.expectedPlate;
  ExpectedReturn = odds.ExpectedReturn();

  if (Heading) Heading->text = Title + " \u00b7 " + Text("odds");
  for (size_t i = 0; i < Rows.size(); ++i) {
    engine::Object* row = Rows[i].Get();
    if (!row) continue;
    // Spare rows are hidden. Lines beyond the last row are not shown but still count in the
    // averages; as the lines come sorted, those are the least likely cars.
    row->SetActive(i < odds.lines.size());
    if (i >= odds.lines.size()) continue;
    const OddsLine& line = odds.lines[i];
    const content::CarModel* model = content::Get().FindCar(line.model);
    SetLabel(row, "Name", model ? model->name : std::to_string(line.model));
    // The 100.0 makes this a floating-point division: a share of 21 out of 1000 gives 2.1, where
    // integers would lose the fraction.
    SetLabel(row, "Chance", Percent(100.0 * line.share / odds.outOf));
    SetLabel(row, "Price", Money(line.cost));
  }
  // Each amount is rounded by itself, so averages of 10.4 and 10.4 show as 10 and 10 while their
  // sum shows as 21.
  const auto coins = [](double v) { return Money(static_cast<int64_t>(std::llround(v))); };
  // The patterns are looked up at run time, so the compiler cannot check them. A translation that
  // asks for more arguments than are passed makes fmt throw.
  std::string summary =
      fmt::format(fmt::runtime(Text("oddsAverages")), coins(ExpectedCars), coins(ExpectedPlate)) + "\n";
  // Crystals and coins cannot be set against each other, so only the coin text gets a percentage:
  // a return of 45000 on a price of 50000 gives 90. A price of 0 shows a dash and avoids the
  // division.
  if (crystal)
    summary += fmt::format(fmt::runtime(Text("oddsReturnCrystals")), coins(ExpectedReturn), Price);
  else
    summary += fmt::format(fmt::runtime(Text("oddsReturnCoins")), coins(ExpectedReturn), Money(Price),
                           Price > 0 ? Percent(100.0 * ExpectedReturn / Price) : std::string("-"));
  if (Summary) Summary->text = summary;
}

void OddsPanel::Close() {
  // Without this check, closing a panel that is not up would bring the buy menu back on screen.
  if (!Menu || !Menu->ActiveSelf()) return;
  Menu->SetActive(false);
  if (BuyMenu) BuyMenu->SetActive(true);
}

namespace {
const auto reflectedOddsPanel = engine::Reflect<OddsPanel>("OddsPanel")
                                    .Field("Menu", &OddsPanel::Menu)
                                    .Field("BuyMenu", &OddsPanel::BuyMenu)
                                    .Field("Coin", &OddsPanel::Coin)
                                    .Field("Crystal", &OddsPanel::Crystal)
                                    .Field("Heading", &OddsPanel::Heading)
                                    .Field("Summary", &OddsPanel::Summary)
                                    .Field("Rows", &OddsPanel::Rows)
                                    .Field("TitleRu", &OddsPanel::TitleRu)
                                    .Field("TitleEng", &OddsPanel::TitleEng)
                                    .Field("Title", &OddsPanel::Title)
                                    .Field("Price", &OddsPanel::Price)
                                    .Field("Models", &OddsPanel::Models)
                                    .Field("Shares", &OddsPanel::Shares)
                                    .Field("OutOf", &OddsPanel::OutOf)
                                    .Field("ExpectedCars", &OddsPanel::ExpectedCars)
                                    .Field("ExpectedPlate", &OddsPanel::ExpectedPlate)
                                    .Field("ExpectedReturn", &OddsPanel::ExpectedReturn)
                                    .Method("Open", &OddsPanel::Open)
                                    .Method("Close", &OddsPanel::Close);
}

}  // namespace portlot
