/*
 * Passes calls on to the held machine; without one they return silently, and Init's share of the
 * play data is simply released.
 */
#include "game/stage/GameStateMachine.h"

void GameStateMachine::Init(std::shared_ptr<::StagePlayData> data, GameStateType type) {
  if (stateMachine) stateMachine->Init(std::move(data), type);
}

void GameStateMachine::Change(GameStateType type) {
  if (stateMachine) stateMachine->Change(type);
}

void GameStateMachine::OnUpdate(float deltaTime) {
  if (stateMachine) stateMachine->OnUpdate(deltaTime);
}
