// Surface properties of a collider; contacts use the product of both sides.
#pragma once

namespace engine {

struct PhysicsMaterial {
  float bounciness = 0;  ///< 0..1
  float friction = 0.5f;
};

}  // namespace engine
