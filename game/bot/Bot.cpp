#include "game/bot/Bot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "game/content/Content.h"
#include "game/marathon/Marafon.h"
#include "game/marathon/MarafonPrizes.h"
#include "game/marathon/MarafonQuests.h"
#include "game/state/CoinText.h"
#include "game/state/DiamondsText.h"
#include "game/state/FreeSlots.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "game/yard/Container.h"
#include "game/yard/ContainerEx.h"

namespace portlot::bot {

namespace {

constexpr double kLookEvery = 0.2;       // seconds between looks at the screen
constexpr double kRevealSeconds = 10.0;  // the doors stay shut this long after a purchase
constexpr double kRevealWait = 14.0;     // after this the car is gone
constexpr int kSlots = 24;
constexpr int kParking = 4, kHome = 0;   // place indices of the terminal
constexpr int kRichMargin = 60'000'000;  // coins kept over a place's price before buying it unasked
constexpr int kEarlyReserve = 30'000'000, kLateReserve = 120'000'000;  // coins saved up by adverts

// What the current level's quests still ask for.
struct Wants {
  int coinKind[content::kCoinKindCount + 1] = {};  // containers still to open, by kind
  int crystalKind[content::kCrystalKindCount + 1] = {};
  int take = 0;        // cars still to deliver to the garage
  int garageSale = 0;  // cars still to sell in the garage
  bool place[4] = {};  // places 1 to 3 still to own (Desert, Airport, Stadium)
};

Wants CurrentWants() {
  using namespace marathon;
  Wants w;
  for (const Quest& q : kTrack) {
    if (q.level != Marafon::lvl()) continue;
    const int left = std::max(0, q.target - q.counter.value());
    if (left == 0) continue;
    const marathon::CounterValue c = q.counter.value;
    if (c == kOpenRu.value)
      w.coinKind[1] = left;
    else if (c == kOpenCh.value)
      w.coinKind[2] = left;
    else if (c == kOpenAm.value)
      w.coinKind[3] = left;
    else if (c == kOpenDu.value)
      w.coinKind[4] = left;
    else if (c == kOpenJa.value)
      w.coinKind[5] = left;
    else if (c == kOpenRe.value)
      w.crystalKind[1] = left;
    else if (c == kOpenVo.value)
      w.crystalKind[2] = left;
    else if (c == kTaken.value)
      w.take = left;
    else if (c == kSell.value)
      w.garageSale = left;
    // The dearest cars come out of the dearest containers, the cheapest out of the cheapest.
    else if (c == k20kk.value || c == k40kk.value || c == k200kk.value)
      w.coinKind[content::kCoinKindCount] = std::max(w.coinKind[5], 1);
    else if (c == k500k.value)
      w.coinKind[1] = std::max(w.coinKind[1], 1);
    else if (c == kPustinya.value)
      w.place[1] = true;
    else if (c == kAiroport.value)
      w.place[2] = true;
    else if (c == kStadium.value)
      w.place[3] = true;
  }
  return w;
}

bool Owns(int place) {
  return place == kHome || engine::Prefs().HasKey(keys::BuyPlace(place + 1));
}

// The terminal's index of the yard scene of that name; -1 for a scene that is no yard.
int PlaceIndex(const std::string& scene) {
  const auto& places = content::Get().places;
  for (size_t i = 0; i < places.size(); ++i)
    if (places[i].scene == scene && static_cast<int>(i) != kParking) return static_cast<int>(i);
  return -1;
}
int FreeSlots() {
  return engine::Prefs().GetInt(keys::kFree, portlot::FreeSlots::FreeSlot());
}
int Stored() {
  return Owns(kParking) ? kSlots - FreeSlots() : 0;
}
bool PrizeTaken(int n) {
  return engine::Prefs().HasKey(keys::Prize(n));
}
bool IsCarPrize(int n) {
  return n == 3 || n == 10;
}

// The next prize the player may take now, or 0.
int PrizeToTake() {
  for (int n = 1; n <= MarafonPrizes::kPrizes; ++n)
    if (Marafon::lvl() >= n && !PrizeTaken(n) && (!IsCarPrize(n) || FreeSlots() >= 1)) return n;
  return 0;
}
bool PrizeCarWaitsForSlot() {
  for (int n : {3, 10})
    if (Marafon::lvl() >= n && !PrizeTaken(n) && FreeSlots() < 1) return true;
  return false;
}

int CoinPrice(int kind) {
  for (const auto& k : content::Get().coinKinds)
    if (k.contNum == kind) return k.price;
  return 0;
}
int CrystalPrice(int kind) {
  for (const auto& k : content::Get().crystalKinds)
    if (k.contNum == kind) return k.price;
  return 0;
}
int PlacePrice(int place) {
  return content::Get().places.at(static_cast<size_t>(place)).price;
}

constexpr int kPortLots = 6;
constexpr int kPlaces = 7;

// How many of a yard's lots hold a container the quests ask for, on average: the lots times the
// share of its templates of a wanted kind, and each crystal lot of a wanted kind. A player goes
// where the containers it needs turn up most often.
double WantedLots(int place, const Wants& w) {
  const content::Content& data = content::Get();
  const content::Place& p = data.places.at(static_cast<size_t>(place));
  if (place == kParking || (place != kHome && p.yard.coinLots == 0)) return 0.0;
  const auto& templates = place == kHome ? data.coinTemplates : p.yard.templates;
  const int lots = place == kHome ? kPortLots : p.yard.coinLots;
  int wanted = 0;
  for (const content::CoinTemplate& t : templates)
    if (t.kind >= 1 && t.kind <= content::kCoinKindCount && CoinText::Coin() >= CoinPrice(t.kind) &&
        (w.coinKind[t.kind] > 0 || (t.kind == 1 && w.take > 0)))
      ++wanted;
  double score = templates.empty() ? 0.0 : lots * static_cast<double>(wanted) / static_cast<double>(templates.size());
  std::vector<int> crystal;
  if (place == kHome)
    for (const auto& k : data.crystalKinds)
      crystal.push_back(k.contNum);
  else
    crystal = p.yard.crystalLots;
  for (int kind : crystal)
    if (kind >= 1 && kind <= content::kCrystalKindCount && w.crystalKind[kind] > 0 &&
        DiamondsText::Diamonds() >= CrystalPrice(kind))
      score += 1.0;
  return score;
}

// The cheapest container the quests still ask for, in coins (0: none asked).
int CheapestWanted(const Wants& w) {
  int cheapest = 0;
  for (int k = 1; k <= content::kCoinKindCount; ++k)
    if (w.coinKind[k] > 0 && (cheapest == 0 || CoinPrice(k) < cheapest)) cheapest = CoinPrice(k);
  if (w.take > 0 && (cheapest == 0 || CoinPrice(1) < cheapest)) cheapest = CoinPrice(1);
  return cheapest;
}

// Crystals the quests of this level and the later ones will ask for (one Retro Vault at level 4,
// an Expedition Crate at 7, five Retro Vaults at 9): the rest may be spent on coins.
int CrystalReserve() {
  const int lvl = Marafon::lvl();
  return (lvl <= 4 ? CrystalPrice(1) : 0) + (lvl <= 7 ? CrystalPrice(2) : 0) + (lvl <= 9 ? 5 * CrystalPrice(1) : 0);
}

// Short of coins for the containers the quests ask for.
bool ShortOfCoins(const Wants& w) {
  const int cheapest = CheapestWanted(w);
  return cheapest > 0 && CoinText::Coin() < cheapest;
}

// The container a button belongs to: the nearest object up the tree that carries one.
engine::Object* ContainerOf(engine::Object* o) {
  for (; o; o = o->Parent())
    if (o->Get<Container>() || o->Get<ContainerEx>()) return o;
  return nullptr;
}

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  const float l = glm::length(v);
  return l > 1e-5f ? v / l : glm::vec3(0.0f);
}

// The button that closes the advert on screen, once it shows and its seconds have run (a
// rewarded advert can be closed at once, but pays only at its end).
engine::Button* AdvertClose(const engine::Scene& advert) {
  for (const auto& root : advert.Roots())
    if (const engine::Object* countdown = root->FindChild("Countdown"); countdown && countdown->ActiveSelf())
      return nullptr;
  constexpr int kW = static_cast<int>(engine::kReferenceWidth), kH = static_cast<int>(engine::kReferenceHeight);
  const auto order = engine::DrawOrder(advert, kW, kH);
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (auto* button = dynamic_cast<const engine::Button*>(it->element); button && button->interactable)
      return const_cast<engine::Button*>(button);
  return nullptr;
}

}  // namespace

