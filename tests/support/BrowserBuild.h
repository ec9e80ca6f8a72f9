// What the browser build's tests (wasm in node, no -pthread) lack: threads, a process to limit or fork,
// /dev/zero. Tests of those skip there, saying why; a thread that only stands in for the SDK's runs in place.
#pragma once

#include <gtest/gtest.h>

#include <thread>
#include <utility>

namespace support {

/// Whether this build can start a std::thread (the browser build cannot: it throws).
#ifdef __EMSCRIPTEN__
constexpr bool IN_BROWSER_BUILD = true;
#else
constexpr bool IN_BROWSER_BUILD = false;
#endif

/// Runs `f` on a thread of its own and waits for it; in the browser build, on this one.
template <class F>
void OnAnotherThread(F&& f) {
  if constexpr (IN_BROWSER_BUILD) {
    std::forward<F>(f)();
  } else {
    std::thread(std::forward<F>(f)).join();
  }
}

}  // namespace support

/// Skips the test in the browser build, where `what` (e.g. "threads") is missing.
#define SKIP_IN_BROWSER_BUILD(what) \
  if (support::IN_BROWSER_BUILD) GTEST_SKIP() << "the browser build has no " << what
