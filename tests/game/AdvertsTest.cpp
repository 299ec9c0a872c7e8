// The advert components against stand-in networks that answer when the test says: what a reward
// pays, a reward or an answer that comes twice or late, two loads on their way at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "game/content/Content.h"
#include "game/state/CoinText.h"
#include "game/ui/MobAdsRewarded.h"
#include "game/ui/MobAdsSimple.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::ads::FirstAdError;
using engine::ads::FirstInterstitialAd;
using engine::ads::SecondReward;
using portlot::CoinText;
using portlot::MobAdsRewarded;
using portlot::MobAdsSimple;

// A rewarded advert moved by hand: the test sets loaded and raises the events itself, since LoadAd
// does nothing. Show counts its calls so that a test can tell an advert shown once from one never
// shown.
struct StandInRewarded : engine::ads::SecondRewarded {
  bool loaded = false;
  bool destroyed = false;
  int shows = 0;
  void LoadAd(const engine::ads::SecondAdRequest&) override {}
  // Destruction outranks loaded, so a test may set loaded on a destroyed advert and it still does
  // not count as ready.
  bool IsLoaded() const override { return loaded && !destroyed; }
  void Show() override { ++shows; }
  void Destroy() override { destroyed = true; }
};

struct StandInAd : FirstInterstitialAd {
  bool shown = false;
  bool destroyed = false;
  // An advert can be shown once; after Show or Destroy it is spent.
  bool CanShowAd() const override { return !shown && !destroyed; }
  void Show() override { shown = true; }
  void Destroy() override { destroyed = true; }
  std::optional<std::string> ResponseInfo() const override { return std::nullopt; }
};

// Plays both networks at once and answers nothing by itself. Load callbacks and rewarded adverts
// are kept in the order they were requested, so a test can answer them late, twice or out of
// order, and can count requests by the size of each list.
struct StandIns : engine::ads::FirstNetwork, engine::ads::SecondNetwork {
  std::vector<engine::ads::FirstLoadCallback> loads;
  std::vector<std::shared_ptr<StandInRewarded>> rewarded;

  void Initialize(std::function<void()>) override {}
  engine::ads::FirstAdRequest BuildRequest(const std::string& keyword) override { return {keyword}; }
  void LoadInterstitial(const std::string&, const engine::ads::FirstAdRequest&,
                        engine::ads::FirstLoadCallback cb) override {
    loads.push_back(std::move(cb));
  }
  std::shared_ptr<engine::ads::SecondInterstitial> CreateInterstitial(const std::string&) override { return nullptr; }
  std::shared_ptr<engine::ads::SecondRewarded> CreateRewarded(const std::string&) override {
    rewarded.push_back(std::make_shared<StandInRewarded>());
    // The list shares ownership with the component, so a test can still inspect an advert, or
    // raise its events, after the component has let go of it.
    return rewarded.back();
  }
  engine::ads::SecondAdRequest BuildPlainRequest() override { return {}; }
};

// The comma expression calls RegisterScene for its effect and then yields true, which lets a
// namespace-level constant register the scene during static initialisation, before SetUp loads it
// by name.
const bool registered = (engine::World::RegisterScene("AdvertStandIns",
                                                      [](engine::Scene& s) {
                                                        engine::Object& o = s.CreateObject("Adverts");
                                                        o.Add<MobAdsSimple>("unit", "cars");
                                                        auto& r = o.Add<MobAdsRewarded>("block");
                                                        r.Button = &s.CreateObject("Offer");
                                                      }),
                         true);

class AdvertsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t->adverts.Use(&net, &net);
    t->world.LoadSceneNow("AdvertStandIns");
    t.Frames(1);
    // Coin gives a reference to the balance shared by the whole process, so each test sets it
    // afresh.
    CoinText::Coin() = 1'000'000;
  }
  void TearDown() override {
    // The scene goes while the networks are still there, so its components can release their
    // adverts; the networks are detached after that.
    t->world.Unload();
    t->adverts.Use(nullptr, nullptr);
  }
  // The result is dereferenced unchecked, so a scene must be loaded when this is called.
  MobAdsRewarded& Rewarded() { return *t->world.FindComponent<MobAdsRewarded>(); }
  // The advert on offer, loaded and put on screen by a press of the offer.
  std::shared_ptr<StandInRewarded> Shown() {
    // The last advert requested is the one the component holds now, so a test that calls this
    // again gets the replacement.
    auto advert = net.rewarded.back();
    advert->loaded = true;
    Rewarded().ShowRewardedAd();
    EXPECT_EQ(advert->shows, 1);
    advert->loaded = false;  // on screen: no longer ready, as a network answers
    return advert;
  }
  bool LogHas(const std::string& line) {
    const auto& lines = t->log.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // Members are destroyed in reverse order, so net, declared before the engine, outlives it.
  StandIns net;
  testing_support::TestEngine t;
};

