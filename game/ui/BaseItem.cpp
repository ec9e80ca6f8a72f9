/*
 * Switches visibility and pointer handling together, so a transparent item catches no presses.
 */
#include "game/ui/BaseItem.h"

void BaseItem::Activate(bool flag) {
  canvasGroup->alpha = flag ? 1.0f : 0.0f;
  canvasGroup->interactable = flag;
  canvasGroup->blocksRaycasts = flag;
}
