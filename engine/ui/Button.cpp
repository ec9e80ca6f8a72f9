/*
 * Hands a click to the base, then to the listeners if interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& data) {
  Selectable::OnPointerClick(data);
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
