// GoalManager: the three goals of the play field.
#pragma once

#include "engine/core/Ref.h"
#include "game/scene/SceneSingleton.h"
#include "game/stage/Goal.h"

class GoalManager : public SceneSingleton<GoalManager> {
 public:
  engine::Ref<Goal> red;
  engine::Ref<Goal> green;
  engine::Ref<Goal> blue;

  engine::Ref<Goal> Red() const { return red; }
  engine::Ref<Goal> Green() const { return green; }
  engine::Ref<Goal> Blue() const { return blue; }

  /// Deactivates the red, green and blue goals, in this order.
  void HideAll();
};
