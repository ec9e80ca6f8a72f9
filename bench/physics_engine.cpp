// The bouncing-ball scene as game objects (Rigidbody + SphereCollider, static BoxColliders)
// stepped by Engine frames of exactly one fixed step, against the same bodies in bare Bullet:
// what the engine's components and transform sync cost on top of the physics itself.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/PhysicsBenchScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace bench;

void BuildObjects(int balls) {
  for (const StaticBox& b : Boxes()) {
    engine::GameObject& g = engine::GameObject::Create("Box");
    g.GetTransform().SetPosition(b.position);
    g.GetTransform().SetRotation(engine::Quat::Euler(0, 0, b.zDegrees));
    auto& c = g.AddComponent<engine::BoxCollider>();
    c.size = b.halfExtents * 2;
    c.material = {.bounciness = 1, .friction = 1};
  }
  for (int i = 0; i < balls; ++i) {
    engine::GameObject& g = engine::GameObject::Create("Ball");
    g.GetTransform().SetPosition(Spawn(i));
    auto& body = g.AddComponent<engine::Rigidbody>();
    body.lockToPlaneZ = true;
    body.angularDrag = 0;
    auto& c = g.AddComponent<engine::SphereCollider>();
    c.radius = RADIUS;
    c.material = {.bounciness = RESTITUTION, .friction = FRICTION};
  }
}

void EngineFrames(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  long allocs = 0;
  long counted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<engine::Engine> engine = engine::EngineSetup::Build({});
    engine::Time::SetTargetFrameRate(50);  // one fixed step of 0.02 s per frame
    BuildObjects(balls);
    engine->Frame();  // bodies made, first step
    state.ResumeTiming();
    long before = support::AllocationCount();
    for (int s = 1; s < STEPS; ++s) engine->Frame();
    // Past the first fall the buffers have grown; count the settled half only.
    allocs += support::AllocationCount() - before;
    counted += STEPS - 1;
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["step"] =
      benchmark::Counter(STEPS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs/frame"] = counted ? static_cast<double>(allocs) / static_cast<double>(counted) : 0;
}

void RawBullet(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto raw = std::make_unique<RawScene>(balls);
    raw->world.stepSimulation(DT, 0, DT);
    state.ResumeTiming();
    for (int s = 1; s < STEPS; ++s) raw->world.stepSimulation(DT, 0, DT);
    state.PauseTiming();
    raw.reset();
    state.ResumeTiming();
  }
  state.counters["step"] =
      benchmark::Counter(STEPS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(EngineFrames)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBullet)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
