// sim_digest [STAGE_ID [FRAMES [LAUNCH_EVERY]]]: plays a shipped stage headless under a fixed script and
// prints a digest of every ball's pose each 300 frames; builds that print the same lines play alike.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/StagePlayData.h"
#include "tests/support/ContentHarness.h"

namespace {

constexpr int REPORT_EVERY = 300;

/// FNV-1a over the bytes: any change of any bit shows.
std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

int Run(int stageId, int frames, int launchEvery) {
  engine::CaptureLogSink log;  // the play's own lines are not the point here
  support::ContentHarness game;
  engine::Engine& engine = game.Engine();
  // All three goals, wherever the stage puts them, so that balls of every colour score.
  const StagePlayData& data =
      game.EnterStage(stageId, {.goals = support::ContentHarness::Goals::All, .blocks = 3});
  const Master::MasterStage* stage = data.masterStage.get();
  const BallPool& pool = BallManager::Instance()->BallPool();

  std::uint64_t digest = 1469598103934665603ull;
  for (int f = 0; f < frames; ++f) {
    if (f % launchEvery == 0) {
      auto color = static_cast<ColorType>((f / launchEvery) % 3);
      BallManager::Instance()->Generate({stage->generateX + 0.37f * static_cast<float>(f % 11) - 2, 30, 0},
                                        color);
    }
    // Once a second a block moves sideways and up, as a player's drag would.
    if (f % 60 == 30) {
      engine::Transform& block = OperatableManager::Instance()->operatableList[(f / 60) % 3]->GetTransform();
      engine::Vec3 p = block.Position();
      block.SetPosition({p.x + ((f / 180) % 2 ? 1.5f : -1.5f), p.y + 0.5f, 0});
    }
    engine.Frame();
    for (const auto& ball : pool.ActiveList()) {
      engine::Vec3 p = ball->GetTransform().Position();
      engine::Quat q = ball->GetTransform().Rotation();
      digest = Mix(Mix(digest, &p, sizeof p), &q, sizeof q);
    }
    if ((f + 1) % REPORT_EVERY == 0) {
      std::printf("frame %d in play %zu scored %d/%d/%d digest %016llx\n", f + 1, pool.ActiveList().size(),
                  data.redProgress.Value(), data.greenProgress.Value(), data.blueProgress.Value(),
                  static_cast<unsigned long long>(digest));
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int stageId = argc > 1 ? std::atoi(argv[1]) : 4;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 1800;
  const int launchEvery = argc > 3 ? std::atoi(argv[3]) : 3;
  if (argc > 4 || frames <= 0 || launchEvery <= 0) {
    std::fprintf(stderr, "usage: sim_digest [STAGE_ID [FRAMES [LAUNCH_EVERY]]]\n");
    return 2;
  }
  try {
    return Run(stageId, frames, launchEvery);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "sim_digest: %s\n", ex.what());
    return 2;
  }
}