void Bot::Look(engine::Engine& engine) {
  shown_.clear();
  // An advert on screen covers the whole game: then it is all there is to see.
  engine::Scene* scene = engine.adverts.Overlay() ? engine.adverts.Overlay() : engine.world.Current();
  if (!scene) return;
  constexpr int kW = static_cast<int>(engine::kReferenceWidth), kH = static_cast<int>(engine::kReferenceHeight);
  const auto order = engine::DrawOrder(*scene, kW, kH);
  // Topmost first: when two buttons do the same, the one on top is the one to press.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    auto* button = const_cast<engine::Button*>(dynamic_cast<const engine::Button*>(it->element));
    if (!button || !button->interactable || button->color.a <= 0.0f) continue;
    const glm::vec2 middle{it->rect.x + it->rect.z * 0.5f, it->rect.y + it->rect.w * 0.5f};
    if (engine::TopmostAt(order, middle) != button) continue;
    // "Container.Buy(1500000)": the first binding says what the button is for.
    const std::string what = button->Describe();
    const size_t dot = what.find('.'), open = what.find('(', dot), close = what.find(')', open);
    if (dot == std::string::npos || open == std::string::npos || close == std::string::npos) {
      // A button with an action of its own (an advert's close): known by its name.
      shown_.push_back(Choice{button, "", button->GetObject().name, {}});
      continue;
    }
    Choice c{button, what.substr(0, dot), what.substr(dot + 1, open - dot - 1), {}};
    int value = 0;
    if (auto [p, ec] = std::from_chars(what.data() + open + 1, what.data() + close, value);
        ec == std::errc() && p == what.data() + close)
      c.argument = value;
    shown_.push_back(std::move(c));
  }
}

