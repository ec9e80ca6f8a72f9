// Frame tasks: C++20 coroutines resumed by the frame loop (see TaskRunner).
//
// A Task is started by TaskRunner::Start (or Component::StartTask / Tasks::Run), which runs it at
// once up to its first wait. Inside a task:
//   co_await NextFrame();        resumes in the next frame, after the per-frame hooks
//   co_await Seconds(t);         scaled time; stops while the time scale is 0
//   co_await Until(predicate);   tested when the wait begins, then once per frame
//   co_await OtherTask();        runs the other task inline; resumes in the frame it ends
//   co_await handle;             waits for a task started elsewhere (a TaskHandle)
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class TaskRunner;
struct TaskEntry;

class Task {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  ///< the task awaiting this one inline, if any
    TaskEntry* entry = nullptr;            ///< the runner record of the chain this runs in
    std::exception_ptr error;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  /// A task that ends at once (the default of hooks that return a task).
  static Task Completed();

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }
  Handle GetHandle() const { return h_; }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a task runs it inline in the awaiting chain.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const;

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

/// Resumes in the next frame's task step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the first later frame in which `seconds` of scaled time have passed.
struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

/// Goes on at once if the predicate holds; otherwise tests it once per frame.
struct Until {
  std::function<bool()> predicate;
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

/// A weak handle to a task started on a runner; stays valid (and reads done) after it ends.
class TaskHandle {
 public:
  TaskHandle() = default;
  TaskHandle(TaskRunner* runner, std::uint64_t id) : runner_(runner), id_(id) {}
  /// True once the task has ended, was stopped, or never started.
  bool IsDone() const;
  /// Ends the task without resuming it again (not while it is running its own step).
  void Stop();
  std::uint64_t Id() const { return id_; }

  bool await_ready() const { return IsDone(); }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}

 private:
  TaskRunner* runner_ = nullptr;
  std::uint64_t id_ = 0;
};

}  // namespace engine
