// Failure: the one place that catches what a hook, task step or callback throws, and logs it.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// Every failure a running game survives goes through here: the frame loop's hooks and systems,
/// task steps and conditions, tween callbacks, contact and pointer handlers, scene operations.
/// Whatever is thrown (a std::exception or anything else) is logged as "E <who>: <what>" and
/// goes no further, so the next hook still runs.
class Failure {
 public:
  /// Runs `action`; returns false when it threw (the failure is logged, naming `who`: the
  /// object's name, or the system's).
  template <class Action>
  static bool Guard(std::string_view who, Action&& action) {
    try {
      std::forward<Action>(action)();
      return true;
    } catch (...) {
      Report(who, std::current_exception());
      return false;
    }
  }

  /// Logs a failure caught elsewhere (a task's coroutine keeps its own) as "E <who>: <what>".
  static void Report(std::string_view who, const std::exception_ptr& error) noexcept;
  /// The failure's message: what() of a std::exception, "unknown failure" for anything else.
  static std::string Describe(const std::exception_ptr& error);
};

}  // namespace engine
