/*
 * Turns each load into a numbered entry in pending_ and a job for the worker, whose answer comes
 * back through the event queue to Answered on the main thread. There the number finds the entry
 * again, and either the first network's callback runs or the second network's advert changes state
 * and raises its events. Shown adverts go to the screen, which posts its events into the same
 * queue, so nothing reaches the game unless Pump keeps being called. The mutex guards only jobs_,
 * busy_ and stop_; pending_, the counts and the adverts stay with the main thread.
 */
#include "engine/ads/HouseNetwork.h"

#include "engine/core/Threads.h"

#include <type_traits>

#include <fmt/format.h>

#include "engine/core/Routine.h"

namespace engine::ads {

namespace {

// Answered creates it already loaded, so it has no load of its own. With no events to report
// through, a show it cannot honour does nothing.
class HouseFirstAd final : public FirstInterstitialAd, public HouseAdvert {
 public:
  HouseFirstAd(HouseNetwork& house, std::string adBlock)
      : HouseAdvert(Network::First, false, std::move(adBlock)), network_(house) {}
  bool CanShowAd() const override { return !destroyed && state == State::Loaded; }
  void Show() override {
    if (CanShowAd()) network_.Show(shared_from_this());
  }
  void Destroy() override { destroyed = true; }
  std::optional<std::string> ResponseInfo() const override { return responseInfo; }

 private:
  HouseNetwork& network_;
};

template <class Base>
class HouseSecondAd final : public Base, public HouseAdvert {
 public:
  static constexpr bool kRewarded = std::is_same_v<Base, SecondRewarded>;
  HouseSecondAd(HouseNetwork& house, std::string adBlock)
      : HouseAdvert(Network::Second, kRewarded, std::move(adBlock)), network_(house) {}
  SecondAdvert* Events() override { return this; }
  SecondRewarded* RewardEvents() override {
    // Has to be a compile-time branch: for an interstitial, `this` does not convert to
    // SecondRewarded and the return would not compile.
    if constexpr (kRewarded) return this;
    return nullptr;
  }
  void LoadAd(const SecondAdRequest&) override {
    if (!destroyed) network_.Load(shared_from_this());
  }
  bool IsLoaded() const override { return !destroyed && state == State::Loaded; }
  void Show() override {
    if (!destroyed) network_.Show(shared_from_this());
  }
  void Destroy() override { destroyed = true; }

