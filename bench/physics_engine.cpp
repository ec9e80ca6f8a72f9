// The bouncing-ball scene as game objects stepped by Engine frames of one fixed step, against the same
// bodies in bare Bullet: what the components and transform sync cost (EngineOverRaw; bench/README.md).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/PairedRatio.h"
#include "bench/PhysicsBenchScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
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
    c.material = {1, 1};
  }
  for (int i = 0; i < balls; ++i) {
    engine::GameObject& g = engine::GameObject::Create("Ball");
    g.GetTransform().SetPosition(Spawn(i));
    auto& body = g.AddComponent<engine::Rigidbody>();
    body.lockToPlaneZ = true;
    body.angularDrag = 0;
    auto& c = g.AddComponent<engine::SphereCollider>();
    c.radius = RADIUS;
    c.material = {RESTITUTION, FRICTION};
  }
}

/// A fresh engine with the scene, after its first frame (bodies made, first step).
std::unique_ptr<engine::Engine> MakeEngine(int balls) {
  std::unique_ptr<engine::Engine> engine = engine::EngineSetup::Build({});
  engine::Time::SetTargetFrameRate(50);  // one fixed step of 0.02 s per frame
  BuildObjects(balls);
  engine->Frame();
  return engine;
}

std::unique_ptr<RawScene> MakeRaw(int balls) {
  auto raw = std::make_unique<RawScene>(balls);
  raw->world.stepSimulation(DT, 0, DT);
  return raw;
}

}  // namespace

// The measured steps, out of line and outside the anonymous namespace so that callgrind can
// collect exactly them (bench/instructions.sh).

/// Frames 1 .. STEPS - 1; returns the allocations of the second half, once the pile settles.
[[gnu::noinline]] long StepEngine(engine::Engine& engine) {
  long before = 0;
  for (int s = 1; s < bench::STEPS; ++s) {
    if (s == bench::STEPS / 2) before = support::AllocationCount();
    engine.Frame();
  }
  return support::AllocationCount() - before;
}

[[gnu::noinline]] void StepRawAfterFirst(bench::RawScene& raw) {
  for (int s = 1; s < bench::STEPS; ++s) raw.world.stepSimulation(bench::DT, 0, bench::DT);
}

namespace {

constexpr int SETTLED_STEPS = STEPS - STEPS / 2;

void EngineFrames(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = MakeEngine(balls);
    state.ResumeTiming();
    allocs += StepEngine(*engine);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["step"] =
      benchmark::Counter(STEPS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs/settled_frame"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations() * SETTLED_STEPS);
}

void RawBullet(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto raw = MakeRaw(balls);
    state.ResumeTiming();
    StepRawAfterFirst(*raw);
    state.PauseTiming();
    raw.reset();
    state.ResumeTiming();
  }
  state.counters["step"] =
      benchmark::Counter(STEPS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// The engine's run over raw Bullet's, run in turn on fresh scenes.
void EngineOverRaw(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  bench::PairedRatio pairs;
  for (auto _ : state) {
    auto engine = MakeEngine(balls);
    auto raw = MakeRaw(balls);
    pairs.Measure([&] { StepEngine(*engine); }, [&] { StepRawAfterFirst(*raw); });
  }
  pairs.Report(state, "ratio", "engine", "raw");
}

}  // namespace

BENCHMARK(EngineFrames)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBullet)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineOverRaw)->Arg(100)->Arg(300)->Iterations(11)->Unit(benchmark::kMillisecond);
