// The house advert network: loads prepared on its worker thread reach the game on the main thread
// only, between frames and in order; and its adverts on screen with a player present.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Elements.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::ads::Fill;
using engine::ads::Network;
using testing_support::TestEngine;

TEST(HouseNetworkTest, AnswersPreparedOnTheWorkerReachTheGameOnTheMainThreadOnlyInOrder) {
  TestEngine t;
  auto& house = t->adverts.house;
  const std::thread::id main = std::this_thread::get_id();
  ASSERT_NE(house.WorkerThread(), main);
  ASSERT_NE(house.WorkerThread(), std::thread::id());

  // Loads of both networks, each filling, finding nothing or taking five seconds, in turn.
  struct Heard {
    std::string what;
    std::thread::id thread;
  };
  std::vector<Heard> heard;
  std::vector<std::shared_ptr<engine::ads::SecondRewarded>> adverts;
  std::vector<std::string> fastOrder, slowOrder;
  const Fill fills[] = {Fill::Fill, Fill::NoFill, Fill::Slow};
  for (int i = 0; i < 60; ++i) {
    const Fill fill = fills[i % 3];
    const std::string name = std::to_string(i);
    (fill == Fill::Slow ? slowOrder : fastOrder).push_back(name);
    if (i % 2 == 0) {
      house.SetFill(Network::First, fill);
      house.LoadInterstitial(
          "unit", house.BuildRequest("cars"),
          [&heard, name](std::shared_ptr<engine::ads::FirstInterstitialAd>, std::optional<engine::ads::FirstAdError>) {
            heard.push_back({name, std::this_thread::get_id()});
          });
    } else {
      house.SetFill(Network::Second, fill);
      auto ad = house.CreateRewarded("block");
      ad->Loaded.Subscribe([&heard, name] { heard.push_back({name, std::this_thread::get_id()}); });
      ad->FailedToLoad.Subscribe([&heard, name](const std::string&) {
        heard.push_back({name, std::this_thread::get_id()});
      });
      ad->LoadAd(house.BuildPlainRequest());
      adverts.push_back(ad);
    }
  }
  // However long the worker has had, nothing reaches the game until the frame begins.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(heard.empty());

  t.Frames(1);
  auto names = [&] {
    std::vector<std::string> out;
    for (const Heard& h : heard)
      out.push_back(h.what);
    return out;
  };
  EXPECT_EQ(names(), fastOrder) << "the answers due now come in the order the loads were asked";
  t.Frames(60 * 5 - 2);
  EXPECT_EQ(heard.size(), fastOrder.size()) << "the slow loads are still on their way";
  t.Frames(2);
  std::vector<std::string> all = fastOrder;
  all.insert(all.end(), slowOrder.begin(), slowOrder.end());
  EXPECT_EQ(names(), all);
  for (const Heard& h : heard)
    EXPECT_EQ(h.thread, main) << "load " << h.what;
}

// The advert's close button, or null when it is not shown.
engine::Button* CloseButton(engine::ads::HouseNetwork& house) {
  engine::Scene* overlay = house.Overlay();
  if (!overlay || overlay->Roots().empty()) return nullptr;
  engine::Object* close = overlay->Roots().front()->FindChild("Close");
  return close && close->ActiveInHierarchy() ? close->Get<engine::Button>() : nullptr;
}

// A loaded advert of the second network, with what its events said.
struct Watched {
  std::shared_ptr<engine::ads::SecondRewarded> advert;
  std::vector<std::string> events;
};

std::unique_ptr<Watched> LoadedRewarded(TestEngine& t) {
  auto w = std::make_unique<Watched>();
  w->advert = t->adverts.house.CreateRewarded("block");
  auto* events = &w->events;
  w->advert->Shown.Subscribe([events] { events->push_back("shown"); });
  w->advert->Rewarded.Subscribe([events](const engine::ads::SecondReward&) { events->push_back("rewarded"); });
  w->advert->Dismissed.Subscribe([events] { events->push_back("dismissed"); });
  w->advert->LoadAd({});
  t.Frames(1);
  return w;
}

