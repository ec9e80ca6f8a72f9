// StageStartState: one attempt at a stage: sets the field up from the stage record, launches
// the balls in a fixed colour cycle, and switches to the end state when the attempt is over.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/task/Task.h"
#include "game/stage/BaseGameState.h"
#include "game/stage/ColorType.h"

class TutorialView;

class StageStartState : public BaseGameState {
 public:
  explicit StageStartState(BaseGameStateMachine& parent);
  /// Stops the task watching for the end of the attempt: it must not outlive the state.
  ~StageStartState() override;

  void OnEnter() override;
  /// The launch step.
  void OnUpdate(float deltaTime) override;
  /// Hides the operate view, then the game view; the field stays as it is.
  void OnExit() override;

  engine::Vec3 GeneratePosition() const { return generatePosition; }
  const std::vector<ColorType>& ColorTypeList() const { return colorTypeList; }
  int ColorIdx() const { return colorIdx; }
  /// Seconds left until the next launch.
  float Time() const { return time; }

 private:
  void UpdateGenerate(float deltaTime);
  /// Waits for the end of the attempt, then asks for the end state.
  engine::Task StartTask();

  engine::Vec3 generatePosition{};
  std::vector<ColorType> colorTypeList;
  engine::Ref<TutorialView> tutorialView;
  int colorIdx = 0;
  float time = 0;
  engine::TaskHandle startTask_;
};
