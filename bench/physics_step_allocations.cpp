// Heap allocations per PhysicsWorld::Step once the bouncing-ball scene has grown its buffers,
// counted through operator new (our code and the standard library) and through Bullet's own
// allocator hook (Bullet's arrays and pools), next to the same scene in bare Bullet.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/support/AllocationCounter.h"

namespace {

std::atomic<long> bulletCount{0};

void* BulletAlloc(size_t size) {
  bulletCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }

}  // namespace

namespace {

constexpr float DT = 0.02f;
constexpr int BALLS = 300;
constexpr int WARM_STEPS = 250;  // the benchmark scene's 5 s: fall, bounces, pile
constexpr int COUNTED_STEPS = 750;

struct Counts {
  long news = 0;
  long bullet = 0;
  int lastAllocatingStep = -1;
};

template <typename StepFn>
Counts CountSteps(StepFn step) {
  Counts counts;
  for (int s = 0; s < WARM_STEPS + COUNTED_STEPS; ++s) {
    long n0 = support::AllocationCount(), b0 = bulletCount.load();
    step();
    long n = support::AllocationCount() - n0, b = bulletCount.load() - b0;
    if (n > 0) counts.lastAllocatingStep = s;
    if (s >= WARM_STEPS) {
      counts.news += n;
      counts.bullet += b;
    }
  }
  return counts;
}

void Report(benchmark::State& state, const Counts& c) {
  state.counters["new/step"] = static_cast<double>(c.news) / COUNTED_STEPS;
  state.counters["bulletAlloc/step"] = static_cast<double>(c.bullet) / COUNTED_STEPS;
  state.counters["lastNewStep"] = c.lastAllocatingStep;
}

engine::Vec3 Spawn(int i) { return {-3.8f + 0.4f * (i % 20), 3.5f + 0.4f * (i / 20), 0}; }

void Wrapper(benchmark::State& state) {
  btAlignedAllocSetCustom(BulletAlloc, BulletFree);
  for (auto _ : state) {
    engine::PhysicsWorld world;
    engine::BodyDesc floor;
    floor.shape = engine::ShapeDesc::Box({5, 0.5f, 1});
    floor.mass = 0;
    floor.position = {0, -0.5f, 0};
    floor.restitution = 1;
    world.AddBody(floor);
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
    Report(state, CountSteps([&] { world.Step(DT); }));
  }
}

void RawBullet(benchmark::State& state) {
  btAlignedAllocSetCustom(BulletAlloc, BulletFree);
  for (auto _ : state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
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
    Report(state, CountSteps([&] { world.stepSimulation(DT, 0, DT); }));
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }
}

BENCHMARK(Wrapper)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBullet)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
