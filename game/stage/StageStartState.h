// StageStartState: one attempt at a stage: sets the field up, shows the intro, launches the balls in a
// fixed colour cycle, celebrates the frame the attempt is decided and switches to the end state after.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/task/Task.h"
#include "game/stage/BaseGameState.h"
#include "game/stage/ColorType.h"

class ClearBannerView;
class StageIntroView;
class StagePlayData;
class TutorialView;

class StageStartState : public BaseGameState {
 public:
  explicit StageStartState(BaseGameStateMachine& parent);
  /// Stops the task watching for the end of the attempt: it must not outlive the state.
  ~StageStartState() override;

  void OnEnter() override;
  /// The intro's countdown, then the launch step.
  void OnUpdate(float deltaTime) override;
  /// Hides the operate view, then the game view; the field stays as it is.
  void OnExit() override;

  engine::Vec3 GeneratePosition() const { return generatePosition; }
  const std::vector<ColorType>& ColorTypeList() const { return colorTypeList; }
  int ColorIdx() const { return colorIdx; }
  /// Seconds left until the next launch.
  float Time() const { return time; }
  /// The stage's intro is up: no ball has been launched yet and the field takes no touch.
  bool InIntro() const { return introTime_ > 0; }

 private:
  void UpdateGenerate(float deltaTime);
  /// Waits for the attempt's decision, plays a limited stage's balls out, then asks for the end
  /// state.
  engine::Task StartTask();
  /// Whether the attempt is decided now; if so, records the outcome and celebrates it.
  bool Decide(StagePlayData& data);
  void EndIntro();

  engine::Vec3 generatePosition{};
  std::vector<ColorType> colorTypeList;
  engine::Ref<TutorialView> tutorialView;
  engine::Ref<StageIntroView> introView_;
  engine::Ref<ClearBannerView> bannerView_;
  int colorIdx = 0;
  float time = 0;
  float introTime_ = 0;  ///< seconds of the intro left
  engine::TaskHandle startTask_;
};
