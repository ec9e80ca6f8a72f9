/*
 * Passes a component's enabled changes and new tasks on to the running engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation no hook is due; TellLive reads the flag once OnCreated has run.
  if (created_) Engine::Current().TellLive(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

TaskHandle Component::StartTask(Task task) {
  if (!gameObject_->ActiveInHierarchy()) {
    throw std::logic_error("Cannot start a task on '" + Name() + "': its object is inactive.");
  }
  return Engine::Current().Tasks().Start(std::move(task), Id().Packed());
}

}  // namespace engine
