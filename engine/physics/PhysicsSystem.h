// PhysicsSystem: the world of the running engine, stepped at each fixed step; contact begins
// are dispatched to the components of both objects after the step.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;

struct RaycastHit {
  Transform* transform = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

class PhysicsSystem : public EngineSystem {
 public:
  PhysicsWorld& World() { return world_; }
  PhysicsLayers& Layers() { return layers_; }

  void OnFixedStep(float dt) override;

  void Add(Collider& c);
  void Remove(Collider& c);
  /// The collider whose body `id` is, or null: contacts name bodies, and every step has many.
  Collider* ColliderOfBody(BodyId id) const;
  /// Builds the bodies of colliders activated since the last step; steps and casts call it.
  void CreatePendingBodies();

 private:
  /// Off the list of colliders: no longer built, stepped or watched.
  void Unlist(Collider& c);
  void SyncToWorld();
  void SyncFromWorld();
  void DispatchContacts();
  /// Asks for the collider, transform and pose that the write-back reaches a few colliders on.
  void PrefetchAhead(std::size_t i) const;

  PhysicsWorld world_;
  PhysicsLayers layers_;
  std::vector<Collider*> colliders_;
  // Those of the list still without a body: built at the next step or cast once active.
  std::vector<Collider*> unbuilt_;
  std::uint64_t nextOrder_ = 1;
  // The transforms of the listed colliders, watched: those moved by code (or whose object
  // changed layer) since the last step; and the buffers that take them, kept for their room.
  MoveWatch moves_;
  std::vector<Transform*> moved_;
  std::vector<Collider*> movedColliders_;
  // By body slot; an entry whose body has another generation is stale.
  std::vector<Collider*> bySlot_;
};

/// Casts and layers of the running engine's physics system.
class Physics {
 public:
  /// -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  /// The first hit along `direction`, on layers of `layerMask` (bit i for layer i). Without a
  /// physics system nothing is hit (and that is logged once).
  static std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              std::uint32_t layerMask = PhysicsLayers::ALL);
  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           std::uint32_t layerMask = PhysicsLayers::ALL);
};

}  // namespace engine
