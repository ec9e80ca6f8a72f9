// An event of an advertising SDK object, and what its events carry. The SDK may raise an event on
// any thread; whoever attaches a handler hands the work to the main thread (MainThreadQueue).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

/// Why a load or a show failed.
struct AdError {
  int code = 0;
  std::string message;
};

/// What the SDK reports as earned when a rewarded ad has been watched.
struct AdReward {
  std::string type;
  double amount = 0;
};

/// One handler slot. Attach, Detach and Raise may be called on any thread; once Detach has
/// returned, the detached handler is not running and never runs again.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  /// Replaces the handler (none: nothing is attached).
  void Attach(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
  }
  void Detach() { Attach(nullptr); }
  bool Attached() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(handler_);
  }
  /// Calls the handler, if any. It runs under the slot's lock (that is what makes Detach final);
  /// it may detach itself, and should only hand the work on.
  void Raise(Args... args) const {
    std::lock_guard lock(mutex_);
    if (handler_) handler_(args...);
  }

 private:
  mutable std::recursive_mutex mutex_;
  Handler handler_;
};

}  // namespace engine
