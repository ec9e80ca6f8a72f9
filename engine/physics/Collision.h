// What a contact handler is told: the other object and where they touched.
#pragma once

#include "engine/math/Vec.h"

namespace engine {

class GameObject;
class Transform;

struct Collision {
  Transform* transform = nullptr;    ///< the other object's transform (valid during the call)
  GameObject* gameObject = nullptr;  ///< the other object
  Vec3 point;                        ///< the first contact point, world space
  Vec3 normal;                       ///< unit, pointing from the other body towards this one
};

}  // namespace engine
