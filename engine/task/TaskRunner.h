// Owns running frame tasks and resumes them once per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/task/Task.h"
#include "engine/task/TaskHost.h"

namespace engine {

enum class WaitKind { None, Frame, Seconds, Until, Handle };

/// The runner's record of one running chain of tasks.
struct TaskEntry {
  TaskRunner* runner = nullptr;
  std::uint64_t id = 0;
  std::uint64_t owner = 0;  ///< 0: owned by nobody
  Task root;
  std::coroutine_handle<> leaf;  ///< the coroutine to resume
  WaitKind wait = WaitKind::None;
  std::uint64_t waitFrame = 0;  ///< the frame in which the wait began
  double waitUntilTime = 0;
  std::optional<Until> predicate;  ///< the condition of an Until wait
  std::uint64_t waitTask = 0;
  bool stopped = false;
  bool running = false;
};

/// The engine owns one; tasks owned by nobody go through Tasks::Run (engine/core/Tasks.h).
class TaskRunner {
 public:
  /// `host` tells whether owners live and reports failing steps; it outlives the runner.
  explicit TaskRunner(TaskHost& host);
  ~TaskRunner();
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  /// Runs `task` at once up to its first wait and keeps it until it ends or its owner dies.
  TaskHandle Start(Task task, std::uint64_t owner = 0);
  /// Sets the clock at the start of a frame, so waits begun during the frame count from it.
  void BeginFrame(std::uint64_t frame, double scaledTime) {
    frame_ = frame;
    time_ = scaledTime;
  }
  /// One frame's task step: resumes every task whose wait is over.
  void Tick();

  bool IsRunning(std::uint64_t id) const;
  /// The id of the chain whose step is running right now (the innermost, when a step starts
  /// another task), or 0 outside every task.
  std::uint64_t RunningNow() const { return runningNow_; }
  void Stop(std::uint64_t id);
  /// Destroys every task of `owner` that is not running its own step right now.
  void StopOwner(std::uint64_t owner);
  std::size_t Count() const;
  /// Destroys every task (the engine does this when it shuts down).
  void Clear();

  std::uint64_t Frame() const { return frame_; }
  double ScaledTime() const { return time_; }

 private:
  bool Resume(TaskEntry& e);
  bool Ready(const TaskEntry& e) const;
  void Finish(TaskEntry& e);
  void Compact();

  std::vector<std::unique_ptr<TaskEntry>> entries_;
  std::uint64_t nextId_ = 1;
  std::uint64_t frame_ = 0;
  double time_ = 0;
  int ticking_ = 0;
  bool woke_ = false;
  std::uint64_t runningNow_ = 0;
  TaskHost& host_;
};

}  // namespace engine
