#pragma once
// A player that plays by itself, for unattended runs and soak tests: it walks the character with
// the on-screen stick and presses the buttons the screen shows, nothing else. It buys the
// containers the marathon's quests ask for when it can pay, sells each car or has it delivered,
// buys the garage and the places at the terminal, sells in the garage when that is full or a
// quest wants it, and takes every prize, until the marathon's last level with every prize taken.
//
// The bot only decides; the hands are the caller's. Headless, the stick is set and the button
// pressed directly; in the window they become the mouse drags and clicks a person would make.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Joystick.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace portlot::bot {

// What the player's hands do after a frame.
struct Hands {
  glm::vec2 stick{0.0f};            // the on-screen stick, x to the right, y up, inside the unit disc
  engine::Button* press = nullptr;  // a button to press at its middle, or none
};

class Bot {
 public:
  // Looks at the screen after a frame and says what to do with the hands.
  Hands Step(engine::Engine& engine);

  // Marathon level 10 reached and every prize taken.
  bool Done() const;
  int Presses() const { return presses_; }
  // The wallet, level and garage as the screen shows them, for progress lines.
  static std::string Progress();
  static int PrizesTaken();

 private:
  // A shown button a press can reach, with what it does: class, method and its argument.
  struct Choice {
    engine::Button* button;
    std::string cls, method;
    std::optional<int> argument;
  };

  void Look(engine::Engine& engine);
  const Choice* Find(std::string_view name, std::optional<int> argument = {}) const;
  const Choice* FindContainer(std::string_view method) const;  // of a coin or crystal container
  const Choice* FindOf(const engine::Object& owner, std::string_view method) const;
  // Presses the first of the buttons (deepest menu first) that the screen shows.
  engine::Button* Through(std::initializer_list<std::pair<std::string, std::optional<int>>> path) const;
  engine::Button* Decide(engine::Engine& engine);
  engine::Button* OnScreenDecisions();
  engine::Button* YardErrand(engine::Engine& engine);
  engine::Button* GarageErrand();
  engine::Button* TravelTo(int place);  // by the terminal, to the place of that index
  engine::Button* Tidy() const;
  bool WantsGarageTrip() const;
  engine::Object* PickContainer(engine::Engine& engine);
  glm::vec2 Steer(engine::Engine& engine, glm::vec3 target);

  std::vector<Choice> shown_;
  engine::Ref<engine::FixedJoystick> stick_;
  engine::Ref<engine::Object> camera_, player_, target_;
  double nextLook_ = 0.0;
  double boughtAt_ = -1.0;    // when the last purchase went through (its reveal takes ten seconds)
  bool watching_ = false;     // an advert is on screen and still running
  bool tookRefused_ = false;  // the garage was full for the car on offer: sell it instead
  int sellTarget_ = 0;        // free slots a garage visit sells up to
  glm::vec3 lastSpot_{0.0f};
  double lastSpotAt_ = 0.0, sidestepUntil_ = -1.0;
  float sidestep_ = 1.0f;
  Hands hands_;
  int presses_ = 0;
};

// The player's hands with no window: the stick held where the bot says, the button pressed.
class HeadlessHands {
 public:
  void Apply(engine::Engine& engine, const Hands& hands);

 private:
  engine::Ref<engine::FixedJoystick> stick_;
  glm::vec2 held_{0.0f};
};

}  // namespace portlot::bot
