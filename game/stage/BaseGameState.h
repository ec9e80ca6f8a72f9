// BaseGameState: one state of a game state machine; the machine runs its entry, updates and exit.
#pragma once

#include <string>

#include "game/stage/GameStateType.h"

class BaseGameStateMachine;

class BaseGameState {
 public:
  /// `parent` owns the state and outlives it.
  explicit BaseGameState(BaseGameStateMachine& parent) : parent(&parent) {}
  virtual ~BaseGameState() = default;
  BaseGameState(const BaseGameState&) = delete;
  BaseGameState& operator=(const BaseGameState&) = delete;

  virtual void OnEnter() = 0;
  /// Called by the machine each frame once Ready() holds; `deltaTime` is the frame's scaled time.
  virtual void OnUpdate(float deltaTime) = 0;
  virtual void OnExit() = 0;
  /// Asks the machine for a switch: SetFlow(next), then Change(next).
  virtual void Change(GameStateType next);
  /// Whether the machine may leave this state for `next`; the base always lets it.
  virtual bool CanChange(GameStateType next);

  /// Whether the state wants per-frame updates; set by the state itself, never cleared.
  bool Ready() const { return ready_; }
  /// The text of the state in the change log line: its class name.
  std::string StateName() const;

 protected:
  void SetReady(bool value) { ready_ = value; }

  BaseGameStateMachine* parent;

 private:
  bool ready_ = false;
};
