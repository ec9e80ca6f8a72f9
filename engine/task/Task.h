// Frame tasks: C++20 coroutines resumed by the frame loop (see TaskRunner). How to write one, and the
// co_await rules that GCC 12's double destruction of temporaries leaves: engine/task/README.md.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <type_traits>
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
// Until holds a copy of a small trivially copyable predicate and the runner copies it at the
// suspension, so the awaiter owns nothing and is trivially destructible: when a compiler destroys
// a temporary awaiter twice (see engine/task/README.md) no code runs for it. The same rule keeps
// the predicate's closure, itself a temporary of the co_await statement, free of destructors. And
// no wait allocates.
class Until {
 public:
  template <class Predicate>
  explicit Until(Predicate predicate) {
    static_assert(std::is_trivially_copyable_v<Predicate> && std::is_trivially_destructible_v<Predicate>,
                  "Until's predicate may capture only pointers, references and numbers (GCC 12 destroys "
                  "a temporary closure in a co_await twice): keep what it reads in a local of the task "
                  "and capture that by reference.");
    static_assert(sizeof(Predicate) <= sizeof(storage_) && alignof(Predicate) <= alignof(void*),
                  "Until's predicate holds too much (four pointers at most): capture one struct by reference "
                  "instead.");
    static_assert(std::is_invocable_r_v<bool, const Predicate&>,
                  "Until's predicate must be callable without arguments as const (not mutable) and "
                  "give a bool.");
    ::new (static_cast<void*>(storage_)) Predicate(predicate);
    test_ = [](const void* p) {
      return static_cast<bool>((*std::launder(static_cast<const Predicate*>(p)))());
    };
    copy_ = [](void* to, const void* from) {
      ::new (to) Predicate(*std::launder(static_cast<const Predicate*>(from)));
    };
  }
  // Copies build the predicate anew rather than copying its bytes; it needs no destruction.
  Until(const Until& o) : test_(o.test_), copy_(o.copy_) { copy_(storage_, o.storage_); }
  Until& operator=(const Until&) = delete;

  /// Tests the predicate (the runner does, once per frame while the task waits).
  bool Test() const { return test_(storage_); }
  bool await_ready() const { return Test(); }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}

 private:
  alignas(void*) unsigned char storage_[4 * sizeof(void*)];
  bool (*test_)(const void*);
  void (*copy_)(void*, const void*);
};
static_assert(std::is_trivially_destructible_v<Until>);

/// Waits until `*done` holds and keeps it alive meanwhile: what an operation's `operator co_await`
/// gives (`done` points into the operation's shared state, by shared_ptr's aliasing constructor).
// It may own: what an `operator co_await` returns is not among the temporaries GCC 12 copies.
class UntilDone {
 public:
  explicit UntilDone(std::shared_ptr<const bool> done) : done_(std::move(done)) {}
  bool await_ready() const { return *done_; }
  void await_suspend(Task::Handle h) const {
    Until([done = done_.get()] { return *done; }).await_suspend(h);
  }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<const bool> done_;  ///< the runner's copy of the predicate reads it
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