const Bot::Choice* Bot::Find(std::string_view name, std::optional<int> argument) const {
  // "Class.Method" or just "Method".
  const size_t dot = name.find('.');
  const std::string_view cls = dot == std::string_view::npos ? std::string_view() : name.substr(0, dot);
  const std::string_view method = dot == std::string_view::npos ? name : name.substr(dot + 1);
  for (const Choice& c : shown_)
    if (c.method == method && (cls.empty() || c.cls == cls) && (!argument || c.argument == argument)) return &c;
  return nullptr;
}

const Bot::Choice* Bot::FindContainer(std::string_view method) const {
  for (const Choice& c : shown_)
    if (c.method == method && (c.cls == "Container" || c.cls == "ContainerEx")) return &c;
  return nullptr;
}

const Bot::Choice* Bot::FindOf(const engine::Object& owner, std::string_view method) const {
  for (const Choice& c : shown_)
    if (c.method == method && ContainerOf(&c.button->GetObject()) == &owner) return &c;
  return nullptr;
}

engine::Button* Bot::Through(std::initializer_list<std::pair<std::string, std::optional<int>>> path) const {
  for (const auto& [name, argument] : path)
    if (const Choice* c = Find(name, argument)) return c->button;
  return Tidy();
}

// Closes whatever panel lies on top, so the way to the next errand is clear.
engine::Button* Bot::Tidy() const {
  for (const Choice& c : shown_)
    if (c.method.rfind("Close", 0) == 0 && c.method != "CloseSell") return c.button;
  return nullptr;
}

engine::Button* Bot::TravelTo(int place) {
  static constexpr const char* kChoose[] = {"PC.Choose1",       "PC.Choose2", "PC.Choose3", "PC.Choose4",
                                            "PC.ChooseParking", "PC.Choose5", "PC.Choose6"};
  const bool parking = place == kParking;
  return Through({{"PC.PressToScene", {}},
                  {kChoose[place], {}},
                  {parking ? "PC.OpenParking" : "PC.OpenPlace", {}},
                  {"PC.Open", {}}});
}

bool Bot::WantsGarageTrip() const {
  if (!Owns(kParking) || Stored() == 0) return false;
  const Wants w = CurrentWants();
  if (w.garageSale > 0) return true;
  if (FreeSlots() == 0 && (w.take > 0 || PrizeCarWaitsForSlot())) return true;
  // Short of coins for what the quests ask: the stored cars are money too.
  const int cheapest = CheapestWanted(w);
  return cheapest > 0 && CoinText::Coin() < cheapest;
}

