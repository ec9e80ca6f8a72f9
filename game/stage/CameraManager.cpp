/*
 * Places the camera rig directly, at the next physics step, or by a tween. The direct and reserved
 * ways both end in SetPosition, while a focus move drives the transform itself.
 */
#include "game/stage/CameraManager.h"

#include "engine/core/GameObject.h"

namespace Utils {

void CameraManager::ReservePosition(engine::Vec3 p) {
  reservedPosition = p;
  reservedFlag = true;
}

void CameraManager::SetPosition(engine::Vec3 p) { GetTransform().SetPosition(p); }

void CameraManager::SetRotation(engine::Quat rot) { GetTransform().SetRotation(rot); }

void CameraManager::SetFocus(engine::Vec3 pos, float duration, std::function<void()> onFinish) {
  engine::Transform& rig = GetTransform();
  engine::Plane plane({0, -1, 0}, rig.Position().y);
  engine::Vec3 forward = refCamera->GetTransform().Forward();
  engine::Ray ray{pos, -forward};
  std::optional<float> e = plane.Raycast(ray);
  // Without a hit no tween starts and onFinish is not called.
  if (!e) return;
  // Rig height 10, pos at the origin and forward (0, -0.8, 0.6): the back ray climbs 0.8 per unit,
  // so e is 12.5 and the target (0, 10, -7.5).
  engine::Vec3 target = pos - forward * *e;
  // A running move is not stopped: both run, and only the latest is held.
  focusTweener = engine::Tweens::Position(rig, target, duration);
  focusTweener.SetEase(engine::Ease::InOutQuad);
  focusTweener.OnComplete(std::move(onFinish));
}

engine::Ray CameraManager::ScreenPointToRay(engine::Vec3 screenPos) const {
  return refCamera->ScreenPointToRay(screenPos);
}

void CameraManager::OnFixedStep() {
  if (!reservedFlag) return;
  SetPosition(reservedPosition);
  // Cleared so that one reservation moves the rig once.
  reservedFlag = false;
}

void CameraManager::OnDestroyed() {
  if (focusTweener.IsActive()) focusTweener.Kill(false);
}

}  // namespace Utils
