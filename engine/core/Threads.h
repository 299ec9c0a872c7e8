#pragma once
// Whether this build runs work on threads of its own. The browser build has one thread (so that
// any static host can serve it, with no cross-origin isolation): work that would go to a thread
// of its own is done where it is asked for, and still reaches the game between frames.
namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

}  // namespace engine
