// GameStateMachine: a thin holder that forwards to a state machine when one is set.
#pragma once

#include <memory>

#include "game/stage/BaseGameStateMachine.h"

class GameStateMachine {
 public:
  virtual ~GameStateMachine() = default;

  virtual void Init(std::shared_ptr<::StagePlayData> data, GameStateType type);
  void Change(GameStateType type);
  void OnUpdate(float deltaTime);

 protected:
  /// May be empty; then every call does nothing.
  std::unique_ptr<BaseGameStateMachine> stateMachine;
};
