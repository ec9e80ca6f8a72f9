// Tasks: frame tasks owned by nobody, on the running engine's task runner.
#pragma once

#include "engine/task/Task.h"

namespace engine {

struct Tasks {
  /// Runs `task` at once up to its first wait; it runs until it ends (the reactive helpers'
  /// way of starting state tasks). Throws std::logic_error when no engine is running.
  static TaskHandle Run(Task task);
};

}  // namespace engine
