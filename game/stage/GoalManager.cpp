/*
 * Switches the goals off as whole game objects; all three references must be set.
 */
#include "game/stage/GoalManager.h"

#include "engine/core/GameObject.h"

void GoalManager::HideAll() {
  red->GetGameObject().SetActive(false);
  green->GetGameObject().SetActive(false);
  blue->GetGameObject().SetActive(false);
}
