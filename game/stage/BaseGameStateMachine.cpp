/*
 * Switches between registered states and feeds frames to the current one. Change runs
 * ChangeInternal through a task that never waits; a refusal or an unknown key returns before any
 * state is exited, so the current one stays.
 */
#include "game/stage/BaseGameStateMachine.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Tasks.h"

void BaseGameStateMachine::Init(std::shared_ptr<::StagePlayData>, GameStateType) {}

void BaseGameStateMachine::SetFlow(GameStateType) {}

void BaseGameStateMachine::Change(GameStateType type) { engine::Tasks::Run(ChangeTask(type)); }

engine::Task BaseGameStateMachine::ChangeTask(GameStateType type) {
  ChangeInternal(type);
  co_return;
}

// Asking for the current state's own key is no special case: if it consents, it exits and enters
// again.
void BaseGameStateMachine::ChangeInternal(GameStateType type) {
  BaseGameState* current = currentState_;
  if (current && !current->CanChange(type)) return;
  auto it = stateDictionary.find(type);
  if (it == stateDictionary.end() || !it->second) return;
  BaseGameState& next = *it->second;
  engine::Log::Info("<color=cyan> Change " + (current ? current->StateName() : std::string()) + " -> " +
                    next.StateName() + "</color>");
  if (current) current->OnExit();
  next.OnEnter();
  // Set last, so CurrentState() still gives the old state during OnExit and OnEnter.
  currentState_ = &next;
}

void BaseGameStateMachine::OnUpdate(float deltaTime) {
  if (currentState_ && currentState_->Ready()) currentState_->OnUpdate(deltaTime);
}

bool BaseGameStateMachine::CanChange(GameStateType next) const {
  return !currentState_ || currentState_->CanChange(next);
}
