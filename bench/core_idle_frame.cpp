// An idle frame of 1,000 objects, each with a transform and one component with a trivial
// per-frame hook (roots with nested children), and the heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SteadyFrames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/setup/EngineSetup.h"

namespace {

constexpr int OBJECTS = 1000;
constexpr int DEPTH = 4;  // a root and three nested children
constexpr int WARM_FRAMES = 10;

class Spinner : public engine::Component {
 public:
  void OnFrame() override { angle += 90.0f * engine::Time::DeltaTime(); }
  float angle = 0;
};

void CoreIdleFrame(benchmark::State& state) {
  std::unique_ptr<engine::Engine> running = engine::EngineSetup::Build({});
  engine::Engine& engine = *running;
  engine::Time::SetTargetFrameRate(30);
  for (int i = 0; i < OBJECTS / DEPTH; ++i) {
    engine::Transform* parent = nullptr;
    for (int d = 0; d < DEPTH; ++d) {
      engine::GameObject& g = engine::GameObject::Create("Object", parent);
      g.AddComponent<Spinner>();
      parent = &g.GetTransform();
    }
  }
  // The first frame starts every component; later ones are the steady state.
  for (int i = 0; i < WARM_FRAMES; ++i) engine.Frame();

  bench::MeasureSteadyFrames(state, [&] { engine.Frame(); });
  state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}

BENCHMARK(CoreIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
