// Work handed to the main thread from any thread (SDK callbacks, delayed retries); it runs in the
// frame's input step, before the frame tasks, so what it changes is seen by the tasks of that frame.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

/// Added to the engine first among the systems; reached with
/// `Engine::Current().GetSystem<MainThreadQueue>()` on the main thread.
class MainThreadQueue : public EngineSystem {
 public:
  /// A posted job runs on the main thread in the next input step; callable from any thread
  /// while the queue lives. Jobs run in the order posted.
  void Post(std::function<void()> job);
  /// Runs `job` on the main thread in the first input step at which the real-time clock has
  /// reached the time of the latest input step plus `seconds`; any thread. From the main thread
  /// after this frame's input step, that is exactly `seconds` after the frame's Time::Realtime().
  void PostAfter(double seconds, std::function<void()> job);

  /// Jobs waiting (for tests and figures).
  std::size_t Pending() const;

  /// Runs the jobs that are due; a job that throws is logged and the rest still run. Jobs posted
  /// while these run wait for the next frame, so a job that posts itself cannot hold the frame.
  void OnInput() override;

 private:
  struct Job {
    double due = 0;     ///< real-time clock; 0 for jobs posted with Post
    std::uint64_t seq;  ///< keeps the posting order among jobs due at the same moment
    std::function<void()> run;
  };

  mutable std::mutex mutex_;
  std::vector<Job> jobs_;      ///< guarded by mutex_
  double lastDrain_ = 0;       ///< guarded by mutex_
  std::uint64_t nextSeq_ = 0;  ///< guarded by mutex_
  std::vector<Job> batch_;     ///< main thread only; reused so an idle frame allocates nothing
};

}  // namespace engine
