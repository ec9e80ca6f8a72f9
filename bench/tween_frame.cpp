// A frame of 1,000 objects while 300 tweens run (positions, scales, floats, endless restart
// loops), and the heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/SteadyFrames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/setup/EngineSetup.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

// Builds a headless scene, starts looping tweens on part of its objects and runs a few frames
// before measuring, so that setup stays out of the figures. The float tweens write into a local
// vector, which has to outlast the measured frames.
constexpr int OBJECTS = 1000;
constexpr int TWEENS_EACH = 100;  // of each of the three kinds
constexpr int WARM_FRAMES = 10;

void TweenFrame(benchmark::State& state) {
  std::unique_ptr<engine::Engine> running = engine::EngineSetup::Build({});
  engine::Engine& engine = *running;
  engine::Time::SetTargetFrameRate(30);
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < OBJECTS; ++i) objects.push_back(&engine::GameObject::Create("Object"));
  // Sized once, because the callbacks below keep pointers to its elements and growing it would
  // leave them dangling.
  std::vector<float> values(TWEENS_EACH);
  for (int i = 0; i < TWEENS_EACH; ++i) {
    // The three kinds use separate objects: 0 to 99 move, 100 to 199 scale and 200 to 299 drive
    // floats, so OBJECTS must be at least 3 * TWEENS_EACH.
    engine::Tweens::Position(objects[i]->GetTransform(), {1, 2, 3}, 0.5f + 0.01f * i).SetLoops(-1);
    engine::Tweens::Scale(objects[TWEENS_EACH + i]->GetTransform(), {2, 2, 2}, 0.7f)
        .SetEase(engine::Ease::OutElastic)
        .SetLoops(-1);
    engine::Tweens::Float(*objects[2 * TWEENS_EACH + i], 0, 1, 0.3f, [v = &values[i]](float x) { *v = x; })
        .SetLoops(-1)
        .SetUpdate(true);
  }
  for (int i = 0; i < WARM_FRAMES; ++i) engine.Frame();

  bench::MeasureSteadyFrames(state, [&] { engine.Frame(); });
  state.counters["tweens"] = static_cast<double>(engine.GetSystem<engine::TweenSystem>()->ActiveCount());
  benchmark::DoNotOptimize(values.data());
}

BENCHMARK(TweenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
