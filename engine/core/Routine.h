#pragma once
// Resumable routines on C++20 coroutines: the ten-second reveal, the banner's five seconds, the
// lots' timers. A routine function returns Routine and waits with `co_await Wait(seconds)` or
// `co_await NextFrame()`. The engine resumes a timed wait in the first frame whose game time has
// reached its end (after the frame hooks) and a one-frame wait in the next frame.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
// The browser build's standard library still keeps coroutines under std::experimental.
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Routine {
 public:
  enum class WaitKind { None, Seconds, Frame };

  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double resumeAt = 0.0;       // game time a timed wait ends
    uint64_t waitFrame = 0;      // frame in which a one-frame wait began
    std::exception_ptr failure;  // a throw inside a routine is rethrown to whoever resumed it

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// The current game time and frame number, read by waits when they begin.
double CurrentGameTime();
uint64_t CurrentFrameNumber();

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().waitKind = Routine::WaitKind::Seconds;
    handle.promise().resumeAt = CurrentGameTime() + seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().waitKind = Routine::WaitKind::Frame;
    handle.promise().waitFrame = CurrentFrameNumber();
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds Wait(double seconds) {
  return WaitSeconds{seconds};
}
inline WaitFrame NextFrame() {
  return WaitFrame{};
}

}  // namespace engine
