/*
 * Turns the class-wide counters into quest progress, experience and levels. OnFrame shows the
 * totals and calls RunLevel for the current level, which reads that level's three rows of
 * marathon::kTrack, pays each quest whose counter has reached its target and calls LevelUp when
 * the total meets the threshold. Experience is saved in LevelUp, not when a quest is paid, so
 * OnCreate goes back to the total of the last level-up. Together with the fresh Completed flags
 * this lets the quests of an unfinished level be paid again without counting twice.
 */
#include "game/marathon/Marafon.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/content/Content.h"
#include "game/marathon/MarafonQuests.h"
#include "game/state/Announcement.h"
#include "game/state/Language.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"

namespace portlot {

namespace {

// An index outside the list gives null, just like an empty reference, so callers need one test and
// a scene may wire fewer elements than there are quests.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].Get() : nullptr;
}

void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

// The congratulation for reaching `level`; the marathon speaks Russian whatever the language.
std::string LevelMessage(int level) {
  const auto& texts = content::Get().texts;
  if (level == marathon::kLastLevel) return texts.Text("marathonFinished", true);
  std::string text = texts.Text("marathonLevelUp", true);
  // Only the first "{0}" is replaced, 3 being its length; a text without it is shown as it stands.
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(level));
  return text;
}

}  // namespace

// The stored value is replaced by the one in memory plus one, so the counter has to be loaded from
// its key before the first call.
void Marafon::Raise(int& counter, std::string_view key) {
  counter = WrapAdd(counter, 1);
  engine::Prefs().SetInt(key, counter);
}

// One entry more than there are quests, because quest numbers start at 1 and are used directly as
// indices; entry 0 stays unused.
void Marafon::OnConstruct() {
  // Every quest of a new marathon is still to be counted.
  Completed.assign(marathon::kQuests + 1, false);
}

void Marafon::OnCreate() {
  // At level 1 nothing was stored at a level-up yet: this marathon earns the level's quests again.
  if (lvl() == 1) exp() = 0;
  audio = GetObject().Get<engine::AudioSource>();
  auto& p = engine::Prefs();
  // Each read falls back to the value in memory, so a key not saved yet leaves its counter alone.
  // The test for level 1 has to come before this line: it looks at the level in memory, and the
  // zeroed experience is then the fallback for the read of kExp.
  lvl() = p.GetInt(keys::kLvl, lvl());
  // Drops what was earned since the last level-up: with 20,000 stored on reaching level 3, quests
  // paid after that raised only the memory, so this marathon starts at 20,000 and pays them once
  // more.
  exp() = p.GetInt(keys::kExp, exp());
  OpenRuContainers() = p.GetInt(keys::kOpenRuContainers, OpenRuContainers());
  OpenDuContainers() = p.GetInt(keys::kOpenDuContainers, OpenDuContainers());
  OpenAmContainers() = p.GetInt(keys::kOpenAmContainers, OpenAmContainers());
  OpenChContainers() = p.GetInt(keys::kOpenChContainers, OpenChContainers());
  OpenJaContainers() = p.GetInt(keys::kOpenJaContainers, OpenJaContainers());
  OpenReContainers() = p.GetInt(keys::kOpenReContainers, OpenReContainers());
  OpenVoContainers() = p.GetInt(keys::kOpenVoContainers, OpenVoContainers());
  TimePlayed() = p.GetInt(keys::kMarafonTimePlayed, TimePlayed());
  TakenCars() = p.GetInt(keys::kTakenCars, TakenCars());
  Car20kk() = p.GetInt(keys::kCar20kk, Car20kk());
  Car40kk() = p.GetInt(keys::kCar40kk, Car40kk());
  Car500k() = p.GetInt(keys::kCar500k, Car500k());
  Car200kk() = p.GetInt(keys::kCar200kk, Car200kk());
  SellOnParking() = p.GetInt(keys::kSellOnParking, SellOnParking());
  Show(MarafonMenu.Get(), false);
  // The introduction is read once per save, not at every session.
  if (p.HasKey(keys::kMarathonIntroSeen)) Show(Ad.Get(), false);
}

void Marafon::OnFrame() {
  if (LvlText) LvlText->text = std::to_string(lvl());
  // The sliders get the whole total, not the share within the level: at the start of level 3 they
  // stand at 20,000.
  for (auto& slider : ExpSliders)
    if (slider) slider->value = static_cast<float>(exp());
  // "N0 / 90 000" in English; in Russian both numbers as Russian writes them.
  if (ExpText) {
    ExpText->text = ShownLanguage() == Lang::Russian
                        ? FormatCount(exp(), Lang::Russian) + " / " + FormatCount(marathon::kExpTotal, Lang::Russian)
                        : FormatN0(exp()) + " / 90 000";
  }
  // A level-up inside one level's block lets the next level's block run in the same frame.
  for (int level = 1; level <= marathon::kQuestLevels; ++level)
    if (lvl() == level) RunLevel(level);
}

