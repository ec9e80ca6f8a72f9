// CustomButton: the game's button: shrinks while pressed, springs back when let go, and runs one
// ButtonAction on a click.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ButtonAction.h"
#include "game/ui/ButtonSE.h"

class CustomButton : public engine::Button {
 public:
  /// Seconds of every press and release animation.
  static constexpr float INTERVAL = 0.1f;
  /// The local scale a press shrinks to.
  static constexpr engine::Vec3 SCALE{0.94f, 0.94f, 1};

  /// What a click does; set (and replaced) by the owning view. Shared so that a callback that
  /// replaces it in the middle of a tap does not pull the running action from under itself.
  std::shared_ptr<ButtonAction> onClickAction;
  /// The button's own rectangle, found on creation; what the press animation scales.
  engine::Ref<engine::RectTransform> anchor;
  /// The running press or release animation, killed before the next one starts.
  engine::Tween tweener;

  /// Changes the action's sound; nothing while there is no action.
  void SetSE(ButtonSE se);

  void OnCreated() override;
  void OnDestroyed() override;
  /// A button hidden in the middle of a press gets no release: it is put back at rest, so it
  /// shows at its full size when it is shown again.
  void OnDeactivated() override;
  /// Shrinks to SCALE, interactable or not.
  void OnPointerDown(const engine::PointerEventData& data) override;
  /// Springs back to exactly (1, 1, 1).
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnPointerExit(const engine::PointerEventData& data) override;
  /// After the button's own listeners: the action, told the button's own interactable flag
  /// (enclosing canvas groups are not asked).
  void OnPointerClick(const engine::PointerEventData& data) override;

 private:
  void ScaleTo(engine::Vec3 to, bool settleOnOne);
};
