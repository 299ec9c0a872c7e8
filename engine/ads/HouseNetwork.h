#pragma once
// Our own advert network, the one the game runs on today. It serves the game's house adverts
// through both network interfaces. Loads are prepared on a worker thread; every callback and
// event is queued and handed to the game on the main thread by Pump, between frames, in the
// order the network reports them, so the game never sees another thread.
//
// What its loads do is scripted per network: they fill by the next frame (the default), find no
// advert and fail with an error text, or take five seconds of game time. Without a player at the
// screen (headless) a shown advert ends at the next Pump; a rewarded one is watched to its
// reward, or closed before it, as scripted. In the window the player closes it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/EventQueue.h"
#include "engine/ads/FirstNetwork.h"
#include "engine/ads/HouseAdvert.h"
#include "engine/ads/HouseScreen.h"
#include "engine/ads/SecondNetwork.h"

namespace engine {
class World;
}

namespace engine::ads {

enum class Fill { Fill, NoFill, Slow };

class HouseNetwork final : public FirstNetwork, public SecondNetwork {
 public:
  static constexpr double kSlowSeconds = 5.0;

  explicit HouseNetwork(World& world);
  ~HouseNetwork() override;

  void Initialize(std::function<void()> onComplete) override;
  FirstAdRequest BuildRequest(const std::string& keyword) override;
  void LoadInterstitial(const std::string& adUnitId, const FirstAdRequest& request,
                        FirstLoadCallback callback) override;

  std::shared_ptr<SecondInterstitial> CreateInterstitial(const std::string& blockId) override;
  std::shared_ptr<SecondRewarded> CreateRewarded(const std::string& blockId) override;
  SecondAdRequest BuildPlainRequest() override;

  // What the network's next loads do, and how a shown rewarded advert ends headless.
  void SetFill(Network network, Fill fill);
  void SetWatch(bool watch) { watch_ = watch; }
  // The window: a player is at the screen and closes the adverts.
  void SetPlayerPresent(bool present) { playerPresent_ = present; }

  // Main thread, between frames: the adverts on screen move on and what is due reaches the game.
  void Pump(double now);
  // A new run: loads on their way, undelivered events and adverts on screen are dropped, and the
  // counts start again; what the next loads do stays as scripted.
  void Reset();

  // For tests and the scenario runner: loads asked and adverts put on screen, per network.
  int Loads(Network network) const { return loads_[Index(network)]; }
  int Shown(Network network) const { return shown_[Index(network)]; }
  int Showing() const { return screen_.Showing(); }
  std::thread::id WorkerThread() const { return worker_.get_id(); }
  Scene* Overlay() const { return screen_.Overlay(); }

  // The adverts call these (main thread).
  void Load(const std::shared_ptr<HouseAdvert>& advert);
  void Show(const std::shared_ptr<HouseAdvert>& advert);

 private:
  struct Answer {
    bool filled = false;
    int creative = 0;
    std::string responseInfo;
    std::string error;
  };
  struct Pending {
    std::weak_ptr<HouseAdvert> advert;  // a second-network advert
    std::shared_ptr<HouseAdvert> keep;  // ... held on to when a show waits for this load
    FirstLoadCallback callback;         // a first-network load
    std::string block;
  };
  static size_t Index(Network n) { return n == Network::First ? 0 : 1; }
  uint64_t Ask(Network network, const std::string& block, Pending pending);
  void Answered(uint64_t load, const Answer& answer);
  void Post(std::function<void()> event);
  void Work();
  struct Job;
  void Prepare(const Job& job);  // the worker's part of a load (or the caller's, with no threads)

  EventQueue queue_;
  HouseScreen screen_;
  std::map<uint64_t, Pending> pending_;
  uint64_t nextLoad_ = 1;
  Fill fill_[2] = {Fill::Fill, Fill::Fill};
  int loads_[2] = {0, 0};
  int shown_[2] = {0, 0};
  bool watch_ = true;
  bool playerPresent_ = false;

  // The worker: loads to prepare, handed over by the main thread.
  struct Job {
    uint64_t load;
    uint64_t ticket;
    std::string block;
    Fill fill;
    double due;
  };
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  std::vector<std::string> creativeNames_;  // read by the worker only
  int nextCreative_ = 0;                    // the worker's own rotation
  std::thread worker_;
};

}  // namespace engine::ads
