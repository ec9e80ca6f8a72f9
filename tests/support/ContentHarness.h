// ContentHarness: the shipped content on an engine built by EngineSetup, and a stage's field set
// up beside the boot scene, for tests, benchmarks and tools (the game itself never links it).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/sim/SimulatedAdSdkSettings.h"
#include "engine/setup/EngineSetup.h"
#include "game/master/MasterStage.h"
#include "game/stage/StagePlayData.h"

namespace support {

/// The platform services of the desktop app: the simulated ad network (answering as `ads`
/// says) and the desktop review service.
std::vector<std::function<void(engine::Engine&)>> AppServices(engine::SimulatedAdSdkSettings ads = {});

class ContentHarness {
 public:
  /// Which goals a field shows, each at the record's position.
  enum class Goals {
    Playing,  ///< those with a target above 0, as a stage start shows them
    All,      ///< all three, so that balls of every colour score
    None,     ///< all hidden, as the stage scene leaves them
  };
  struct Field {
    Goals goals = Goals::Playing;
    /// Blocks brought out to their homes; below 0: the record's initOperatableNum.
    int blocks = -1;
  };

  /// Builds the engine from `parts` (the one set-up) and registers the shipped content on it, with
  /// a fresh player's progress kept in memory only. Throws std::logic_error while another engine
  /// runs.
  explicit ContentHarness(engine::EngineSetup::Parts parts = {});
  ContentHarness(const ContentHarness&) = delete;
  ContentHarness& operator=(const ContentHarness&) = delete;

  engine::Engine& Engine() const { return *engine_; }
  /// Boots the boot scene; its scene manager starts the game's flow in the first frame.
  void Boot();
  void Frames(long n);
  /// Runs frames until `done` holds, at most `limit`; false when it never did.
  bool RunUntil(const std::function<bool()>& done, long limit);

  /// Boots if need be and runs frames until the boot has filled its pool of balls; throws
  /// std::runtime_error when it never does (a first scene other than the boot's own).
  void WaitForBallPool();

  /// A stage's field without the game scene's flow: boots if need be, loads the stage scene next
  /// to the boot scene, waits until the boot has filled its pool of balls, gives
  /// Game play data for `record` (so that goals credit their balls), shows the goals and brings
  /// out the blocks as `field` says, and switches the ball manager on. The balls are the caller's
  /// to launch; the boot's flow goes on as it would (the title follows once the ad SDK is ready).
  /// Throws std::runtime_error when the field or the pool never comes.
  StagePlayData& EnterStage(std::shared_ptr<Master::MasterStage> record, Field field);
  StagePlayData& EnterStage(std::shared_ptr<Master::MasterStage> record) {
    return EnterStage(std::move(record), Field{});
  }
  /// The same with record `id` of the stage table the game reads (loaded anew); throws
  /// std::runtime_error when the table has no such record.
  StagePlayData& EnterStage(int id, Field field);
  StagePlayData& EnterStage(int id) { return EnterStage(id, Field{}); }

  /// The play data of the field; null before EnterStage.
  const std::shared_ptr<StagePlayData>& PlayData() const { return data_; }

 private:
  static bool BallPoolFilled();
  void LoadField();
  StagePlayData& Place(std::shared_ptr<Master::MasterStage> record, Field field);

  std::unique_ptr<engine::Engine> engine_;
  bool booted_ = false;
  std::shared_ptr<StagePlayData> data_;
};

}  // namespace support
