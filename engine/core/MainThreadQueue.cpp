#include "engine/core/MainThreadQueue.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/TakeIf.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// The fixed clock adds 1/30 s per frame: 6 frames must count as the 0.2 s they are.
constexpr double DUE_SLACK = 1e-9;
}  // namespace

void MainThreadQueue::Post(std::function<void()> job) {
  if (!job) return;
  std::lock_guard lock(mutex_);
  jobs_.push_back({0, nextSeq_++, std::move(job)});
}

void MainThreadQueue::PostAfter(double seconds, std::function<void()> job) {
  if (!job) return;
  std::lock_guard lock(mutex_);
  jobs_.push_back({lastDrain_ + std::max(0.0, seconds), nextSeq_++, std::move(job)});
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void MainThreadQueue::OnInput() {
  const double now = Time::Realtime();
  {
    std::lock_guard lock(mutex_);
    lastDrain_ = now;
    if (jobs_.empty()) return;
    // Take the due jobs out, keep the rest in their order.
    TakeIf(jobs_, batch_, [&](const Job& j) { return j.due <= now + DUE_SLACK; });
  }
  // Delayed jobs that fell due together run in the order they were posted.
  std::sort(batch_.begin(), batch_.end(), [](const Job& a, const Job& b) { return a.seq < b.seq; });
  // Each job on its own: a failing one must not lose or repeat the others.
  for (Job& job : batch_) Failure::Guard("MainThreadQueue", job.run);
  batch_.clear();
}

}  // namespace engine
