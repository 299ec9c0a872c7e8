#pragma once
// A piece of work done away from the frame (a save file written or read), so the window keeps
// drawing while it runs. The work starts at once on a thread of its own and must touch nothing
// the frame touches: it gets copies, and hands back one result that the main thread takes when
// `Done()`. Dropping the job waits for the work to end, so nothing it uses is freed under it;
// the work is bounded, so that wait is short. A build without threads does the work at once.
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace engine {

template <class T>
class Background {
 public:
  explicit Background(std::function<T()> work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    Run(work);
#else
    thread_ = std::thread([this, work = std::move(work)] { Run(work); });
#endif
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;
  ~Background() {
    if (thread_.joinable()) thread_.join();
  }

  bool Done() const {
    return done_.load(std::memory_order_acquire);
  }

  // The result, waiting for it when the work is still running; a failure of the work is thrown
  // here, on the caller's thread. Taken once.
  T Take() {
    if (thread_.joinable()) thread_.join();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return std::move(*result_);
  }

 private:
  void Run(const std::function<T()>& work) {
    try {
      result_.emplace(work());
    } catch (...) {
      failure_ = std::current_exception();
    }
    done_.store(true, std::memory_order_release);
  }

  std::optional<T> result_;
  std::exception_ptr failure_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace engine