TEST_F(AdvertsTest, AWatchedAdvertPaysItsRewardWhateverAmountTheNetworkReports) {
  // The reported amount reaches the log but not the balance: the five passes add five times
  // kReward, even for 0, -3 and INT_MAX. Each pass uses the advert that the reward before it
  // caused to be requested.
  for (int amount : {1, 0, 7, -3, INT_MAX}) {
    auto advert = Shown();
    advert->Rewarded.Raise(SecondReward{amount, "gems"});
    EXPECT_TRUE(LogHas("HandleRewarded event received: amout = " + std::to_string(amount) + ", type = gems"));
    EXPECT_TRUE(advert->destroyed) << amount;
    EXPECT_NE(net.rewarded.back(), advert) << "the next advert is requested";
  }
  EXPECT_EQ(CoinText::Coin(), 1'000'000 + 5 * MobAdsRewarded::kReward);
  EXPECT_EQ(t->store().GetInt("Coins", 0), 1'000'000 + 5 * MobAdsRewarded::kReward) << "stored at once";
}

TEST_F(AdvertsTest, ARewardReportedTwiceForOneAdvertPaysOnce) {
  auto advert = Shown();
  advert->Rewarded.Raise(SecondReward{1, "coins"});
  advert->Rewarded.Raise(SecondReward{1, "coins"});
  EXPECT_EQ(CoinText::Coin(), 1'000'000 + MobAdsRewarded::kReward);
  // One request comes from SetUp and one from the first reward; a third would mean that the repeat
  // was handled as a new reward.
  EXPECT_EQ(net.rewarded.size(), 2u) << "one new request, not two";
  EXPECT_TRUE(LogHas("The reward of an advert already paid for is not paid again"));
}

// The advert on screen is replaced before its reward comes: by a second press that found it
// not ready, or with the scene, left in the press's frame. Its reward still pays, once.
TEST_F(AdvertsTest, AShownAdvertPaysOnceWhateverReplacedIt) {
  for (bool leaveScene : {false, true}) {
    SCOPED_TRACE(leaveScene ? "scene left" : "pressed twice");
    if (leaveScene) {
      // The second pass starts from a newly loaded scene, whose advert has not been shown yet.
      t->world.LoadSceneNow("AdvertStandIns");
      t.Frames(1);
    }
    // Read again in each pass, because the first pass has already added its reward to the balance.
    const int before = CoinText::Coin();
    auto watched = Shown();
    if (leaveScene)
      t->world.Unload();
    else
      Rewarded().ShowRewardedAd();
    EXPECT_TRUE(watched->destroyed);
    const auto replacement = net.rewarded.back();
    // Unloading requests nothing, so the last advert in the list is still the watched one. After a
    // second press the last one is new, so the comparison is true exactly when the scene was left.
    EXPECT_EQ(replacement == watched, leaveScene) << "only the second press asks for a new advert";
    // Counted after the replacement, so that the check at the end of the pass measures just the
    // requests caused by the rewards.
    const size_t requests = net.rewarded.size();

    watched->Rewarded.Raise(SecondReward{1, "coins"});
    watched->Rewarded.Raise(SecondReward{1, "coins"});
    // The advert that replaced it was never shown, so it cannot have been watched.
    if (!leaveScene) replacement->Rewarded.Raise(SecondReward{1, "coins"});
    EXPECT_EQ(CoinText::Coin(), before + MobAdsRewarded::kReward);
    EXPECT_EQ(t->store().GetInt("Coins", 0), before + MobAdsRewarded::kReward);
    // The scene that is still there asks for its next advert; a scene that is gone asks nothing.
    EXPECT_EQ(net.rewarded.size(), requests + (leaveScene ? 0u : 1u));
  }
  EXPECT_TRUE(LogHas("The reward of an advert never shown is not paid"));
}

TEST_F(AdvertsTest, EventsOfAReplacedAdvertAreLoggedAndChangeNothing) {
  auto old = net.rewarded.back();
  Rewarded().ShowRewardedAd();  // nothing ready: the press replaces the advert
  ASSERT_EQ(net.rewarded.size(), 2u);
  EXPECT_TRUE(old->destroyed);
  EXPECT_EQ(old->shows, 0);

  // These events come from an advert that was destroyed without being shown. They may be logged,
  // but must not pay, request another advert or bring up the offer.
  old->loaded = true;
  old->Loaded.Raise();
  old->Rewarded.Raise(SecondReward{1, "coins"});
  t.Frames(1);
  EXPECT_TRUE(LogHas("HandleRewardedAdLoaded event received"));
  EXPECT_EQ(CoinText::Coin(), 1'000'000);
  EXPECT_EQ(net.rewarded.size(), 2u);
  EXPECT_FALSE(Rewarded().Button->ActiveSelf()) << "the offer follows the advert held now";

  // The button follows readiness at the next frame, without the Loaded event being raised.
  net.rewarded.back()->loaded = true;
  t.Frames(1);
  EXPECT_TRUE(Rewarded().Button->ActiveSelf());
}

