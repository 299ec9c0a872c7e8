/*
 * Builds the marathon's interface under a HUD object and wires it to the components that run it.
 * AddMarathon puts Marafon and MarafonPrizes on one holder, sizes Marafon's pointer lists, then
 * lets AddLevelPanel fill them and AddPrizes fill those of MarafonPrizes. Texts are made through
 * Localize, which calls the text functions once per language and keeps both results. Buttons reach
 * the components by method name, and the components reach the widgets through the stored pointers,
 * so list indexes and bound names must stay in step with them.
 */
#include "game/scenes/Marathon.h"

#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Elements.h"
#include "game/content/Content.h"
#include "game/marathon/Marafon.h"
#include "game/marathon/MarafonPrizes.h"
#include "game/marathon/MarafonQuests.h"
#include "game/scenes/Hud.h"
#include "game/state/Language.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "game/timers/TimeMoney.h"
#include "game/timers/TimePlayed.h"

namespace portlot::scenes {

namespace {

using engine::Object;
using engine::UiRect;

// Falls back to the bare number when the content has no such kind, so a quest still gets a
// readable text: a missing kind 3 is shown as "3".
std::string CoinKindName(int contNum) {
  const content::CoinKind* kind = content::Get().FindCoinKind(contNum);
  return kind ? kind->Name(InRussian()) : std::to_string(contNum);
}

std::string CrystalKindName(int contNum) {
  const content::CrystalKind* kind = content::Get().FindCrystalKind(contNum);
  return kind ? kind->Name(InRussian()) : std::to_string(contNum);
}

// The index counts from zero. The lookup is checked, so a wrong index throws instead of reading
// past the list; a negative one turns into a huge size_t and fails the same way.
std::string PlaceName(int index) {
  return content::Get().places.at(static_cast<size_t>(index)).Name(InRussian());
}

// A target of one has a caption of its own with no count in it; other targets go through Counted,
// which gets the number and the language. The kind is filled in last in both cases.
std::string OpenQuest(const std::string& kind, int target) {
  if (target == 1) return Fill(Caption("questOpenOne"), "kind", kind);
  return Fill(Counted("questOpen", target, ShownLanguage()), "kind", kind);
}

// What a quest asks of the player, in the player's language, named after the content's kinds
// and places.
std::string QuestText(const marathon::Quest& quest) {
  // The quest carries no text of its own: the Marafon member its counter points to decides the
  // wording. A counter without a branch below falls through to the "questSell" caption, so a new
  // kind of quest needs its own line here.
  const marathon::CounterValue c = quest.counter.value;
  if (c == &Marafon::OpenRuContainers) return OpenQuest(CoinKindName(1), quest.target);
  if (c == &Marafon::OpenChContainers) return OpenQuest(CoinKindName(2), quest.target);
  if (c == &Marafon::OpenAmContainers) return OpenQuest(CoinKindName(3), quest.target);
  if (c == &Marafon::OpenDuContainers) return OpenQuest(CoinKindName(4), quest.target);
  if (c == &Marafon::OpenJaContainers) return OpenQuest(CoinKindName(5), quest.target);
  if (c == &Marafon::OpenReContainers) return OpenQuest(CrystalKindName(1), quest.target);
  if (c == &Marafon::OpenVoContainers) return OpenQuest(CrystalKindName(2), quest.target);
  if (c == &Marafon::TimePlayed) return Counted("questPlay", quest.target, ShownLanguage());
  if (c == &Marafon::TakenCars) return Counted("questTaken", quest.target, ShownLanguage());
  // Written as place number minus one, because PlaceName takes a zero-based index: place 2 is
  // index 1.
  if (c == &Marafon::MapPustinya) return Fill(Caption("questPlace"), "place", PlaceName(2 - 1));
  if (c == &Marafon::MapAiroport) return Fill(Caption("questPlace"), "place", PlaceName(3 - 1));
  if (c == &Marafon::MapStadium) return Fill(Caption("questPlace"), "place", PlaceName(4 - 1));
  // Prices are whole, so "above 19,999,999" begins at exactly 20,000,000. The two branches below
  // follow the same pattern, while the 500,000 one names its limit itself.
  if (c == &Marafon::Car20kk) return Fill(Caption("questCarAbove"), "price", Money(19'999'999));
  if (c == &Marafon::Car40kk) return Fill(Caption("questCarAbove"), "price", Money(39'999'999));
  if (c == &Marafon::Car200kk) return Fill(Caption("questCarAbove"), "price", Money(199'999'999));
  if (c == &Marafon::Car500k) return Fill(Caption("questCarAtMost"), "price", Money(500'000));
  return Caption("questSell");
}

// What prize n gives, for its panel.
std::string PrizeText(int n) {
  const auto& cars = content::Get().cars;
  auto car = [&](int model, int cost) {
    const std::string name = cars.at(static_cast<size_t>(model)).name;
    // The price shown is the car's cost plus NumberCost(). The cost is widened to 64 bits before
    // the addition, so the sum is not made in int and cannot overflow there.
    return Fill(Fill(Caption("prizeCar"), "car", name), "price",
                Money(static_cast<int64_t>(cost) + MarafonPrizes::NumberCost()));
  };
  auto crystals = [](int k) { return Counted("prizeCrystals", k, ShownLanguage()); };
  // The rewards are spelled out by hand for prizes 1 to 9. The default stands for prize 10, but
  // would also describe any number added after it, so a longer prize list needs new cases.
  switch (n) {
    case 1:
      // Prizes 1 and 7 are tied to the two prize places here, while the place buttons in AddPrizes
      // read their prize number from the content. Changing one side means changing the other.
      return Fill(Caption("prizePlaceGift"), "place", PlaceName(content::kFirstPrizePlace));
    case 2:
      return crystals(1);
    case 3:
      return car(MarafonPrizes::kCarOf3, MarafonPrizes::kCostOf3);
    case 4:
      return crystals(2);
    case 5:
      return Fill(Caption("prizeCoins"), "n", Money(MarafonPrizes::kCoinsOf5));
    case 6:
      return crystals(2);
    case 7:
      return Fill(Caption("prizePlaceGift"), "place", PlaceName(content::kFirstPrizePlace + 1));
    case 8:
      return crystals(4);
    case 9:
      return Caption("prizeOboi");
    default:
      return car(MarafonPrizes::kCarOf10, MarafonPrizes::kCostOf10);
  }
}

constexpr glm::vec4 kMenuColor{0.05f, 0.08f, 0.12f, 1.0f};
// Opaque because the level cards lie over the "TrackDone" caption and must cover it completely.
constexpr glm::vec4 kCardColor{0.10f, 0.14f, 0.20f, 1.0f};
constexpr glm::vec4 kDoneColor{0.12f, 0.55f, 0.25f, 1.0f};

// Returns the panel component; callers that need to hide it or add children take its object.
// Rectangles made with Centre are measured from the screen's middle, not from the parent, so
// moving a card means moving the rectangles of its children too.
engine::Panel& AddPanel(Object& parent, std::string name, const UiRect& rect, glm::vec4 color) {
  auto& panel = parent.AddChild(std::move(name)).Add<engine::Panel>();
  panel.rect = rect;
  panel.color = color;
  return panel;
}

// The range starts at zero and ends at the goal itself, so a raw count can be set as the value
// without scaling: 3 of a target of 12 fills a quarter.
engine::Slider& AddBar(Object& parent, std::string name, const UiRect& rect, float max) {
  auto& bar = parent.AddChild(std::move(name)).Add<engine::Slider>();
  bar.rect = rect;
  bar.minValue = 0.0f;
  bar.maxValue = max;
  bar.interactable = false;  // the player reads it; the marathon sets it
  return bar;
}

engine::Label& AddLeftLabel(Object& parent, std::string name, std::string text, const UiRect& rect, float fontSize) {
  engine::Label& label = AddLabel(parent, std::move(name), std::move(text), rect, fontSize);
  label.align = engine::Label::Align::Left;
  return label;
}

// The quest panel of one level: three rows of description, progress bar, progress text and mark.
void AddLevelPanel(Marafon& marafon, Object& menu, int level) {
  Object& panel = AddPanel(menu, "Level" + std::to_string(level), Centre(-425, 40, 800, 640), kCardColor).GetObject();
  Localize(AddLabel(panel, "Title", "", Centre(-425, -240, 760, 60), 44),
           [level] { return Fill(Caption("marathonQuests"), "0", std::to_string(level)); });
  for (int i = 0; i < 3; ++i) {
    // The track holds three quests per level in level order, and levels count from one: level 1
    // takes entries 0 to 2, level 2 entries 3 to 5. It therefore needs at least three entries for
    // each level built.
    const marathon::Quest& quest = marathon::kTrack[static_cast<size_t>(3 * (level - 1) + i)];
    // The rows stand 175 apart, at -140, 35 and 210.
    const float y = -140.0f + 175.0f * static_cast<float>(i);
    Object& row = panel.AddChild("Quest" + std::to_string(quest.q));
    Localize(AddLeftLabel(row, "Text", "", Centre(-425, y - 40, 740, 56), 32), [&quest] { return QuestText(quest); });
    auto& bar = AddBar(row, "Slider", Centre(-580, y + 22, 420, 30), static_cast<float>(quest.target));
    auto& progress = AddLabel(row, "Progress", "", Centre(-285, y + 22, 150, 50), 34);
    Object& done = AddPanel(row, "Done", Centre(-130, y + 22, 140, 46), kDoneColor).GetObject();
    AddCaptionLabel(done, "Text", "marathonDone", Centre(-130, y + 22, 130, 46), 28);
    done.SetActive(false);
    // The widgets are filed under the quest's own number q, not its position on the track, so
    // reordering the track does not mix up progress. Each q must be unique and no greater than
    // kQuests, the last slot AddMarathon makes; these writes are not range-checked.
    marafon.QuestsTexts[static_cast<size_t>(quest.q)] = &progress;
    marafon.QuestsSliders[static_cast<size_t>(quest.q)] = &bar;
    marafon.ifCompleted[static_cast<size_t>(quest.q)] = &done;
  }
  // Each level's panel has the same rectangle, so they are all built hidden and filed by level for
  // Marafon to switch between.
  panel.SetActive(false);
  marafon.LvlChalenges[static_cast<size_t>(level)] = &panel;
}

// The prize side of the menu: a tab per prize, the panel of the chosen prize with its take
// button, and the buttons of the two prize places.
void AddPrizes(MarafonPrizes& prizes, Object& menu) {
  auto& data = content::Get();
  AddCaptionLabel(menu, "PrizesTitle", "marathonPrizes", Centre(425, -260, 760, 56), 44);
  Object& tabs = menu.AddChild("PrizeTabs");
  // One slot more than there are prizes, so that prize n sits at index n. Slot 0 stays null, and a
  // loop over these lists has to start at 1.
  prizes.PrizesCanv.assign(MarafonPrizes::kPrizes + 1, nullptr);
  prizes.PrizesButton.assign(MarafonPrizes::kPrizes + 1, nullptr);
  prizes.PrizesTaken.assign(MarafonPrizes::kPrizes + 1, nullptr);
  for (int n = 1; n <= MarafonPrizes::kPrizes; ++n) {
    // Five tabs to a row: prize 5 stands at x 745 in the first row, prize 6 returns to x 105 one
    // row lower, at y -100.
    const float x = 105.0f + 160.0f * static_cast<float>((n - 1) % 5);
    const float y = -190.0f + 90.0f * static_cast<float>((n - 1) / 5);
    AddButton(tabs, "Tab" + std::to_string(n), std::to_string(n), Centre(x, y, 140, 76)).Bind(prizes, "Open", n);

    Object& card = AddPanel(menu, "Prize" + std::to_string(n), Centre(425, 125, 800, 310), kCardColor).GetObject();
    const std::string num = std::to_string(n);
    // Capturing by reference is fine here, as Localize calls the lambda before it returns and
    // keeps just the finished strings.
    Localize(AddLabel(card, "Title", "", Centre(425, 5, 760, 56), 42),
             [&] { return Fill(Caption("marathonPrize"), "0", num); });
    Localize(AddLabel(card, "Gives", "", Centre(425, 75, 760, 84), 32), [n] { return PrizeText(n); });
    Localize(AddLabel(card, "Unlocks", "", Centre(425, 135, 760, 40), 28), [n] {
      return Fill(Fill(Caption("marathonUnlocks"), "n", std::to_string(n)), "nth", Ordinal(n, ShownLanguage()));
    });
    Object& take = AddCaptionButton(card, "Take", "marathonTake", Centre(425, 215, 340, 80)).GetObject();
    // The method name is put together from the number, "Take1", "Take2" and so on, so raising
    // kPrizes also calls for a matching method name on MarafonPrizes.
    take.Get<engine::Button>()->Bind(prizes, "Take" + num);
    take.SetActive(false);  // shown once the prize is unlocked
    // Where the take button stood: the prize is the player's for good.
    Object& taken = AddPanel(card, "Taken", Centre(425, 215, 340, 80), kDoneColor).GetObject();
    AddCaptionLabel(taken, "Text", "marathonTaken", Centre(425, 215, 330, 80), 36);
    taken.SetActive(false);
    prizes.PrizesTaken[static_cast<size_t>(n)] = &taken;
    // The cards share one rectangle, so just the first starts visible; the tabs pass their number
    // to Open to choose another.
    card.SetActive(n == 1);
    prizes.PrizesCanv[static_cast<size_t>(n)] = &card;
    prizes.PrizesButton[static_cast<size_t>(n)] = &take;
  }
  // The prize places: their buttons lead to the prize that grants them, until it is taken.
  auto placeButton = [&](const char* name, int place) -> Object& {
    const int prize = data.places.at(static_cast<size_t>(place)).prize;
    // With a width of 380 the two buttons cover 35 to 415 and 435 to 815, side by side under the
    // cards.
    const float x = place == content::kFirstPrizePlace ? 225.0f : 625.0f;
    auto& b = AddButton(menu, name, "", Centre(x, 322, 380, 70));
    Localize(b, [&] {
      return Fill(Fill(Caption("marathonPrizePlace"), "0", PlaceName(place)), "1", std::to_string(prize));
    });
    b.Bind(prizes, "Open", prize);
    // Tests whether the prize's key exists in the save, not what value it holds. This happens
    // once, while the scene is built; a prize taken later does not come back through this line,
    // which is why the component is given both buttons below.
    b.GetObject().SetActive(!engine::Prefs().HasKey(keys::Prize(prize)));
    return b.GetObject();
  };
  prizes.ButtonZabroshka = &placeButton("ButtonZabroshka", content::kFirstPrizePlace);
  prizes.ButtonPaluba = &placeButton("ButtonPaluba", content::kFirstPrizePlace + 1);
}

}  // namespace

// Must run once per HUD, on an object that stays visible during play: the menu button, the small
// experience bar and the income countdown are its direct children, outside the menu.
void AddMarathon(Object& hud) {
  Object& holder = hud.AddChild("Marafon");
  holder.Add<engine::AudioSource>();
  auto& marafon = holder.Add<Marafon>();
  auto& prizes = holder.Add<MarafonPrizes>();
  marafon.din = engine::AudioClip{"levelup", 1.2f};
  // The four lists get their full size before AddLevelPanel runs, because it writes into them by
  // index and does not grow them. The extra slot lets levels and quest numbers counted from one be
  // used directly.
  marafon.LvlChalenges.assign(marathon::kQuestLevels + 1, nullptr);
  marafon.ifCompleted.assign(marathon::kQuests + 1, nullptr);
  marafon.QuestsTexts.assign(marathon::kQuests + 1, nullptr);
  marafon.QuestsSliders.assign(marathon::kQuests + 1, nullptr);

  // On the screen: the way into the menu, with the experience bar under it.
  AddCaptionButton(hud, "MarafonButton", "marathon",
                   UiRect{{0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 130.0f}, {320.0f, 90.0f}})
      .Bind(marafon, "Open");
  // The button above ends at y 220, so the bar takes 228 to 258 and leaves the place from 280 down
  // free for the drive gate's button.
  auto& hudBar = AddBar(hud, "MarafonExp", UiRect{{0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 228.0f}, {320.0f, 30.0f}},
                        static_cast<float>(marathon::kExpTotal));

  Object& menu = AddPanel(holder, "MarafonMenu", Centre(0, 0, 1700, 940), kMenuColor).GetObject();
  AddCaptionLabel(menu, "Title", "marathon", Centre(0, -418, 800, 64), 54);
  Localize(AddLeftLabel(menu, "LvlCaption", "", Centre(-700, -345, 200, 56), 40), "marathonLevel");
  // Plain digits need no translation, so this label is not localized.
  marafon.LvlText = &AddLeftLabel(menu, "LvlText", "1", Centre(-545, -345, 90, 56), 48);
  Localize(AddLeftLabel(menu, "ExpCaption", "", Centre(-330, -345, 240, 56), 40), "marathonExperience");
  auto& menuBar = AddBar(menu, "ExpSlider", Centre(80, -345, 520, 36), static_cast<float>(marathon::kExpTotal));
  marafon.ExpText = &AddLabel(menu, "ExpText", "", Centre(600, -345, 400, 56), 40);
  // Both bars were built with the same range, zero to kExpTotal, so one experience value suits the
  // menu's bar and the one on the screen.
  marafon.ExpSliders = {&menuBar, &hudBar};
  // Under the level panels: seen once the last level is reached and no panel is left.
  AddCaptionLabel(menu, "TrackDone", "marathonTrackDone", Centre(-425, 40, 760, 120), 36);
  for (int level = 1; level <= marathon::kQuestLevels; ++level)
    AddLevelPanel(marafon, menu, level);
  AddPrizes(prizes, menu);
  AddCaptionButton(menu, "Close", "close", Centre(0, 415, 340, 70)).Bind(marafon, "Close");

  // What the marathon is, over the menu until the player has read it once in this save; drawn
  // over the quest and prize panels.
  Object& ad = AddPanel(menu, "Ad", Centre(0, 0, 1200, 480), {0.08f, 0.12f, 0.18f, 1.0f}).GetObject();
  ad.Get<engine::Panel>()->layer = engine::kLayerNormal + 1;
  AddCaptionLabel(ad, "Text", "marathonIntro", Centre(0, -60, 1120, 300), 36);
  AddCaptionButton(ad, "Close", "marathonGotIt", Centre(0, 165, 340, 84)).Bind(marafon, "CloseAd");
  marafon.Ad = &ad;
  marafon.MarafonMenu = &menu;

  // The income countdown under the wallet, on a strip of its own.
  auto& incomeBack = hud.AddChild("IncomeBack").Add<engine::Panel>();
  // Fits between its neighbours on the right edge: the wallet's strip ends at y 210, this one
  // covers 216 to 278, and the photo button starts at 290.
  incomeBack.rect = UiRect{{1.0f, 0.0f}, {1.0f, 0.0f}, {-16.0f, 216.0f}, {660.0f, 62.0f}};
  incomeBack.color = {0.04f, 0.06f, 0.09f, 0.55f};
  AddCaptionLabel(hud, "IncomeCaption", "nextIncome",
                  UiRect{{1.0f, 0.0f}, {1.0f, 0.0f}, {-200.0f, 222.0f}, {420.0f, 50.0f}}, 32)
      .align = engine::Label::Align::Right;
  // Kept apart from the caption so that the changing time never shifts it: the caption ends 200
  // from the right edge, and this label begins 190 from it.
  engine::Label& countdown =
      AddLabel(hud, "TimeMoney", "", UiRect{{1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 222.0f}, {150.0f, 50.0f}}, 36);
  countdown.align = engine::Label::Align::Right;
  // The timer sits on the label's own object and is given that label to write to.
  countdown.GetObject().Add<TimeMoney>().TextT = &countdown;

  hud.AddChild("TimePlayed").Add<TimePlayed>();
}

}  // namespace portlot::scenes
