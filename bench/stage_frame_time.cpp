// The frame time of bench_stage_balls' busy stage as a plain program, so that the browser build runs
// the same scene in a page and both builds print the same figure (bench/README.md).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/setup/EngineSetup.h"
#include "tests/game/stage/BusyStage.h"

int main() {
  const int batches = 7;
  const int frames = 300;
  std::unique_ptr<engine::Engine> running = engine::EngineSetup::Build({});
  engine::Engine& engine = *running;
  engine::Time::SetTargetFrameRate(30);
  stagetest::BusyStage stage;
  stage.Build();
  stage.Warm(engine);
  std::vector<double> perFrameMs;
  long inPlay = 0;
  for (int b = 0; b < batches; ++b) {
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
      stage.BeforeFrame(engine.FrameCount());
      engine.Frame();
      inPlay += static_cast<long>(stage.manager->BallPool().ActiveList().size());
    }
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    perFrameMs.push_back(spent.count() / frames);
  }
  std::sort(perFrameMs.begin(), perFrameMs.end());
  std::printf(
      "stage frame, %.0f balls in play: median %.3f ms, best %.3f ms, worst %.3f ms (%d batches of %d "
      "frames)\n",
      static_cast<double>(inPlay) / (batches * frames), perFrameMs[perFrameMs.size() / 2], perFrameMs.front(),
      perFrameMs.back(), batches, frames);
  return 0;
}