 private:
  HouseNetwork& network_;
};

}  // namespace

// The names are copied once, before the worker starts, so the worker can read them without a lock;
// creatives registered later do not join the rotation.
HouseNetwork::HouseNetwork(World& world) : screen_(world, [this](std::function<void()> e) { Post(std::move(e)); }) {
  creativeNames_ = RegisteredHouseCreatives().names;
  if constexpr (kThreads) worker_ = std::thread([this] { Work(); });
}

HouseNetwork::~HouseNetwork() {
  {
    // Set under the lock so the worker cannot miss it between testing its condition and going to
    // sleep. Jobs still queued are abandoned; one being prepared is finished before the join
    // returns.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void HouseNetwork::Initialize(std::function<void()> onComplete) {
  if (onComplete) Post(std::move(onComplete));
}

FirstAdRequest HouseNetwork::BuildRequest(const std::string& keyword) {
  return FirstAdRequest{keyword};
}

void HouseNetwork::LoadInterstitial(const std::string& adUnitId, const FirstAdRequest&, FirstLoadCallback callback) {
  Ask(Network::First, adUnitId, Pending{{}, {}, std::move(callback), adUnitId});
}

std::shared_ptr<SecondInterstitial> HouseNetwork::CreateInterstitial(const std::string& blockId) {
  return std::make_shared<HouseSecondAd<SecondInterstitial>>(*this, blockId);
}

std::shared_ptr<SecondRewarded> HouseNetwork::CreateRewarded(const std::string& blockId) {
  return std::make_shared<HouseSecondAd<SecondRewarded>>(*this, blockId);
}

SecondAdRequest HouseNetwork::BuildPlainRequest() {
  return {};
}

void HouseNetwork::SetFill(Network network, Fill fill) {
  fill_[Index(network)] = fill;
}

// The number is stored after Ask returns, yet no answer can come too early: even with no threads
// it only enters the queue, and Answered runs from Pump.
void HouseNetwork::Load(const std::shared_ptr<HouseAdvert>& advert) {
  advert->state = HouseAdvert::State::Loading;
  // A new load makes the answer to an older one of the same advert worthless.
  advert->load = Ask(advert->network, advert->block, Pending{advert, {}, {}, advert->block});
}

void HouseNetwork::Show(const std::shared_ptr<HouseAdvert>& advert) {
  using State = HouseAdvert::State;
  auto failed = [this, advert](const char* why) {
    Post([advert, message = std::string(why)] {
      if (auto* e = advert->Events()) e->FailedToShow.Raise(message);
    });
  };
  switch (advert->state) {
    case State::Loaded:
      // Counted when the screen accepts the advert, even if it then waits behind another one.
      ++shown_[Index(advert->network)];
      screen_.Begin(advert, CurrentGameTime());
      break;
    case State::Loading:
      // The game may let go of the object now; the show still happens once it has loaded.
      advert->showWhenLoaded = true;
      // The entry otherwise holds the advert weakly, and a load whose advert is gone is dropped
      // when answered.
      if (auto it = pending_.find(advert->load); it != pending_.end()) it->second.keep = advert;
      break;
    case State::OnScreen:
      failed("the advert is already on screen");
      break;
    default:
      failed("the advert is not loaded");
      break;
  }
}

// Number, ticket, fill and due time are all fixed here on the main thread, so a later SetFill
// leaves this load alone. A slow load asked at 12.0 is due at 17.0; the others are due at once.
uint64_t HouseNetwork::Ask(Network network, const std::string& block, Pending pending) {
  const uint64_t load = nextLoad_++;
  ++loads_[Index(network)];
  pending_[load] = std::move(pending);
  const Fill fill = fill_[Index(network)];
  const double due = CurrentGameTime() + (fill == Fill::Slow ? kSlowSeconds : 0.0);
  Job job{load, queue_.Ticket(), block, fill, due};
  if constexpr (!kThreads) {
    // One thread: prepared at once; the answer still waits in the queue for the next Pump.
    Prepare(job);
    return load;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return load;
}

void HouseNetwork::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // The job has left jobs_ but its answer is not queued yet; without this flag Pump would take
    // the worker for idle and deliver too soon.
    busy_ = true;
    lock.unlock();
    Prepare(job);
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

void HouseNetwork::Prepare(const Job& job) {
  Answer answer;
  if (job.fill == Fill::NoFill) {
    answer.error = fmt::format("no house advert to serve for \"{}\"", job.block);
  } else {
    answer.filled = true;
    const int count = static_cast<int>(creativeNames_.size());
    // With three names successive fills carry 0, 1, 2, 0; a load that finds nothing does not
    // advance the rotation.
    answer.creative = count ? nextCreative_++ % count : 0;
    const std::string name = count ? creativeNames_[static_cast<size_t>(answer.creative)] : "house";
    answer.responseInfo = fmt::format("house advert \"{}\" for \"{}\"", name, job.block);
  }
  queue_.Post(job.due, job.ticket, [this, load = job.load, answer] { Answered(load, answer); });
}

void HouseNetwork::Answered(uint64_t load, const Answer& answer) {
  auto it = pending_.find(load);
  if (it == pending_.end()) return;
  // Taken out of the map before any handler runs, since a handler may ask for another load and
  // change pending_. The local also keeps a waiting advert alive to the end of this call.
  Pending pending = std::move(it->second);
  pending_.erase(it);

  if (pending.callback) {
    if (!answer.filled) return pending.callback(nullptr, FirstAdError{answer.error});
    auto ad = std::make_shared<HouseFirstAd>(*this, pending.block);
    ad->state = HouseAdvert::State::Loaded;
    ad->creative = answer.creative;
    ad->responseInfo = answer.responseInfo;
    return pending.callback(ad, std::nullopt);
  }

  auto advert = pending.advert.lock();
  // If load 4 was asked while load 3 was on its way, the advert now holds 4 and the answer to 3
  // stops here.
  if (!advert || advert->load != load) return;
  // A destroyed advert's load is of use only to a show that waits for it.
  if (advert->destroyed && !advert->showWhenLoaded) return;
  SecondAdvert* events = advert->Events();
  const bool show = std::exchange(advert->showWhenLoaded, false);
  if (answer.filled) {
    advert->state = HouseAdvert::State::Loaded;
    advert->creative = answer.creative;
    advert->responseInfo = answer.responseInfo;
    if (events) events->Loaded.Raise();
    if (show) Show(advert);
  } else {
    advert->state = HouseAdvert::State::Failed;
    if (events) events->FailedToLoad.Raise(answer.error);
    if (show && events) events->FailedToShow.Raise("the advert did not load");
  }
}

void HouseNetwork::Post(std::function<void()> event) {
  queue_.Post(CurrentGameTime(), std::move(event));
}

void HouseNetwork::Pump(double now) {
  {
    // Everything asked for before now has been prepared, so a load that fills does so by the
    // next frame however the threads were scheduled.
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  }
  // Stepped before delivery, so a show begun by a handler below gets its first step at the next
  // Pump.
  screen_.Step(now, playerPresent_, watch_);
  queue_.Deliver(now);
}

void HouseNetwork::Reset() {
  {
    std::unique_lock lock(mutex_);
    // The worker must be idle before the queue is cleared, or it could post an old run's answer
    // afterwards. nextLoad_ is not reset, so load numbers are never reused between runs.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  }
  queue_.Clear();
  pending_.clear();
  screen_.Clear();
  loads_[0] = loads_[1] = 0;
  shown_[0] = shown_[1] = 0;
}

}  // namespace engine::ads
