// StageObjectTransform: placement of a stage layout entry.
#pragma once

#include "engine/math/Vec.h"

struct StageObjectTransform {
  engine::Vec3 pos{};
  /// Euler angles in degrees.
  engine::Vec3 rot{};
  engine::Vec3 scale{};
};
