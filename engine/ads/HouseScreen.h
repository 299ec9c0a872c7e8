#pragma once
// The house adverts on screen. A shown advert covers the whole screen above everything else:
// the house advert's picture and texts, a countdown and a close button (an interstitial can be
// closed after a few seconds; a rewarded advert at any time, and it pays once it has run to its
// end). A press on the advert itself is a click on it, which its network hears of. For its first
// moments an advert takes no press at all, so a tap or a key meant for what lay under it is not
// taken for a click or a close. Adverts shown while one is up wait their turn. Headless, every
// shown advert ends at the next step: a rewarded one watched to its reward, or closed before it,
// as scripted.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ads/HouseAdvert.h"
#include "engine/ui/Elements.h"

namespace engine {
class Scene;
class Object;
class World;
}  // namespace engine

namespace engine::ads {

// One of the game's own adverts as it is shown now (texts in the player's language).
struct HouseCreative {
  std::string title;
  std::string text;
  glm::vec4 background{0.1f, 0.12f, 0.16f, 1.0f};
  // Draws the advert's picture with interface elements under `parent`, inside `area`.
  std::function<void(Object& parent, const UiRect& area)> picture;
};

// The game's house adverts: their names (what the network says it served), how to draw one, the
// words every one carries (the advert mark at the top left, the close button's letter) and what
// the network says a watched rewarded advert earned (the game decides what it pays).
struct HouseCreatives {
  std::vector<std::string> names;
  std::function<HouseCreative(int index, bool rewarded)> make;
  std::string mark;
  std::string close;
  SecondReward reward{1, ""};
  // Whether an advert may be shown to the player now (unset: every one may): the game passes over
  // what the player already has. Asked on the main thread as an advert comes on screen; when the
  // one served may not be shown, the next one in the list that may takes its place.
  std::function<bool(int index)> shows;
};
// The game registers its house adverts once, at start-up.
void RegisterHouseCreatives(HouseCreatives creatives);
const HouseCreatives& RegisteredHouseCreatives();

class HouseScreen {
 public:
  static constexpr double kInterstitialCloseAfter = 5.0;  // seconds before the close button shows
  static constexpr double kRewardAfter = 15.0;            // seconds a rewarded advert runs
  static constexpr double kDeafFor = 0.3;                 // seconds an advert takes no press once up

  // `post` queues an event for the game, due now.
  HouseScreen(World& world, std::function<void(std::function<void()>)> post);
  ~HouseScreen();

  // Puts the advert on screen (or in line behind the one that is up).
  void Begin(std::shared_ptr<HouseAdvert> advert, double now);
  // Between frames. With a player at the screen the countdown runs and the close button closes;
  // without one every advert ends now, a rewarded one watched to its end when `watch` is true.
  void Step(double now, bool playerPresent, bool watch);
  void Clear();

  int Showing() const { return static_cast<int>(line_.size()); }
  // What the window draws above everything, and what Escape answers; null while no advert is up.
  Scene* Overlay() const { return overlay_.get(); }

 private:
  struct Display {
    std::shared_ptr<HouseAdvert> advert;
    double started = 0.0;
    bool rewardPaid = false;
    bool closePressed = false;
  };
  void Start(Display& d, double now);
  void End(bool watchedToReward);
  void Build(Display& d);
  void Update(Display& d, double now);

  World& world_;
  std::function<void(std::function<void()>)> post_;
  std::deque<Display> line_;
  std::unique_ptr<Scene> overlay_;
  Ref<Label> countdown_;
  Ref<Object> countdownBack_;
  Ref<Object> close_;
  Ref<Button> body_;
  Ref<Panel> progress_;
  float progressWidth_ = 0.0f;
};

}  // namespace engine::ads
