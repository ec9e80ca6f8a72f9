// Selectable: the base of widgets a pointer presses (buttons, sliders): an interactable flag and
// colour states on a target graphic.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {

class Selectable : public Component, public IPointerHandler {
 public:
  /// The widget's own flag; IsInteractable() also asks the canvas groups above it.
  bool interactable = true;
  /// Tinted by the state below; unset: the first graphic on this object.
  Ref<Graphic> targetGraphic;
  Rgba normalColor = Rgba::White();
  Rgba pressedColor{0.784f, 0.784f, 0.784f, 1};
  Rgba disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

  /// The own flag and every canvas group above allow interaction.
  bool IsInteractable() const;
  /// A pointer that went down here is held and has not left.
  bool IsPressed() const { return !pressedPointers_.empty(); }

  // Subclasses that override these call the base first.
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;
  /// Drags go on to a scroll view above, if there is one.
  bool WantsDrag() const override { return false; }

  void OnFrame() override;
  void OnDeactivated() override;

 protected:
  /// Applies the colour of the current state to the target graphic.
  void UpdateVisual();

 private:
  void Unpress(int pointerId);

  std::vector<int> pressedPointers_;
};

}  // namespace engine
