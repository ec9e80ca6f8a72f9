// Two headless runs of the same scene give the same positions, to the bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/PlayField.h"
#include "tests/support/ContentHarness.h"

namespace {

/// Boots the shipped content, drops a stream of balls onto two blocks and a goal, and returns
/// every ball's position after `frames` frames.
std::vector<engine::Vec3> RunOnce(int frames) {
  engine::CaptureLogSink log;
  support::ContentHarness game;
  engine::Engine& engine = game.Engine();
  // A red goal and two blocks, the second moved up into the stream.
  game.EnterStage(std::make_shared<Master::MasterStage>(
      1, -1, 0.0f, 1, -1, 2, 1, 0, 0, engine::Vec3{9, -12, 0}, engine::Vec3{}, engine::Vec3{}));
  OperatableManager::Instance()->operatableList[1]->GetTransform().SetPosition({2, 5, 0});
  for (int f = 0; f < frames; ++f) {
    if (f % 4 == 0)
      BallManager::Instance()->Generate(PlayField::LaunchPosition(0.5f * static_cast<float>(f % 7)),
                                        ColorType::Red);
    engine.Frame();
  }
  std::vector<engine::Vec3> positions;
  for (const auto& ball : BallManager::Instance()->BallPool().ActiveList())
    positions.push_back(ball->GetTransform().Position());
  return positions;
}

/// The positions' bits folded into one number (FNV-1a over x, y, z of each ball in order).
std::uint64_t Bits(const std::vector<engine::Vec3>& positions) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const engine::Vec3& p : positions)
    for (float c : {p.x, p.y, p.z}) {
      std::uint32_t b = 0;
      std::memcpy(&b, &c, sizeof b);
      hash = (hash ^ b) * 1099511628211ull;
    }
  return hash;
}

// The line it prints lets the browser test compare the desktop and the wasm build to the bit.
TEST(DeterminismTest, TwoHeadlessRunsGiveTheSamePositions) {
  std::vector<engine::Vec3> first = RunOnce(150);
  std::vector<engine::Vec3> second = RunOnce(150);
  ASSERT_GT(first.size(), 5u) << "balls are still in play to compare";
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i], second[i]) << "ball " << i;
    EXPECT_EQ(first[i].z, 0.0f) << "balls stay on the play plane";
  }
  std::printf("positions after 150 frames: %zu balls, bits %016llx\n", first.size(),
              static_cast<unsigned long long>(Bits(first)));
}

}  // namespace
