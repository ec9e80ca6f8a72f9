// TaskHost: what a task runner needs from the engine that drives it.
#pragma once

#include <cstdint>

namespace engine {

class TaskHost {
 public:
  virtual ~TaskHost() = default;
  /// Whether a task's owner (a packed object id) still lives and is active; owner 0 is nobody.
  virtual bool OwnerLives(std::uint64_t owner) const = 0;
  /// Runs one step for a task of `owner` (testing its condition, reporting how it failed); a
  /// failure is reported by the host, naming the owner, and gives false.
  virtual bool RunStep(std::uint64_t owner, void (*step)(void* context), void* context) = 0;
};

}  // namespace engine
