// StagePlayData: the play state of the stage attempt in progress, shared by the stage's code.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/reactive/ObservableInt.h"
#include "game/master/MasterStage.h"
#include "game/stage/StageSpeed.h"
#include "game/stage/StageStars.h"

class GameView;
class OperateView;

class StagePlayData {
 public:
  /// Every counter holds 0; the record and the views are unset.
  StagePlayData() = default;
  StagePlayData(const StagePlayData&) = delete;
  StagePlayData& operator=(const StagePlayData&) = delete;

  /// Id of the current stage record; 0 until set.
  int masterStageId = 0;
  /// The current stage record, shared with the stage table; null until set.
  std::shared_ptr<Master::MasterStage> masterStage;
  engine::Ref<GameView> gameView;
  engine::Ref<OperateView> operateView;
  /// Balls launched in the current attempt.
  engine::ObservableInt launchBallNum{0};
  /// Run by the stage display's advertisement button; set by the game scene.
  std::function<void()> OnPushAd;
  /// Balls each goal has taken in the current attempt; may pass the target.
  engine::ObservableInt redProgress{0};
  engine::ObservableInt greenProgress{0};
  engine::ObservableInt blueProgress{0};
  /// The attempt's outcome, set in the frame it was decided (every goal full, or on a stage with
  /// a ball limit a clear out of reach); empty while it is open. The stars are
  /// StageStars::For(*decided).
  std::optional<StageStars::Attempt> decided;
  /// The stage's time scale: the ad's and the question's holds, the play-out's speed.
  StageSpeed speed;

  /// Whether another ball may be launched: always with a total below 0, never with 0.
  bool CanLaunch() const;
  /// Whether every goal has reached its target (a target of 0 or less is always met).
  bool IsClear() const;
  /// Seconds before the next launch: 1 with empty goals down to 0.04 with full ones.
  float GetInterval() const;

  void AddRed();
  void AddGreen();
  void AddBlue();
  /// Puts launchBallNum and the three goal counters back to 0, in that order, and forgets the
  /// outcome.
  void Reset();
  /// Ends every subscription on the goal counters; launchBallNum keeps its subscribers.
  void Dispose();

 private:
  /// The record; asking before it is set is a programming error and throws std::logic_error.
  const Master::MasterStage& Record() const;
};
