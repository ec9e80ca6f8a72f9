#include "game/stage/StageGameStateMachine.h"

#include "game/stage/StageEndState.h"
#include "game/stage/StageStartState.h"

void StageGameStateMachine::Init(std::shared_ptr<::StagePlayData> data, GameStateType type) {
  SetStagePlayData(std::move(data));
  // A second Init replaces the states: none of the old ones stays current.
  SetCurrentState(nullptr);
  stateDictionary.clear();
  stateDictionary.emplace(GameStateType::StageStart, std::make_unique<StageStartState>(*this));
  stateDictionary.emplace(GameStateType::StageEnd, std::make_unique<StageEndState>(*this));
  Change(type);
}
