// StageGameStateMachine: the stage's machine with its two states, the start and the end state.
#pragma once

#include <memory>

#include "game/stage/BaseGameStateMachine.h"

class StageGameStateMachine : public BaseGameStateMachine {
 public:
  /// No current state and no registered states until Init.
  StageGameStateMachine() = default;

  /// Holds `data`, registers a start and an end state (reused on every visit) and enters `type`.
  void Init(std::shared_ptr<::StagePlayData> data, GameStateType type) override;
};