TEST_F(AdvertsTest, OfTwoFirstNetworkLoadsTheOneAnsweredLastIsKeptAndTheOtherLetGo) {
  ASSERT_EQ(net.loads.size(), 1u);
  // With no advert in hand yet, the flag cannot show anything and leads to a second load instead,
  // so two callbacks are waiting.
  MobAdsSimple::ShowGoGo() = true;  // a purchase while the first load is on its way
  t.Frames(1);
  ASSERT_EQ(net.loads.size(), 2u);
  auto a = std::make_shared<StandInAd>();
  auto b = std::make_shared<StandInAd>();
  // The answers come in reverse order: b arrives first and is held, then a arrives, takes its
  // place and b is destroyed. The order of answers decides, not the order of requests.
  net.loads[1](b, std::nullopt);
  net.loads[0](a, std::nullopt);
  EXPECT_TRUE(b->destroyed);
  EXPECT_FALSE(a->destroyed);
  // Now that an advert is held, the same flag shows it.
  MobAdsSimple::ShowGoGo() = true;
  t.Frames(1);
  EXPECT_TRUE(a->shown);
  EXPECT_FALSE(b->shown);

  // An error, or an answer with neither advert nor error, is a failed load.
  net.loads[0](nullptr, FirstAdError{"no fill"});
  net.loads[0](nullptr, std::nullopt);
  EXPECT_TRUE(LogHas("interstitial ad failed to load an ad with error : no fill"));
  // LogHas compares whole lines, so this matches the answer without an error, whose message ends
  // after the colon, and not the "no fill" line.
  EXPECT_TRUE(LogHas("interstitial ad failed to load an ad with error : "));
}

TEST_F(AdvertsTest, AnAdvertThatLoadsAfterItsSceneIsGoneIsLetGo) {
  // Both are taken before the unload, because the callback is called and the event raised when the
  // component that asked for them is gone. With nobody left to hold it, the late advert must be
  // destroyed.
  auto load = net.loads.front();
  auto reward = net.rewarded.back();
  t->world.Unload();
  EXPECT_TRUE(reward->destroyed);
  auto late = std::make_shared<StandInAd>();
  load(late, std::nullopt);
  reward->Rewarded.Raise(SecondReward{1, "coins"});
  EXPECT_TRUE(late->destroyed);
  // This advert was never shown, so its reward pays nothing, unlike one that was on screen when
  // its scene was left.
  EXPECT_EQ(CoinText::Coin(), 1'000'000);
}

// The advert identifiers in settings.json, broken in one place: the loader names the entry.
TEST(AdvertSettingsTest, BrokenIdentifiersNameTheEntry) {
  using Json = nlohmann::json;
  const std::filesystem::path shipped = std::filesystem::path(PORTLOT_SOURCE_DIR) / "content";
  // breakIt makes one change to a good copy of the settings, and expected is the start of the
  // message the loader must then give.
  struct Case {
    const char* what;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  const Case cases[] = {
      {"no adverts", [](Json& s) { s.erase("adverts"); }, "settings.json: adverts: missing"},
      {"not an object", [](Json& s) { s["adverts"] = "ids"; }, "settings.json: adverts: must be an object"},
      {"no keyword", [](Json& s) { s["adverts"].erase("firstKeyword"); },
       "settings.json: adverts.firstKeyword: missing"},
      {"empty ad unit", [](Json& s) { s["adverts"]["firstAdUnitId"] = ""; },
       "settings.json: adverts.firstAdUnitId: must not be empty"},
      {"block is a number", [](Json& s) { s["adverts"]["secondInterstitialBlockId"] = 7; },
       "settings.json: adverts.secondInterstitialBlockId: must be a text"},
      {"one block for both",
       [](Json& s) { s["adverts"]["secondRewardedBlockId"] = s["adverts"]["secondInterstitialBlockId"]; },
       "settings.json: adverts.secondRewardedBlockId: must differ from secondInterstitialBlockId"},
  };
  std::ifstream in(shipped / "settings.json");
  const Json good = Json::parse(in);
  for (const Case& c : cases) {
    // Each case gets its own folder with a full copy of the content, so the broken settings.json
    // is the one difference from what loads normally.
    testing_support::TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
      std::filesystem::copy(entry.path(), dir.Path() / entry.path().filename());
    Json broken = good;
    // The edit works on a copy, so the breakage of one case does not carry over into the next.
    c.breakIt(broken);
    std::ofstream(dir.Path() / "settings.json") << broken.dump(2);
    try {
      portlot::content::Load(dir.Path());
      // Load has to throw; returning normally is the failure. ADD_FAILURE records it and lets the
      // remaining cases run.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const portlot::content::ContentError& e) {
      // Only the beginning is compared, which fixes the file, the entry and the reason while
      // leaving the loader free to add detail after them.
      EXPECT_TRUE(std::string_view(e.what()).starts_with(c.expected)) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
