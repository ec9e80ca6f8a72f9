// The benchmark scene of balls bouncing on static boxes, and the same scene in bare Bullet.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsAllocator.h"

namespace bench {

constexpr float DT = 0.02f;
constexpr int STEPS = 250;  // 5 s: the fall, the bounces and the pile settling
constexpr float RADIUS = 0.15f;
constexpr float RESTITUTION = 0.5f;
constexpr float FRICTION = 0.5f;

struct StaticBox {
  engine::Vec3 position;
  engine::Vec3 halfExtents;
  float zDegrees;
};

// A floor, two walls and two ramps: every ball hits something, none falls out.
inline const std::vector<StaticBox>& Boxes() {
  static const std::vector<StaticBox> boxes{
      {{0, -0.5f, 0}, {5, 0.5f, 1}, 0},       {{-5.2f, 3, 0}, {0.2f, 3.5f, 1}, 0},
      {{5.2f, 3, 0}, {0.2f, 3.5f, 1}, 0},     {{-2.5f, 1.5f, 0}, {1.5f, 0.1f, 1}, -20},
      {{2.5f, 1.5f, 0}, {1.5f, 0.1f, 1}, 20},
  };
  return boxes;
}

// Spawn points in a grid of 20 columns above the boxes, on the plane z = 0.
inline engine::Vec3 Spawn(int i) { return {-3.8f + 0.4f * (i % 20), 3.5f + 0.4f * (i / 20), 0}; }

// The same scene with Bullet alone, set up the way a direct user would (default filter groups,
// no motion states for the moving balls) and stepped one fixed step per call.
struct RawScene {
  // First, so that the Bullet objects below live on the same recycled memory as the engine's.
  struct EngineMemory {
    EngineMemory() { engine::PhysicsAllocator::Install(); }
  } memory;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  explicit RawScene(int balls) {
    world.setGravity(btVector3(0, -9.81f, 0));
    for (const StaticBox& b : Boxes()) {
      auto& shape = shapes.emplace_back(
          std::make_unique<btBoxShape>(btVector3(b.halfExtents.x, b.halfExtents.y, b.halfExtents.z)));
      engine::Quat q = engine::Quat::Euler(0, 0, b.zDegrees);
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
      info.m_startWorldTransform =
          btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(b.position.x, b.position.y, b.position.z));
      info.m_restitution = 1;
      info.m_friction = 1;
      auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
      world.addRigidBody(body.get());
    }
    for (int i = 0; i < balls; ++i) {
      auto& shape = shapes.emplace_back(std::make_unique<btSphereShape>(RADIUS));
      btVector3 inertia(0, 0, 0);
      shape->calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get(), inertia);
      engine::Vec3 p = Spawn(i);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      info.m_restitution = RESTITUTION;
      info.m_friction = FRICTION;
      auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
      body->setLinearFactor(btVector3(1, 1, 0));
      body->setAngularFactor(btVector3(0, 0, 1));
      world.addRigidBody(body.get());
    }
  }

  ~RawScene() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }
};

}  // namespace bench
