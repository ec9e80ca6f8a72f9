// Routing N distinct pointers in one frame (a replay may name any ids): N downs, then N ups in the
// next frame, over one target. The time per event should not grow with N.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace {

// Measures how the event system copes with many pointers at once, all pressing the same spot on
// one button. Events are submitted between frames, and the following frame is timed together with
// the submitting. The component on the button counts the downs that reach it, which shows whether
// the routing took place; ups are sent as well but not counted.
class Counter : public engine::Component, public engine::IPointerHandler {
 public:
  long downs = 0;
  void OnPointerDown(const engine::PointerEventData&) override { ++downs; }
};

void DistinctPointers(benchmark::State& state) {
  const int pointers = static_cast<int>(state.range(0));
  std::unique_ptr<engine::Engine> running = engine::EngineSetup::Build({});
  engine::Engine& engine = *running;
  engine::Time::SetTargetFrameRate(30);
  auto& canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& button = engine::GameObject::Create<engine::RectTransform>("Button", &canvas.GetTransform());
  auto& rt = static_cast<engine::RectTransform&>(button.GetTransform());
  // Anchors and pivot share one corner, so (50, 50) is the middle of the 100 by 100 button.
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0, 0});
  rt.SetSizeDelta({100, 100});
  button.AddComponent<engine::Graphic>();
  Counter& counter = button.AddComponent<Counter>();
  auto* events = engine.GetSystem<engine::EventSystem>();
  // Takes the first frame of the new objects out of the timed loop.
  engine.Frame();

  for (auto _ : state) {
    for (int id = 0; id < pointers; ++id) events->Submit({engine::PointerEvent::Type::Down, id, {50, 50}});
    engine.Frame();
    for (int id = 0; id < pointers; ++id) events->Submit({engine::PointerEvent::Type::Up, id, {50, 50}});
    engine.Frame();
  }
  // A down and an up for each pointer: 1000 pointers make 2000 items.
  state.SetItemsProcessed(state.iterations() * pointers * 2);
  // Equals the number of pointers when each down arrives.
  state.counters["downs_routed"] =
      static_cast<double>(counter.downs) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(DistinctPointers)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