// What the screen asks for now, whatever the errand: a loading screen, a car on offer, a menu.
engine::Button* Bot::OnScreenDecisions() {
  // An advert over everything: watched while its seconds run, closed once they are up (a
  // rewarded one has paid by then).
  watching_ = false;
  for (const Choice& c : shown_) {
    if (!c.cls.empty() || c.method != "Close") continue;
    const engine::Object* screen = c.button->GetObject().Parent();
    const engine::Object* countdown = screen ? screen->FindChild("Countdown") : nullptr;
    if (!countdown) continue;
    if (countdown->ActiveSelf()) {
      watching_ = true;
      return nullptr;
    }
    return c.button;
  }
  if (const Choice* c = Find("PC.PressToScene")) return c->button;
  if (const Choice* c = Find("Marafon.CloseAd")) return c->button;
  if (const Choice* sell = FindContainer("Sell")) {
    const Wants w = CurrentWants();
    // A sale in the garage needs a car there first.
    const bool forGarage = w.take > 0 || w.garageSale > Stored();
    const bool deliver = sell->cls == "Container" && forGarage && FreeSlots() > 0 && !tookRefused_ &&
                         !(PrizeCarWaitsForSlot() || (PrizeToTake() && IsCarPrize(PrizeToTake()) && FreeSlots() <= 1));
    const Choice* take = deliver ? FindOf(*ContainerOf(&sell->button->GetObject()), "Take") : nullptr;
    if (take) {
      tookRefused_ = true;  // if the sell menu is still there next time, the garage said no
      return take->button;
    }
    return sell->button;
  }
  tookRefused_ = false;
  if (const Choice* c = FindContainer("OpenSell")) {
    boughtAt_ = -1.0;
    return c->button;
  }
  if (const Choice* buy = FindContainer("Buy")) {
    const int price = buy->argument.value_or(0);
    const int wallet = buy->cls == "Container" ? CoinText::Coin() : DiamondsText::Diamonds();
    if (wallet >= price) {
      boughtAt_ = engine::GetTime().time;
      return buy->button;
    }
    if (const Choice* close = FindOf(*ContainerOf(&buy->button->GetObject()), "Close")) return close->button;
  }
  return nullptr;
}

engine::Button* Bot::GarageErrand() {
  if (FreeSlots() < sellTarget_ && Stored() > 0) {
    if (const Choice* c = Find("SellCar.Sell")) return c->button;
    if (const Choice* c = Find("SellCar.Open")) return c->button;
  }
  sellTarget_ = 0;
  return TravelTo(kHome);
}

engine::Object* Bot::PickContainer(engine::Engine& engine) {
  const Wants w = CurrentWants();
  engine::Object* best = nullptr;
  int bestRank = 0;
  float bestDistance = 0.0f;
  const glm::vec3 at = player_ ? player_->Position() : glm::vec3(0.0f);
  auto consider = [&](engine::Object& o, bool onOffer, int rank) {
    if (!onOffer || rank <= 0) return;
    const float d = glm::length(o.Position() - at);
    if (!best || rank > bestRank || (rank == bestRank && d < bestDistance))
      best = &o, bestRank = rank, bestDistance = d;
  };
  for (engine::Component* c : engine.world.ComponentsOfClass("ContainerEx")) {
    auto* x = static_cast<ContainerEx*>(c);
    const bool wanted = x->ContNum >= 1 && x->ContNum <= content::kCrystalKindCount && w.crystalKind[x->ContNum] > 0;
    const int price = CrystalPrice(x->ContNum);
    // Spare crystals are coins too: a crystal container's car sells for tens of millions.
    const bool spare = ShortOfCoins(w) && DiamondsText::Diamonds() - price >= CrystalReserve();
    consider(x->GetObject(), x->Opredelator && x->Opredelator->ActiveSelf(),
             wanted && DiamondsText::Diamonds() >= price ? 3
             : spare                                     ? 1
                                                         : 0);
  }
  for (engine::Component* c : engine.world.ComponentsOfClass("Container")) {
    auto* x = static_cast<Container*>(c);
    if (x->ContNum < 1 || x->ContNum > content::kCoinKindCount || CoinText::Coin() < CoinPrice(x->ContNum)) continue;
    int rank = w.coinKind[x->ContNum] > 0 ? 2 : 0;
    // Cars for the garage come cheapest from the cheapest containers.
    if (rank == 0 && (w.take > 0 || w.garageSale > Stored()) && x->ContNum == 1) rank = 1;
    consider(x->GetObject(), x->Opredelator && x->Opredelator->ActiveSelf(), rank);
  }
  return best;
}