TEST(HouseNetworkTest, WithAPlayerPresentARewardedAdvertPaysOnlyOnceItHasRunToItsEnd) {
  TestEngine t;
  auto& house = t->adverts.house;
  house.SetPlayerPresent(true);

  // Closed early: nothing earned, and the advert can be watched again.
  auto early = LoadedRewarded(t);
  early->advert->Show();
  t.Frames(60);
  ASSERT_NE(CloseButton(house), nullptr) << "a rewarded advert can be closed at any time";
  CloseButton(house)->Press();
  t.Frames(1);
  EXPECT_EQ(early->events, (std::vector<std::string>{"shown", "dismissed"}));
  EXPECT_EQ(house.Overlay(), nullptr);
  EXPECT_TRUE(early->advert->IsLoaded());

  // Watched to its end: the reward comes while it is still up, and it is used.
  early->events.clear();
  early->advert->Show();
  t.Frames(60 * 15 - 2);
  EXPECT_EQ(early->events, (std::vector<std::string>{"shown"}));
  t.Frames(2);
  EXPECT_EQ(early->events, (std::vector<std::string>{"shown", "rewarded"}));
  CloseButton(house)->Press();
  t.Frames(1);
  EXPECT_EQ(early->events, (std::vector<std::string>{"shown", "rewarded", "dismissed"}));
  EXPECT_FALSE(early->advert->IsLoaded());
}

TEST(HouseNetworkTest, WithAPlayerPresentAnInterstitialClosesOnlyAfterItsSecondsAndEscapeClosesIt) {
  TestEngine t;
  auto& house = t->adverts.house;
  house.SetPlayerPresent(true);
  auto advert = house.CreateInterstitial("block");
  int dismissed = 0;
  advert->Dismissed.Subscribe([&dismissed] { ++dismissed; });
  advert->LoadAd({});
  t.Frames(1);
  advert->Show();

  // Escape during the countdown closes nothing, not even what lies under the advert.
  t.Frames(60 * 4);
  EXPECT_EQ(CloseButton(house), nullptr);
  t->input.Press(engine::Key::Escape);
  t.Frames(1);
  t->input.Release(engine::Key::Escape);
  t.Frames(2);
  EXPECT_NE(house.Overlay(), nullptr);
  EXPECT_EQ(dismissed, 0);

  t.Frames(60);
  ASSERT_NE(CloseButton(house), nullptr);
  t->input.Press(engine::Key::Escape);
  t.Frames(1);
  t->input.Release(engine::Key::Escape);
  t.Frames(1);
  EXPECT_EQ(house.Overlay(), nullptr);
  EXPECT_EQ(dismissed, 1);
}

// The advert's own surface, where a press is a click on the advert.
engine::Button* Body(engine::ads::HouseNetwork& house) {
  engine::Scene* overlay = house.Overlay();
  if (!overlay || overlay->Roots().empty()) return nullptr;
  engine::Object* body = overlay->Roots().front()->FindChild("Body");
  return body ? body->Get<engine::Button>() : nullptr;
}

TEST(HouseNetworkTest, AnAdvertJustUpTakesNoPressThenATapOnItIsOneClick) {
  TestEngine t;
  auto& house = t->adverts.house;
  house.SetPlayerPresent(true);
  auto ad = LoadedRewarded(t);
  int clicks = 0;
  ad->advert->Clicked.Subscribe([&clicks] { ++clicks; });
  ad->advert->Show();

  // Up for a frame: neither a tap on it nor one on its close button is taken.
  t.Frames(1);
  ASSERT_NE(Body(house), nullptr);
  ASSERT_NE(CloseButton(house), nullptr);
  EXPECT_FALSE(Body(house)->Press());
  EXPECT_FALSE(CloseButton(house)->Press());
  t.Frames(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(house.Overlay(), nullptr);
  EXPECT_EQ(ad->events, (std::vector<std::string>{"shown"}));

  // From 300 ms on, one tap is one click and the advert stays; its close button closes it.
  t.Frames(16);
  EXPECT_TRUE(Body(house)->Press());
  t.Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(house.Overlay(), nullptr);
  EXPECT_TRUE(CloseButton(house)->Press());
  t.Frames(1);
  EXPECT_EQ(house.Overlay(), nullptr);
  EXPECT_EQ(clicks, 1);
}

TEST(HouseNetworkTest, AdvertsShownWhileOneIsUpWaitTheirTurn) {
  TestEngine t;
  auto& house = t->adverts.house;
  house.SetPlayerPresent(true);
  auto first = LoadedRewarded(t);
  auto second = LoadedRewarded(t);
  first->advert->Show();
  second->advert->Show();
  t.Frames(1);
  EXPECT_EQ(house.Showing(), 2);
  EXPECT_EQ(first->events, (std::vector<std::string>{"shown"}));
  EXPECT_TRUE(second->events.empty());
  t.Frames(20);  // past the moment an advert just up takes no press
  ASSERT_TRUE(CloseButton(house)->Press());
  t.Frames(2);
  EXPECT_EQ(house.Showing(), 1);
  EXPECT_EQ(second->events, (std::vector<std::string>{"shown"}));
  EXPECT_NE(house.Overlay(), nullptr);
}

}  // namespace
