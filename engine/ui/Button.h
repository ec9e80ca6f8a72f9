// Button: a selectable that fires its click listeners when tapped while interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  /// Fired on a click while IsInteractable(), before anything a subclass does after the base.
  UiEvent<> onClick;

  /// Subclasses call the base first: the listeners run before their own click action.
  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
