/*
 * Routes a state's change request through its machine, and supplies the default consent and log
 * name.
 */
#include "game/stage/BaseGameState.h"

#include <typeinfo>

#include "engine/core/TypeName.h"
#include "game/stage/BaseGameStateMachine.h"

void BaseGameState::Change(GameStateType next) {
  parent->SetFlow(next);
  parent->Change(next);
}

bool BaseGameState::CanChange(GameStateType) { return true; }

// Dereferencing makes typeid yield the derived state's class.
std::string BaseGameState::StateName() const { return engine::TypeName(typeid(*this)); }
