/*
 * Keeps the ids of the pointers holding the widget and tints a graphic to match; the tint is
 * recomputed every frame as well as on pointer events, because the public fields and canvas groups
 * can change without notice.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::EffectiveInteractable(GetGameObject());
}

void Selectable::OnPointerDown(const PointerEventData& data) {
  if (std::find(pressedPointers_.begin(), pressedPointers_.end(), data.pointerId) == pressedPointers_.end())
    pressedPointers_.push_back(data.pointerId);
  UpdateVisual();
}

void Selectable::OnPointerUp(const PointerEventData& data) { Unpress(data.pointerId); }

void Selectable::OnPointerExit(const PointerEventData& data) { Unpress(data.pointerId); }

void Selectable::Unpress(int pointerId) {
  std::erase(pressedPointers_, pointerId);
  UpdateVisual();
}

void Selectable::OnFrame() { UpdateVisual(); }

void Selectable::OnDeactivated() {
  pressedPointers_.clear();
  UpdateVisual();
}

void Selectable::UpdateVisual() {
  Graphic* g = targetGraphic.Get();
  // The fallback is for a target that was not set; one that is set but yields nothing leaves the
  // tint alone.
  if (!g && !targetGraphic.IsSet()) g = GetComponent<Graphic>();
  if (!g) return;
  g->SetTint(!IsInteractable() ? disabledColor : IsPressed() ? pressedColor : normalColor);
}

}  // namespace engine
