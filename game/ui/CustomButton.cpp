/*
 * Presses, releases and clicks reach the base button first, then this class adds its own part.
 * Press, release and exit all go through ScaleTo, which keeps one tween in tweener, so a newer
 * movement cuts off the older one. A click takes a separate path to onClickAction, which decides
 * by its interval and the interactable flag what happens.
 */
#include "game/ui/CustomButton.h"

#include "engine/core/GameObject.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tweens.h"

void CustomButton::SetSE(ButtonSE se) {
  if (onClickAction) onClickAction->SetSE(se);
}

void CustomButton::OnCreated() {
  engine::Button::OnCreated();
  // The cast gives null on an object with a plain transform; anchor then stays empty and ScaleTo
  // leaves the scale alone.
  anchor = dynamic_cast<engine::RectTransform*>(&GetTransform());
}

void CustomButton::OnDestroyed() {
  engine::Button::OnDestroyed();
  tweener.Kill();
}

void CustomButton::OnDeactivated() {
  engine::Button::OnDeactivated();
  tweener.Kill();
  if (engine::RectTransform* rect = anchor.Get()) rect->SetLocalScale(engine::Vec3::One());
}

void CustomButton::OnPointerDown(const engine::PointerEventData& data) {
  engine::Button::OnPointerDown(data);
  ScaleTo(SCALE, false);
}

void CustomButton::OnPointerUp(const engine::PointerEventData& data) {
  engine::Button::OnPointerUp(data);
  ScaleTo(engine::Vec3::One(), true);
}

void CustomButton::OnPointerExit(const engine::PointerEventData& data) {
  engine::Button::OnPointerExit(data);
  ScaleTo(engine::Vec3::One(), true);
}

void CustomButton::OnPointerClick(const engine::PointerEventData& data) {
  engine::Button::OnPointerClick(data);
  // A local owner: the callback may replace onClickAction while the action is still running.
  if (std::shared_ptr<ButtonAction> action = onClickAction) action->OnAction(interactable);
}

void CustomButton::ScaleTo(engine::Vec3 to, bool settleOnOne) {
  tweener.Kill();
  engine::RectTransform* rect = anchor.Get();
  if (!rect) return;
  // Unscaled time: a button pressed while the game stands still (time scale 0) still answers.
  tweener = engine::Tweens::Scale(*rect, to, INTERVAL).SetEase(engine::Ease::OutElastic).SetUpdate(true);
  // The elastic ease swings past its target, so the way back to rest ends by writing exactly 1.
  if (settleOnOne) {
    engine::Ref<engine::RectTransform> target = rect;
    tweener.OnComplete([target] {
      if (engine::RectTransform* t = target.Get()) t->SetLocalScale(engine::Vec3::One());
    });
  }
}
