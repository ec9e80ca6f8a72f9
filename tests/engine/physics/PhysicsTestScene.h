// Small builders shared by the physics tests: bodies in one line, a fixed step, stepping helpers.
#pragma once

#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine::test {

inline constexpr float DT = 0.02f;

inline BodyDesc BallDesc(Vec3 position, float radius, uint64_t userId, float restitution = 0) {
  BodyDesc d;
  d.shape = ShapeDesc::Sphere(radius);
  d.mass = 1;
  d.position = position;
  d.userId = userId;
  d.restitution = restitution;
  return d;
}

inline BodyDesc StaticBoxDesc(Vec3 position, Vec3 halfExtents, uint64_t userId, float restitution = 0,
                              Quat rotation = {}) {
  BodyDesc d;
  d.shape = ShapeDesc::Box(halfExtents);
  d.mass = 0;
  d.position = position;
  d.rotation = rotation;
  d.userId = userId;
  d.restitution = restitution;
  return d;
}

inline BodyDesc KinematicBoxDesc(Vec3 position, Vec3 halfExtents, uint64_t userId) {
  BodyDesc d = StaticBoxDesc(position, halfExtents, userId);
  d.kinematic = true;
  return d;
}

/// An open cup: a floor and two walls in the x/y plane, inner width `innerWidth`, walls `height`
/// tall, floor top at the body origin, 0.1 m thick parts.
inline ShapeDesc CupShape(float innerWidth, float height) {
  float t = 0.05f;  // half thickness
  float half = innerWidth * 0.5f;
  return ShapeDesc::Compound({
      {{half + 2 * t, t, 0.5f}, {0, -t, 0}, {}},
      {{t, height * 0.5f, 0.5f}, {-half - t, height * 0.5f, 0}, {}},
      {{t, height * 0.5f, 0.5f}, {half + t, height * 0.5f, 0}, {}},
  });
}

/// Steps `steps` times and returns every begin reported, in order.
inline std::vector<ContactBegin> StepCollecting(PhysicsWorld& world, int steps) {
  std::vector<ContactBegin> all;
  for (int i = 0; i < steps; ++i) {
    world.Step(DT);
    all.insert(all.end(), world.ContactBegins().begin(), world.ContactBegins().end());
  }
  return all;
}

}  // namespace engine::test
