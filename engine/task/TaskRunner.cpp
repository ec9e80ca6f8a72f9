#include "engine/task/TaskRunner.h"

#include "engine/math/TimeSlack.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

namespace {

/// Runs `step` through the host, which catches and reports whatever it throws.
template <class Step>
bool RunStep(TaskHost& host, std::uint64_t owner, Step& step) {
  return host.RunStep(
      owner, [](void* s) { (*static_cast<Step*>(s))(); }, &step);
}
}  // namespace

TaskRunner::TaskRunner(TaskHost& host) : host_(host) {}

TaskRunner::~TaskRunner() { entries_.clear(); }

TaskHandle TaskRunner::Start(Task task, std::uint64_t owner) {
  if (!task.Valid() || task.Done()) return {};
  auto entry = std::make_unique<TaskEntry>();
  entry->runner = this;
  entry->id = nextId_++;
  entry->owner = owner;
  entry->root = std::move(task);
  entry->root.GetHandle().promise().entry = entry.get();
  entry->leaf = entry->root.GetHandle();
  TaskEntry& e = *entry;
  entries_.push_back(std::move(entry));
  TaskHandle handle(this, e.id);
  // The first step runs inside this call, as callers rely on.
  if (Resume(e)) {
    Finish(e);
    if (ticking_ == 0) Compact();
  }
  return handle;
}

bool TaskRunner::Resume(TaskEntry& e) {
  e.wait = WaitKind::None;
  e.predicate.reset();
  e.running = true;
  const std::uint64_t outer = std::exchange(runningNow_, e.id);
  e.leaf.resume();
  runningNow_ = outer;
  e.running = false;
  if (!e.root.Done()) return false;
  // The coroutine kept what ended it; the host reports it like any other failing step.
  if (const std::exception_ptr& error = e.root.GetHandle().promise().error) {
    auto rethrow = [&] { std::rethrow_exception(error); };
    RunStep(host_, e.owner, rethrow);
  }
  return true;
}

bool TaskRunner::Ready(const TaskEntry& e) const {
  switch (e.wait) {
    case WaitKind::None:
      return false;
    case WaitKind::Frame:
      return frame_ > e.waitFrame;
    case WaitKind::Seconds:
      return frame_ > e.waitFrame && time_ + TIME_SLACK >= e.waitUntilTime;
    case WaitKind::Until:
      return frame_ > e.waitFrame && e.predicate && e.predicate->Test();
    case WaitKind::Handle:
      return !IsRunning(e.waitTask);
  }
  return false;
}

void TaskRunner::Finish(TaskEntry& e) {
  e.stopped = true;
  woke_ = true;  // a task waiting for this one may go on in this frame
}

void TaskRunner::Tick() {
  ++ticking_;
  // Tasks started during the pass are not resumed by it; they ran their first step already.
  // A task that ends wakes tasks waiting on it, which then go on in this same frame.
  std::size_t n = entries_.size();
  bool first = true;
  while (first || woke_) {
    woke_ = false;
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
      TaskEntry& e = *entries_[i];
      if (e.stopped || e.running) continue;
      if (e.owner != 0 && !host_.OwnerLives(e.owner)) {
        e.stopped = true;
        continue;
      }
      if (!first && e.wait != WaitKind::Handle) continue;
      bool ready = false;
      auto test = [&] { ready = Ready(e); };
      if (!RunStep(host_, e.owner, test)) {
        // A condition that throws ends its task like any other failure in a task step.
        e.stopped = true;
        continue;
      }
      if (ready && Resume(e)) Finish(e);
    }
    first = false;
    n = entries_.size();
  }
  --ticking_;
  Compact();
}

bool TaskRunner::IsRunning(std::uint64_t id) const {
  if (id == 0) return false;
  for (const auto& e : entries_)
    if (e->id == id) return !e->stopped;
  return false;
}

void TaskRunner::Stop(std::uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id) e->stopped = true;
  if (ticking_ == 0) Compact();
}

void TaskRunner::StopOwner(std::uint64_t owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->stopped = true;
  if (ticking_ == 0) Compact();
}

std::size_t TaskRunner::Count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void TaskRunner::Clear() {
  for (auto& e : entries_) e->stopped = true;
  Compact();
}

void TaskRunner::Compact() {
  // A stopped entry that is running its own step (it stopped itself) is freed after the step.
  auto dead = [](const std::unique_ptr<TaskEntry>& e) { return e->stopped && !e->running; };
  if (std::none_of(entries_.begin(), entries_.end(), dead)) return;
  // Move the dead entries out first: destroying a frame may run destructors that start or
  // stop other tasks, which must not see the vector mid-erase.
  std::vector<std::unique_ptr<TaskEntry>> doomed;
  for (auto& e : entries_)
    if (dead(e)) doomed.push_back(std::move(e));
  std::erase_if(entries_, [](const std::unique_ptr<TaskEntry>& e) { return !e; });
  doomed.clear();
}

}  // namespace engine
