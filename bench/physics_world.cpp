// Balls bouncing on static boxes: PhysicsWorld::Step against a bare btDiscreteDynamicsWorld stepping the
// same scene in turn (WrapperOverRaw; goal: within 10 %; bench/README.md).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/PairedRatio.h"
#include "bench/PhysicsBenchScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace bench;

// Times the engine's physics world and plain Bullet on the same scene of static boxes and balls.
// Before the wrapper is timed, alone or as a pair, a check steps both worlds untimed and compares
// where the bodies end up; a difference skips the benchmark. Boxes are added first, then balls,
// and the returned ids keep that order, because the check pairs id i with body i of the raw scene.
// Each timed run gets a newly built scene, since stepping changes it and a second run would start
// from where the first ended.
std::vector<engine::BodyId> BuildScene(engine::PhysicsWorld& world, int balls) {
  std::vector<engine::BodyId> ids;
  for (const StaticBox& b : Boxes()) {
    engine::BodyDesc d;
    d.shape = engine::ShapeDesc::Box(b.halfExtents);
    d.mass = 0;
    d.position = b.position;
    d.rotation = engine::Quat::Euler(0, 0, b.zDegrees);
    d.restitution = 1;
    d.friction = 1;
    ids.push_back(world.AddBody(d));
  }
  for (int i = 0; i < balls; ++i) {
    engine::BodyDesc d;
    d.shape = engine::ShapeDesc::Sphere(RADIUS);
    d.position = Spawn(i);
    d.restitution = RESTITUTION;
    d.friction = FRICTION;
    d.lockToPlaneZ = true;
    d.userId = static_cast<uint64_t>(i + 1);
    ids.push_back(world.AddBody(d));
  }
  return ids;
}

}  // namespace

// The measured steps, out of line and outside the anonymous namespace so that callgrind can
// collect exactly them (bench/instructions.sh).
[[gnu::noinline]] std::size_t StepWrapper(engine::PhysicsWorld& world) {
  std::size_t begins = 0;
  for (int s = 0; s < bench::STEPS; ++s) {
    world.Step(bench::DT);
    // Adds up the list's size as it stands after each step, so the result covers the whole run.
    begins += world.ContactBegins().size();
  }
  return begins;
}

[[gnu::noinline]] void StepRaw(bench::RawScene& scene) {
  // Zero substeps turns off Bullet's own time keeping: each call is one step of DT, and both loops
  // make STEPS of them.
  for (int s = 0; s < bench::STEPS; ++s) scene.world.stepSimulation(bench::DT, 0, bench::DT);
}

namespace {

// The comparison is fair only if both step the very same simulation: bitwise-equal poses.
bool SameAsRaw(int balls) {
  engine::PhysicsWorld world;
  std::vector<engine::BodyId> ids = BuildScene(world, balls);
  RawScene raw(balls);
  for (int s = 0; s < STEPS; ++s) {
    world.Step(DT);
    raw.world.stepSimulation(DT, 0, DT);
  }
  // Compares positions after the last step, boxes included. Collisions carry a small early
  // difference into later motion, so the end of the run is a sensitive place to look.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    engine::Vec3 p = world.GetPose(ids[i]).position;
    const btVector3& q = raw.bodies[i]->getWorldTransform().getOrigin();
    // Exact, with no tolerance; a NaN coordinate counts as a difference too.
    if (p.x != q.x() || p.y != q.y() || p.z != q.z()) return false;
  }
  return true;
}

void Wrapper(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  // Runs ahead of the timing loop, so its steps are not in the reported time.
  if (!SameAsRaw(balls)) {
    state.SkipWithError("the wrapper's scene no longer steps exactly like raw Bullet's");
    return;
  }
  std::size_t begins = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::PhysicsWorld>();
    BuildScene(*world, balls);
    state.ResumeTiming();
    begins += StepWrapper(*world);
    state.PauseTiming();
    // Destroyed while the clock is stopped; left to the end of the scope, the teardown would be
    // timed.
    world.reset();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(begins);
  // Total time divided by iterations times STEPS, which gives seconds per step: with 250 steps, 4
  // iterations taking 2 s would show 2 ms.
  state.counters["step"] =
      benchmark::Counter(STEPS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["begins/run"] = static_cast<double>(begins) / static_cast<double>(state.iterations());
}

void RawBullet(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<RawScene>(balls);
    state.ResumeTiming();
    StepRaw(*scene);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["step"] =
      benchmark::Counter(STEPS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// The wrapper's run over raw Bullet's, run in turn on fresh scenes.
void WrapperOverRaw(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  if (!SameAsRaw(balls)) {
    state.SkipWithError("the wrapper's scene no longer steps exactly like raw Bullet's");
    return;
  }
  bench::PairedRatio pairs;
  for (auto _ : state) {
    // Both scenes are built outside the two measured callbacks, so the ratio compares stepping
    // alone.
    auto world = std::make_unique<engine::PhysicsWorld>();
    BuildScene(*world, balls);
    auto scene = std::make_unique<RawScene>(balls);
    pairs.Measure([&] { benchmark::DoNotOptimize(StepWrapper(*world)); }, [&] { StepRaw(*scene); });
  }
  pairs.Report(state, "ratio", "wrapper", "raw");
}

BENCHMARK(Wrapper)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBullet)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
// One pair is measured per iteration, so each ball count gets 11 pairs.
BENCHMARK(WrapperOverRaw)->Arg(100)->Arg(300)->Iterations(11)->Unit(benchmark::kMillisecond);

}  // namespace
