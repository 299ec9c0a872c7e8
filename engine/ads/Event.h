#pragma once
// An advert's event: handlers subscribe to it and the network raises it, always on the main
// thread. Raising runs every handler subscribed at that moment, in the order they subscribed.
#include <functional>
#include <vector>

namespace engine::ads {

template <class... Args>
class Event {
 public:
  void Subscribe(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
  void Raise(const Args&... args) const {
    // A copy: a handler may subscribe more handlers or let go of the advert raising it.
    const auto handlers = handlers_;
    for (const auto& h : handlers)
      h(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace engine::ads
