/*
 * Keeps posted events unsorted under one mutex and orders them only at delivery, moving the due
 * ones out so their handlers run with the lock free.
 */
#include "engine/ads/EventQueue.h"

#include <algorithm>

namespace engine::ads {

uint64_t EventQueue::Ticket() {
  std::lock_guard lock(mutex_);
  return tickets_++;
}

void EventQueue::Post(double due, uint64_t ticket, std::function<void()> event) {
  std::lock_guard lock(mutex_);
  entries_.push_back(Entry{due, ticket, std::move(event)});
}

size_t EventQueue::Deliver(double now) {
  std::vector<Entry> ready;
  {
    std::lock_guard lock(mutex_);
    auto due = std::stable_partition(entries_.begin(), entries_.end(), [now](const Entry& e) { return e.due <= now; });
    ready.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(due));
    entries_.erase(entries_.begin(), due);
  }
  // Due 2.0 ticket 5, due 1.0 ticket 9 and due 2.0 ticket 4 run as tickets 9, 4, 5.
  std::sort(ready.begin(), ready.end(),
            [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.ticket < b.ticket; });
  // Outside the lock: an event may post further events.
  for (Entry& e : ready)
    e.event();
  return ready.size();
}

void EventQueue::Clear() {
  // Declared before the lock and so destroyed after it: whatever the dropped closures own is
  // released with the mutex free.
  std::vector<Entry> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(entries_);
}

size_t EventQueue::Waiting() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace engine::ads
