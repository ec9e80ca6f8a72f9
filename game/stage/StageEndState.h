// StageEndState: closes an attempt: waits for the balls still in play, shows the result and
// goes on to the next stage, the same one again, or the title after the last stage.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/stage/BaseGameState.h"

class ResultView;

class StageEndState : public BaseGameState {
 public:
  explicit StageEndState(BaseGameStateMachine& parent) : BaseGameState(parent) {}
  /// Stops the result task: it must not outlive the state.
  ~StageEndState() override;

  /// Guards input and starts waiting for the balls in play.
  void OnEnter() override;
  /// Never called: the state never becomes ready.
  void OnUpdate(float deltaTime) override;
  /// Puts the counters back to 0, takes the guard and the result view away, hides the goals and
  /// sends every block home.
  void OnExit() override;

 private:
  engine::Task ResultTask();
  void OnNext();

  engine::Ref<ResultView> resultView;
  engine::TaskHandle resultTask_;
  // The result view's button may be pressed after the state is gone (the scene is being left):
  // its action holds this token weakly and then does nothing.
  std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
};
