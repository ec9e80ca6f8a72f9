// Colliders: the shape of an object's body, static without a Rigidbody on the object. A collider takes
// part only while its object is active (when its body is built: Body()).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/BodyDesc.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  PhysicsMaterial material;

  /// Null until the body is built: at the next physics step or cast after the first activation,
  /// from the settings as they stand then.
  BodyId Body() const { return body_; }
  /// The body this collider builds from its settings, its Rigidbody's and its transform as they
  /// stand now (world pose, world scale applied to the shape); userId is the collider's id.
  BodyDesc Desc() const;

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 protected:
  /// The shape in the object's local units; the object's world scale is applied to it.
  virtual ShapeDesc Shape() const = 0;

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;

  void CreateBody(PhysicsSystem& system);
  /// The running engine's physics system, or null without one.
  static PhysicsSystem* System();

  BodyId body_;
  /// Place in the system's list of colliders (their order of coming), 0 while not on it.
  std::uint64_t order_ = 0;
  std::uint64_t syncedVersion_ = 0;
  int syncedLayer_ = 0;
  bool simulated_ = false;     ///< a dynamic body: physics moves its transform
  bool awaitingBody_ = false;  ///< on the system's list of those to build
  /// Whether this collider last enabled or disabled its body: the steps pass over a pooled
  /// object's collider without reaching into the world.
  bool bodyEnabled_ = false;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  ShapeDesc Shape() const override;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

 protected:
  ShapeDesc Shape() const override;
};

/// Several boxes as one static shape (open goal cups).
class CompoundCollider : public Collider {
 public:
  std::vector<CompoundBox> boxes;

 protected:
  ShapeDesc Shape() const override;
};

}  // namespace engine
