// OperatableManager: the fixed set of obstacles; parks them at their homes and brings them out.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "game/scene/SceneSingleton.h"

class OperatableManager : public SceneSingleton<OperatableManager> {
 public:
  /// The obstacles in their fixed order; obstacle i waits at Home(i).
  std::vector<engine::Ref<engine::GameObject>> operatableList;

  /// (6 i - 6, -20, 0): a row along the bottom of the field (PlayField::Home).
  static engine::Vec3 Home(int i);

  /// Deactivates every obstacle and sends it home, in list order.
  void DisableAll();
  /// The first obstacle in list order whose own active flag is off, or null.
  engine::GameObject* GetAvalable() const;
  bool IsAvalable() const { return GetAvalable() != nullptr; }
  /// Activates obstacle `idx` where it stands; an index outside the list does nothing.
  void Activate(int idx);
};
