/*
 * Links awaited coroutines into a chain that the runner drives through one TaskEntry. Awaiting a
 * task points the entry's leaf at the child, and the child's end points it back at the parent. The
 * waits fill in that entry and suspend, so the runner later resumes the innermost coroutine.
 */
#include "engine/task/Task.h"

#include "engine/task/TaskRunner.h"

namespace engine {

namespace {
Task MakeCompleted() { co_return; }
}  // namespace

Task Task::Completed() { return MakeCompleted(); }

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.entry) p.entry->leaf = p.continuation;
    return p.continuation;
  }
  // A root task has no continuation: control returns to TaskRunner::Resume, which then sees it
  // done.
  return std::noop_coroutine();
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
  promise_type& child = h_.promise();
  child.continuation = parent;
  // Handing the entry down lets a wait at any depth find the runner.
  child.entry = parent.promise().entry;
  if (child.entry) child.entry->leaf = h_;
  return h_;
}

void Task::await_resume() const {
  if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

namespace {
TaskEntry& EntryOf(Task::Handle h) {
  TaskEntry* e = h.promise().entry;
  if (!e) throw std::logic_error("A frame task waited without being started on a task runner.");
  return *e;
}
}  // namespace

void NextFrame::await_suspend(Task::Handle h) const {
  TaskEntry& e = EntryOf(h);
  e.leaf = h;
  e.wait = WaitKind::Frame;
  e.waitFrame = e.runner->Frame();
}

void Seconds::await_suspend(Task::Handle h) const {
  TaskEntry& e = EntryOf(h);
  e.leaf = h;
  e.wait = WaitKind::Seconds;
  e.waitFrame = e.runner->Frame();
  // With ScaledTime() at 10.0, Seconds(0.5) stores 10.5, counted from the frame's clock.
  e.waitUntilTime = e.runner->ScaledTime() + static_cast<double>(seconds);
}

void Until::await_suspend(Task::Handle h) const {
  TaskEntry& e = EntryOf(h);
  e.leaf = h;
  e.wait = WaitKind::Until;
  e.waitFrame = e.runner->Frame();
  e.predicate.emplace(*this);
}

// A default handle has no runner and reads as done, so awaiting it never suspends.
bool TaskHandle::IsDone() const { return !runner_ || !runner_->IsRunning(id_); }

void TaskHandle::Stop() {
  if (runner_) runner_->Stop(id_);
}

void TaskHandle::await_suspend(Task::Handle h) const {
  TaskEntry& e = EntryOf(h);
  e.leaf = h;
  e.wait = WaitKind::Handle;
  e.waitFrame = e.runner->Frame();
  e.waitTask = id_;
}

}  // namespace engine
