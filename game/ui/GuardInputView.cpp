/*
 * The object stays active either way; only its canvas group changes with the flag.
 */
#include "game/ui/GuardInputView.h"

void GuardInputView::Guard(bool flag) {
  canvasGroup->alpha = flag ? 1.0f : 0.0f;
  canvasGroup->blocksRaycasts = flag;
  canvasGroup->interactable = flag;
}
