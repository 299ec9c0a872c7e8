#pragma once
// Where the advert network's callbacks and events wait for the main thread. Any thread may post;
// the main thread delivers between frames, each event once it is due, in the order of due time
// and then of ticket. A ticket is taken when the network is asked for what the event answers
// (a load is asked on the main thread, answered on the worker), so the order does not depend on
// how the threads happened to run. Handlers never run on a network thread and never mid-frame.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine::ads {

class EventQueue {
 public:
  // A place in the order, taken now.
  uint64_t Ticket();
  // Any thread: `event` runs at the first delivery whose time has reached `due` (game seconds),
  // after the events due as early with a smaller ticket.
  void Post(double due, uint64_t ticket, std::function<void()> event);
  void Post(double due, std::function<void()> event) { Post(due, Ticket(), std::move(event)); }
  // Main thread: runs every event due by `now`. Events posted meanwhile wait for the next call.
  // Returns how many ran.
  size_t Deliver(double now);
  void Clear();
  size_t Waiting() const;

 private:
  struct Entry {
    double due;
    uint64_t ticket;
    std::function<void()> event;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  uint64_t tickets_ = 0;
};

}  // namespace engine::ads
