// Heap allocations per PhysicsWorld::Step once the buffers have grown, Bullet's own counted: a ball pile
// beside the same in bare Bullet, and a field whose balls are recycled as the pool does (bench/README.md).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysicsAllocator.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Each benchmark fills a world, hands one step as a callback to a shared loop, and reports how
// many heap allocations fell in the steps after the warm-up. The loop reads the allocation counter
// before and after the callback, so whatever the callback does besides stepping is counted as
// well. Two benchmarks go through the engine's world, one with a walled floor and one with balls
// that leave and return; the third steps the walled scene in Bullet directly. Building a world
// happens before the loop starts and stays out of the figures.
constexpr float DT = 0.02f;
constexpr int BALLS = 300;
constexpr int WARM_STEPS = 250;  // the benchmark scene's 5 s: fall, bounces, pile
constexpr int COUNTED_STEPS = 750;

struct Counts {
  long allocs = 0;
  // Covers the warm-up too, so it tells when growth ended: 180 means nothing was allocated from
  // step 181 on, -1 that no step allocated.
  int lastAllocatingStep = -1;
};

template <typename StepFn>
Counts CountSteps(StepFn step) {
  Counts counts;
  for (int s = 0; s < WARM_STEPS + COUNTED_STEPS; ++s) {
    long before = support::AllocationCount();
    step(s);
    long n = support::AllocationCount() - before;
    if (n > 0) counts.lastAllocatingStep = s;
    // Steps 0 to 249 only warm up; steps 250 to 999 add to the total.
    if (s >= WARM_STEPS) counts.allocs += n;
  }
  return counts;
}

void Report(benchmark::State& state, const Counts& c) {
  // An average over the 750 counted steps: 3 allocations give 0.004.
  state.counters["allocs/step"] = static_cast<double>(c.allocs) / COUNTED_STEPS;
  state.counters["lastAllocatingStep"] = c.lastAllocatingStep;
}

// Rows of 20, 0.4 apart: ball 45 is column 5 of row 2, at x -1.8 and y 4.3. The radius is 0.15, so
// neighbours start 0.1 clear of each other.
engine::Vec3 Spawn(int i) { return {-3.8f + 0.4f * (i % 20), 3.5f + 0.4f * (i / 20), 0}; }

void Wrapper(benchmark::State& state) {
  for (auto _ : state) {
    engine::PhysicsWorld world;
    engine::BodyDesc floor;
    floor.shape = engine::ShapeDesc::Box({5, 0.5f, 1});
    floor.mass = 0;
    floor.position = {0, -0.5f, 0};
    floor.restitution = 1;
    world.AddBody(floor);
    // The floor's description is reused, so the walls keep its zero mass and its restitution of 1.
    // Their inner faces lie at x = -5 and 5, flush with the floor's ends.
    for (float x : {-5.2f, 5.2f}) {
      floor.shape = engine::ShapeDesc::Box({0.2f, 3.5f, 1});
      floor.position = {x, 3, 0};
      world.AddBody(floor);
    }
    for (int i = 0; i < BALLS; ++i) {
      engine::BodyDesc d;
      d.shape = engine::ShapeDesc::Sphere(0.15f);
      d.position = Spawn(i);
      d.restitution = 0.5f;
      d.lockToPlaneZ = true;
      world.AddBody(d);
    }
    Report(state, CountSteps([&](int) { world.Step(DT); }));
  }
}

