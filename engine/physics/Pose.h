// World placement of a body.
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

struct Pose {
  Vec3 position;
  Quat rotation;

  constexpr bool operator==(const Pose&) const = default;
};

}  // namespace engine
