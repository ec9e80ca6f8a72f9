/*
 * Parks obstacles and brings them out; whether one is out is kept only in its own active flag.
 */
#include "game/stage/OperatableManager.h"

#include "game/stage/PlayField.h"

engine::Vec3 OperatableManager::Home(int i) { return PlayField::Home(i); }

void OperatableManager::DisableAll() {
  for (std::size_t i = 0; i < operatableList.size(); ++i) {
    engine::GameObject& obstacle = *operatableList[i];
    obstacle.SetActive(false);
    // Activate moves nothing, so the obstacle reappears where this puts it: index 2 at x = 6 * 2 -
    // 6 = 6.
    obstacle.GetTransform().SetPosition(Home(static_cast<int>(i)));
  }
}

engine::GameObject* OperatableManager::GetAvalable() const {
  for (const engine::Ref<engine::GameObject>& ref : operatableList) {
    engine::GameObject& obstacle = *ref;
    // With obstacles 0 and 2 out, this returns obstacle 1.
    if (!obstacle.ActiveSelf()) return &obstacle;
  }
  return nullptr;
}

void OperatableManager::Activate(int idx) {
  // Negative indexes are refused too: they would read outside the list.
  if (idx < 0 || static_cast<std::size_t>(idx) >= operatableList.size()) return;
  operatableList[static_cast<std::size_t>(idx)]->SetActive(true);
}
