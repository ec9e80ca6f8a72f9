// Failure: the one place that catches what a hook, task step or callback throws, and logs it.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

/// Every failure a running game survives goes through here: the frame loop's hooks and systems,
/// task steps and conditions, tween callbacks, contact and pointer handlers, scene operations.
/// Whatever is thrown (a std::exception or anything else) is logged as "E <who>: <what>" and
/// goes no further, so the next hook still runs.
class Failure {
 public:
  /// Runs `action`; returns false when it threw (the failure is logged, naming `who`: the
  /// object's name, or the system's). `who` may be a function giving the name, asked only on
  /// a failure: the frame's hooks run for many objects whose names need not be read.
  template <class Who, class Action>
  static bool Guard(Who&& who, Action&& action) {
    try {
      std::forward<Action>(action)();
      return true;
    } catch (...) {
      if constexpr (std::is_invocable_v<Who&>)
        Report(std::string_view(who()), std::current_exception());
      else
        Report(std::string_view(who), std::current_exception());
      return false;
    }
  }

  /// Logs a failure caught elsewhere (a task's coroutine keeps its own) as "E <who>: <what>".
  static void Report(std::string_view who, const std::exception_ptr& error) noexcept;
  /// The failure's message: what() of a std::exception, "unknown failure" for anything else.
  static std::string Describe(const std::exception_ptr& error);
};

}  // namespace engine