glm::vec2 Bot::Steer(engine::Engine& engine, glm::vec3 target) {
  if (!player_ || !camera_) return glm::vec2(0.0f);
  const glm::vec3 at = player_->Position();
  glm::vec3 to = target - at;
  to.y = 0.0f;
  const float distance = glm::length(to);
  if (distance < 0.35f) return glm::vec2(0.0f);
  const double now = engine.time.time;
  // Walking and getting nowhere (a container, a fence in the way): step aside for a moment.
  if (now - lastSpotAt_ > 1.5) {
    if (glm::length(at - lastSpot_) < 0.3f && sidestepUntil_ < now) {
      sidestepUntil_ = now + 1.2;
      sidestep_ = -sidestep_;
    }
    lastSpot_ = at;
    lastSpotAt_ = now;
  }
  glm::vec3 dir = to / distance;
  if (now < sidestepUntil_) dir = glm::vec3(-dir.z, 0.0f, dir.x) * sidestep_;
  const glm::vec3 forward = Flat(camera_->Forward()), right = Flat(camera_->Right());
  glm::vec2 s{glm::dot(dir, right), glm::dot(dir, forward)};
  const float length = glm::length(s);
  if (length < 1e-4f) return glm::vec2(0.0f);
  // Slow down at the end so the character stops where it should.
  return s / length * std::clamp(distance / 1.5f, 0.35f, 1.0f);
}

engine::Button* Bot::YardErrand(engine::Engine& engine) {
  if (boughtAt_ >= 0.0 && engine.time.time - boughtAt_ < kRevealWait) return nullptr;  // watching the doors
  boughtAt_ = -1.0;
  engine::Object* pick = PickContainer(engine);
  if (!target_ || target_.Get() != pick) target_ = pick;
  if (!target_) return nullptr;
  if (const Choice* open = FindOf(*target_, "Open")) {
    target_ = nullptr;  // the buy menu opens; the purchase follows at the next look
    return open->button;
  }
  return nullptr;
}

engine::Button* Bot::Decide(engine::Engine& engine) {
  if (engine::Button* b = OnScreenDecisions()) return b;
  if (watching_) return nullptr;
  const std::string& scene = engine.world.CurrentName();
  if (scene == "Parking") return GarageErrand();
  const int here = PlaceIndex(scene);
  if (here < 0) return TravelTo(kHome);

  if (const int n = PrizeToTake())
    return Through({{"MarafonPrizes.Take" + std::to_string(n), {}}, {"MarafonPrizes.Open", n}, {"Marafon.Open", {}}});
  const Wants w = CurrentWants();
  if (!Owns(kParking) && CoinText::Coin() >= PlacePrice(kParking))
    return Through({{"PC.BuyParking", PlacePrice(kParking)}, {"PC.OpenParking", {}}, {"PC.Open", {}}});
  for (int place = 1; place <= 3; ++place) {
    if (Owns(place) || CoinText::Coin() < PlacePrice(place)) continue;
    if (w.place[place] || CoinText::Coin() >= PlacePrice(place) + kRichMargin)
      return Through(
          {{"PC.Buy" + std::to_string(place + 1), PlacePrice(place)}, {"PC.OpenPlace", {}}, {"PC.Open", {}}});
  }
  // A place owned in an earlier run counts for its quest once a terminal has seen it again.
  for (int place = 1; place <= 3; ++place)
    if (w.place[place] && Owns(place)) return TravelTo(place);
  if (WantsGarageTrip()) {
    sellTarget_ = CurrentWants().garageSale > 0 ? FreeSlots() + 1 : kSlots;
    return TravelTo(kParking);
  }
  // The owned yard where the wanted containers turn up most often; a trip only pays for a clear
  // gain, and never while a container is being bought.
  if (boughtAt_ < 0.0 && !target_) {
    int best = here;
    for (int place = 0; place < kPlaces; ++place)
      if (Owns(place) && WantedLots(place, w) > WantedLots(best, w) * 1.5 + 0.25) best = place;
    if (best != here) return TravelTo(best);
  }
  if (engine::Button* b = Tidy()) return b;
  if (engine::Button* b = YardErrand(engine)) return b;
  // Nothing to buy now: an advert that pays coins, while one is on offer, to save up for the
  // dear containers of the later levels.
  const int reserve = Marafon::lvl() >= 4 ? kLateReserve : kEarlyReserve;
  if (!target_ && CoinText::Coin() < std::max(CheapestWanted(w), reserve))
    if (const Choice* c = Find("MobAdsRewarded.ShowRewardedAd")) return c->button;
  return nullptr;
}

