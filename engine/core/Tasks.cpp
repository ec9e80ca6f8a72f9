/*
 * Hands the task over to the current engine's own runner.
 */
#include "engine/core/Tasks.h"

#include "engine/core/Engine.h"

namespace engine {

TaskHandle Tasks::Run(Task task) { return Engine::Current().Tasks().Start(std::move(task), 0); }

}  // namespace engine
