/*
 * Turns the stored statistics into the texts of the account panel. While the object is active in
 * its hierarchy, each frame runs Refresh, which reads the store and the content tables anew,
 * formats the numbers for the stored language and writes them to child labels found by name.
 * Nothing is cached, so a new count or a switched language shows at the next frame.
 */
#include "game/terminal/AccountStats.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Elements.h"
#include "game/content/Content.h"
#include "game/state/Language.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "game/state/Stats.h"

namespace portlot {

namespace {
std::string Say(std::string_view key) {
  return SayInStoredLanguage(key);
}

template <class... Args>
std::string Format(std::string_view key, const Args&... args) {
  // The pattern is a text looked up while the game runs, so fmt cannot check it at compile time;
  // its placeholders have to suit the arguments passed by Refresh.
  return fmt::format(fmt::runtime(Say(key)), args...);
}

// "1:02:09" for an hour, two minutes and nine seconds.
std::string Clock(int64_t seconds) {
  // For 3729 seconds: 3729 / 3600 is 1, 62 % 60 is 2 and 3729 % 60 is 9. Hours have no upper limit
  // and no padding.
  return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}
}  // namespace

void AccountStats::OnFrame() {
  if (GetObject().ActiveInHierarchy()) Refresh();
}

void AccountStats::Refresh() {
  const auto& prefs = engine::Prefs();
  const content::Content& data = content::Get();
  const bool ru = StoredLanguageIsRussian();
  const Lang lang = ru ? Lang::Russian : Lang::English;
  const auto count = [lang](int64_t n) { return FormatCount(n, lang); };
  // A missing child, or one without a label, is passed over, so a panel may leave out some of the
  // lines.
  auto set = [&](const char* name, std::string text) {
    engine::Object* o = GetObject().FindChild(name);
    if (auto* label = o ? o->Get<engine::Label>() : nullptr) label->text = std::move(text);
  };

  int total = 0;
  std::string coinKinds, crystalKinds;
  for (const content::CoinKind& kind : data.coinKinds) {
    const int n = prefs.GetInt(keys::StatOpened(false, kind.contNum), 0);
    total += n;
    // The separator goes in only once the text holds something, so none stands before the first
    // kind.
    coinKinds += (coinKinds.empty() ? "" : " \u00b7 ") + kind.Name(ru) + ": " + count(n);
  }
  for (const content::CrystalKind& kind : data.crystalKinds) {
    const int n = prefs.GetInt(keys::StatOpened(true, kind.contNum), 0);
    total += n;
    crystalKinds += (crystalKinds.empty() ? "" : " \u00b7 ") + kind.Name(ru) + ": " + count(n);
  }
  set("Opened", Format("statOpened", count(total)));
  set("CoinKinds", coinKinds);
  set("CrystalKinds", crystalKinds);
  set("Sold", Format("statSold", count(prefs.GetInt(keys::kStatSoldOnSpot, 0)),
                     count(prefs.GetInt(keys::kStatSoldInGarage, 0))));
  set("Stored", Format("statStored", count(prefs.GetInt(keys::kStatStored, 0))));
  set("Earned", Format("statEarned", Money(stats::Sum(keys::kStatCoinsEarned), lang)));
  set("Spent", Format("statSpent", Money(stats::Sum(keys::kStatCoinsSpent), lang),
                      Counted("crystalCount", stats::Sum(keys::kStatCrystalsSpent), lang)));

  // The key is tested first because a missing cost and a cost of 0 would otherwise look alike. A
  // stored model the content does not know also ends in the "none" text.
  const content::CarModel* dearest =
      prefs.HasKey(keys::kStatDearestCost) ? data.FindCar(prefs.GetInt(keys::kStatDearestModel, -1)) : nullptr;
  if (dearest)
    set("Dearest", Format("statDearest", dearest->name, Money(prefs.GetInt(keys::kStatDearestCost, 0), lang),
                          prefs.GetString(keys::kStatDearestPlate, "-")));
  else
    set("Dearest", Say("statDearestNone"));
  const int pattern = prefs.GetInt(keys::kStatRarestPattern, 0);
  // The number becomes part of a text key, "pattern1" to "pattern11", so 0 or a value outside that
  // range must not get through.
  if (pattern >= 1 && pattern <= 11)
    set("Rarest",
        Format("statRarest", Say("pattern" + std::to_string(pattern)), prefs.GetString(keys::kStatRarestPlate)));
  else
    set("Rarest", Say("statRarestNone"));
  set("PlayTime", Format("statPlayTime", Clock(prefs.GetInt(keys::kStatPlaySeconds, 0))));
  set("AlbumCount", Format("statAlbum", stats::AlbumCount(), keys::kModelCount));
}

namespace {
const auto reflectedAccountStats =
    engine::Reflect<AccountStats>("AccountStats").Method("Refresh", &AccountStats::Refresh);
}

}  // namespace portlot
