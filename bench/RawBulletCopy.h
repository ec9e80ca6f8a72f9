// RawBulletCopy: the colliders of the running game copied into a bare Bullet world each frame,
// the baseline that bench_autoplay_frame steps against the game's own frame.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAllocator.h"
#include "engine/physics/Rigidbody.h"

namespace bench {

inline btVector3 ToBt(engine::Vec3 v) { return {v.x, v.y, v.z}; }
inline btTransform Pose(const engine::BodyDesc& d) {
  engine::Quat q = d.rotation.Normalized();
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(d.position));
}

/// The game's bodies copied into bare Bullet, kept like the game's from frame to frame: set up
/// as a direct user would (no motion states for moving bodies), with filter groups that ask for
/// the pairs the game asks for (blocks against static bodies too, which Bullet's default groups
/// leave out), under the game's gravity.
class RawBulletCopy {
 public:
  /// A body of the copy this far (metres) from the game's is put back where the game has it.
  static constexpr float DRIFT = 1e-3f;

  explicit RawBulletCopy(engine::Vec3 gravity) { world_.setGravity(ToBt(gravity)); }
  RawBulletCopy(const RawBulletCopy&) = delete;
  RawBulletCopy& operator=(const RawBulletCopy&) = delete;

  btDiscreteDynamicsWorld& World() { return world_; }
  long teleports = 0;
  std::size_t Bodies() const { return entries_.size(); }

  ~RawBulletCopy() {
    for (auto& [id, e] : entries_) world_.removeRigidBody(e.body.get());
  }

  /// Every collider of the game's active objects: new ones added, gone ones removed, moved
  /// blocks and drifted balls put where the game has them.
  void Sync() {
    ++stamp_;
    engine::SceneManager::VisitActive(
        [](engine::GameObject& g, void* self) {
          if (auto* c = g.GetComponent<engine::Collider>()) static_cast<RawBulletCopy*>(self)->Mirror(*c);
          return true;
        },
        this);
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.seen == stamp_) {
        ++it;
        continue;
      }
      world_.removeRigidBody(it->second.body.get());
      it = entries_.erase(it);
    }
  }

  /// `steps` fixed steps of `dt` seconds, one step a call as the game's world takes them.
  void Step(int steps, float dt) {
    for (int i = 0; i < steps; ++i) world_.stepSimulation(dt, 0, dt);
  }

 private:
  struct Entry {
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btDefaultMotionState> motion;  // kinematic bodies only
    std::unique_ptr<btRigidBody> body;
    bool dynamic = false;
    long seen = 0;
  };

  // The game's rule for thin boxes: Bullet's default margin would round their corners away.
  static std::unique_ptr<btBoxShape> Box(engine::Vec3 half) {
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    const float smallest = std::min({half.x, half.y, half.z});
    if (smallest * 0.5f < 0.04f) box->setMargin(smallest * 0.5f);
    return box;
  }

  static std::unique_ptr<btCollisionShape> Shape(const engine::ShapeDesc& s, Entry& e) {
    switch (s.type) {
      case engine::ShapeType::Sphere:
        return std::make_unique<btSphereShape>(s.radius);
      case engine::ShapeType::Box:
        return Box(s.halfExtents);
      case engine::ShapeType::Compound: {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.boxes.size()));
        for (const engine::CompoundBox& b : s.boxes) {
          e.children.push_back(Box(b.halfExtents));
          engine::Quat q = b.rotation.Normalized();
          compound->addChildShape(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(b.position)),
                                  e.children.back().get());
        }
        return compound;
      }
      case engine::ShapeType::TriangleMesh:
        break;
    }
    throw std::logic_error("RawBulletCopy: the field holds a triangle mesh, which the copy does not make");
  }

  void Mirror(const engine::Collider& c) {
    const engine::BodyDesc d = c.Desc();
    const auto* rb = c.GetComponent<engine::Rigidbody>();
    Entry& e = entries_[d.userId];
    e.seen = stamp_;
    if (!e.body) {
      Create(e, d, rb);
      return;
    }
    if (e.motion) {
      e.motion->setWorldTransform(Pose(d));
    } else if (e.dynamic && (e.body->getWorldTransform().getOrigin() - ToBt(d.position)).length() > DRIFT) {
      ++teleports;
      e.body->setWorldTransform(Pose(d));
      e.body->setInterpolationWorldTransform(Pose(d));
      e.body->setLinearVelocity(ToBt(rb->Velocity()));
      e.body->setAngularVelocity(ToBt(rb->AngularVelocity()));
      e.body->activate(true);
    }
  }

  // The pairs the game asks Bullet for: a dragged block meets static bodies and other blocks
  // (Bullet's default groups keep every static and kinematic pair out); static pairs stay out.
  static constexpr int DYNAMIC = 1, STATIC = 2, KINEMATIC = 4;
  static int Group(const engine::BodyDesc& d, bool dynamic) {
    return dynamic ? DYNAMIC : d.kinematic ? KINEMATIC : STATIC;
  }
  static int Mask(const engine::BodyDesc& d, bool dynamic) {
    return dynamic || d.kinematic ? DYNAMIC | STATIC | KINEMATIC : DYNAMIC | KINEMATIC;
  }

  void Create(Entry& e, const engine::BodyDesc& d, const engine::Rigidbody* rb) {
    e.shape = Shape(d.shape, e);
    e.dynamic = !d.kinematic && d.mass > 0;
    btVector3 inertia(0, 0, 0);
    if (e.dynamic) e.shape->calculateLocalInertia(d.mass, inertia);
    if (d.kinematic) e.motion = std::make_unique<btDefaultMotionState>(Pose(d));
    btRigidBody::btRigidBodyConstructionInfo info(e.dynamic ? d.mass : 0, e.motion.get(), e.shape.get(),
                                                  inertia);
    info.m_startWorldTransform = Pose(d);
    info.m_restitution = d.restitution;
    info.m_friction = d.friction;
    info.m_linearDamping = d.linearDamping;
    info.m_angularDamping = d.angularDamping;
    e.body = std::make_unique<btRigidBody>(info);
    if (d.kinematic) {
      e.body->setCollisionFlags(e.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      e.body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (d.lockToPlaneZ) {
      e.body->setLinearFactor(btVector3(1, 1, 0));
      e.body->setAngularFactor(btVector3(0, 0, 1));
    }
    if (e.dynamic && rb) {
      e.body->setLinearVelocity(ToBt(rb->Velocity()));
      e.body->setAngularVelocity(ToBt(rb->AngularVelocity()));
    }
    if (!d.useGravity) e.body->setFlags(e.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    world_.addRigidBody(e.body.get(), Group(d, e.dynamic), Mask(d, e.dynamic));
    if (!d.useGravity) e.body->setGravity(btVector3(0, 0, 0));
  }

  // First, so that the Bullet objects below live on the same recycled memory as the game's.
  struct EngineMemory {
    EngineMemory() { engine::PhysicsAllocator::Install(); }
  } memory_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::unordered_map<std::uint64_t, Entry> entries_;
  long stamp_ = 0;
};

}  // namespace bench