/// Balls fall past two open cups; one that drops below the field leaves the world (disabled,
/// as a pooled ball) and comes back at the top a second later.
void WrapperRecycling(benchmark::State& state) {
  constexpr int STEPS_AWAY = 50;
  for (auto _ : state) {
    engine::PhysicsWorld world;
    for (float x : {-3.0f, 3.0f}) {
      engine::BodyDesc cup;
      cup.mass = 0;
      cup.position = {x, 0, 0};
      cup.restitution = 0.3f;
      // A base and two side walls in one body. The cups span x -5 to -1 and 1 to 5, which leaves a
      // gap 2 wide for balls to fall through.
      cup.shape = engine::ShapeDesc::Compound({{{2, 0.2f, 1}, {0, -1, 0}, {}},
                                               {{0.2f, 1, 1}, {-1.8f, 0, 0}, {}},
                                               {{0.2f, 1, 1}, {1.8f, 0, 0}, {}}});
      world.AddBody(cup);
    }
    std::vector<engine::BodyId> balls;
    // For each ball, -1 while it is in the world, otherwise the step that took it out: one
    // disabled at step 300 returns at step 350.
    std::vector<int> awaySince(BALLS, -1);
    for (int i = 0; i < BALLS; ++i) {
      engine::BodyDesc d;
      d.shape = engine::ShapeDesc::Sphere(0.15f);
      d.position = Spawn(i);
      d.restitution = 0.5f;
      d.lockToPlaneZ = true;
      balls.push_back(world.AddBody(d));
    }
    // Recycling runs inside the counted callback, so allocations made by disabling and enabling
    // bodies land in the same figure as the step's own.
    Report(state, CountSteps([&](int step) {
             world.Step(DT);
             for (int i = 0; i < BALLS; ++i) {
               if (awaySince[i] < 0 && world.GetPose(balls[i]).position.y < -4) {
                 world.SetEnabled(balls[i], false);
                 awaySince[i] = step;
               } else if (awaySince[i] >= 0 && step - awaySince[i] >= STEPS_AWAY) {
                 // Pose and velocity are set before the body is enabled, so the next step meets it
                 // at its spawn point with no linear velocity left from the fall.
                 world.SetPose(balls[i], Spawn(i), {});
                 world.SetLinearVelocity(balls[i], {});
                 world.SetEnabled(balls[i], true);
                 awaySince[i] = -1;
               }
             }
           }));
  }
}

void RawBullet(benchmark::State& state) {
  engine::PhysicsAllocator::Install();  // the same memory as the wrapper's worlds
  for (auto _ : state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to the four objects above, so they must be declared before it to
    // outlive it.
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Takes ownership of the shape. A body only points to its shape, and bodies is declared after
    // shapes so that it is destroyed first. Zero mass makes a body static in Bullet, and its
    // inertia stays zero.
    auto add = [&](btCollisionShape* shape, float mass, btVector3 at, float restitution) {
      shapes.emplace_back(shape);
      btVector3 inertia(0, 0, 0);
      if (mass > 0) shape->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
      info.m_restitution = restitution;
      auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
      if (mass > 0) {
        body->setLinearFactor(btVector3(1, 1, 0));
        body->setAngularFactor(btVector3(0, 0, 1));
      }
      world.addRigidBody(body.get());
    };
    add(new btBoxShape(btVector3(5, 0.5f, 1)), 0, btVector3(0, -0.5f, 0), 1);
    add(new btBoxShape(btVector3(0.2f, 3.5f, 1)), 0, btVector3(-5.2f, 3, 0), 1);
    add(new btBoxShape(btVector3(0.2f, 3.5f, 1)), 0, btVector3(5.2f, 3, 0), 1);
    for (int i = 0; i < BALLS; ++i) {
      engine::Vec3 p = Spawn(i);
      add(new btSphereShape(0.15f), 1, btVector3(p.x, p.y, p.z), 0.5f);
    }
    // With 0 as the maximum of substeps, Bullet takes one step of exactly DT instead of saving up
    // time towards a fixed step.
    Report(state, CountSteps([&](int) { world.stepSimulation(DT, 0, DT); }));
    // The vector of bodies is destroyed before the world, whose destructor goes through the bodies
    // it still holds, so they have to be taken out first.
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }
}

BENCHMARK(Wrapper)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WrapperRecycling)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBullet)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