Hands Bot::Step(engine::Engine& engine) {
  if (!player_) player_ = engine.world.FindWithTag("Player");
  if (!camera_) camera_ = engine.world.FindWithTag("MainCamera");
  hands_.press = nullptr;
  // A full-screen advert covers the game: the player closes it as soon as it can be closed.
  if (const engine::Scene* advert = engine.adverts.Overlay()) {
    hands_.stick = glm::vec2(0.0f);
    hands_.press = AdvertClose(*advert);
    return hands_;
  }
  if (engine.time.time >= nextLook_) {
    Look(engine);
    hands_.press = Decide(engine);
    if (hands_.press) ++presses_;
    if (std::getenv("PORTLOT_BOT_TRACE"))
      fmt::print(stderr, "{:.1f} {} {} target={} shown={}\n", engine.time.time, engine.world.CurrentName(),
                 hands_.press ? hands_.press->Describe() : "-", target_ ? target_->name : "-", shown_.size());
    if (std::getenv("PORTLOT_BOT_TRACE_ALL"))
      for (const Choice& c : shown_)
        fmt::print(stderr, "   {}.{}({})\n", c.cls, c.method, c.argument.value_or(-1));
    // A player glances less often while an advert or the doors run their seconds, or on a walk.
    const double now = engine.time.time;
    const bool waiting = watching_ || (boughtAt_ >= 0.0 && now - boughtAt_ < kRevealSeconds - 1.0);
    nextLook_ = now + (hands_.press ? kLookEvery : waiting ? 1.0 : target_ ? 0.4 : kLookEvery);
  }
  // Between looks the character keeps walking toward the container it is after.
  hands_.stick = glm::vec2(0.0f);
  if (target_ && PlaceIndex(engine.world.CurrentName()) >= 0) {
    Container* c = target_->Get<Container>();
    ContainerEx* x = target_->Get<ContainerEx>();
    engine::Object* spot = c ? c->TeleportPos.Get() : x ? x->TeleportPos.Get() : nullptr;
    if (spot) hands_.stick = Steer(engine, spot->Position());
  }
  if (hands_.press) hands_.stick = glm::vec2(0.0f);
  return hands_;
}

void HeadlessHands::Apply(engine::Engine& engine, const Hands& hands) {
  if (!stick_) {
    stick_ = engine.world.FindComponent<engine::FixedJoystick>();
    held_ = glm::vec2(0.0f);
  }
  if (stick_ && hands.stick != held_) {
    stick_->SetInput(hands.stick);
    held_ = hands.stick;
  }
  if (hands.press) hands.press->Press();
}

int Bot::PrizesTaken() {
  int taken = 0;
  for (int n = 1; n <= MarafonPrizes::kPrizes; ++n)
    taken += PrizeTaken(n);
  return taken;
}

bool Bot::Done() const {
  return Marafon::lvl() >= marathon::kLastLevel && PrizesTaken() == MarafonPrizes::kPrizes;
}

std::string Bot::Progress() {
  // The console line reads the same whatever language the save plays in.
  return fmt::format("level {}, experience {}, coins {}, crystals {}, cars stored {}, prizes {}", Marafon::lvl(),
                     FormatN0(Marafon::exp()), Money(CoinText::Coin(), Lang::English), DiamondsText::Diamonds(),
                     Stored(), PrizesTaken());
}

}  // namespace portlot::bot
