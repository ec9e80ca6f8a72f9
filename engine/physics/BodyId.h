// Handle to a body of a PhysicsWorld; a removed body's handle never names a later one.
#pragma once

#include <cstdint>

namespace engine {

struct BodyId {
  uint32_t index = 0;
  /// Bumped each time the slot is freed; 0 never names a body, so a default id is null.
  uint32_t generation = 0;

  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const BodyId&) const = default;
};

}  // namespace engine
