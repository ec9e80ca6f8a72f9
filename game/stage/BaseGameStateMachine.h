// BaseGameStateMachine: holds the registered states and switches between them, one at a time.
#pragma once

#include <map>
#include <memory>

#include "engine/task/Task.h"
#include "game/stage/BaseGameState.h"
#include "game/stage/GameStateType.h"
#include "game/stage/StagePlayData.h"

class BaseGameStateMachine {
 public:
  BaseGameStateMachine() = default;
  virtual ~BaseGameStateMachine() = default;
  BaseGameStateMachine(const BaseGameStateMachine&) = delete;
  BaseGameStateMachine& operator=(const BaseGameStateMachine&) = delete;

  /// The base does nothing; a derived machine registers its states and enters `type`.
  virtual void Init(std::shared_ptr<::StagePlayData> data, GameStateType type);
  /// Called by a state before it asks for a change; the base does nothing.
  virtual void SetFlow(GameStateType next);

  /// Switches to the state registered under `type` (an unregistered key, or one the current
  /// state refuses, is ignored). The switch runs as a one-step frame task, so it has completed
  /// when this returns.
  void Change(GameStateType type);
  /// Passes the frame to the current state while it is Ready().
  void OnUpdate(float deltaTime);
  void OnEnter() {}
  void OnExit() {}
  /// True without a current state, else the current state's answer.
  bool CanChange(GameStateType next) const;

  /// The current state; null until the first switch.
  BaseGameState* CurrentState() const { return currentState_; }
  /// The play data the states work on; shared with the game scene, which owns it.
  const std::shared_ptr<::StagePlayData>& StagePlayData() const { return stagePlayData_; }

 protected:
  engine::Task ChangeTask(GameStateType type);
  void ChangeInternal(GameStateType type);
  void SetCurrentState(BaseGameState* state) { currentState_ = state; }
  void SetStagePlayData(std::shared_ptr<::StagePlayData> data) { stagePlayData_ = std::move(data); }

  std::map<GameStateType, std::unique_ptr<BaseGameState>> stateDictionary;

 private:
  BaseGameState* currentState_ = nullptr;
  std::shared_ptr<::StagePlayData> stagePlayData_;
};