void Marafon::RunLevel(int level) {
  Show(At(LvlChalenges, level), true);
  // The track counts from 0 and holds three rows per level: level 4 starts at 3 * 3 = 9 and uses
  // rows 9 to 11. The level must be 1 or more, which the loop in OnFrame ensures.
  const auto* first = &marathon::kTrack[static_cast<size_t>(3 * (level - 1))];
  for (int i = 0; i < 3; ++i) {
    const marathon::Quest& quest = first[i];
    const int value = quest.counter.value();
    // The quest's own number q picks its text, slider, mark and flag; i only walks the three rows.
    if (auto* text = At(QuestsTexts, quest.q)) text->text = std::to_string(value) + std::string(quest.suffix);
    if (auto* slider = At(QuestsSliders, quest.q)) slider->value = static_cast<float>(value);
  }
  for (int i = 0; i < 3; ++i) {
    const marathon::Quest& quest = first[i];
    const size_t q = static_cast<size_t>(quest.q);
    // The flag keeps a quest from paying again on every frame its counter stays at the target. A
    // number with no entry in Completed is skipped, since its payment could not be remembered.
    if (quest.counter.value() < quest.target || q >= Completed.size() || Completed[q]) continue;
    exp() = WrapAdd(exp(), quest.exp);
    Show(At(ifCompleted, quest.q), true);
    Completed[q] = true;
  }
  // Exactly the level's threshold: experience pushed past it (by Expii) waits for the next
  // marathon to reload what was stored.
  if (exp() == marathon::kExpPerLevel * level) LevelUp(level);
}

// Expects a level from 1 to kQuestLevels, as it indexes the table of level-ups unchecked.
void Marafon::LevelUp(int from) {
  const marathon::LevelUp& up = marathon::kLevelUps[static_cast<size_t>(from - 1)];
  auto& p = engine::Prefs();
  Show(At(LvlChalenges, from), false);
  // Raised before the message is built and before OnFrame's loop moves on, as both read the new
  // level.
  lvl() = from + 1;
  p.SetInt(keys::kLvl, lvl());
  // Clearing comes before the writes below, so a counter found in both lists is stored as 0. Empty
  // entries in either list are skipped.
  for (marathon::CounterValue counter : up.resets)
    if (counter) counter() = 0;
  // Stored in the same call as the level, so the saved pair matches: level 4 goes with 30,000.
  p.SetInt(keys::kExp, exp());
  for (const marathon::Counter& c : up.writes)
    if (c.value) p.SetInt(c.key, c.value());
  // Names the level just reached: leaving level 3 announces 4.
  Announcement::Post(LevelMessage(lvl()));
  if (audio) audio->PlayOneShot(din);
}

void Marafon::Open() {
  Show(MarafonMenu.Get(), true);
}
void Marafon::Close() {
  Show(MarafonMenu.Get(), false);
}
void Marafon::CloseAd() {
  Show(Ad.Get(), false);
  // OnCreate asks only whether this key exists, so the value 1 has no meaning of its own.
  engine::Prefs().SetInt(keys::kMarathonIntroSeen, 1);
}
// At exactly 10,000 on level 2 the total becomes 20,000, and the next RunLevel levels up unless a
// quest pays first in that pass.
void Marafon::Expii() {
  exp() = WrapAdd(exp(), marathon::kExpPerLevel);
}

namespace {
// Registered while static objects are initialized. The quoted names are plain strings, so renaming
// a member in C++ does not change the name it is registered under.
const auto reflectedMarafon = engine::Reflect<Marafon>("Marafon")
                                  .Static("OpenRuContainers", &Marafon::OpenRuContainers)
                                  .Static("OpenDuContainers", &Marafon::OpenDuContainers)
                                  .Static("OpenAmContainers", &Marafon::OpenAmContainers)
                                  .Static("OpenJaContainers", &Marafon::OpenJaContainers)
                                  .Static("OpenChContainers", &Marafon::OpenChContainers)
                                  .Static("OpenReContainers", &Marafon::OpenReContainers)
                                  .Static("OpenVoContainers", &Marafon::OpenVoContainers)
                                  .Static("TimePlayed", &Marafon::TimePlayed)
                                  .Static("TakenCars", &Marafon::TakenCars)
                                  .Static("MapPustinya", &Marafon::MapPustinya)
                                  .Static("MapAiroport", &Marafon::MapAiroport)
                                  .Static("MapStadium", &Marafon::MapStadium)
                                  .Static("Car20kk", &Marafon::Car20kk)
                                  .Static("Car40kk", &Marafon::Car40kk)
                                  .Static("Car200kk", &Marafon::Car200kk)
                                  .Static("Car500k", &Marafon::Car500k)
                                  .Static("SellOnParking", &Marafon::SellOnParking)
                                  .Static("lvl", &Marafon::lvl)
                                  .Static("exp", &Marafon::exp)
                                  .Field("Ad", &Marafon::Ad)
                                  .Field("MarafonMenu", &Marafon::MarafonMenu)
                                  .Field("LvlText", &Marafon::LvlText)
                                  .Field("LvlChalenges", &Marafon::LvlChalenges)
                                  .Field("ifCompleted", &Marafon::ifCompleted)
                                  .Field("QuestsTexts", &Marafon::QuestsTexts)
                                  .Field("Completed", &Marafon::Completed)
                                  .Field("QuestsSliders", &Marafon::QuestsSliders)
                                  .Field("ExpSliders", &Marafon::ExpSliders)
                                  .Field("ExpText", &Marafon::ExpText)
                                  .Field("din", &Marafon::din)
                                  .Field("audio", &Marafon::audio)
                                  .Method("Open", &Marafon::Open)
                                  .Method("Close", &Marafon::Close)
                                  .Method("CloseAd", &Marafon::CloseAd)
                                  .Method("Expii", &Marafon::Expii);
}

}  // namespace portlot
